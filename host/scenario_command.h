// One parsed line of a scenario file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/observation_log.h"

enum class CommandKind {
    fault_resource, // name
    fault_sound_device,
    fault_play,
    fault_shared_block,
    gauge,    // name
    use,      // name
    var_real, // token, real
    var_raw,  // token, raw
    frame,    // count
    click,    // x, y
    kill,
    install,
    initialize,
    expect_text,     // index, text
    expect_color,    // index, word
    expect_hidden,   // index, word (0 or 1)
    expect_image,    // index, real (-1, 0 or 1)
    expect_return,   // index, real
    expect_events,   // events
    expect_sounds,   // names
    expect_messages, // messages
    expect_calls,    // calls
    expect_block,    // word, or block_none
    expect_var,      // token, real
    expect_events_include, // events
    expect_sounds_include, // names
    snapshot,        // name
    light,           // real
    aircraft_start,  // name (the preset, empty for the default)
    aircraft_stop,
};

struct ScenarioCommand {
    CommandKind kind;
    int line;
    std::string name;
    std::string text;
    uint32_t token = 0;
    uint32_t index = 0;
    uint32_t word = 0;
    double real = 0.0;
    uint64_t raw = 0;
    uint32_t count = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool block_none = false;
    std::vector<KeyEventRecord> events;
    std::vector<std::string> names;
    std::vector<MessageBoxRecord> messages;
    std::vector<ElementCallRecord> calls;
};
