// The modules' message boxes are real ones. While the host's thread sits in
// MessageBoxA, a reader thread finds the box, reads the caption and the text
// it shows (the static control 0xFFFF) and presses OK; the host then reports
// what the box showed. A box that never appears (no display) is reported on
// standard error and not as a message box shown.
//
// GetActiveWindow is the real one unless the host named a window itself.

#include <cstdio>
#include <iterator>
#include <string>

#include "host/win32/interception.h"

namespace win32_host {
namespace {

constexpr int message_box_text_id = 0xFFFF;
constexpr DWORD poll_interval_ms = 5;
// How often OK is pressed again, should a press arrive before the box can take it.
constexpr DWORD press_again_ms = 200;

HWND chosen_active_window = nullptr;

struct BoxReading {
    DWORD owner_thread = 0;
    volatile LONG done = 0; // set by the host's thread once MessageBoxA returned
    bool seen = false;
    std::string caption;
    std::string text;
};

std::string window_text(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

BOOL CALLBACK find_box(HWND window, LPARAM found) {
    char class_name[16] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    // The dialog class, and only once it is shown: its texts are set by then.
    if (lstrcmpA(class_name, "#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI read_and_close_box(void* context) {
    auto& reading = *static_cast<BoxReading*>(context);
    HWND box = nullptr;
    DWORD since_press = press_again_ms;
    while (InterlockedCompareExchange(&reading.done, 0, 0) == 0) {
        if (box == nullptr) {
            EnumThreadWindows(reading.owner_thread, find_box, reinterpret_cast<LPARAM>(&box));
            if (box != nullptr) {
                reading.seen = true;
                reading.caption = window_text(box);
                HWND text = GetDlgItem(box, message_box_text_id);
                if (text != nullptr)
                    reading.text = window_text(text);
            }
        }
        if (box != nullptr && since_press >= press_again_ms) {
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
            since_press = 0;
        }
        Sleep(poll_interval_ms);
        since_press += poll_interval_ms;
    }
    return 0;
}

HWND WINAPI get_active_window() {
    return chosen_active_window != nullptr ? chosen_active_window : GetActiveWindow();
}

int WINAPI message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    // Asked before the box exists: while it is shown, it is the active window.
    const bool owner_is_active = owner == get_active_window();
    BoxReading reading;
    reading.owner_thread = GetCurrentThreadId();
    HANDLE reader = CreateThread(nullptr, 0, read_and_close_box, &reading, 0, nullptr);
    const int result = MessageBoxA(owner, text, caption, style);
    InterlockedExchange(&reading.done, 1);
    if (reader != nullptr) {
        WaitForSingleObject(reader, INFINITE);
        CloseHandle(reader);
    }
    if (!reading.seen) {
        std::fprintf(stderr,
                     "tessel-panel: message box \"%s\" was not shown (is there a display?)\n",
                     caption != nullptr ? caption : "");
        return result;
    }
    PlatformEvent event{};
    event.kind = PLATFORM_EVENT_MESSAGE_BOX;
    event.caption = reading.caption.c_str();
    event.text = reading.text.c_str();
    event.style = style;
    event.owner = owner;
    event.owner_is_active = owner_is_active ? 1 : 0;
    notify(event);
    return result;
}

} // namespace

const ImportReplacement window_imports[] = {
    {"USER32.dll", "MessageBoxA", reinterpret_cast<const void*>(message_box)},
    {"USER32.dll", "GetActiveWindow", reinterpret_cast<const void*>(get_active_window)},
};
const std::size_t window_import_count = std::size(window_imports);

} // namespace win32_host

extern "C" void platform_set_active_window(void* window) {
    win32_host::chosen_active_window = static_cast<HWND>(window);
}
