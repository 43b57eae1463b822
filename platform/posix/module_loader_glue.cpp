// Linked into every module: tells the platform when the module is mapped and
// unmapped, as the Windows loader does by calling the library entry point.

#include "frame/gauge_frame.h"
#include "platform/platform_control.h"
#include "platform/posix/module_resources.h"

namespace {

__attribute__((constructor)) void module_loaded() {
    platform_module_attach(&module_resource_count, module_resources, module_resource_count,
                           module_entry);
}

__attribute__((destructor)) void module_unloaded() {
    platform_module_detach(&module_resource_count);
}

} // namespace
