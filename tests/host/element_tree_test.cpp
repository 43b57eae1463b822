/*
 * Checks walk_element_tree, which starts from a root ElementHeader and follows each null-ended
 * children array. It returns a flat list of TreeElement entries, each pairing a header with a
 * label, or an error string. The first test builds a small two-level tree on the stack and
 * compares the resulting (header, label) pairs in order. The second test builds one malformed tree
 * per case and expects the error to contain a given phrase and the element list to be empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/runtime/element_tree.h"

namespace {

// Every test element starts as a static image; a test gives it children only by pointing
// header.children at a null-ended array of headers.
StaticImageElement image() {
    return StaticImageElement{.header = {.kind = KIND_STATIC_IMAGE}};
}

TEST(ElementTree, LabelsFollowTheRootsChildList) {
    StaticImageElement a = image(), b = image(), b1 = image(), b2 = image(), root = image();
    // The trailing nullptr is what ends a child list; the walk reads entries up to it.
    ElementHeader* b_children[] = {&b1.header, &b2.header, nullptr};
    b.header.children = b_children;
    ElementHeader* root_children[] = {&a.header, &b.header, nullptr};
    root.header.children = root_children;

    ElementTree tree = walk_element_tree(&root.header);
    ASSERT_EQ(tree.error, "");
    std::vector<std::pair<ElementHeader*, std::string>> got;
    for (const TreeElement& element : tree.elements)
        got.emplace_back(element.element, element.label);
    // The root is labelled 0 and its children 1 and 2, and a grandchild appends its place to its
    // parent's label, so b's second child is 2.2. The order is depth-first, so b's children come
    // straight after b.
    EXPECT_EQ(got, (std::vector<std::pair<ElementHeader*, std::string>>{{&root.header, "0"},
                                                                        {&a.header, "1"},
                                                                        {&b.header, "2"},
                                                                        {&b1.header, "2.1"},
                                                                        {&b2.header, "2.2"}}));
}

TEST(ElementTree, MalformedTreesEndInAnError) {
    // A child list that never ends: distinct elements, no null pointer.
    std::vector<StaticImageElement> many(MAX_CHILDREN_PER_LIST + 4, image());
    // MAX_CHILDREN_PER_LIST + 4 distinct headers and no null, so the walk has to give up within
    // its limit.
    std::vector<ElementHeader*> endless;
    for (StaticImageElement& element : many)
        endless.push_back(&element.header);
    StaticImageElement endless_root = image();
    endless_root.header.children = endless.data();

    StaticImageElement looping = image();
    ElementHeader* loop_children[] = {&looping.header, nullptr};
    // looping lists itself as its only child, so its header would be reached a second time.
    looping.header.children = loop_children;

    StaticImageElement odd = image();
    // Kind 3 is none of the known kinds; the error counts the root as element 0, so odd is element
    // 1.
    odd.header.kind = 3;
    StaticImageElement odd_root = image();
    ElementHeader* odd_children[] = {&odd.header, nullptr};
    odd_root.header.children = odd_children;

    // One character more than MAX_WINDOW_CHARS allows for a text window.
    StringElement huge = {.header = {.kind = KIND_STRING}, .max_chars = MAX_WINDOW_CHARS + 1};
    StaticImageElement huge_root = image();
    ElementHeader* huge_children[] = {&huge.header, nullptr};
    huge_root.header.children = huge_children;

    // A chain deeper than the host walks.
    std::vector<StaticImageElement> chain(MAX_TREE_DEPTH + 2, image());
    std::vector<std::unique_ptr<ElementHeader*[]>> links;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        // Each link array holds the next chain element and a null, giving MAX_TREE_DEPTH + 2
        // levels in all; links keeps the arrays alive until the cases have run.
        links.emplace_back(new ElementHeader* [2] { &chain[i + 1].header, nullptr });
        chain[i].header.children = links.back().get();
    }

    struct Case {
        const char* what;
        ElementHeader* root;
        const char* message;
    };
    const Case cases[] = {
        {"child list without null", &endless_root.header, "has no null end"},
        {"element that is its own child", &looping.header, "appears twice"},
        {"unknown kind", &odd_root.header, "element 1 has unknown kind 3"},
        {"window too large", &huge_root.header, "asks for a window of"},
        {"too deep", &chain[0].header, "deeper than"},
        {"no root", nullptr, "no root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementTree tree = walk_element_tree(c.root);
        EXPECT_NE(tree.error.find(c.message), std::string::npos) << tree.error;
        // Every failure returns no elements at all, not the part walked before the fault.
        EXPECT_TRUE(tree.elements.empty());
    }
}

} // namespace
