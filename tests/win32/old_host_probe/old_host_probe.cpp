// OldHostProbe: a test module that notes, at the entry of each of its
// callbacks, what the host's call left in force, and shows it in its
// windows for a scenario to check (old_host_probe.scn):
//   window 1  the x87 precisions seen, a bit each: 1 single, 4 double,
//             8 extended;
//   window 2  where the stack stood from a 16-byte boundary at the call
//             instructions, a bit each: 1 on it, 2, 4 and 8 for 4, 8 and
//             12 bytes past it;
//   window 3  1 when the module runs away from its preferred base
//             (PROBE_PREFERRED_BASE, given to the linker), else 0.
// The callbacks start with a stub that reads the control word and the
// stack pointer before any compiled code can change either.
#include <cstdint>

#include "frame/gauge_frame.h"

namespace {

uint32_t precisions_seen = 0;
uint32_t stack_offsets_seen = 0;

} // namespace

// Called by the entry stubs with the stack pointer at the callback's entry
// (pointing at the return address) and the control word.
void probe_note_entry(uint32_t entry_stack, uint32_t control_word) asm("probe_note_entry");
void probe_note_entry(uint32_t entry_stack, uint32_t control_word) {
    precisions_seen |= 1u << ((control_word >> 8) & 3u);
    stack_offsets_seen |= 1u << (((entry_stack + 4) & 15u) / 4);
}

// The callbacks and their entry stubs, under symbol names of their own so
// that the stubs can name them on every target.
double TESSEL_CALL probe_precisions(double) asm("probe_precisions");
double TESSEL_CALL probe_stack_offsets(double) asm("probe_stack_offsets");
double TESSEL_CALL probe_relocated(double) asm("probe_relocated");
int32_t TESSEL_CALL probe_click(uint32_t, uint32_t) asm("probe_click");
double TESSEL_CALL precisions_entry(double) asm("probe_precisions_entry");
double TESSEL_CALL stack_offsets_entry(double) asm("probe_stack_offsets_entry");
double TESSEL_CALL relocated_entry(double) asm("probe_relocated_entry");
int32_t TESSEL_CALL click_entry(uint32_t, uint32_t) asm("probe_click_entry");

double TESSEL_CALL probe_precisions(double) {
    return precisions_seen;
}
double TESSEL_CALL probe_stack_offsets(double) {
    return stack_offsets_seen;
}
double TESSEL_CALL probe_relocated(double) {
    return reinterpret_cast<uintptr_t>(frame_module_instance()) != PROBE_PREFERRED_BASE ? 1.0 : 0.0;
}
int32_t TESSEL_CALL probe_click(uint32_t, uint32_t) {
    return 0;
}

// Each stub notes, then goes on to its callback with the stack as the host
// left it.
#define PROBE_ENTRY_STUB(callback)                                                                 \
    ".globl " callback "_entry\n" callback "_entry:\n"                                             \
    "    movl %esp, %eax\n"                                                                        \
    "    subl $4, %esp\n"                                                                          \
    "    fnstcw (%esp)\n"                                                                          \
    "    pushl %eax\n"                                                                             \
    "    call probe_note_entry\n"                                                                  \
    "    addl $8, %esp\n"                                                                          \
    "    jmp " callback "\n"

asm(".text\n" PROBE_ENTRY_STUB("probe_precisions") PROBE_ENTRY_STUB("probe_stack_offsets")
        PROBE_ENTRY_STUB("probe_relocated") PROBE_ENTRY_STUB("probe_click"));

namespace {

FailureEntry probe_failures[] = {{0, 0}};

constexpr StringElement probe_window(int32_t y, StringCallback callback) {
    return {.header = {.kind = KIND_STRING,
                       .resource_id = NO_RESOURCE,
                       .position = {2, y},
                       .gauge = &gauge_header,
                       .failures = probe_failures,
                       .image_flags = 0x6},
            .vars = {},
            .callback = callback,
            .box_width = 40,
            .box_height = 14,
            .text_color = 0xFFFFFF,
            .font_face = "Courier New",
            .font_weight = 400,
            .format_flags = 0x25,
            .max_chars = 4};
}

constinit StringElement precisions_window = probe_window(2, precisions_entry);
constinit StringElement stack_offsets_window = probe_window(20, stack_offsets_entry);
constinit StringElement relocated_window = probe_window(38, relocated_entry);

ElementHeader* probe_children[] = {&precisions_window.header, &stack_offsets_window.header,
                                   &relocated_window.header, nullptr};

constinit StaticImageElement probe_face = {
    .header = {.kind = KIND_STATIC_IMAGE,
               .resource_id = 0xFF,
               .gauge = &gauge_header,
               .children = probe_children,
               .failures = probe_failures,
               .image_flags = 0x1},
};

ElementHeader* probe_elements[] = {&probe_face.header, nullptr};

} // namespace

constinit GaugeHeader gauge_header =
    make_gauge_header({.name = "OldHostProbe", .elements = probe_elements, .size_hint = 100});

constinit MouseArea gauge_mouse_areas[] = {
    {AREA_PARENT, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
    {AREA_CHILD, 0, 0, 90, 80, 1, 0, 0x20000000, 0, click_entry, 0},
    {AREA_END_PARENT, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
    {AREA_END_LIST, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
};

constinit const GaugeHooks gauge_hooks = {};
