// Element, mouse-area, variable and failure records as the host reads them.
//
// Field order is the host's layout; records pack to 4 bytes so an 8-byte
// value may sit at any multiple of 4. Every field starts zero, so declared
// records name only the fields they set. On 32-bit targets every offset the
// host reads is asserted below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/call_convention.h"

// These forward declarations let the callbacks and ElementHeader::gauge name both types.
// GaugeHeader is defined in host_interface.h, which includes this file, and IconCallback needs
// HostVar before its definition below.
struct GaugeHeader;
struct HostVar;

#pragma pack(push, 4)

using StringCallback = double(TESSEL_CALL*)(double value);
using IconCallback = double(TESSEL_CALL*)(HostVar* var);
using MouseCallback = int32_t(TESSEL_CALL*)(uint32_t arg_a, uint32_t arg_b);

// Values of ElementHeader::kind. Every element record begins with an ElementHeader, so a pointer
// to the header also addresses the whole record, and kind is the field that tells the records
// apart.
enum : uint32_t {
    KIND_STATIC_IMAGE = 0,
    KIND_STRING = 2,
    KIND_ICON = 4,
};

constexpr uint32_t ELEMENT_HIDDEN = 0x40000000u;
constexpr uint32_t NO_RESOURCE = 0xFFFFFFFFu;

struct Point32 {
    int32_t x = {};
    int32_t y = {};
};

struct FailureEntry {
    uint32_t key = {};
    uint32_t action = {};
};

// 28 bytes on 32-bit. value is a byte array rather than a double so that, under 4-byte packing, it
// can sit at offset 12. Read it through value_as_real, which copies the bytes out instead of
// dereferencing a possibly misaligned double.
struct HostVar {
    uint32_t token = {};
    uint32_t host_ref = {};
    uint32_t host_type = {};
    unsigned char value[8] = {}; // IEEE double, or raw bytes for BCD variables
    unsigned char host_value[8] = {};
};

// A 60-byte header that opens every element record and holds the fields common to all kinds:
// position, links, children, failures and flags.
struct ElementHeader {
    uint32_t kind = {};
    uint32_t resource_id = {};
    Point32 position = {};
    Point32 host_point_a = {};
    Point32 host_point_b = {};
    GaugeHeader* gauge = {};
    void* host_link = {};
    ElementHeader** children = {}; // null-terminated; null when no children
    FailureEntry* failures = {};
    uint32_t image_flags = {};
    uint32_t special_flags = {};
    uint32_t reserved = {};
};

struct StaticImageElement {
    ElementHeader header = {};
    void* host_image = {};
    uint32_t host_words[4] = {};
};

// 312 bytes on 32-bit. The three HostVar slots sit back to back at offsets 60, 88 and 116, 28
// bytes apart, and callback maps one double to another.
struct StringElement {
    ElementHeader header = {};
    HostVar vars[3] = {};
    unsigned char host_block_a[36] = {};
    StringCallback callback = {};
    char* text = {};
    uint32_t reserved = {};
    int32_t box_width = {};
    int32_t box_height = {};
    uint32_t host_words[2] = {};
    uint32_t text_color = {};
    uint32_t color_2 = {};
    uint32_t color_3 = {};
    unsigned char host_block_b[28] = {};
    char font_face[32] = {};
    uint32_t font_weight = {};
    uint32_t font_charset = {};
    uint32_t format_flags = {};
    uint32_t max_chars = {};
    unsigned char reserved_tail[16] = {};
};

// 136 bytes on 32-bit: the header, one HostVar at 60, then the callback at 88, which receives a
// pointer to a HostVar rather than a value.
struct IconElement {
    ElementHeader header = {};
    HostVar var = {};
    IconCallback callback = {};
    uint32_t words_a[5] = {};
    uint32_t image_count = {};
    uint32_t words_b[5] = {};
};

// Values of MouseArea::kind. AREA_END_LIST is 0, so a MouseArea left at its zero defaults already
// has this kind.
enum : uint32_t {
    AREA_END_LIST = 0,
    AREA_PARENT = 1,
    AREA_CHILD = 2,
    AREA_END_PARENT = 3,
};

// 44 bytes on 32-bit, eleven 4-byte fields. callback takes two 32-bit arguments and returns a
// signed 32-bit result.
struct MouseArea {
    uint32_t kind = {};
    int32_t x = {};
    int32_t y = {};
    int32_t width = {};
    int32_t height = {};
    int32_t cursor = {};
    uint32_t help_id = {};
    uint32_t mouse_flags = {};
    uint32_t reserved_a = {};
    MouseCallback callback = {};
    uint32_t reserved_b = {};
};

#pragma pack(pop)

#if TESSEL_RECORDS_32BIT
// These checks are guarded by TESSEL_RECORDS_32BIT because the offsets assume 4-byte pointers; on
// 64-bit targets the pointer fields grow and these numbers would not hold.
static_assert(sizeof(FailureEntry) == 8);
static_assert(sizeof(HostVar) == 28);
static_assert(offsetof(HostVar, token) == 0);
static_assert(offsetof(HostVar, host_ref) == 4);
static_assert(offsetof(HostVar, host_type) == 8);
static_assert(offsetof(HostVar, value) == 12);
static_assert(offsetof(HostVar, host_value) == 20);

static_assert(sizeof(ElementHeader) == 60);
static_assert(offsetof(ElementHeader, kind) == 0);
static_assert(offsetof(ElementHeader, resource_id) == 4);
static_assert(offsetof(ElementHeader, position) == 8);
static_assert(offsetof(ElementHeader, host_point_a) == 16);
static_assert(offsetof(ElementHeader, host_point_b) == 24);
static_assert(offsetof(ElementHeader, gauge) == 32);
static_assert(offsetof(ElementHeader, host_link) == 36);
static_assert(offsetof(ElementHeader, children) == 40);
static_assert(offsetof(ElementHeader, failures) == 44);
static_assert(offsetof(ElementHeader, image_flags) == 48);
static_assert(offsetof(ElementHeader, special_flags) == 52);
static_assert(offsetof(ElementHeader, reserved) == 56);

static_assert(sizeof(StaticImageElement) == 80);
static_assert(offsetof(StaticImageElement, host_image) == 60);
static_assert(offsetof(StaticImageElement, host_words) == 64);

// 312 = 296, the offset of reserved_tail, plus its 16 bytes. host_block_a starts after the third
// var at 144 and ends at 144 + 36 = 180, where callback begins.
static_assert(sizeof(StringElement) == 312);
static_assert(offsetof(StringElement, vars) == 60);
static_assert(offsetof(StringElement, vars) + sizeof(HostVar) == 88);
static_assert(offsetof(StringElement, vars) + 2 * sizeof(HostVar) == 116);
static_assert(offsetof(StringElement, host_block_a) == 144);
static_assert(offsetof(StringElement, callback) == 180);
static_assert(offsetof(StringElement, text) == 184);
static_assert(offsetof(StringElement, reserved) == 188);
static_assert(offsetof(StringElement, box_width) == 192);
static_assert(offsetof(StringElement, box_height) == 196);
static_assert(offsetof(StringElement, host_words) == 200);
static_assert(offsetof(StringElement, text_color) == 208);
static_assert(offsetof(StringElement, color_2) == 212);
static_assert(offsetof(StringElement, color_3) == 216);
static_assert(offsetof(StringElement, host_block_b) == 220);
static_assert(offsetof(StringElement, font_face) == 248);
static_assert(offsetof(StringElement, font_weight) == 280);
static_assert(offsetof(StringElement, font_charset) == 284);
static_assert(offsetof(StringElement, format_flags) == 288);
static_assert(offsetof(StringElement, max_chars) == 292);
static_assert(offsetof(StringElement, reserved_tail) == 296);

static_assert(sizeof(IconElement) == 136);
static_assert(offsetof(IconElement, var) == 60);
static_assert(offsetof(IconElement, callback) == 88);
static_assert(offsetof(IconElement, words_a) == 92);
static_assert(offsetof(IconElement, image_count) == 112);
static_assert(offsetof(IconElement, words_b) == 116);

static_assert(sizeof(MouseArea) == 44);
static_assert(offsetof(MouseArea, kind) == 0);
static_assert(offsetof(MouseArea, x) == 4);
static_assert(offsetof(MouseArea, y) == 8);
static_assert(offsetof(MouseArea, width) == 12);
static_assert(offsetof(MouseArea, height) == 16);
static_assert(offsetof(MouseArea, cursor) == 20);
static_assert(offsetof(MouseArea, help_id) == 24);
static_assert(offsetof(MouseArea, mouse_flags) == 28);
static_assert(offsetof(MouseArea, reserved_a) == 32);
static_assert(offsetof(MouseArea, callback) == 36);
static_assert(offsetof(MouseArea, reserved_b) == 40);
#endif
