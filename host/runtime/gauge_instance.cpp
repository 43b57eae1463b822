/*
 * Looks up a gauge's element slots, each lookup by a linear scan in tree order.
 */
#include "host/runtime/gauge_instance.h"

ElementSlot* GaugeInstance::slot_of(const ElementHeader* element) {
    for (ElementSlot& slot : elements) {
        if (slot.element == element)
            return &slot;
    }
    return nullptr;
}

// Compares only the labels of slots at depth 0 or 1: 0 finds the root and 3 finds the root child
// labelled "3", while a deeper label such as "3.1" never matches.
ElementSlot* GaugeInstance::slot_at(uint32_t index) {
    std::string label = std::to_string(index);
    for (ElementSlot& slot : elements) {
        if (slot.depth <= 1 && slot.label == label)
            return &slot;
    }
    return nullptr;
}

std::size_t GaugeInstance::root_child_count() const {
    std::size_t count = 0;
    for (const ElementSlot& slot : elements)
        count += slot.depth == 1 ? 1 : 0;
    return count;
}
