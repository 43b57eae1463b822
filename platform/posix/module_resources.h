// The resource table of one module, generated from its resource list and
// linked into that module only.
#pragma once

#include <cstdint>

#include "platform/platform_control.h"

extern const PlatformResourceEntry module_resources[];
extern const uint32_t module_resource_count;
