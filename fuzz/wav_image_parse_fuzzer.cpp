// The sound player's RIFF walk on arbitrary bytes. The image sits in an
// allocation of exactly the input's size, so any read past it is caught.
// Whatever the walk accepts must lie inside the image: the format record's
// 14 leading bytes and the whole sample data.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "frame/sound_player.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "wav_image_parse: %s\n", what);
    std::abort();
}

// Each out argument may be absent; every combination is walked.
void parse_and_check(const unsigned char* image, uint32_t size, bool want_format, bool want_data,
                     bool want_length) {
    const PlatformWaveFormat* format = nullptr;
    const unsigned char* data = nullptr;
    uint32_t length = 0;
    const int32_t result =
        wav_image_parse(image, size, want_format ? &format : nullptr, want_data ? &data : nullptr,
                        want_length ? &length : nullptr);
    if (result != 0 && result != 1)
        fail("result is neither 0 nor 1");
    // A failed walk may leave what it found so far; found or not, nothing
    // handed out may reach past the image.
    const auto* begin = image;
    const auto* end = image + size;
    if (format != nullptr) {
        const auto* record = reinterpret_cast<const unsigned char*>(format);
        if (record < begin + 20 || record > end || end - record < 14)
            fail("format record outside the image");
    }
    if (data != nullptr &&
        (data < begin + 20 || data > end || static_cast<size_t>(end - data) < length)) {
        fail("sample data outside the image");
    }
    if (length != 0 && (size < 20 || length > size - 20))
        fail("data length beyond the image");
    if (result == 1) {
        if (want_format && format == nullptr)
            fail("accepted without the format asked for");
        if (want_data && data == nullptr)
            fail("accepted without the data asked for");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size > UINT32_MAX)
        return 0;
    const auto image_size = static_cast<uint32_t>(size);
    auto image = std::make_unique<unsigned char[]>(size);
    if (size != 0)
        std::memcpy(image.get(), bytes, size);
    for (int asked = 0; asked < 8; ++asked) {
        parse_and_check(image.get(), image_size, (asked & 1) != 0, (asked & 2) != 0,
                        (asked & 4) != 0);
    }
    return 0;
}
