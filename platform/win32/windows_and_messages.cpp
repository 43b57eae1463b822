// The active window and message boxes: straight to user32.

#include "platform/platform.h"
#include "platform/win32/win32_api.h"

extern "C" {

PlatformWindow platform_get_active_window() {
    return GetActiveWindow();
}

int32_t platform_message_box(PlatformWindow owner, const char* text, const char* caption,
                             uint32_t style) {
    return MessageBoxA(static_cast<HWND>(owner), text, caption, style);
}

} // extern "C"
