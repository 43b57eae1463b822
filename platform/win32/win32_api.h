// The one place the Windows platform layer takes the system's declarations
// from. Nothing above platform/win32 sees them.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
