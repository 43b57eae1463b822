/*
 * Finds a folder holding all five Liberation font files and reads each one into a FontSet. A
 * folder the caller names is the only one tried. Without one, the folder set at build time is
 * tried first, then the liberation* folders under the system font root in sorted order. A folder
 * counts only if it holds every style's file. Every result is a text: empty on success, otherwise
 * a sentence naming the files or folders at fault.
 */
#include "host/render/font_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr FontStyle ALL_STYLES[] = {FontStyle::mono, FontStyle::mono_bold, FontStyle::sans,
                                    FontStyle::sans_bold, FontStyle::sans_bold_italic};

#ifdef TESSEL_FONT_DIR
constexpr const char* BUILD_FONT_DIR = TESSEL_FONT_DIR;
#else
constexpr const char* BUILD_FONT_DIR = "";
#endif
constexpr const char* SYSTEM_FONT_ROOT = "/usr/share/fonts/truetype";

// The error_code overload does not throw. An unreadable or missing path counts as absent, and the
// folder is then rejected.
bool holds_fonts(const fs::path& dir) {
    std::error_code error;
    for (FontStyle style : ALL_STYLES) {
        if (!fs::is_regular_file(dir / font_file_name(style), error))
            return false;
    }
    return true;
}

bool read_file(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Reads the whole file. bad() separates a real read error from the normal end-of-file state
    // the iterators leave.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The folder found at build time when it holds the fonts, else the first
// liberation* folder under the system's fonts that holds them; empty when
// none does.
std::string find_font_dir() {
    if (*BUILD_FONT_DIR != '\0' && holds_fonts(BUILD_FONT_DIR))
        return BUILD_FONT_DIR;
    std::error_code error;
    std::vector<fs::path> candidates;
    // With an error_code, a missing system font root gives an empty loop instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(SYSTEM_FONT_ROOT, error)) {
        // rfind at position 0 is a prefix test: it matches "liberation", "liberation2" and so on.
        if (entry.path().filename().string().rfind("liberation", 0) == 0)
            candidates.push_back(entry.path());
    }
    std::sort(candidates.begin(), candidates.end()); // the same pick on every run
    for (const fs::path& dir : candidates) {
        if (holds_fonts(dir))
            return dir.string();
    }
    return {};
}

} // namespace

// Keeps going after a failure, so the text lists every bad file joined by "; ". Fonts added before
// a failure stay in the set.
std::string load_fonts(const std::string& dir, FontSet& fonts) {
    std::string problems;
    for (FontStyle style : ALL_STYLES) {
        fs::path path = fs::path(dir) / font_file_name(style);
        std::vector<uint8_t> bytes;
        if (!read_file(path, bytes))
            problems += (problems.empty() ? "" : "; ") + path.string() + " cannot be read";
        else if (!fonts.add(style, std::move(bytes)))
            problems += (problems.empty() ? "" : "; ") + path.string() + " holds no font";
    }
    return problems;
}

std::string load_default_fonts(FontSet& fonts, const std::string& preferred) {
    const std::string fonts_named = "the Liberation fonts (" +
                                    std::string(font_file_name(FontStyle::mono)) +
                                    " and its family)";
    // A folder asked for is the one used: no other fonts stand in unseen.
    if (!preferred.empty()) {
        // A named folder missing any style is refused outright, even if other folders hold the
        // fonts.
        if (!holds_fonts(preferred))
            return fonts_named + " are not in " + preferred;
        return load_fonts(preferred, fonts);
    }
    std::string dir = find_font_dir();
    if (dir.empty()) {
        std::string looked;
        if (*BUILD_FONT_DIR != '\0')
            looked += std::string(BUILD_FONT_DIR) + ", ";
        // For example, with no build folder the text ends "are not in
        // /usr/share/fonts/truetype/liberation*; install the package fonts-liberation".
        return fonts_named + " are not in " + looked + std::string(SYSTEM_FONT_ROOT) +
               "/liberation*; install the package fonts-liberation";
    }
    return load_fonts(dir, fonts);
}
