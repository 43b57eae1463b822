// PNG files of rendered pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/render/framebuffer.h"

// The PNG bytes of `picture` (RGBA, 8 bits a channel); empty for an empty picture.
std::vector<uint8_t> encode_png(const Framebuffer& picture);
// Returns an empty text on success, else why the file was not written.
std::string write_png(const Framebuffer& picture, const std::string& path);
