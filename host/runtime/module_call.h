// Every call the host makes into a module's code (the seven routines, the
// element and mouse callbacks) goes through call_module, so that the Windows
// host can make it the way an old host does (host/win32/old_host_call.h).
#pragma once

#include "frame/call_convention.h"

#if defined(_WIN32) && defined(__i386__)
#include "host/win32/old_host_call.h"
#else
template <typename Result, typename... Params, typename... Args>
Result call_module(Result(TESSEL_CALL* entry)(Params...), Args... args) {
    return entry(args...);
}

// Only the Windows host has the old host's conditions to make.
inline bool enable_old_host_calls() {
    return false;
}
#endif
