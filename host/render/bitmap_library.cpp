/*
 * Decodes module bitmaps once and keeps them, keyed by the address of the resource bytes that
 * find_bitmap_resource returns. A lookup that fails, or bytes that do not decode, leave a problem
 * sentence for take_problems. The problem is noted once per module and id until clear. clear drops
 * the decoded bitmaps, the reported set and any pending problems together.
 */
#include "host/render/bitmap_library.h"

#include <cstdio>

#include "host/runtime/bitmap_resource.h"

namespace {

std::string hex_id(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", id);
    return text;
}

} // namespace

void BitmapLibrary::note(PlatformModule module, uint32_t id, const std::string& problem) {
    // insert's second is false for a pair already reported. A bad bitmap asked for on every frame
    // therefore yields one sentence, not one per frame.
    if (reported_.insert({module, id}).second)
        problems_.push_back("bitmap " + hex_id(id) + ": " + problem);
}

const DecodedBitmap* BitmapLibrary::find(PlatformModule module, uint32_t id) {
    const BitmapResource resource = find_bitmap_resource(module, id);
    if (!resource.problem.empty()) {
        note(module, id, resource.problem);
        return nullptr;
    }
    const uint8_t* bytes = resource.bytes;
    const uint32_t size = resource.size;
    auto found = by_bytes_.find(bytes);
    // The size check guards against different bytes placed at an address used earlier. Those bytes
    // are then decoded anew.
    if (found != by_bytes_.end() && found->second.size == size)
        return found->second.bitmap.get();

    auto bitmap = std::make_unique<DecodedBitmap>();
    std::string problem = decode_palette_bitmap(bytes, size, *bitmap);
    if (!problem.empty()) {
        note(module, id, problem);
        bitmap.reset();
    }
    // A failed decode is stored too, as a null bitmap. Later calls return null from the cache
    // without decoding or noting again.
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
