// The flag words and codes the gauges' records carry, by what the host makes
// of them.
#pragma once

#include <cstdint>

// ElementHeader::image_flags. ELEMENT_HIDDEN (records.h) is the one bit a
// gauge changes at run time.
constexpr uint32_t IMAGE_TRANSPARENT_BLACK = 0x1; // pure black pixels are not drawn
constexpr uint32_t IMAGE_ERASE = 0x2;             // the box erased to the background first
constexpr uint32_t IMAGE_BRIGHT = 0x4;            // not dimmed by the panel light

// StringElement::format_flags, as DrawText reads them.
constexpr uint32_t FORMAT_CENTER = 0x1;
constexpr uint32_t FORMAT_RIGHT = 0x2;
constexpr uint32_t FORMAT_VCENTER = 0x4;
constexpr uint32_t FORMAT_BOTTOM = 0x8;
constexpr uint32_t FORMAT_SINGLE_LINE = 0x20;
constexpr uint32_t FORMAT_NOCLIP = 0x100;
// What every window of the three gauges uses: one line, centred both ways.
constexpr uint32_t FORMAT_CENTRED_LINE = FORMAT_CENTER | FORMAT_VCENTER | FORMAT_SINGLE_LINE;

// ElementHeader::special_flags: markers the host defines and this host
// ignores; the gauges never read them.
constexpr uint32_t SPECIAL_NONE = 0;
constexpr uint32_t SPECIAL_MARK_1 = 1; // the altitude and frequency windows
constexpr uint32_t SPECIAL_MARK_2 = 2; // the heading window

// StringElement font words.
constexpr uint32_t FONT_WEIGHT_NORMAL = 400;
constexpr uint32_t FONT_WEIGHT_BOLD = 700;
constexpr uint32_t FONT_CHARSET_DEFAULT = 1;

// MouseArea::mouse_flags.
constexpr uint32_t MOUSE_LEFT_SINGLE = 0x20000000; // a left click
constexpr uint32_t MOUSE_REPEAT = 0x00200000;      // held down, it repeats (this host clicks once)
constexpr uint32_t MOUSE_STEP = MOUSE_LEFT_SINGLE | MOUSE_REPEAT; // halves of knobs and wheels

// MouseArea::cursor.
constexpr int32_t CURSOR_NONE = -1;
constexpr int32_t CURSOR_INCREASE = 1; // the right or lower half of a stepping pair
constexpr int32_t CURSOR_DECREASE = 2; // the left or upper half
constexpr int32_t CURSOR_PUSH = 5;

// MouseArea::help_id of an area without help text.
constexpr uint32_t NO_HELP = 0;

// The one entry of every gauge's failure list.
constexpr uint32_t FAILURE_KEY = 1;
constexpr uint32_t FAILURE_ACTION = 2;
