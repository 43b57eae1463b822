/*
 * Walks an element tree depth first into a flat list of elements with their labels and depths. It
 * checks each record's kind and window size, and bounds the depth, the element count and each
 * child list's length. A Walker carries the list, the set of elements seen and the first error,
 * which stops the walk. The kind names and the callback test serve the rest of the host.
 */
#include "host/runtime/element_tree.h"

#include <set>

namespace {

struct Walker {
    ElementTree tree;
    // Every element visited so far, by address: a second visit means a loop or a child shared
    // between lists.
    std::set<const ElementHeader*> seen;

    // Records the message and returns false, so callers can write `return fail(...)`. Every caller
    // returns at once on false, so the first failure ends the walk.
    bool fail(const std::string& message) {
        tree.error = message;
        return false;
    }

    bool check_record(const ElementHeader& element, const std::string& label) {
        switch (element.kind) {
        case KIND_STATIC_IMAGE:
        case KIND_ICON:
            return true;
        case KIND_STRING: {
            const auto& window = reinterpret_cast<const StringElement&>(element);
            if (window.max_chars > MAX_WINDOW_CHARS) {
                return fail("element " + label + " asks for a window of " +
                            std::to_string(window.max_chars) + " characters");
            }
            return true;
        }
        default:
            return fail("element " + label + " has unknown kind " + std::to_string(element.kind));
        }
    }

    // Checks run in this order before the element is recorded: depth, element count, repeat, then
    // the record itself.
    bool visit(ElementHeader* element, const std::string& label, std::size_t depth) {
        if (depth > MAX_TREE_DEPTH)
            return fail("element tree deeper than " + std::to_string(MAX_TREE_DEPTH) + " levels");
        if (tree.elements.size() >= MAX_TREE_ELEMENTS) {
            return fail("element tree has more than " + std::to_string(MAX_TREE_ELEMENTS) +
                        " elements");
        }
        if (!seen.insert(element).second)
            return fail("element " + label + " appears twice in the tree");
        if (!check_record(*element, label))
            return false;
        tree.elements.push_back({element, label, depth});

        if (element->children == nullptr)
            return true;
        std::size_t i = 0;
        for (; i < MAX_CHILDREN_PER_LIST && element->children[i] != nullptr; ++i) {
            // The root's children drop the root's "0" and read "1", "2" and so on. Below that, a
            // child's label is its parent's label plus ".N".
            std::string child_label =
                depth == 0 ? std::to_string(i + 1) : label + "." + std::to_string(i + 1);
            if (!visit(element->children[i], child_label, depth + 1))
                return false;
        }
        // The loop only ends with i == MAX_CHILDREN_PER_LIST when none of those 256 entries was
        // null.
        if (i == MAX_CHILDREN_PER_LIST) {
            return fail("child list of element " + label + " has no null end within " +
                        std::to_string(MAX_CHILDREN_PER_LIST) + " entries");
        }
        return true;
    }
};

} // namespace

ElementTree walk_element_tree(ElementHeader* root) {
    Walker walker;
    if (root == nullptr) {
        walker.fail("no root element");
    } else if (walker.visit(root, "0", 0)) {
        return std::move(walker.tree);
    }
    // Elements recorded before the failure are dropped here, and the error stays.
    walker.tree.elements.clear();
    return std::move(walker.tree);
}

const char* element_kind_name(uint32_t kind) {
    switch (kind) {
    case KIND_STATIC_IMAGE:
        return "static image";
    case KIND_STRING:
        return "text window";
    case KIND_ICON:
        return "icon";
    default:
        return "unknown element";
    }
}

std::string element_kind_with_article(uint32_t kind) {
    const std::string name = element_kind_name(kind);
    // The article follows the name's first letter: "icon" gives "an icon", "unknown element" gives
    // "an unknown element", and "static image" gives "a static image".
    return (name.find_first_of("aeiou") == 0 ? "an " : "a ") + name;
}

bool element_has_callback(const ElementHeader& element) {
    if (element.kind == KIND_STRING)
        return reinterpret_cast<const StringElement&>(element).callback != nullptr;
    if (element.kind == KIND_ICON)
        return reinterpret_cast<const IconElement&>(element).callback != nullptr;
    return false;
}
