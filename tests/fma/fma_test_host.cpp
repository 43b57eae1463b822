/*
 * Wraps a RecordingHost bound to ImportTable around the annunciator's windows. The constructor
 * gives each window's string element a heap buffer of max_chars + 1 bytes, which buffers_ owns for
 * the host's lifetime, and the destructor takes those pointers back. text and color read the
 * elements as the gauge left them. sort_calls drains the recorder into per-kind lists, and every
 * take_ call and token accessor sorts first, so no pending record is missed.
 */
#include "tests/fma/fma_test_host.h"

#include <cstring>

#include "frame/gauge_frame.h"

extern "C" ImportEntry ImportTable[];

FmaTestHost::FmaTestHost() : recorder_(ImportTable) {
    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        StringElement& element = window_element(static_cast<FmaWindow>(i));
        // The extra byte holds the terminator. Moving the unique_ptr into buffers_ leaves the
        // array where it is, so element.text stays valid.
        auto buffer = std::make_unique<char[]>(element.max_chars + 1);
        element.text = buffer.get();
        buffers_.push_back(std::move(buffer));
    }
}

FmaTestHost::~FmaTestHost() {
    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        // Cleared here, before buffers_ frees the arrays, so no element is left pointing at freed
        // memory.
        window_element(static_cast<FmaWindow>(i)).text = nullptr;
    }
}

std::string FmaTestHost::text(FmaWindow window) const {
    const StringElement& element = window_element(window);
    // Never past the buffer, even if a text were left unterminated.
    return std::string(element.text, strnlen(element.text, element.max_chars + 1));
}

uint32_t FmaTestHost::color(FmaWindow window) const {
    return window_element(window).text_color;
}

bool FmaTestHost::hidden(const StaticImageElement& overlay) {
    return (overlay.header.image_flags & ELEMENT_HIDDEN) != 0;
}

std::vector<ElementCall> FmaTestHost::take_calls() {
    sort_calls();
    std::vector<ElementCall> calls;
    // The swap empties calls_, so each recorded call is handed out once.
    calls.swap(calls_);
    return calls;
}

std::vector<RoutineCall> FmaTestHost::take_routine_calls() {
    sort_calls();
    std::vector<RoutineCall> calls;
    calls.swap(routine_calls_);
    return calls;
}

void FmaTestHost::sort_calls() {
    ElementHeader** children = gauge_header.elements[0]->children;
    for (const HostCall& call : recorder_.take_calls()) {
        const std::string& service = call.service;
        if (service == "element_update" || service == "element_plot" ||
            service == "element_erase") {
            // Stays -1 for an element that is not among the root's children; otherwise it is
            // 1-based, so children[2] gives 3.
            int index = -1;
            for (int i = 0; children[i] != nullptr; ++i) {
                if (children[i] == call.first)
                    index = i + 1;
            }
            calls_.push_back({service, index});
            continue;
        }
        // There is no continue here, so initialize_var lands both in bound_tokens_ and in
        // routine_calls_.
        if (service == "initialize_var")
            bound_tokens_.push_back(call.word);
        if (service == "lookup_var")
            looked_up_tokens_.push_back(call.word);
        if (service == "element_list_initialize" || service == "element_list_kill" ||
            service == "mouse_list_unregister" || service == "initialize_var")
            routine_calls_.push_back({service, call.live_sound_buffers});
    }
}
