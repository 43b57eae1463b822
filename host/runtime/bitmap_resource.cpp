/*
 * Finds, loads and locks bitmap `id` in `module` through the platform calls, then returns the
 * locked bytes and their size, or only a `problem` naming the step that failed.
 */
#include "host/runtime/bitmap_resource.h"

BitmapResource find_bitmap_resource(PlatformModule module, uint32_t id) {
    if (module == nullptr)
        return {.problem = "the gauge has no module to read it from"};
    // Ids from 0x10000 up are refused before any lookup, so platform_int_resource only ever sees a
    // value that fits in 16 bits.
    if (id >= 0x10000)
        return {.problem = "not a numeric resource id"};
    PlatformResource resource = platform_find_resource(module, platform_int_resource(id),
                                                       platform_int_resource(PLATFORM_RT_BITMAP));
    if (resource == nullptr)
        return {.problem = "no such bitmap resource in the module"};
    const void* bytes = platform_lock_resource(platform_load_resource(module, resource));
    if (bytes == nullptr)
        return {.problem = "the resource cannot be loaded"};
    return {.bytes = static_cast<const uint8_t*>(bytes),
            .size = platform_resource_size(module, resource),
            .problem = {}};
}
