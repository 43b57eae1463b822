/*
 * Records each observation as it arrives and hands the records to checks that take them. Key
 * events, sounds and message boxes are each appended to a list of their own kind. Element calls
 * are appended to a list kept per gauge name. Each observation is also written as one trace line
 * when a trace stream is set. The take_ methods swap a list out and leave it empty, so a record is
 * handed to exactly one check. The format_ functions build the same text that the trace prints.
 */
#include "host/observation_log.h"

#include <cstdio>

#include "host/c_text.h"

namespace {

// A caption is printed bare only if it is non-empty and every byte is printable ASCII other than
// space, '"' and '#'. For example, FEHLER stays bare, while "Sound error" is quoted because of its
// space. An empty caption returns false, so it also goes through c_quote.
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

// The swap hands the collected items over without copying them and leaves the member empty, ready
// for the next round of collection.
template <typename T> std::vector<T> take(std::vector<T>& items) {
    std::vector<T> taken;
    taken.swap(items);
    return taken;
}

} // namespace

std::string format_key_event(const KeyEventRecord& event) {
    char text[40];
    // The buffer has room for "0x", eight hex digits, ':' and a signed 32-bit decimal. For
    // example, id 0x10133 with param 1 gives "0x10133:1".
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

// The flush after each line makes the trace show each observation as soon as it is recorded.
void ObservationLog::trace_line(const std::string& line) {
    if (trace_ != nullptr)
        *trace_ << line << '\n' << std::flush;
}

void ObservationLog::key_event(uint32_t id, int32_t param) {
    key_events_.push_back({id, param});
    trace_line("key " + format_key_event(key_events_.back()));
}

void ObservationLog::sound(const std::string& resource_name) {
    sounds_.push_back(resource_name);
    trace_line("sound " + resource_name);
}

void ObservationLog::message_box(const std::string& caption, const std::string& text) {
    message_boxes_.push_back({caption, text});
    std::string shown = format_message_box(message_boxes_.back());
    // A message box is printed on the trace when one is set, and otherwise on the display. It
    // never goes to both, and it goes nowhere when neither stream is set.
    if (trace_ != nullptr) {
        trace_line("message " + shown);
    } else if (display_ != nullptr) {
        *display_ << "message box " << shown << '\n' << std::flush;
    }
}

void ObservationLog::element_call(const std::string& gauge, const std::string& service,
                                  const std::string& element) {
    // operator[] creates the gauge's list on its first call. The back() on the next line then
    // refers to the record just pushed.
    element_calls_[gauge].push_back({service, element});
    trace_line("call " + gauge + " " + format_element_call(element_calls_[gauge].back()));
}

std::vector<KeyEventRecord> ObservationLog::take_key_events() {
    return take(key_events_);
}
std::vector<std::string> ObservationLog::take_sounds() {
    return take(sounds_);
}
std::vector<MessageBoxRecord> ObservationLog::take_message_boxes() {
    return take(message_boxes_);
}
// An unknown gauge gets an empty list created by operator[], so the result is empty and does not
// throw.
std::vector<ElementCallRecord> ObservationLog::take_element_calls(const std::string& gauge) {
    return take(element_calls_[gauge]);
}
