// module_resources_test MODULES_DIR SOURCE_DIR: each .gau holds, in US
// English, every resource its list names, byte for byte as the committed
// file (a bitmap without its 14-byte file header), and nothing else; each
// WAV resource measures what the sound table says, down to its chunks.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/win32/check_list.h"
#include "tools/embed_resources/resource_list.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Checks each built module against its source folder. main walks the modules table and hands every
// entry to check_module, which opens the .gau as data only, parses the folder's resources.list,
// and compares each listed resource with its committed file. It then counts the module's WAV and
// bitmap resources, so any resource beyond the list fails, and finally reads the WAV headers of
// the wav_table rows for that module. Every result goes into one CheckList, whose finish gives the
// exit status.
struct ModuleFolder {
    const char* module;
    const char* folder;
};
constexpr ModuleFolder modules[] = {
    {"Tessel_FMA", "fma"}, {"Tessel_AP", "autopilot"}, {"Tessel_NAV2", "nav2"}};

struct WavRow {
    const char* module;
    const char* name;
    uint32_t resource_bytes;
    uint32_t samples_per_second;
    uint16_t bits;
    uint32_t data_bytes;
};
// Rows are matched to a module by name, and a name can appear under several modules, as
// KNOBS_SOUND does.
constexpr WavRow wav_table[] = {
    {"Tessel_FMA", "STOP", 1054, 8000, 8, 1010},
    {"Tessel_AP", "AP_MASTER", 6254, 22050, 16, 6112},
    {"Tessel_AP", "AT_SOUND", 3872, 22050, 16, 3828},
    {"Tessel_AP", "KNOBS_SOUND", 894, 22050, 8, 850},
    {"Tessel_AP", "BUTTONS_SOUND", 2476, 22255, 8, 2432},
    {"Tessel_AP", "AP_DISCO", 11403, 11025, 8, 11359},
    {"Tessel_NAV2", "KNOBS_SOUND", 894, 22050, 8, 850},
    {"Tessel_NAV2", "BUTTONS_SOUND", 2476, 22255, 8, 2432},
};

constexpr WORD us_english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
// 1033 is the language number the failure message prints, so the constant and that text must stay
// equal.
static_assert(us_english == 1033);
// Size of the BITMAPFILEHEADER a .bmp file starts with; a bitmap resource holds only what follows
// it.
constexpr std::size_t bitmap_file_header_bytes = 14;

Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads little-endian, so the bytes 10 00 00 00 give 16.
uint32_t u32_at(const Bytes& b, std::size_t at) {
    // Past the end it gives 0 instead of reading outside the buffer, so a short resource fails the
    // comparison.
    if (at + 4 > b.size())
        return 0;
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The four bytes at `at` as text, or an empty string when fewer than four remain.
std::string text_at(const Bytes& b, std::size_t at) {
    return at + 4 <= b.size() ? std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                                            b.begin() + static_cast<std::ptrdiff_t>(at + 4))
                              : std::string();
}

// The resource's bytes as the module holds them; empty when it has none.
Bytes resource_bytes(HMODULE module, LPCSTR type, LPCSTR name) {
    // Only the US English copy is looked for; a resource held in another language counts as
    // absent.
    HRSRC found = FindResourceExA(module, type, name, us_english);
    if (found == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
    if (bytes == nullptr)
        return {};
    // SizeofResource gives the resource's exact size, so the copy holds neither padding nor any
    // byte beyond it.
    return Bytes(bytes, bytes + SizeofResource(module, found));
}

// The last parameter carries the address of the caller's counter; TRUE keeps the enumeration
// going.
BOOL CALLBACK count_name(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int count_resources(HMODULE module, LPCSTR type) {
    int count = 0;
    EnumResourceNamesA(module, type, count_name, reinterpret_cast<LONG_PTR>(&count));
    return count;
}

void check_module(CheckList& checks, const ModuleFolder& entry, const std::string& modules_dir,
                  const std::string& source_dir) {
    const std::string path = modules_dir + "/" + entry.module + ".gau";
    const std::string module_name = entry.module;
    // As data: the resources only, no code of the module runs.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!checks.expect(module != nullptr, "cannot open " + path))
        return;

    const std::string folder = source_dir + "/" + entry.folder;
    std::ifstream list_in(folder + "/resources.list", std::ios::binary);
    const std::string list_text((std::istreambuf_iterator<char>(list_in)),
                                std::istreambuf_iterator<char>());
    // An unreadable or empty list fails here, but the loop below still checks whatever lines were
    // parsed.
    const embed::ParsedList list = embed::parse_resource_list(list_text);
    checks.expect(list.errors.empty() && !list.lines.empty(),
                  module_name + ": resources.list reads cleanly");

    int wavs = 0;
    int bitmaps = 0;
    for (const embed::ResourceLine& line : list.lines) {
        const bool wav = line.type == embed::ResourceType::wav;
        // A numeric id becomes an integer resource name; otherwise the line's own text names it.
        LPCSTR name = line.id ? MAKEINTRESOURCEA(*line.id) : line.name.c_str();
        const std::string label = module_name + " " + embed::type_keyword(line.type) + " " +
                                  (line.id ? std::to_string(*line.id) : line.name);
        Bytes expected = read_file(folder + "/" + line.file);
        if (!wav) {
            ++bitmaps;
            // std::min keeps the erase in range when the file is shorter than the header.
            expected.erase(expected.begin(),
                           expected.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                  expected.size(), bitmap_file_header_bytes)));
        } else {
            ++wavs;
        }
        // Type 2 is the standard bitmap resource type; WAV resources go under the custom type
        // "WAV".
        const Bytes held = resource_bytes(module, wav ? "WAV" : MAKEINTRESOURCEA(2), name);
        // A missing resource skips the size and byte checks, which would only repeat the failure.
        if (!checks.expect(!held.empty(), label + " is in the module in language 1033"))
            continue;
        // The size check comes before the byte comparison so that its message shows both counts.
        checks.expect_equal(held.size(), expected.size(), label + " size");
        checks.expect(held == expected, label + " holds the bytes of " + line.file);
    }
    checks.expect_equal(count_resources(module, "WAV"), wavs, module_name + " WAV resources");
    checks.expect_equal(count_resources(module, MAKEINTRESOURCEA(2)), bitmaps,
                        module_name + " bitmaps");

    for (const WavRow& row : wav_table) {
        if (module_name != row.module)
            continue;
        const std::string label = module_name + " " + row.name;
        const Bytes wav = resource_bytes(module, "WAV", row.name);
        checks.expect_equal(static_cast<uint32_t>(wav.size()), row.resource_bytes,
                            label + " resource bytes");
        // Standard RIFF layout: "RIFF" at 0, its size at 4, "WAVE" at 8 and the "fmt " chunk at
        // 12.
        checks.expect_equal(text_at(wav, 0) + text_at(wav, 8) + text_at(wav, 12),
                            std::string("RIFFWAVEfmt "),
                            label + " RIFF header and fmt chunk at 12");
        checks.expect_equal(u32_at(wav, 16), 16u, label + " fmt chunk length");
        checks.expect_equal(u32_at(wav, 24), row.samples_per_second, label + " samples per second");
        // The upper half of the word at 32 is the bits-per-sample field at offset 34, after the
        // block alignment.
        checks.expect_equal(u32_at(wav, 32) >> 16, static_cast<uint32_t>(row.bits),
                            label + " bits per sample");
        // The data chunk sits at 36 only when the fmt chunk is exactly 16 bytes long, as checked
        // above.
        checks.expect_equal(text_at(wav, 36), std::string("data"), label + " data chunk at 36");
        checks.expect_equal(u32_at(wav, 40), row.data_bytes, label + " data bytes");
    }
    FreeLibrary(module);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: module_resources_test MODULES_DIR SOURCE_DIR\n");
        return 2;
    }
    CheckList checks;
    for (const ModuleFolder& entry : modules)
        check_module(checks, entry, argv[1], argv[2]);
    return checks.finish();
}
