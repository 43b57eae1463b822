// The host's hold on the platform: one observer, and the reset that gives a
// new scenario the state of a new process. The host's own settings (the
// observer, the shared-block namespace, the active window) survive a reset;
// faults, sound objects and the shared blocks this process made do not.

#include "platform/platform_control.h"
#include "platform/posix/platform_internal.h"

namespace {

PlatformObserver observer = nullptr;
void* observer_context = nullptr;

} // namespace

namespace platform_posix {

void notify(const PlatformEvent& event) {
    if (observer != nullptr)
        observer(&event, observer_context);
}

} // namespace platform_posix

extern "C" {

void platform_set_observer(PlatformObserver new_observer, void* context) {
    observer = new_observer;
    observer_context = context;
}

void platform_reset() {
    platform_posix::reset_resource_faults();
    platform_posix::reset_sound();
    platform_posix::reset_shared_blocks();
}

} // extern "C"
