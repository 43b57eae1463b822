// The host's side of one gauge: its records as the host found them, the
// words and buffers the host owns for it, its mouse list and where it is in
// its life.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/host_interface.h"
#include "host/runtime/element_tree.h"
#include "host/runtime/module_loader.h"
#include "host/runtime/mouse_areas.h"

// The record the host hangs on the root's host_image at install. The gauge
// hands the address of its second word back to mouse_list_install.
struct HostImageRecord {
    uint32_t words[4] = {0x54534C49u /* "ILST" */, 0, 0, 0};
    void* image_reference() { return &words[1]; }
};

struct ElementSlot {
    ElementHeader* element;
    std::string label;
    std::size_t depth;
    // The window's text buffer: exactly max_chars + 1 bytes, allocated on its
    // own so that a write past it is caught where tools can see it.
    std::unique_ptr<char[]> text{};
    uint32_t text_size = 0;
    std::optional<double> last_result{}; // of the last callback run
    bool evaluating = false;
};

enum class GaugeStage { loaded, installed, initialized, killed };

struct GaugeInstance {
    std::string name;
    GaugeHeader* header = nullptr;
    std::unique_ptr<LoadedModule> module; // null for a gauge linked into the host

    std::vector<ElementSlot> elements; // tree order; [0] is the root
    HostImageRecord image_record;
    bool elements_initialized = false;
    bool element_list_killed = false;

    const MouseArea* mouse_list = nullptr;
    MouseLayout mouse_layout;
    bool mouse_registered = false;

    GaugeStage stage = GaugeStage::loaded;
    uint32_t generate_calls = 0;
    uint32_t last_generate_param = 0;
    uint32_t plot_calls = 0;

    ElementHeader* root() const { return elements.front().element; }
    ElementSlot* slot_of(const ElementHeader* element);
    // By scenario index: 0 the root, N the root's N-th child.
    ElementSlot* slot_at(uint32_t index);
    std::size_t root_child_count() const;
    bool running() const { return stage == GaugeStage::initialized; }
};
