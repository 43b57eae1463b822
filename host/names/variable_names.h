// The host variables by name: the one table that scenario files
// (`var AP_ENGAGED 1`) and the browser's variable inspector read.
#pragma once

#include <cstdint>
#include <span>

struct NamedVariable {
    uint32_t token;
    const char* name; // as frame/host_variables.h spells it
    const char* unit;
    bool packed; // bytes, not a real: shown in hexadecimal
};

// Every variable the gauges read or the aircraft writes, grouped as the
// inspector shows them.
std::span<const NamedVariable> named_variables();
