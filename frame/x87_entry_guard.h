// Every entry from the host into a module (the seven routines, every element
// and mouse callback) starts with one of these. A Windows module does its
// arithmetic on the x87 unit, whose precision the host sets: a Direct3D
// device leaves it at single precision. The guard runs the module at double
// precision, rounding to nearest, every exception masked, which gives the
// results of the 64-bit build; the host's own control word goes back when
// the entry returns. Elsewhere (SSE arithmetic, WebAssembly) it is nothing.
#pragma once

#include <cstdint>

#if defined(__i386__) && !defined(__SSE_MATH__)
#define TESSEL_X87_MATH 1
#else
#define TESSEL_X87_MATH 0
#endif

// Double precision (bits 8-9 = 10), round to nearest (bits 10-11 = 00), the
// six exceptions masked (bits 0-5).
constexpr uint16_t X87_MODULE_CONTROL_WORD = 0x027F;

class X87EntryGuard {
  public:
#if TESSEL_X87_MATH
    // Volatile asm is a barrier to the scheduler: no arithmetic of the body
    // moves before the first or after the second load.
    X87EntryGuard() {
        __asm__ __volatile__("fnstcw %0" : "=m"(host_control_word_));
        const uint16_t module_word = X87_MODULE_CONTROL_WORD;
        __asm__ __volatile__("fldcw %0" : : "m"(module_word) : "memory");
    }
    ~X87EntryGuard() {
        __asm__ __volatile__("fldcw %0" : : "m"(host_control_word_) : "memory");
    }
#else
    X87EntryGuard() {}
#endif
    X87EntryGuard(const X87EntryGuard&) = delete;
    X87EntryGuard& operator=(const X87EntryGuard&) = delete;

  private:
#if TESSEL_X87_MATH
    uint16_t host_control_word_;
#endif
};
