// What the gauges did that a scenario can check: key events, sounds, message
// boxes and single-element service calls. Each kind is collected until a
// check takes it, and where asked all of them together, in the order they
// happened, until a sequence check takes them; with a trace stream every
// observation is also printed as it happens, one deterministic line each; a
// reader such as the browser panel takes them as records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

struct KeyEventRecord {
    uint32_t id;
    int32_t param;
    bool operator==(const KeyEventRecord&) const = default;
};

struct MessageBoxRecord {
    std::string caption;
    std::string text;
    bool operator==(const MessageBoxRecord&) const = default;
};

// Whom a message box was given as its owner.
enum class MessageOwner {
    active, // the window that is active, as the module's own calls see it
    none,   // no window
    other,  // a window that is not the active one
};

// What a message box's call said beyond its texts: kept apart from the
// texts, so that the trace and the checks of the texts stay as they are.
struct MessageStyleRecord {
    uint32_t style;
    MessageOwner owner;
    bool operator==(const MessageStyleRecord&) const = default;
};

struct ElementCallRecord {
    std::string service; // element_update, element_erase, element_plot
    std::string element; // 1-based position in the root's child list, 0 for the root
    bool operator==(const ElementCallRecord&) const = default;
};

struct SoundRecord {
    std::string resource; // the name the clip was loaded from
    bool operator==(const SoundRecord&) const = default;
};

// A single-element call with the gauge that made it.
struct GaugeElementCall {
    std::string gauge;
    ElementCallRecord call;
    bool operator==(const GaugeElementCall&) const = default;
};

// One thing a gauge did, at the session's frame count when it happened.
struct Observation {
    int64_t tick = 0;
    std::variant<KeyEventRecord, SoundRecord, MessageBoxRecord, GaugeElementCall> what;
};

// "0x10133:1": the id in hexadecimal, the parameter as a signed decimal.
std::string format_key_event(const KeyEventRecord& event);
// FEHLER "Sound-Initialisieren fehlgeschlagen\n"; a caption that is not one
// plain word is quoted too.
std::string format_message_box(const MessageBoxRecord& message);
// "element_update:3"
std::string format_element_call(const ElementCallRecord& call);
// "0x0:active": the style word in hexadecimal, the owner as a word.
std::string format_message_style(const MessageStyleRecord& style);
// The trace line: "key 0x10133:1", "sound KNOBS_SOUND", "message FEHLER ...",
// "call Tessel_FMA element_update:8".
std::string format_observation(const Observation& observation);

// How trace lines begin: plain ("key 0x10133:1"), or with the scenario line
// that caused the observation and its tick ("12 t=37 key 0x10133:1").
enum class TraceForm { plain, located };

class ObservationLog {
  public:
    // Trace lines go here as they happen; null for none.
    void set_trace(std::ostream* trace, TraceForm form = TraceForm::plain) {
        trace_ = trace;
        trace_form_ = form;
    }
    // The scenario line later observations come from.
    void set_line(int line) { line_ = line; }
    // A trace line that is no observation ("click 10 10: no area"), in the
    // trace's form; nothing without a trace.
    void trace_note(const std::string& text);
    // Every observation is also kept as a record until taken; off by
    // default, so that a long run without a reader keeps nothing.
    void keep_records(bool keep) { keep_records_ = keep; }
    // All kinds are also kept together, in order, until a sequence takes
    // them; off by default, so that a file that never asks keeps nothing
    // twice.
    void keep_sequence(bool keep) { keep_sequence_ = keep; }
    // The tick later observations carry.
    void set_tick(int64_t tick) { tick_ = tick; }

    void key_event(uint32_t id, int32_t param);
    void sound(const std::string& resource_name);
    void message_box(const std::string& caption, const std::string& text, MessageStyleRecord style);
    void element_call(const std::string& gauge, const std::string& service,
                      const std::string& element);

    // What the checks take: each kind since its last take.
    std::vector<KeyEventRecord> take_key_events();
    std::vector<std::string> take_sounds();
    std::vector<MessageBoxRecord> take_message_boxes();
    std::vector<ElementCallRecord> take_element_calls(const std::string& gauge);
    std::vector<MessageStyleRecord> take_message_styles();
    // Every observation since the last take, all kinds in the order they
    // happened. What it returns counts as looked at for take_unchecked,
    // though each kind's own take above still returns it.
    std::vector<Observation> take_sequence();

    // The key events, sounds and message boxes that neither their own take
    // nor a sequence took.
    struct Unchecked {
        std::vector<KeyEventRecord> key_events;
        std::vector<std::string> sounds;
        std::vector<MessageBoxRecord> message_boxes;
    };
    Unchecked take_unchecked();
    // Empties what the checks would take, for a driver without checks.
    void forget_unchecked();

    // The kept records in order since the last take.
    std::vector<Observation> take_records();

  private:
    void observe(Observation observation);
    void trace_line(int64_t tick, const std::string& text);

    std::ostream* trace_ = nullptr;
    TraceForm trace_form_ = TraceForm::plain;
    int line_ = 0;
    bool keep_records_ = false;
    bool keep_sequence_ = false;
    int64_t tick_ = 0;
    std::vector<Observation> records_;
    std::vector<KeyEventRecord> key_events_;
    std::vector<std::string> sounds_;
    std::vector<MessageBoxRecord> message_boxes_;
    std::map<std::string, std::vector<ElementCallRecord>> element_calls_;
    std::vector<MessageStyleRecord> message_styles_;
    std::vector<Observation> sequence_;
    // How many of the first key events, sounds and message boxes above a
    // sequence has taken.
    std::size_t sequenced_key_events_ = 0;
    std::size_t sequenced_sounds_ = 0;
    std::size_t sequenced_message_boxes_ = 0;
};
