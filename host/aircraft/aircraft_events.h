// Every key event the gauges send, and what the aircraft model does with
// it: an effect, or the reason it is ignored. One row per id; the tests hold
// the gauges' ids against this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/runtime/variable_store.h"

class AircraftModel;

struct AircraftEvent {
    uint32_t id;
    const char* name;      // the gauges' name for it, or what it commands
    const char* sent_by;   // the control or step that sends it
    const char* parameter; // what the gauges pass
    const char* effect;    // what the model does; "Ignored: ..." says why not
    void (*apply)(AircraftModel& model, int32_t param, VariableStore& store); // null: ignored
};

extern const AircraftEvent AIRCRAFT_EVENTS[];
extern const std::size_t AIRCRAFT_EVENT_COUNT;

const AircraftEvent* find_aircraft_event(uint32_t id);

// The table as Markdown, for the README.
std::string aircraft_event_table_markdown();
