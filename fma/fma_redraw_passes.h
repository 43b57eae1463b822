// The windows that a commit or the blank display forces the host to redraw,
// pass by pass. LateralStateWindow is in none: its own evaluation is what
// runs the redraw, and updating it would run fma_evaluate inside itself.
#pragma once

#include <array>
#include <cstddef>

#include "fma/fma_layout.h"

constexpr size_t FMA_REDRAW_WINDOWS = 7;
using RedrawPass = std::array<FmaWindow, FMA_REDRAW_WINDOWS>;

namespace fma_redraw {

using enum FmaWindow;

// clang-format off
constexpr RedrawPass update_pass       = {LateralMode,  VerticalMode, VerticalState, ThrustMode,    ThrustState, AltitudeMode, AltitudeState};
constexpr RedrawPass blank_erase_pass  = {AltitudeMode, ThrustMode,   ThrustState,   AltitudeState, LateralMode, VerticalMode, VerticalState};
constexpr RedrawPass commit_erase_pass = {AltitudeMode, ThrustState,  ThrustMode,    AltitudeState, LateralMode, VerticalMode, VerticalState};
constexpr RedrawPass plot_pass         = {VerticalMode, LateralMode,  VerticalState, AltitudeMode,  ThrustState, ThrustMode,   AltitudeState};
// clang-format on

// Each pass names every window but LateralStateWindow exactly once.
constexpr bool covers_all_but_lateral_state(const RedrawPass& pass) {
    std::array<int, FMA_WINDOW_COUNT> seen{};
    for (FmaWindow window : pass)
        ++seen[static_cast<size_t>(window)];
    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        const int expected = static_cast<FmaWindow>(i) == LateralState ? 0 : 1;
        if (seen[i] != expected)
            return false;
    }
    return true;
}
static_assert(covers_all_but_lateral_state(update_pass));
static_assert(covers_all_but_lateral_state(blank_erase_pass));
static_assert(covers_all_but_lateral_state(commit_erase_pass));
static_assert(covers_all_but_lateral_state(plot_pass));

} // namespace fma_redraw
