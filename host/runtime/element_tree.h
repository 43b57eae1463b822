// The element tree as the host walks it: root first, then each child list
// in order, depth first. The walk is bounded so that a child list without
// its null end or a tree that loops ends in an error, not a crash.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "frame/records.h"

constexpr std::size_t MAX_CHILDREN_PER_LIST = 256;
constexpr std::size_t MAX_TREE_DEPTH = 8;
constexpr std::size_t MAX_TREE_ELEMENTS = 1024;
// Larger windows than this are taken for garbage in the record.
constexpr uint32_t MAX_WINDOW_CHARS = 4096;

struct TreeElement {
    ElementHeader* element;
    // How scenarios and the trace name it: "0" for the root, "3" for the
    // root's third child, "3.1" for that child's first child.
    std::string label;
    std::size_t depth;
};

struct ElementTree {
    std::vector<TreeElement> elements; // in evaluation order; empty on error
    std::string error;
};

ElementTree walk_element_tree(ElementHeader* root);

// A text window or icon with a callback: what the host calls as it brings
// the element up to date.
bool element_has_callback(const ElementHeader& element);

const char* element_kind_name(uint32_t kind);
// The name with its article, as a sentence says it: "an icon", "a text window".
std::string element_kind_with_article(uint32_t kind);
