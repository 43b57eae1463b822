/*
 * evaluate_element picks the record by the element's kind and uses refresh_host_var to copy each
 * variable's value from the store. Only then does it hand the callback its argument, so the
 * callback reads this update's values.
 */
#include "host/runtime/element_evaluation.h"

#include <cstring>

#include "host/runtime/module_call.h"

void refresh_host_var(HostVar& var, const VariableStore& store) {
    if (var.token == 0)
        return;
    VariableBytes bytes = store.bytes(var.token);
    std::memcpy(var.value, bytes.data(), sizeof var.value);
}

std::optional<double> evaluate_element(ElementHeader& element, const VariableStore& store) {
    switch (element.kind) {
    case KIND_STRING: {
        auto& window = reinterpret_cast<StringElement&>(element);
        // Every slot in vars is refreshed, although only vars[0] feeds the callback.
        for (HostVar& var : window.vars)
            refresh_host_var(var, store);
        if (window.callback == nullptr)
            return std::nullopt;
        double argument;
        // Copying with memcpy rather than casting reads the 8 bytes as a double without breaking
        // aliasing rules.
        std::memcpy(&argument, window.vars[0].value, sizeof argument);
        return call_module(window.callback, argument);
    }
    case KIND_ICON: {
        auto& icon = reinterpret_cast<IconElement&>(element);
        refresh_host_var(icon.var, store);
        if (icon.callback == nullptr)
            return std::nullopt;
        return call_module(icon.callback, &icon.var);
    }
    default:
        return std::nullopt;
    }
}
