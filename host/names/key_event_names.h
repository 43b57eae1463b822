// The key events by the names of frame/key_events.h, for scenario files
// (`expect events EVT_AP_MASTER:1`).
#pragma once

#include <cstdint>
#include <span>

struct NamedKeyEvent {
    uint32_t id;
    const char* name;
};

std::span<const NamedKeyEvent> named_key_events();
