// Bringing one element up to date: its variables are refreshed from the
// store, then its callback runs. A string callback gets the raw 8 bytes of
// vars[0].value as its argument; an icon callback gets the address of its var.
#pragma once

#include <optional>

#include "frame/records.h"
#include "host/runtime/variable_store.h"

// Copies the store's value of the variable's token into `value`. A slot
// with token 0 names no variable and is left as it is.
void refresh_host_var(HostVar& var, const VariableStore& store);

// The callback's result; none for a static image or an element without a
// callback.
std::optional<double> evaluate_element(ElementHeader& element, const VariableStore& store);
