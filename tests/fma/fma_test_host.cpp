#include "tests/fma/fma_test_host.h"

#include <cstring>
#include <stdexcept>

#include "frame/gauge_frame.h"
#include "platform/platform_control.h"

extern "C" ImportEntry ImportTable[];

FmaTestHost* FmaTestHost::active_ = nullptr;

FmaTestHost::FmaTestHost() {
    if (active_ != nullptr) throw std::logic_error("one FmaTestHost at a time");
    active_ = this;
    table_.element_update = element_update;
    table_.element_plot = element_plot;
    table_.element_erase = element_erase;
    table_.element_list_query = element_list_query;
    table_.element_list_install = element_list_param_service;
    table_.element_list_initialize = element_list_initialize;
    table_.element_list_update = element_list_service;
    table_.element_list_generate = element_list_param_service;
    table_.element_list_plot = element_list_service;
    table_.element_list_kill = element_list_kill;
    table_.mouse_list_install = mouse_list_install;
    table_.mouse_list_register = mouse_list_service;
    table_.mouse_list_unregister = mouse_list_unregister;
    table_.initialize_var = initialize_var;
    table_.lookup_var = lookup_var;
    ImportTable[0].import_ptr = &table_;

    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        StringElement& element = window_element(static_cast<FmaWindow>(i));
        auto buffer = std::make_unique<char[]>(element.max_chars + 1);
        element.text = buffer.get();
        buffers_.push_back(std::move(buffer));
    }
}

FmaTestHost::~FmaTestHost() {
    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        window_element(static_cast<FmaWindow>(i)).text = nullptr;
    }
    ImportTable[0].import_ptr = nullptr;
    active_ = nullptr;
}

std::string FmaTestHost::text(FmaWindow window) const {
    const StringElement& element = window_element(window);
    // Never past the buffer, even if a text were left unterminated.
    return std::string(element.text, strnlen(element.text, element.max_chars + 1));
}

uint32_t FmaTestHost::color(FmaWindow window) const { return window_element(window).text_color; }

bool FmaTestHost::hidden(const StaticImageElement& overlay) {
    return (overlay.header.image_flags & ELEMENT_HIDDEN) != 0;
}

std::vector<ElementCall> FmaTestHost::take_calls() {
    std::vector<ElementCall> calls;
    calls.swap(calls_);
    return calls;
}

std::vector<RoutineCall> FmaTestHost::take_routine_calls() {
    std::vector<RoutineCall> calls;
    calls.swap(routine_calls_);
    return calls;
}

void FmaTestHost::record_routine(const char* service) {
    routine_calls_.push_back({service, platform_live_sound_buffers()});
}

void FmaTestHost::record(const char* service, ElementHeader* element) {
    ElementHeader** children = gauge_header.elements[0]->children;
    int index = -1;
    for (int i = 0; children[i] != nullptr; ++i) {
        if (children[i] == element) index = i + 1;
    }
    calls_.push_back({service, index});
}

void TESSEL_CALL FmaTestHost::element_update(ElementHeader* element) {
    active_->record("element_update", element);
    // Bringing a window up to date calls its callback, as the host does.
    if (element->kind == KIND_STRING) {
        auto* window = reinterpret_cast<StringElement*>(element);
        window->callback(0.0);
    }
}
void TESSEL_CALL FmaTestHost::element_plot(ElementHeader* element) {
    active_->record("element_plot", element);
}
void TESSEL_CALL FmaTestHost::element_erase(ElementHeader* element) {
    active_->record("element_erase", element);
}
void TESSEL_CALL FmaTestHost::element_list_service(ElementHeader*) {}
void TESSEL_CALL FmaTestHost::element_list_initialize(ElementHeader*) {
    active_->record_routine("element_list_initialize");
}
void TESSEL_CALL FmaTestHost::element_list_kill(ElementHeader*) {
    active_->record_routine("element_list_kill");
}
void TESSEL_CALL FmaTestHost::mouse_list_unregister(MouseArea*, GaugeHeader*) {
    active_->record_routine("mouse_list_unregister");
}
void TESSEL_CALL FmaTestHost::element_list_param_service(ElementHeader*, uint32_t) {}
uint32_t TESSEL_CALL FmaTestHost::element_list_query(ElementHeader*) { return 0; }
void TESSEL_CALL FmaTestHost::mouse_list_install(MouseArea*, GaugeHeader*, void*) {}
void TESSEL_CALL FmaTestHost::mouse_list_service(MouseArea*, GaugeHeader*) {}

void TESSEL_CALL FmaTestHost::initialize_var(HostVar* var) {
    active_->bound_tokens_.push_back(var->token);
    active_->record_routine("initialize_var");
}

void TESSEL_CALL FmaTestHost::lookup_var(HostVar* var) {
    active_->looked_up_tokens_.push_back(var->token);
    const auto found = active_->values_.find(var->token);
    const double value = found != active_->values_.end() ? found->second : 0.0;
    std::memcpy(var->value, &value, sizeof value);
}
