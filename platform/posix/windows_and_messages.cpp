// The active window and message boxes. There is no display: the window is a
// fixed token the host may replace, and a message box is handed to the
// observer and answered with OK at once.

#include "platform/platform.h"
#include "platform/posix/platform_internal.h"

namespace {

// Any non-null value serves; it is only ever compared and passed back.
void* const default_active_window = reinterpret_cast<void*>(static_cast<uintptr_t>(0x00010010));
void* active_window = default_active_window;

constexpr int32_t button_ok = 1;

} // namespace

extern "C" {

PlatformWindow platform_get_active_window() {
    return active_window;
}

void platform_set_active_window(void* window) {
    active_window = window;
}

int32_t platform_message_box(PlatformWindow owner, const char* text, const char* caption,
                             uint32_t style) {
    // Win32 titles a box without caption "Error".
    PlatformEvent event{};
    event.kind = PLATFORM_EVENT_MESSAGE_BOX;
    event.caption = caption != nullptr ? caption : "Error";
    event.text = text != nullptr ? text : "";
    event.style = style;
    event.owner = owner;
    event.owner_is_active = owner == active_window ? 1 : 0;
    platform_posix::notify(event);
    return button_ok;
}

} // extern "C"
