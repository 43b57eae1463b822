// The host's observer, and the reset that gives a new scenario the state of
// a new process: faults, sound objects, shared blocks and views the modules
// left go; the host's own settings (observer, namespace, active window) stay.

#include "host/win32/interception.h"

namespace win32_host {
namespace {

PlatformObserver observer = nullptr;
void* observer_context = nullptr;

} // namespace

void notify(const PlatformEvent& event) {
    if (observer != nullptr)
        observer(&event, observer_context);
}

} // namespace win32_host

extern "C" {

void platform_set_observer(PlatformObserver new_observer, void* context) {
    win32_host::observer = new_observer;
    win32_host::observer_context = context;
}

void platform_reset() {
    win32_host::reset_resource_faults();
    win32_host::reset_sound();
    win32_host::reset_shared_blocks();
}

} // extern "C"
