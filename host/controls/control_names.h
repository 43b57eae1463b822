// What the host tells a pilot about a gauge's mouse areas: a name for each
// control and the help texts that the areas' help ids stand for. The help
// ids are the gauges'; the texts are the host's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "frame/records.h"

// What a click on a control does, as the host predicts it (control_preview.h).
enum class ControlAction {
    none, // a region that takes no click
    ap_on,
    auto_throt,
    alt_hold,
    vor_loc,
    ils,
    spd_sel,
    mach_sel,
    pitch_wheel_down,
    pitch_wheel_up,
    alt_knob_dec,
    alt_knob_inc,
    hdg_knob_dec,
    hdg_knob_upper,
    hdg_knob_lower,
    hdg_knob_inc,
    speed_knob_dec,
    speed_knob_inc,
    vert_spd,
    turb,
    epr_lim,
    auto_land,
    display_switch,
    nav2_mhz_down,
    nav2_khz_down,
    nav2_mhz_up,
    nav2_khz_up,
    nav2_id,
};

struct ControlName {
    std::string_view gauge;
    std::size_t position; // in the gauge's mouse list
    std::string_view name;
    ControlAction action;
};

struct HelpText {
    uint32_t help_id;
    std::string_view text;
};

// Every named area of the three gauges.
std::span<const ControlName> control_names();

// The row for an area, or null when the host has no name for it.
const ControlName* find_control(std::string_view gauge, std::size_t position);
// The text for a help id; empty when the id is NO_HELP or unknown.
std::string_view help_text(uint32_t help_id);

// The help id that serves the area at `position`: its own, else that of
// the innermost parent around it that has one; NO_HELP when none does (or
// the list ends first).
uint32_t help_id_for(const MouseArea* list, std::size_t position);
