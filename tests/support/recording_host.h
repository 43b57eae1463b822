// A stand-in for the panel host, for the tests that link a gauge's code (or
// the frame alone) straight in: a full service table that writes down every
// call with its arguments, and every sound played, each with the number of
// live sound buffers at that moment, so that the place of clip loads and
// releases among the calls shows. Variables are answered from a store by
// token; element_update runs a window's callback as the host does; install
// hangs a host record on the root. One at a time: it puts its table into the
// ImportTable it is given, and takes it out again.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "frame/host_interface.h"

struct PlatformEvent;

struct HostCall {
    std::string service;         // as the table names it; "sound" for a play, or a test's note
    const void* first = nullptr; // pointer arguments in order
    const void* second = nullptr;
    uint32_t word = 0; // install and generate parameter, key-event id, variable token;
                       // 1 when mouse_list_install got the root record's image reference
    int32_t param = 0; // the key event's parameter
    uint32_t live_sound_buffers = 0;
    std::string name = {}; // the sound's resource
    bool operator==(const HostCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const HostCall& call);

class RecordingHost {
  public:
    explicit RecordingHost(ImportEntry* import_table);
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    std::vector<HostCall> take_calls();
    const std::vector<HostCall>& calls() const { return calls_; }
    // A line of the test's own among the host's, such as a gauge hook's.
    void note(std::string what);

    void set(uint32_t token, double value) { values_[token] = value; }
    void clear_values() { values_.clear(); }
    void answer_query(uint32_t answer) { query_answer_ = answer; }

  private:
    static RecordingHost* active_;
    static void record(HostCall call);
    static void observe_platform(const PlatformEvent* event, void* context);
    static void TESSEL_CALL element_update(ElementHeader* element);
    static void TESSEL_CALL element_plot(ElementHeader* element);
    static void TESSEL_CALL element_erase(ElementHeader* element);
    static uint32_t TESSEL_CALL element_list_query(ElementHeader* root);
    static void TESSEL_CALL element_list_install(ElementHeader* root, uint32_t param);
    static void TESSEL_CALL element_list_initialize(ElementHeader* root);
    static void TESSEL_CALL element_list_update(ElementHeader* root);
    static void TESSEL_CALL element_list_generate(ElementHeader* root, uint32_t param);
    static void TESSEL_CALL element_list_plot(ElementHeader* root);
    static void TESSEL_CALL element_list_kill(ElementHeader* root);
    static void TESSEL_CALL mouse_list_install(MouseArea* areas, GaugeHeader* header,
                                               void* image_reference);
    static void TESSEL_CALL mouse_list_register(MouseArea* areas, GaugeHeader* header);
    static void TESSEL_CALL mouse_list_unregister(MouseArea* areas, GaugeHeader* header);
    static void TESSEL_CALL trigger_key_event(KeyEventId event, int32_t param);
    static void TESSEL_CALL initialize_var(HostVar* var);
    static void TESSEL_CALL lookup_var(HostVar* var);

    ImportEntry* import_table_;
    HostServiceTable table_{};
    uint32_t root_record_[4] = {};
    uint32_t query_answer_ = 0;
    std::map<uint32_t, double> values_;
    std::vector<HostCall> calls_;
};
