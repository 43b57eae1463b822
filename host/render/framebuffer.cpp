/*
 * Provides the RGBA pixel buffer with clipped drawing and a content hash. intersect clips a
 * rectangle against another, and fill_rect and blit clip against bounds() so they never write
 * outside the buffer. framebuffer_hash digests the size and every pixel byte, so equal pictures
 * give equal hashes.
 */
#include "host/render/framebuffer.h"

#include <algorithm>

static_assert(sizeof(Pixel) == 4);

// Sums are taken in 64 bits so that x plus width cannot overflow near the int32 limit. When there
// is no overlap, the result is a zero rectangle.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int64_t left = std::max<int64_t>(a.x, b.x);
    int64_t top = std::max<int64_t>(a.y, b.y);
    int64_t right = std::min<int64_t>(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    int64_t bottom = std::min<int64_t>(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    if (right <= left || bottom <= top)
        return {};
    return {static_cast<int32_t>(left), static_cast<int32_t>(top),
            static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top)};
}

void Framebuffer::resize(int32_t width, int32_t height, Pixel fill) {
    // Negative sizes become 0, which gives an empty buffer rather than a huge allocation.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void Framebuffer::fill(Pixel pixel) {
    std::fill(pixels_.begin(), pixels_.end(), pixel);
}

void Framebuffer::fill_rect(const PixelRect& rect, Pixel pixel) {
    PixelRect clipped = intersect(rect, bounds());
    // A rectangle wholly outside the buffer clips to height 0, and the loop does not run.
    for (int32_t y = clipped.y; y < clipped.y + clipped.height; ++y) {
        Pixel* line = row(y) + clipped.x;
        std::fill(line, line + clipped.width, pixel);
    }
}

void Framebuffer::blit(const Framebuffer& source, int32_t x, int32_t y) {
    // The source is placed with its corner at x, y. Each clipped row then reads the source at ty -
    // y, offset by target.x - x.
    PixelRect target = intersect({x, y, source.width(), source.height()}, bounds());
    for (int32_t ty = target.y; ty < target.y + target.height; ++ty) {
        const Pixel* from = source.row(ty - y) + (target.x - x);
        std::copy(from, from + target.width, row(ty) + target.x);
    }
}

uint64_t framebuffer_hash(const Framebuffer& picture) {
    // FNV-1a over 64 bits: each byte is XORed in and the hash multiplied by the FNV prime. The
    // width and height bytes go in first, so a 2x1 and a 1x2 picture with the same bytes hash
    // differently.
    uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001B3ull;
    };
    for (int shift = 0; shift < 32; shift += 8) {
        mix(static_cast<uint8_t>(static_cast<uint32_t>(picture.width()) >> shift));
        mix(static_cast<uint8_t>(static_cast<uint32_t>(picture.height()) >> shift));
    }
    const uint8_t* bytes = picture.rgba_bytes();
    for (std::size_t i = 0; i < picture.byte_size(); ++i)
        mix(bytes[i]);
    return hash;
}
