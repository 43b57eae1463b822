#include "web/src/scenario_recording.h"

#include <cstring>
#include <variant>

#include "host/runtime/element_tree.h"
#include "host/scenario/scenario_apply.h"
#include "host/scenario/scenario_parser.h"
#include "host/text/c_text.h"
#include "host/text/json_text.h"

std::string apply_var_line(WebPanel& panel, std::string_view line) {
    ParsedScenario parsed = parse_scenario(line, "variable");
    if (!parsed.ok)
        return parsed.error.message;
    const ScenarioAction* action = nullptr;
    if (parsed.commands.size() == 1)
        action = std::get_if<ScenarioAction>(&parsed.commands.front().what);
    if (action == nullptr || !(std::holds_alternative<act::VarReal>(*action) ||
                               std::holds_alternative<act::VarRaw>(*action)))
        return "not one var command";
    ActionOutcome outcome = apply_action(panel.session(), *action, nullptr, nullptr);
    panel.collect_problems();
    return outcome.problem;
}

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
