/*
 * Names the drawing elements of the three gauges, pairing each index with a name and a record
 * kind. named_elements exposes the table, and declared_element_name turns a gauge and a textual
 * label into a name by matching the label against each index written in decimal.
 */
#include "host/names/element_names.h"

#include <string>

#include "frame/gauge_names.h"
#include "frame/records.h"

namespace {

// Short aliases that keep the table's kind column aligned: lamps, switches and knobs use ICON,
// text windows use STRING.
constexpr uint32_t IMAGE = KIND_STATIC_IMAGE;
constexpr uint32_t WINDOW = KIND_STRING;
constexpr uint32_t ICON = KIND_ICON;

// Each gauge's root, then its children in the order of the root's list.
// clang-format off
constexpr NamedElement NAMED_ELEMENTS[] = {
    {FMA_GAUGE,  "FmaBackground",       0,  IMAGE},
    {FMA_GAUGE,  "ButtonFrameOverlay",  1,  IMAGE},
    {FMA_GAUGE,  "ApFlagOverlay",       2,  IMAGE},
    {FMA_GAUGE,  "ThrottleFlagOverlay", 3,  IMAGE},
    {FMA_GAUGE,  "ThrustModeWindow",    4,  WINDOW},
    {FMA_GAUGE,  "ThrustStateWindow",   5,  WINDOW},
    {FMA_GAUGE,  "AltitudeModeWindow",  6,  WINDOW},
    {FMA_GAUGE,  "AltitudeStateWindow", 7,  WINDOW},
    {FMA_GAUGE,  "LateralModeWindow",   8,  WINDOW},
    {FMA_GAUGE,  "LateralStateWindow",  9,  WINDOW},
    {FMA_GAUGE,  "VerticalModeWindow",  10, WINDOW},
    {FMA_GAUGE,  "VerticalStateWindow", 11, WINDOW},

    {AP_GAUGE,   "ApBackground",        0,  IMAGE},
    {AP_GAUGE,   "ApOnSwitch",          1,  ICON},
    {AP_GAUGE,   "TurbLamp",            2,  ICON},
    {AP_GAUGE,   "AutoThrotSwitch",     3,  ICON},
    {AP_GAUGE,   "AltHoldLamp",         4,  ICON},
    {AP_GAUGE,   "EprLimLamp",          5,  ICON},
    {AP_GAUGE,   "AutoLandLamp",        6,  ICON},
    {AP_GAUGE,   "HdgKnob",             7,  ICON},
    {AP_GAUGE,   "VorLocLamp",          8,  ICON},
    {AP_GAUGE,   "IlsLamp",             9,  ICON},
    {AP_GAUGE,   "SpdSelLamp",          10, ICON},
    {AP_GAUGE,   "MachSelLamp",         11, ICON},
    {AP_GAUGE,   "VertSpdLamp",         12, ICON},
    {AP_GAUGE,   "VsWindow",            13, WINDOW},
    {AP_GAUGE,   "VsSignWindow",        14, WINDOW},
    {AP_GAUGE,   "ModeLetterWindow",    15, WINDOW},
    {AP_GAUGE,   "AltitudeWindow",      16, WINDOW},
    {AP_GAUGE,   "SpeedWindow",         17, WINDOW},
    {AP_GAUGE,   "HeadingWindow",       18, WINDOW},

    {NAV2_GAUGE, "Nav2Background",      0,  IMAGE},
    {NAV2_GAUGE, "FrequencyWindow",     1,  WINDOW},
    {NAV2_GAUGE, "IdButtonFrame",       2,  ICON},
};
// clang-format on

} // namespace

// Entries come in table order, with each gauge's root at index 0 first.
std::span<const NamedElement> named_elements() {
    return NAMED_ELEMENTS;
}

// The label must be the index in plain decimal: "6" finds AutoLandLamp on AP_GAUGE, while "06" or
// " 6" finds nothing and the result is null.
const char* declared_element_name(std::string_view gauge, std::string_view label) {
    for (const NamedElement& named : NAMED_ELEMENTS) {
        // The decimal string is built again for each row, and the first row matching both gauge
        // and label wins.
        if (gauge == named.gauge && label == std::to_string(named.index))
            return named.name;
    }
    return nullptr;
}
