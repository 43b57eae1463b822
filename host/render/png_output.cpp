/*
 * Encodes a framebuffer as PNG bytes with stb_image_write, collecting the output in memory through
 * a callback, and writes those bytes to a file, reporting any failure as text. encode_png returns
 * empty bytes both for an empty picture and for a failed encode, and write_png relies on that
 * single empty case.
 */
#include "host/render/png_output.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// stb calls this for each piece of encoded output; context is the vector that encode_png passes
// in.
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::vector<uint8_t> encode_png(const Framebuffer& picture) {
    std::vector<uint8_t> png;
    if (picture.width() == 0 || picture.height() == 0)
        return png;
    int ok = stbi_write_png_to_func(append_bytes, &png, picture.width(), picture.height(), 4,
                                    picture.rgba_bytes(), picture.width() * 4);
    // A failed encode may have appended partial bytes, and clearing them makes the failure look
    // like the empty case.
    if (ok == 0)
        png.clear();
    return png;
}

std::string write_png(const Framebuffer& picture, const std::string& path) {
    std::vector<uint8_t> png = encode_png(picture);
    if (png.empty())
        return "cannot encode an empty picture as PNG";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return "cannot write " + path + ": " + std::strerror(errno);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing before the last check makes an error while flushing buffered bytes show up too.
    out.close();
    if (!out)
        return "cannot write " + path + ": " + std::strerror(errno);
    return {};
}
