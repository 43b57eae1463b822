// What a click on each mouse area sends, found by doing it: for every child
// area that takes a left click, the gauge is loaded afresh on a panel of its
// own with the aircraft flying, runs one frame, and is clicked at the
// area's centre. The key events, sounds and message boxes that follow are
// the area's first click from the start of a flight. Runs while no other
// panel session is live.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/runtime/observation_log.h"

struct AreaProbe {
    std::size_t position;  // in the gauge's mouse list
    bool reachable = true; // false: areas before it cover all of it
    bool callback_ran = false;
    std::vector<Observation> observations; // element calls left out
};

struct GaugeProbes {
    std::string gauge;
    std::vector<AreaProbe> areas;
    std::string error; // why the gauge could not be probed
    // What went wrong on the way, as the live panel reports it: key events
    // the aircraft does not know.
    std::vector<std::string> problems;
};

GaugeProbes probe_gauge_areas(const std::string& modules_dir, const std::string& gauge,
                              const std::string& preset);
