/*
 * Records what the gauges do through the host: key events, sounds, message boxes and element
 * calls. These go into per-kind lists for checks, and optionally into one time-ordered sequence, a
 * records list and trace lines. The sequenced_ counters mark how much of each per-kind list the
 * last take_sequence covered, so take_unchecked returns only what arrived since. Each take_ method
 * hands over its list and leaves it empty.
 */
#include "host/runtime/observation_log.h"

#include <cstdio>

#include "host/text/c_text.h"

namespace {

// A word needs no quotes when it is non-empty and every byte is printable ASCII other than space,
// '"' and '#'.
bool is_plain_word(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '#')
            return false;
    }
    return true;
}

// Swapping moves the items out and leaves `items` empty in one step.
template <typename T> std::vector<T> take(std::vector<T>& items) {
    std::vector<T> taken;
    taken.swap(items);
    return taken;
}

} // namespace

std::string format_key_event(const KeyEventRecord& event) {
    char text[40];
    std::snprintf(text, sizeof text, "0x%X:%d", event.id, static_cast<int>(event.param));
    return text;
}

std::string format_message_box(const MessageBoxRecord& message) {
    std::string caption =
        is_plain_word(message.caption) ? message.caption : c_quote(message.caption);
    return caption + " " + c_quote(message.text);
}

std::string format_element_call(const ElementCallRecord& call) {
    return call.service + ":" + call.element;
}

std::string format_message_style(const MessageStyleRecord& style) {
    static const char* const owners[] = {"active", "none", "other"};
    char text[40];
    std::snprintf(text, sizeof text, "0x%X:%s", style.style, owners[static_cast<int>(style.owner)]);
    return text;
}

std::string format_observation(const Observation& observation) {
    struct Line {
        std::string operator()(const KeyEventRecord& event) const {
            return "key " + format_key_event(event);
        }
        std::string operator()(const SoundRecord& sound) const { return "sound " + sound.resource; }
        std::string operator()(const MessageBoxRecord& message) const {
            return "message " + format_message_box(message);
        }
        std::string operator()(const GaugeElementCall& call) const {
            return "call " + call.gauge + " " + format_element_call(call.call);
        }
    };
    // std::visit picks the operator() of Line that matches the kind held in `what`.
    return std::visit(Line{}, observation.what);
}

void ObservationLog::trace_line(int64_t tick, const std::string& text) {
    if (trace_ == nullptr)
        return;
    // The located form puts line_ and the tick ahead of the text, as "<line> t=<tick> <text>".
    if (trace_form_ == TraceForm::located)
        *trace_ << line_ << " t=" << tick << ' ';
    *trace_ << text << '\n' << std::flush;
}

void ObservationLog::trace_note(const std::string& text) {
    trace_line(tick_, text);
}

void ObservationLog::observe(Observation observation) {
    // The sequence and the trace read the observation before the records list takes it by move. In
    // the other order, they would see a moved-from value.
    if (keep_sequence_)
        sequence_.push_back(observation);
    if (trace_ != nullptr)
        trace_line(observation.tick, format_observation(observation));
    if (keep_records_)
        records_.push_back(std::move(observation));
}

void ObservationLog::key_event(uint32_t id, int32_t param) {
    key_events_.push_back({id, param});
    observe({tick_, key_events_.back()});
}

void ObservationLog::sound(const std::string& resource_name) {
    sounds_.push_back(resource_name);
    observe({tick_, SoundRecord{resource_name}});
}

void ObservationLog::message_box(const std::string& caption, const std::string& text,
                                 MessageStyleRecord style) {
    message_styles_.push_back(style);
    message_boxes_.push_back({caption, text});
    observe({tick_, message_boxes_.back()});
}

void ObservationLog::element_call(const std::string& gauge, const std::string& service,
                                  const std::string& element) {
    // operator[] adds an empty list the first time a gauge is named.
    element_calls_[gauge].push_back({service, element});
    observe({tick_, GaugeElementCall{gauge, element_calls_[gauge].back()}});
}

std::vector<KeyEventRecord> ObservationLog::take_key_events() {
    // The list is emptied, so none of it counts as sequenced any more. This keeps each counter no
    // larger than its list's size.
    sequenced_key_events_ = 0;
    return take(key_events_);
}
std::vector<std::string> ObservationLog::take_sounds() {
    sequenced_sounds_ = 0;
    return take(sounds_);
}
std::vector<MessageBoxRecord> ObservationLog::take_message_boxes() {
    sequenced_message_boxes_ = 0;
    return take(message_boxes_);
}
std::vector<ElementCallRecord> ObservationLog::take_element_calls(const std::string& gauge) {
    return take(element_calls_[gauge]);
}

std::vector<MessageStyleRecord> ObservationLog::take_message_styles() {
    return take(message_styles_);
}

std::vector<Observation> ObservationLog::take_sequence() {
    // The counters remember how much of each per-kind list the sequence returned here covers.
    // Later entries count as unchecked.
    sequenced_key_events_ = key_events_.size();
    sequenced_sounds_ = sounds_.size();
    sequenced_message_boxes_ = message_boxes_.size();
    return take(sequence_);
}

ObservationLog::Unchecked ObservationLog::take_unchecked() {
    Unchecked unchecked;
    // Each list runs from its sequenced count to its end: with 5 key events of which 3 were
    // sequenced, the last 2 are returned.
    unchecked.key_events.assign(key_events_.begin() +
                                    static_cast<std::ptrdiff_t>(sequenced_key_events_),
                                key_events_.end());
    unchecked.sounds.assign(sounds_.begin() + static_cast<std::ptrdiff_t>(sequenced_sounds_),
                            sounds_.end());
    unchecked.message_boxes.assign(message_boxes_.begin() +
                                       static_cast<std::ptrdiff_t>(sequenced_message_boxes_),
                                   message_boxes_.end());
    // Emptying the lists also resets their counters. Element calls and message styles are left as
    // they are.
    take_key_events();
    take_sounds();
    take_message_boxes();
    return unchecked;
}

// Drops everything except the records list; the trace is untouched.
void ObservationLog::forget_unchecked() {
    key_events_.clear();
    sounds_.clear();
    message_boxes_.clear();
    for (auto& [gauge, calls] : element_calls_)
        calls.clear();
    message_styles_.clear();
    sequence_.clear();
    sequenced_key_events_ = 0;
    sequenced_sounds_ = 0;
    sequenced_message_boxes_ = 0;
}

// records_ is kept until this call, and forget_unchecked does not clear it.
std::vector<Observation> ObservationLog::take_records() {
    return take(records_);
}
