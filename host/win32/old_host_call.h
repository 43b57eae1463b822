// The old-host mode of the Windows host (tessel-panel run --old-host): every
// call into a module is made as the simulator on an old PC makes it. The x87
// unit is at single precision, where a Direct3D device leaves it; the stack
// is aligned only to 4 bytes, at an offset that changes from call to call;
// and each module is loaded away from its preferred base, so that the loader
// applies its relocations (host/win32/module_mapping.cpp).
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/call_convention.h"

// Turns the mode on for the rest of the process. True: it is available.
bool enable_old_host_calls();

namespace win32_host {

bool old_host_calls_enabled();

// One call for the trampoline (old_host_call.cpp); it reads and writes the
// fields by offset.
struct ModuleCall {
    double real_result;
    const void* entry;
    const uint32_t* words; // the arguments, first argument first
    uint32_t word_count;
    uint32_t stack_offset; // esp modulo 16 at the call instruction
    uint32_t control_word; // the x87 control word at the call
    uint32_t returns_real;
    uint32_t int_result;
};

// Makes the call as the old host does; the x87 control word and the stack
// are the host's own again when it returns.
void call_as_old_host(ModuleCall& call);

template <typename T> void put_argument(uint32_t* words, uint32_t& count, T value) {
    static_assert(sizeof(T) % 4 == 0, "a stdcall argument fills whole 32-bit words");
    std::memcpy(words + count, &value, sizeof value);
    count += sizeof value / 4;
}

} // namespace win32_host

template <typename Result, typename... Params, typename... Args>
Result call_module(Result(TESSEL_CALL* entry)(Params...), Args... args) {
    if (!win32_host::old_host_calls_enabled())
        return entry(args...);
    uint32_t words[2 * sizeof...(Params) + 1];
    uint32_t count = 0;
    (win32_host::put_argument<Params>(words, count, args), ...);
    win32_host::ModuleCall call{};
    call.entry = reinterpret_cast<const void*>(entry);
    call.words = words;
    call.word_count = count;
    call.returns_real = std::is_floating_point_v<Result> ? 1 : 0;
    win32_host::call_as_old_host(call);
    if constexpr (std::is_floating_point_v<Result>)
        return static_cast<Result>(call.real_result);
    else if constexpr (!std::is_void_v<Result>)
        return static_cast<Result>(call.int_result);
}
