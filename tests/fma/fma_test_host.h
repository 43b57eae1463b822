// The recording host (tests/support) fitted to the annunciator's code linked
// straight into a test: text buffers of exactly max_chars + 1 bytes on the
// heap (so a write past one trips ASan), and its record sorted into the
// single-element calls by child index, the routine-level calls and the
// variable bindings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fma/fma_layout.h"
#include "frame/host_interface.h"
#include "tests/support/recording_host.h"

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
    // Installs the recording host's table into the gauge's ImportTable and
    // hands every window a fresh buffer. One host at a time.
    FmaTestHost();
    ~FmaTestHost();
    FmaTestHost(const FmaTestHost&) = delete;
    FmaTestHost& operator=(const FmaTestHost&) = delete;

    void set(uint32_t token, double value) { recorder_.set(token, value); }
    void clear_values() { recorder_.clear_values(); }

    std::string text(FmaWindow window) const;
    uint32_t color(FmaWindow window) const;
    static bool hidden(const StaticImageElement& overlay);

    std::vector<ElementCall> take_calls();
    std::vector<RoutineCall> take_routine_calls();
    const std::vector<uint32_t>& bound_tokens() {
        sort_calls();
        return bound_tokens_;
    }
    const std::vector<uint32_t>& looked_up_tokens() {
        sort_calls();
        return looked_up_tokens_;
    }

  private:
    // Moves what the recording host saw into the lists above.
    void sort_calls();

    RecordingHost recorder_;
    std::vector<std::unique_ptr<char[]>> buffers_;
    std::vector<ElementCall> calls_;
    std::vector<RoutineCall> routine_calls_;
    std::vector<uint32_t> bound_tokens_;
    std::vector<uint32_t> looked_up_tokens_;
};
