// The gauges' bitmaps, read through the platform's resource calls exactly as
// a module's own code would read them, decoded once and kept by the address
// of the resource's bytes (so a module loaded anew is read anew).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/render/palette_bitmap.h"
#include "platform/platform.h"

class BitmapLibrary {
  public:
    // Bitmap resource `id` (type 2) of `module`; null when the module has no
    // such resource or it cannot be decoded, with a problem noted once.
    const DecodedBitmap* find(PlatformModule module, uint32_t id);

    // What went wrong since the last take, one sentence each.
    std::vector<std::string> take_problems();
    void clear();

  private:
    struct Entry {
        std::size_t size;
        std::unique_ptr<DecodedBitmap> bitmap; // null when it did not decode
    };
    std::map<const void*, Entry> by_bytes_;
    std::set<std::pair<PlatformModule, uint32_t>> reported_;
    std::vector<std::string> problems_;

    void note(PlatformModule module, uint32_t id, const std::string& problem);
};
