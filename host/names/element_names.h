// The gauges' elements by their declared names. A module hands the host
// only records, so the names are kept here, one row each, and a test holds
// them against the loaded gauges: each index exists and has the kind.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct NamedElement {
    const char* gauge;
    const char* name;
    uint32_t index; // 0 the root, N the root's N-th child
    uint32_t kind;  // KIND_STATIC_IMAGE, KIND_STRING or KIND_ICON
};

std::span<const NamedElement> named_elements();

// The declared name of a gauge's element by the tree's label ("5" for the
// root's fifth child), or nullptr where the table has none.
const char* declared_element_name(std::string_view gauge, std::string_view label);
