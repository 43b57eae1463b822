// A small host for the annunciator's code linked straight into a test: a
// real service table, a variable store by token, text buffers of exactly
// max_chars + 1 bytes on the heap (so a write past one trips ASan), and a
// record of the single-element calls, the routine-level calls and the
// variable bindings.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fma/fma_layout.h"
#include "frame/host_interface.h"

struct ElementCall {
    std::string service; // element_update, element_erase, element_plot
    int index;           // 1-based in the root's child list
    bool operator==(const ElementCall&) const = default;
};

// A gauge-routine service call or a variable binding, with the number of
// live sound buffers at that moment, so the place of the clip's load and
// release among them shows.
struct RoutineCall {
    std::string service;
    uint32_t live_sound_buffers;
    bool operator==(const RoutineCall&) const = default;
};

class FmaTestHost {
public:
    // Installs the service table into the gauge's ImportTable and hands
    // every window a fresh buffer. One host at a time.
    FmaTestHost();
    ~FmaTestHost();
    FmaTestHost(const FmaTestHost&) = delete;
    FmaTestHost& operator=(const FmaTestHost&) = delete;

    void set(uint32_t token, double value) { values_[token] = value; }
    void clear_values() { values_.clear(); }

    std::string text(FmaWindow window) const;
    uint32_t color(FmaWindow window) const;
    static bool hidden(const StaticImageElement& overlay);

    std::vector<ElementCall> take_calls();
    std::vector<RoutineCall> take_routine_calls();
    const std::vector<uint32_t>& bound_tokens() const { return bound_tokens_; }
    const std::vector<uint32_t>& looked_up_tokens() const { return looked_up_tokens_; }

private:
    static FmaTestHost* active_;
    static void TESSEL_CALL element_update(ElementHeader* element);
    static void TESSEL_CALL element_plot(ElementHeader* element);
    static void TESSEL_CALL element_erase(ElementHeader* element);
    static void TESSEL_CALL element_list_service(ElementHeader* root);
    static void TESSEL_CALL element_list_initialize(ElementHeader* root);
    static void TESSEL_CALL element_list_kill(ElementHeader* root);
    static void TESSEL_CALL mouse_list_unregister(MouseArea*, GaugeHeader*);
    static void TESSEL_CALL element_list_param_service(ElementHeader* root, uint32_t param);
    static uint32_t TESSEL_CALL element_list_query(ElementHeader* root);
    static void TESSEL_CALL mouse_list_install(MouseArea*, GaugeHeader*, void*);
    static void TESSEL_CALL mouse_list_service(MouseArea*, GaugeHeader*);
    static void TESSEL_CALL initialize_var(HostVar* var);
    static void TESSEL_CALL lookup_var(HostVar* var);
    void record(const char* service, ElementHeader* element);
    void record_routine(const char* service);

    HostServiceTable table_{};
    std::map<uint32_t, double> values_;
    std::vector<std::unique_ptr<char[]>> buffers_;
    std::vector<ElementCall> calls_;
    std::vector<RoutineCall> routine_calls_;
    std::vector<uint32_t> bound_tokens_;
    std::vector<uint32_t> looked_up_tokens_;
};
