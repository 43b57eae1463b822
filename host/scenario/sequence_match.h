// The sequence checks: what the gauges did, all kinds together in the order
// it happened, held against the items a file wrote, exactly or in order
// among other things.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/runtime/observation_log.h"
#include "host/scenario/scenario_checks.h"
#include "host/scenario/scenario_command.h"

// "event 0x10133:1", "sound BUTTONS_SOUND", "message info \"...\"",
// "call element_update:8": as a file writes the item, with numbers.
std::string format_sequence_item(const SequenceItem& item);

// The observations as sequence items: key events, sounds and message boxes,
// and with `calls_of` named also that gauge's single-element calls.
std::vector<SequenceItem> sequence_items(const std::vector<Observation>& observations,
                                         const std::string* calls_of);

// `expect sequence`: `got` is `wanted` exactly. A failure names the first
// item out of place and what stood there.
std::optional<CheckFailure> match_sequence(const std::vector<SequenceItem>& wanted,
                                           const std::vector<SequenceItem>& got);

// `expect sequence-include`: `wanted` appears in `got` in order. A failure
// names the first item not found and what came after the one before it.
std::optional<CheckFailure> match_sequence_include(const std::vector<SequenceItem>& wanted,
                                                   const std::vector<SequenceItem>& got);
