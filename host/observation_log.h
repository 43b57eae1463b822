// What the gauges did that a scenario can check: key events, sounds, message
// boxes and single-element service calls. Each kind is collected until a
// check takes it; with a trace stream every observation is also printed as
// it happens, one deterministic line each.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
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

struct ElementCallRecord {
    std::string service; // element_update, element_erase, element_plot
    std::string element; // 1-based position in the root's child list, 0 for the root
    bool operator==(const ElementCallRecord&) const = default;
};

// "0x10133:1": the id in hexadecimal, the parameter as a signed decimal.
std::string format_key_event(const KeyEventRecord& event);
// FEHLER "Sound-Initialisieren fehlgeschlagen\n"; a caption that is not one
// plain word is quoted too.
std::string format_message_box(const MessageBoxRecord& message);
// "element_update:3"
std::string format_element_call(const ElementCallRecord& call);

class ObservationLog {
  public:
    // Trace lines go here as they happen; null for none.
    void set_trace(std::ostream* trace) { trace_ = trace; }
    // Message boxes are shown here (the terminal) when no trace shows them.
    void set_display(std::ostream* display) { display_ = display; }

    void key_event(uint32_t id, int32_t param);
    void sound(const std::string& resource_name);
    void message_box(const std::string& caption, const std::string& text);
    void element_call(const std::string& gauge, const std::string& service,
                      const std::string& element);

    std::vector<KeyEventRecord> take_key_events();
    std::vector<std::string> take_sounds();
    std::vector<MessageBoxRecord> take_message_boxes();
    std::vector<ElementCallRecord> take_element_calls(const std::string& gauge);

  private:
    void trace_line(const std::string& line);

    std::ostream* trace_ = nullptr;
    std::ostream* display_ = nullptr;
    std::vector<KeyEventRecord> key_events_;
    std::vector<std::string> sounds_;
    std::vector<MessageBoxRecord> message_boxes_;
    std::map<std::string, std::vector<ElementCallRecord>> element_calls_;
};
