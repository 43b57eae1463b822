// A module as the loader glue sees it: a resource table and an entry point.
// The entry reports each call as a message box owned by the handle it was
// given, so the test sees when and with what the platform called it.

#include "frame/gauge_frame.h"
#include "platform/platform.h"
#include "platform/posix/module_resources.h"

namespace {

const unsigned char greeting[] = {'h', 'e', 'l', 'l', 'o'};

} // namespace

const PlatformResourceEntry module_resources[] = {
    {"DATA", 0, "GREETING", 0, greeting, sizeof greeting},
};
const uint32_t module_resource_count = 1;

extern "C" int32_t TESSEL_CALL module_entry(void* instance, uint32_t reason, void* /*reserved*/) {
    platform_message_box(instance, reason == MODULE_PROCESS_ATTACH ? "attach" : "detach",
                         "platform_test_module", 0);
    return 1;
}
