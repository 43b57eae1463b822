#include "host/win32/old_host_call.h"

#include <cstddef>

static_assert(offsetof(win32_host::ModuleCall, real_result) == 0);
static_assert(offsetof(win32_host::ModuleCall, entry) == 8);
static_assert(offsetof(win32_host::ModuleCall, words) == 12);
static_assert(offsetof(win32_host::ModuleCall, word_count) == 16);
static_assert(offsetof(win32_host::ModuleCall, stack_offset) == 20);
static_assert(offsetof(win32_host::ModuleCall, control_word) == 24);
static_assert(offsetof(win32_host::ModuleCall, returns_real) == 28);
static_assert(offsetof(win32_host::ModuleCall, int_result) == 32);

// tessel_old_host_call(ModuleCall*), cdecl: copies the arguments onto a
// stack that sits at the asked offset from a 16-byte boundary, loads the
// asked control word, calls the stdcall entry (which pops its arguments),
// keeps its result, and puts back the host's control word and stack.
asm(R"(
    .text
    .globl _tessel_old_host_call
_tessel_old_host_call:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    subl $4, %esp
    fnstcw (%esp)
    movl 8(%ebp), %ebx
    movl 16(%ebx), %ecx
    leal 0(,%ecx,4), %eax
    movl %esp, %edx
    subl %eax, %edx
    subl $64, %edx
    andl $-16, %edx
    addl 20(%ebx), %edx
    movl %edx, %esp
    movl 12(%ebx), %esi
    movl %esp, %edi
    cld
    rep movsl
    fldcw 24(%ebx)
    call *8(%ebx)
    movl %eax, 32(%ebx)
    fldcw -16(%ebp)
    cmpl $0, 28(%ebx)
    je 1f
    fstpl 0(%ebx)
1:
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

extern "C" void tessel_old_host_call(win32_host::ModuleCall* call);

namespace {

bool old_host_mode = false;
uint32_t calls_made = 0;

uint16_t current_control_word() {
    uint16_t word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

} // namespace

bool enable_old_host_calls() {
    old_host_mode = true;
    return true;
}

namespace win32_host {

bool old_host_calls_enabled() {
    return old_host_mode;
}

void call_as_old_host(ModuleCall& call) {
    // 4, 8, 12, 4, ...: never the 16-byte alignment a newer compiler keeps.
    call.stack_offset = 4 + 4 * (calls_made++ % 3);
    // Single precision (bits 8-9 clear), the rest as the host has it.
    call.control_word = current_control_word() & ~0x0300u;
    tessel_old_host_call(&call);
}

} // namespace win32_host
