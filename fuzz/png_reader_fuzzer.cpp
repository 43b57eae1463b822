// The PNG reader on arbitrary bytes, as a reference picture may hold them.
// The file sits in an allocation of exactly the input's size, so any read
// past it is caught. A file read without error must give a picture of the
// size its header declares, within the reader's limits; one with an error,
// no picture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/render/png_reader.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "png_reader: %s\n", what);
    std::abort();
}

uint32_t big_endian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    auto file = std::make_unique<uint8_t[]>(size == 0 ? 1 : size);
    if (size != 0)
        std::memcpy(file.get(), bytes, size);
    const PngReadResult read = decode_png(file.get(), size);
    if (!read.error.empty()) {
        if (read.picture.width() != 0 || read.picture.height() != 0)
            fail("a picture with an error");
        return 0;
    }
    // Accepted: the signature and IHDR, whose width and height it declares, came first.
    if (size < 24)
        fail("accepted a file shorter than its header");
    if (read.picture.width() != static_cast<int64_t>(big_endian(file.get() + 16)) ||
        read.picture.height() != static_cast<int64_t>(big_endian(file.get() + 20)))
        fail("a picture of another size than the header's");
    if (read.picture.width() > MAX_PNG_SIDE || read.picture.height() > MAX_PNG_SIDE ||
        int64_t{read.picture.width()} * read.picture.height() > MAX_PNG_PIXELS)
        fail("a picture beyond the reader's limits");
    return 0;
}
