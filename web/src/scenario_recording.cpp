#include "web/src/scenario_recording.h"

#include <cstring>

#include "host/runtime/element_tree.h"
#include "host/text/c_text.h"
#include "host/text/json_text.h"

std::string text_checks_json(WebPanel& panel) {
    JsonText json;
    json.begin_array();
    for (const auto& gauge : panel.panel().gauges()) {
        json.begin_object().key("gauge").value(gauge->name).key("lines").begin_array();
        const auto count = static_cast<uint32_t>(gauge->root_child_count());
        for (uint32_t index = 1; index <= count; ++index) {
            const ElementSlot* slot = gauge->slot_at(index);
            // A window without its buffer, or one filled to the end with no
            // terminating zero, has no text a check could expect.
            if (slot == nullptr || slot->element->kind != KIND_STRING || !slot->text)
                continue;
            const std::size_t length = strnlen(slot->text.get(), slot->text_size);
            if (length == slot->text_size)
                continue;
            json.value("expect text " + std::to_string(index) + " " +
                       c_quote(std::string_view(slot->text.get(), length)));
        }
        json.end_array().end_object();
    }
    json.end_array();
    return json.str();
}
