// One parsed line of a scenario file: a command that acts on the session or
// one that checks it, one struct each. Every driver visits these variants
// without a catch-all, so a command nobody handles does not compile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/runtime/observation_log.h"

// One item of a sequence check: a key event, a sound, a message box, or in
// `expect sequence-include` also a single-element call of the current gauge.
struct SequenceItem {
    std::variant<KeyEventRecord, SoundRecord, MessageBoxRecord, ElementCallRecord> what;
    bool operator==(const SequenceItem&) const = default;
};

// One field of a record that a check compares, with its values:
// `box 35 49 23 18`, `cursor 2`.
struct RecordField {
    std::string name;
    std::vector<int64_t> values;
    bool operator==(const RecordField&) const = default;
};

// A WAV resource that a fault names: NAME, or GAUGE:NAME for module GAUGE's
// only.
struct ResourceName {
    std::string gauge; // empty: every module's
    std::string name;
};

namespace act {
struct FaultResource {
    std::string name;
    std::string gauge; // empty: every module's
};
// The resource holds the bytes of `file`, a path relative to the scenario
// file's folder.
struct ReplaceResource {
    std::string name;
    std::string gauge; // empty: every module's
    std::string file;
};
struct FaultSoundDevice {};
struct FaultPlay {};
struct FaultSharedBlock {};
struct Gauge {
    std::string name;
};
struct Use {
    std::string name;
};
struct VarReal {
    uint32_t token;
    double value;
};
struct VarRaw {
    uint32_t token;
    uint64_t raw;
};
struct Frame {
    uint32_t count;
};
struct Click {
    int32_t x;
    int32_t y;
};
struct Kill {};
struct Install {};
struct Initialize {};
struct Snapshot {
    std::string name;
};
struct Light {
    double level;
};
struct AircraftStart {
    std::string preset; // empty for the default
};
struct AircraftStop {};
struct AircraftHold {
    uint32_t count;
};
} // namespace act

namespace check {
struct Text {
    uint32_t index;
    std::string text;
};
struct Color {
    uint32_t index;
    uint32_t color;
};
struct Hidden {
    uint32_t index;
    uint32_t hidden; // 0 or 1
};
struct Image {
    uint32_t index;
    double image; // -1, 0 or 1
};
struct Return {
    uint32_t index;
    double value;
};
struct Events {
    std::vector<KeyEventRecord> events;
};
struct Sounds {
    std::vector<std::string> names;
};
struct Messages {
    std::vector<MessageBoxRecord> messages;
};
struct Calls {
    std::vector<ElementCallRecord> calls;
};
struct Block {
    std::optional<uint32_t> value; // none: no block
};
struct Var {
    uint32_t token;
    double value;
};
struct EventsInclude {
    std::vector<KeyEventRecord> events;
};
struct SoundsInclude {
    std::vector<std::string> names;
};
struct Sequence {
    std::vector<SequenceItem> items;
};
struct SequenceInclude {
    std::vector<SequenceItem> items;
};
struct MessageStyles {
    std::vector<MessageStyleRecord> styles;
};
// A mouse-list entry of the current gauge, by its position in the list.
struct Area {
    uint32_t index;
    std::vector<RecordField> fields;
};
struct Element {
    uint32_t index;
    std::vector<RecordField> fields;
};
} // namespace check

using ScenarioAction =
    std::variant<act::FaultResource, act::ReplaceResource, act::FaultSoundDevice, act::FaultPlay,
                 act::FaultSharedBlock, act::Gauge, act::Use, act::VarReal, act::VarRaw, act::Frame,
                 act::Click, act::Kill, act::Install, act::Initialize, act::Snapshot, act::Light,
                 act::AircraftStart, act::AircraftStop, act::AircraftHold>;

using ScenarioCheck =
    std::variant<check::Text, check::Color, check::Hidden, check::Image, check::Return,
                 check::Events, check::Sounds, check::Messages, check::Calls, check::Block,
                 check::Var, check::EventsInclude, check::SoundsInclude, check::Sequence,
                 check::SequenceInclude, check::MessageStyles, check::Area, check::Element>;

struct ScenarioCommand {
    int line = 0;
    std::variant<ScenarioAction, ScenarioCheck> what;
};

// Visits with one lambda per alternative: std::visit(Handlers{...}, value).
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;
