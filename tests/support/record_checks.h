// Checks shared by the tests of the gauges' declared records.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "frame/records.h"

// The records are packed to 4 bytes, so on a 64-bit build a pointer field may
// sit off its natural alignment: take it by value before a check binds a
// reference to it.
template <typename T> T loaded(T value) {
    return value;
}

// One mouse-list entry as a gauge's layout table gives it.
struct MouseAreaRow {
    uint32_t kind;
    int32_t x, y, width, height;
    int32_t cursor;
    uint32_t help_id;
    uint32_t mouse_flags;
    MouseCallback callback;
};

// Every word of a mouse-list entry but its callback against a row of a layout
// table (any row type with these member names); the reserved words are zero.
template <typename Row> void expect_mouse_area_words(const MouseArea& area, const Row& row) {
    EXPECT_EQ(area.kind, row.kind);
    EXPECT_EQ(area.x, row.x);
    EXPECT_EQ(area.y, row.y);
    EXPECT_EQ(area.width, row.width);
    EXPECT_EQ(area.height, row.height);
    EXPECT_EQ(area.cursor, row.cursor);
    EXPECT_EQ(area.help_id, row.help_id);
    EXPECT_EQ(area.mouse_flags, row.mouse_flags);
    EXPECT_EQ(area.reserved_a, 0u);
    EXPECT_EQ(area.reserved_b, 0u);
}

// A whole mouse list against its layout table, the callbacks included.
template <typename Row, std::size_t N>
void expect_mouse_list(const MouseArea* list, const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE("area " + std::to_string(i + 1));
        expect_mouse_area_words(list[i], rows[i]);
        EXPECT_EQ(loaded(list[i].callback), rows[i].callback);
    }
}
