/*
 * Drives one gauge inside the real panel host for a fuzzer. The constructor points the gauge's
 * import table at the host's services, adopts the gauge and starts it. run then decodes the input
 * into element evaluations, variable writes, clicks and frames. After each operation that reaches
 * the gauge, check inspects every window's text buffer, every icon's last result and the host's
 * complaints, and aborts on the first fault. set and evaluate write variable bytes into the
 * panel's store, which element_update and frames then read.
 */
#include "fuzz/gauge_fuzz_panel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/gauge_frame.h"
#include "host/runtime/host_services.h"
#include "platform/platform_control.h"

// The gauge's import table. Slot 0 receives the host's service table before the gauge is adopted.
extern "C" ImportEntry ImportTable[];

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "gauge fuzzer: %s\n", what.c_str());
    std::abort();
}

// A little-endian 16-bit value from two bytes of the operation's value, from 0 to 65535.
uint32_t take_u16(const RawValue& value, size_t at) {
    return static_cast<uint32_t>(value[at]) | static_cast<uint32_t>(value[at + 1]) << 8;
}

} // namespace

GaugeFuzzPanel::GaugeFuzzPanel(const char* name) {
    // Set before the gauge is adopted and started, so its routines find the host's services from
    // their first call.
    ImportTable[0].import_ptr = const_cast<HostServiceTable*>(host_service_table());
    const std::string error = panel_.adopt_gauge(name, &gauge_header);
    if (!error.empty())
        fail("cannot adopt " + std::string(name) + ": " + error);
    gauge_ = panel_.current();
    panel_.start(*gauge_);
    // Every gauge loads clips at initialize; with none, the program did not
    // come up as the module would, and plays would go unexercised.
    if (platform_live_sound_buffers() == 0)
        fail("the gauge's sounds did not load");
    check("start");
}

void GaugeFuzzPanel::set(uint32_t token, const RawValue& value) {
    VariableBytes bytes;
    std::memcpy(bytes.data(), value.data(), bytes.size());
    panel_.variables().set_bytes(token, bytes);
}

void GaugeFuzzPanel::evaluate(ElementHeader& element, const RawValue& value) {
    HostVar* var = nullptr;
    // Only windows and icons carry a variable here. Any other kind is updated with nothing changed
    // first.
    if (element.kind == KIND_STRING)
        var = &reinterpret_cast<StringElement&>(element).vars[0];
    if (element.kind == KIND_ICON)
        var = &reinterpret_cast<IconElement&>(element).var;
    if (var != nullptr) {
        // A variable with a token is refreshed from the store; one without
        // keeps what its record holds.
        if (var->token != 0) {
            set(var->token, value);
        } else {
            std::memcpy(var->value, value.data(), sizeof var->value);
        }
    }
    panel_.element_update(&element);
}

void GaugeFuzzPanel::click_area_of(MouseCallback callback) {
    for (const PlacedArea& placed : gauge_->mouse_layout.children) {
        // Clicks at the area's top-left corner as placed in the gauge's mouse layout, and only the
        // first matching area.
        if (placed.area->callback == callback) {
            panel_.click(*gauge_, static_cast<int32_t>(placed.left),
                         static_cast<int32_t>(placed.top));
            return;
        }
    }
    fail("no child area with that callback");
}

void GaugeFuzzPanel::run(FuzzInput& input, std::span<const uint32_t> tokens) {
    const auto& elements = gauge_->elements;
    const auto& areas = gauge_->mouse_layout.children;
    while (!input.exhausted()) {
        const uint8_t code = input.byte();
        const RawValue value = input.value();
        // Example: code 0x2B has low bits 3, an element evaluation, and choice 5, taken modulo the
        // element count.
        const uint32_t choice = code >> 3u;
        switch (code & 7u) {
        case 0:
        case 1:
        case 2:
        case 3:
            evaluate(*elements[choice % elements.size()].element, value);
            check("an element's evaluation");
            break;
        case 4:
            if (!tokens.empty())
                set(tokens[choice % tokens.size()], value);
            break;
        case 5:
            if (!areas.empty()) {
                const PlacedArea& placed = areas[choice % areas.size()];
                // A width or height of zero or less counts as 1, which keeps the modulo defined
                // and puts the click on the area's left or top edge.
                const uint32_t width =
                    placed.area->width > 0 ? static_cast<uint32_t>(placed.area->width) : 1;
                const uint32_t height =
                    placed.area->height > 0 ? static_cast<uint32_t>(placed.area->height) : 1;
                // value[0] and value[1] place the click inside the area: value[0] = 250 in an area
                // 100 wide lands 50 right of its left edge.
                panel_.click(*gauge_, static_cast<int32_t>(placed.left + value[0] % width),
                             static_cast<int32_t>(placed.top + value[1] % height));
                check("a click in an area");
            }
            break;
        case 6:
            // x spans -40 to 519 and y spans -40 to 159, so negative positions are exercised too.
            panel_.click(*gauge_, static_cast<int32_t>(take_u16(value, 0) % 560) - 40,
                         static_cast<int32_t>(take_u16(value, 2) % 200) - 40);
            check("a click");
            break;
        default:
            session_.step();
            check("a frame");
            break;
        }
    }
}

void GaugeFuzzPanel::check(const char* after) {
    for (const ElementSlot& slot : gauge_->elements) {
        if (slot.element->kind == KIND_STRING && slot.text != nullptr) {
            const auto& window = reinterpret_cast<const StringElement&>(*slot.element);
            // The window must still point at the very buffer the host gave it.
            if (window.text != slot.text.get())
                fail("window " + slot.label + " points its text elsewhere after " + after);
            // A zero within text_size bytes shows that the text ended inside its buffer.
            if (std::memchr(slot.text.get(), '\0', slot.text_size) == nullptr) {
                fail("text of window " + slot.label + " runs past its buffer after " + after);
            }
        }
        if (slot.element->kind == KIND_ICON && slot.last_result) {
            const double image = *slot.last_result;
            // Exact comparisons: a NaN matches none of the three and is reported.
            if (image != -1.0 && image != 0.0 && image != 1.0) {
                fail("icon " + slot.label + " chose image " + std::to_string(image) + " after " +
                     after);
            }
        }
    }
    std::string complaints;
    for (const std::string& complaint : panel_.take_complaints())
        complaints += "\n  " + complaint;
    if (!complaints.empty())
        fail(std::string("the host found fault after ") + after + ":" + complaints);
    panel_.log().forget_unchecked();
}
