#include "host/render/bitmap_library.h"

#include <cstdio>

namespace {

std::string hex_id(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", id);
    return text;
}

} // namespace

void BitmapLibrary::note(PlatformModule module, uint32_t id, const std::string& problem) {
    if (reported_.insert({module, id}).second)
        problems_.push_back("bitmap " + hex_id(id) + ": " + problem);
}

const DecodedBitmap* BitmapLibrary::find(PlatformModule module, uint32_t id) {
    if (module == nullptr || id >= 0x10000) {
        note(module, id,
             module == nullptr ? "the gauge has no module to read it from"
                               : "not a numeric resource id");
        return nullptr;
    }
    PlatformResource resource = platform_find_resource(module, platform_int_resource(id),
                                                       platform_int_resource(PLATFORM_RT_BITMAP));
    if (resource == nullptr) {
        note(module, id, "no such bitmap resource in the module");
        return nullptr;
    }
    const void* bytes = platform_lock_resource(platform_load_resource(module, resource));
    uint32_t size = platform_resource_size(module, resource);
    if (bytes == nullptr) {
        note(module, id, "the resource cannot be loaded");
        return nullptr;
    }
    auto found = by_bytes_.find(bytes);
    if (found != by_bytes_.end() && found->second.size == size)
        return found->second.bitmap.get();

    auto bitmap = std::make_unique<DecodedBitmap>();
    std::string problem = decode_palette_bitmap(static_cast<const uint8_t*>(bytes), size, *bitmap);
    if (!problem.empty()) {
        note(module, id, problem);
        bitmap.reset();
    }
    Entry& entry = by_bytes_[bytes];
    entry = {size, std::move(bitmap)};
    return entry.bitmap.get();
}

std::vector<std::string> BitmapLibrary::take_problems() {
    std::vector<std::string> taken;
    taken.swap(problems_);
    return taken;
}

void BitmapLibrary::clear() {
    by_bytes_.clear();
    reported_.clear();
    problems_.clear();
}
