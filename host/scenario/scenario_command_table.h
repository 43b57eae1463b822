// The scenario language declared once: every command's words, its arguments
// and their kinds, whether it acts or checks, and what it means. The parser
// dispatches and words its usage errors from this table, and the language's
// reference (docs/scenario-language.md) is written from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/scenario/scenario_command.h"

enum class ArgKind {
    name,           // a bare word
    variable,       // 0 to 0xFFFFFFFF, or a host variable's name
    element,        // 0 to 0xFFFFFFFF, or an element's name in the current gauge
    coordinate,     // a signed 32-bit whole number
    frame_count,    // 0 to MAX_FRAME_COUNT
    real,           // a real literal
    light_level,    // a real from 0 to 1
    word,           // 32 bits; a negative value as its two's complement
    raw,            // 64 bits, not negative
    text,           // a quoted text
    keyword,        // the placeholder itself, as written
    event,          // ID:PARAM
    message,        // CAPTION "TEXT": two tokens
    call,           // SERVICE:INDEX
    block,          // a word, or none
    hidden_bit,     // 0 or 1
    image,          // -1, 0 or 1
    picture_name,   // a file name of letters, digits, '_', '-', '.'
    repeat_count,   // 1 to MAX_REPEAT_COUNT
    command,        // the rest of the line: another command
    resource,       // NAME, or GAUGE:NAME
    file,           // a file name: a word or a quoted text
    area_index,     // 0 to 0xFFFFFFFF: a position in the mouse list
    area_fields,    // the rest of the line: fields of a mouse area and their values
    element_fields, // the rest of the line: fields of an element and their values
    seq_item,       // event ID:PARAM, sound NAME or message CAPTION "TEXT"
    seq_or_call,    // as seq_item, or call SERVICE:INDEX
    style_owner,    // STYLE:OWNER
};

enum class ArgCount {
    one,
    optional, // last: none or one
    any,      // last: none or more
    rest,     // last: the line's remaining tokens, two or more, read as one value
};

struct ArgumentRow {
    const char* placeholder; // as the usage line writes it
    ArgKind kind;
    const char* what; // the argument in error messages: "frame count"
    ArgCount count = ArgCount::one;
};

enum class CommandRole { acts, checks, repeats };

using ArgValue =
    std::variant<std::string, uint32_t, int32_t, double, uint64_t, KeyEventRecord, MessageBoxRecord,
                 ElementCallRecord, std::optional<uint32_t>, SequenceItem, MessageStyleRecord,
                 ResourceName, std::vector<RecordField>>;
using CommandBody = std::variant<ScenarioAction, ScenarioCheck>;

struct CommandRow {
    const char* words; // "frame", "expect text"
    std::vector<ArgumentRow> args;
    CommandRole role;
    const char* meaning;
    const char* example;
    // Makes the command from its arguments' values, one per argument taken
    // (an `any` argument gives one per item, an absent optional none).
    CommandBody (*build)(const std::vector<ArgValue>& values);
};

const std::vector<CommandRow>& scenario_command_table();

// How a record field's values are written and compared.
enum class FieldValue {
    coordinate, // a signed 32-bit whole number, written in decimal
    word,       // a 32-bit word, written in hexadecimal
    count,      // 0 to 0xFFFFFFFF, written in decimal
};

// A field that `expect area` or `expect element` may name.
struct FieldRow {
    const char* name;         // "box"
    const char* placeholders; // "X Y W H": one word a value
    FieldValue value;
};

// The fields of ArgKind::area_fields or ArgKind::element_fields; empty for
// any other kind.
const std::vector<FieldRow>& record_field_rows(ArgKind kind);
// How many values the field takes: one a placeholder.
std::size_t field_value_count(const FieldRow& row);

// "expect text INDEX \"TEXT\"", from the words and the placeholders.
std::string command_usage(const CommandRow& row);

// The reference table in Markdown, one row per command, as
// docs/scenario-language.md ends.
std::string scenario_command_reference_markdown();

// Largest `frame N` accepted: enough for minutes of simulated flight.
constexpr uint32_t MAX_FRAME_COUNT = 1000000;
// Largest `repeat N ...` accepted: a knob turned through its whole range.
constexpr uint32_t MAX_REPEAT_COUNT = 1000;
