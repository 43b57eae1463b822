/*
 * Serializes the state of one gauge that drawing reads into a flat byte vector. Each field's raw
 * bytes are appended in a fixed order, so two calls on unchanged state give equal vectors.
 * InputBytes does the appending, and add_header, add_icon and add_window add each element's fields
 * after the gauge-wide prefix.
 */
#include "host/render/gauge_draw_inputs.h"

#include <cstring>
#include <type_traits>

namespace {

class InputBytes {
  public:
    // Clearing here makes each gauge_draw_inputs call replace the caller's vector rather than
    // extend it, while its capacity can be kept.
    explicit InputBytes(std::vector<uint8_t>& out) : out_(out) { out_.clear(); }

    // Scalars one by one: a struct's padding would hold whatever it held.
    template <typename T> void add(T value) {
        static_assert(std::is_scalar_v<T>);
        add_bytes(&value, sizeof value);
    }
    void add_bytes(const void* data, std::size_t size) {
        const std::size_t at = out_.size();
        out_.resize(at + size);
        std::memcpy(out_.data() + at, data, size);
    }

  private:
    std::vector<uint8_t>& out_;
};

void add_header(InputBytes& in, const ElementHeader& element) {
    in.add(element.kind);
    in.add(element.resource_id);
    in.add(element.position.x);
    in.add(element.position.y);
    in.add(element.image_flags);
}

void add_icon(InputBytes& in, const ElementSlot& slot) {
    const auto& icon = reinterpret_cast<const IconElement&>(*slot.element);
    in.add(icon.image_count);
    // The presence flag keeps "no result yet" apart from a result of 0.0, which value_or alone
    // would write identically.
    in.add(slot.last_result.has_value());
    in.add(slot.last_result.value_or(0.0));
}

void add_window(InputBytes& in, const ElementSlot& slot) {
    const auto& window = reinterpret_cast<const StringElement&>(*slot.element);
    in.add(window.box_width);
    in.add(window.box_height);
    in.add(window.text_color);
    in.add_bytes(window.font_face, sizeof window.font_face);
    in.add(window.font_weight);
    in.add(window.format_flags);
    // As drawn: up to the first NUL inside the host's buffer.
    const char* text = slot.text.get();
    // UINT32_MAX marks a missing buffer, so no buffer and an empty text give different bytes. Text
    // bytes follow only when a buffer exists.
    const uint32_t length =
        text != nullptr ? static_cast<uint32_t>(strnlen(text, slot.text_size)) : UINT32_MAX;
    in.add(length);
    if (text != nullptr)
        in.add_bytes(text, length);
}

} // namespace

void gauge_draw_inputs(const GaugeInstance& gauge, std::vector<uint8_t>& out) {
    InputBytes in(out);
    // The gauge's own address goes in, so two distinct gauge objects never compare equal even with
    // identical fields.
    in.add(&gauge);
    in.add(gauge.module ? gauge.module->resource_handle() : nullptr);
    in.add(static_cast<int>(gauge.stage));
    // The count comes before the elements, so trees of different lengths differ at this point.
    in.add(gauge.elements.size());
    for (const ElementSlot& slot : gauge.elements) {
        in.add(slot.element);
        in.add(slot.depth);
        add_header(in, *slot.element);
        switch (slot.element->kind) {
        case KIND_ICON:
            add_icon(in, slot);
            break;
        case KIND_STRING:
            add_window(in, slot);
            break;
        // Other kinds contribute only their address, depth and header.
        default:
            break;
        }
    }
}
