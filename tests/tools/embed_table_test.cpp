// The table embed_resources generated at build time from the fixture list,
// compiled and linked into this test as a module links its own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/posix/module_resources.h"
#include "tests/tools/file_bytes.h"

namespace tools_test {
namespace {

const std::filesystem::path fixture_dir = FIXTURE_DIR;

Bytes entry_bytes(const PlatformResourceEntry& e) {
    return Bytes(e.bytes, e.bytes + e.size);
}

Bytes without_file_header(const Bytes& file) {
    return Bytes(file.begin() + 14, file.end());
}

TEST(EmbeddedTable, HoldsEveryListedResourceInListOrder) {
    const Bytes bitmap = read_file(fixture_dir / "tiny.bmp");
    const Bytes sound = read_file(fixture_dir / "click.wav");
    ASSERT_EQ(module_resource_count, 3u);

    struct Expected {
        const char* type;
        uint32_t type_id;
        const char* name;
        uint32_t name_id;
        Bytes bytes;
    };
    const Expected expected[] = {
        {nullptr, 2, nullptr, 0x1000, without_file_header(bitmap)},
        {"WAV", 0, "CLICK", 0, sound},
        {nullptr, 2, nullptr, 42, without_file_header(bitmap)},
    };
    for (uint32_t i = 0; i < module_resource_count; ++i) {
        SCOPED_TRACE(i);
        const PlatformResourceEntry& e = module_resources[i];
        const Expected& want = expected[i];
        if (want.type) {
            ASSERT_NE(e.type, nullptr);
            EXPECT_STREQ(e.type, want.type);
        } else {
            EXPECT_EQ(e.type, nullptr);
            EXPECT_EQ(e.type_id, want.type_id);
        }
        if (want.name) {
            ASSERT_NE(e.name, nullptr);
            EXPECT_STREQ(e.name, want.name);
        } else {
            EXPECT_EQ(e.name, nullptr);
            EXPECT_EQ(e.name_id, want.name_id);
        }
        EXPECT_EQ(e.size, want.bytes.size());
        EXPECT_EQ(entry_bytes(e), want.bytes);
        // Read in place as a format record or an info header.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(e.bytes) % 8, 0u);
    }
}

TEST(EmbeddedTable, BitmapStartsAtItsInfoHeaderAsAWindowsResourceDoes) {
    const PlatformResourceEntry& e = module_resources[0];
    ASSERT_GE(e.size, 40u);
    uint32_t info_size = 0;
    std::memcpy(&info_size, e.bytes, sizeof info_size);
    EXPECT_EQ(info_size, 40u);
    // The fixture's rows are padded with 0xEE, so the padding survives too.
    EXPECT_EQ(e.bytes[e.size - 1], 0xEE);
}

} // namespace
} // namespace tools_test
