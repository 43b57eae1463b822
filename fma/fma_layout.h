// The annunciator's elements: a background, three overlay flags and eight
// text windows in four columns of two rows (mode word on top, state below).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/host_variables.h"
#include "frame/records.h"

// The windows in the order of the root's child list, which is also the order
// in which their texts are compared with the last committed ones.
enum class FmaWindow : uint32_t {
    ThrustMode,
    ThrustState,
    AltitudeMode,
    AltitudeState,
    LateralMode,
    LateralState,
    VerticalMode,
    VerticalState,
};
constexpr size_t FMA_WINDOW_COUNT = 8;

struct FmaWindowLayout {
    FmaWindow window;
    Point32 position;
    int32_t box_width;
    uint32_t max_chars;
    uint32_t source_token; // vars[0]; 0 names no variable
};

// clang-format off
constexpr std::array<FmaWindowLayout, FMA_WINDOW_COUNT> fma_window_layout = {{
//   window                       position    box_width  max_chars  vars[0]
    {FmaWindow::ThrustMode,     {  14, 55 },  64,        4,         host_var::NO_VARIABLE},
    {FmaWindow::ThrustState,    {  14, 75 },  48,        3,         host_var::NO_VARIABLE},
    {FmaWindow::AltitudeMode,   {  82, 55 },  48,        3,         host_var::NO_VARIABLE},
    {FmaWindow::AltitudeState,  {  82, 75 },  48,        3,         host_var::NO_VARIABLE},
    {FmaWindow::LateralMode,    { 145, 55 },  48,        3,         host_var::NO_VARIABLE},
    {FmaWindow::LateralState,   { 145, 75 },  48,        3,         host_var::LATERAL_STATE_SOURCE},
    {FmaWindow::VerticalMode,   { 205, 55 },  64,        4,         host_var::NO_VARIABLE},
    {FmaWindow::VerticalState,  { 205, 75 },  48,        3,         host_var::NO_VARIABLE},
}};
// clang-format on

constexpr uint32_t fma_max_chars(FmaWindow window) {
    return fma_window_layout[static_cast<size_t>(window)].max_chars;
}

// The widest window; saved copies of the texts are this long plus a zero.
constexpr uint32_t FMA_WIDEST_WINDOW = 4;

constexpr bool fma_window_layout_is_consistent() {
    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        if (static_cast<size_t>(fma_window_layout[i].window) != i)
            return false;
        if (fma_window_layout[i].max_chars > FMA_WIDEST_WINDOW)
            return false;
    }
    return true;
}
static_assert(fma_window_layout_is_consistent());

// The declared records, for the code that writes their texts and flags.
extern StaticImageElement FmaBackground;
extern StaticImageElement ButtonFrameOverlay;
extern StaticImageElement ApFlagOverlay;
extern StaticImageElement ThrottleFlagOverlay;
extern StringElement ThrustModeWindow;
extern StringElement ThrustStateWindow;
extern StringElement AltitudeModeWindow;
extern StringElement AltitudeStateWindow;
extern StringElement LateralModeWindow;
extern StringElement LateralStateWindow;
extern StringElement VerticalModeWindow;
extern StringElement VerticalStateWindow;

StringElement& window_element(FmaWindow window);
