// Every entry from the host into a module (the seven routines, every element
// and mouse callback) runs its body through x87_guarded. A Windows module does
// its arithmetic on the x87 unit, whose precision the host sets: a Direct3D
// device leaves it at single precision. The guard runs the body at double
// precision, rounding to nearest, every exception masked, which gives the
// results of the 64-bit build; the host's own control word goes back when the
// entry returns. Elsewhere (SSE arithmetic, WebAssembly) it is the body alone.
//
// The rule it keeps: no x87 instruction of the entry runs under the host's
// word, not even a load. A real x87 loads a double exactly at any precision,
// but the virtual machine our Windows tests run in rounds the load too.
// - At the end, an object's destructor cannot keep the rule: an asm statement,
//   even volatile and clobbering memory, orders memory, not values in x87
//   registers, and gcc computes a returned value where it is used, at the
//   return, after the destructor's load of the host's word. Here the load of
//   the host's word takes the body's result as an operand: a real in st(0),
//   where the entry returns it, so the result is complete before the host's
//   word is back and nothing touches it after; an integer in a register; a
//   body without a result leaves only calls and stores, which the memory
//   clobber keeps in front.
// - At the start, gcc loads a double argument where the function begins,
//   before any statement of its body. An entry names its real argument to the
//   guard, which takes it as an in-memory operand of an asm after the module's
//   word is loaded, so the x87 reads it only after (gcc copies it to an
//   aligned slot first, as plain words). What the body reads from memory the
//   memory clobber keeps behind that load too, and gcc moves no arithmetic
//   above a volatile asm.
#pragma once

#include <cstdint>
#include <type_traits>

#if defined(__i386__) && !defined(__SSE_MATH__)
#define TESSEL_X87_MATH 1
#else
#define TESSEL_X87_MATH 0
#endif

// Double precision (bits 8-9 = 10), round to nearest (bits 10-11 = 00), the
// six exceptions masked (bits 0-5).
constexpr uint16_t X87_MODULE_CONTROL_WORD = 0x027F;

// The entry's whole work as a lambda: return x87_guarded([&] { ... });
template <typename Body> inline auto x87_guarded(Body body) {
#if TESSEL_X87_MATH
    uint16_t host_word;
    __asm__ __volatile__("fnstcw %0" : "=m"(host_word));
    const uint16_t module_word = X87_MODULE_CONTROL_WORD;
    __asm__ __volatile__("fldcw %0" : : "m"(module_word) : "memory");
    using Result = decltype(body());
    if constexpr (std::is_void_v<Result>) {
        body();
        __asm__ __volatile__("fldcw %0" : : "m"(host_word) : "memory");
    } else {
        Result result = body();
        if constexpr (std::is_floating_point_v<Result>)
            __asm__ __volatile__("fldcw %1" : "+t"(result) : "m"(host_word) : "memory");
        else
            __asm__ __volatile__("fldcw %1" : "+r"(result) : "m"(host_word) : "memory");
        return result;
    }
#else
    return body();
#endif
}

// An entry with a real argument: return x87_guarded(value, [&] { ... });
// The body reads `argument` only once the module's word is in force.
template <typename Body> inline auto x87_guarded([[maybe_unused]] double& argument, Body body) {
#if TESSEL_X87_MATH
    return x87_guarded([&] {
        __asm__ __volatile__("" : "+m"(argument));
        return body();
    });
#else
    return body();
#endif
}
