// Reading PNG files back: the reference pictures that snapshots are compared
// with. It reads any PNG (every colour type, bit depth and interlacing) as
// 8-bit RGBA; a file that is not one, or a malformed or damaged one, is an
// error that says why, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/render/framebuffer.h"

// Larger pictures than these are refused before any pixel is decoded.
constexpr int32_t MAX_PNG_SIDE = 16384;
constexpr int64_t MAX_PNG_PIXELS = int64_t{1} << 24;

struct PngReadResult {
    Framebuffer picture; // RGBA; a file without alpha reads as opaque
    std::string error;   // empty on success
};

PngReadResult decode_png(const uint8_t* bytes, std::size_t size);
// The error names no path; the caller says which file it was.
PngReadResult read_png_file(const std::string& path);
