// Calling convention of the host interface.
//
// On 32-bit Windows the simulator calls every gauge routine and callback, and
// is called for every service, with stdcall. A mismatch unbalances the stack,
// so every function type of the host interface is declared with this macro.
#pragma once

#if defined(_WIN32) && defined(__i386__)
#define TESSEL_CALL __stdcall
#else
#define TESSEL_CALL
#endif

// The records are checked byte for byte wherever pointers are 4 bytes wide:
// i686 Windows and wasm32. 64-bit native builds share the headers only.
#if defined(__i386__) || defined(__wasm32__)
#define TESSEL_RECORDS_32BIT 1
#else
#define TESSEL_RECORDS_32BIT 0
#endif
