/*
 * Holds up to five TrueType faces, one per FontStyle, and rasterises their glyphs through
 * stb_truetype. FontSet::add parses the bytes into a FontFace and replaces the style's face.
 * glyphs picks the face, falling back by family, and returns a GlyphSet cached per style and pixel
 * height. A GlyphSet keeps a reference to its face and renders each byte's glyph the first time it
 * is asked for, then keeps it. Replacing a face therefore has to drop that style's glyph sets
 * first.
 */
#include "host/render/font_set.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// Owns the font bytes. stbtt_fontinfo points into bytes_, so a face must not be copied or moved
// once initialised. FontSet holds each one behind a unique_ptr, which keeps its address fixed.
class FontFace {
  public:
    explicit FontFace(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    bool init() {
        if (bytes_.empty())
            return false;
        // Takes the first font of the file. A negative offset means the bytes are no TrueType
        // font, and init returns false.
        int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
        return offset >= 0 && stbtt_InitFont(&info_, bytes_.data(), offset) != 0;
    }
    const stbtt_fontinfo& info() const { return info_; }

  private:
    std::vector<uint8_t> bytes_;
    stbtt_fontinfo info_{};
};

namespace {

constexpr int32_t MAX_PIXEL_HEIGHT = 512;

bool has_word(const std::string& face, const char* word) {
    return face.find(word) != std::string::npos;
}

} // namespace

// Matching ignores case. For example, "Arial Bold Italic" at 400 gives sans_bold_italic, and
// "Courier New" at 700 gives mono_bold. A Courier italic drops the italic, and any unknown face,
// such as "Times", gives sans or sans_bold.
FontStyle choose_font_style(std::string_view face, uint32_t weight) {
    std::string lower;
    for (char c : face)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool bold = weight >= 600 || has_word(lower, "bold");
    bool italic = has_word(lower, "italic");
    if (has_word(lower, "courier"))
        return bold ? FontStyle::mono_bold : FontStyle::mono;
    if (bold && italic)
        return FontStyle::sans_bold_italic;
    return bold ? FontStyle::sans_bold : FontStyle::sans;
}

const char* font_file_name(FontStyle style) {
    switch (style) {
    case FontStyle::mono:
        return "LiberationMono-Regular.ttf";
    case FontStyle::mono_bold:
        return "LiberationMono-Bold.ttf";
    case FontStyle::sans:
        return "LiberationSans-Regular.ttf";
    case FontStyle::sans_bold:
        return "LiberationSans-Bold.ttf";
    case FontStyle::sans_bold_italic:
        return "LiberationSans-BoldItalic.ttf";
    }
    return "";
}

// stbtt_ScaleForPixelHeight scales so that ascent minus descent equals pixel_height. That is the
// cell height the header promises.
GlyphSet::GlyphSet(const FontFace& face, int32_t pixel_height)
    : face_(face), pixel_height_(pixel_height),
      scale_(stbtt_ScaleForPixelHeight(&face.info(), static_cast<float>(pixel_height))) {
    int ascent = 0, descent = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&face.info(), &ascent, &descent, &line_gap);
    // Only the ascent is kept, rounded to whole pixels. Descent and line gap are read but not
    // stored.
    ascent_ = static_cast<int32_t>(std::lround(static_cast<float>(ascent) * scale_));
}

const Glyph& GlyphSet::glyph(uint8_t character) {
    // Each of the 256 byte values has one slot. A glyph is built on the first call, and later
    // calls return the same object.
    std::unique_ptr<Glyph>& slot = glyphs_[character];
    if (slot)
        return *slot;
    slot = std::make_unique<Glyph>();
    // Bytes 0x00 to 0x1F and 0x7F to 0x9F get an empty glyph with zero advance, so they neither
    // draw nor move the pen.
    if (character < 0x20 || (character >= 0x7F && character < 0xA0))
        return *slot;
    const stbtt_fontinfo& info = face_.info();
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, character, &advance, &bearing);
    slot->advance = static_cast<int32_t>(std::lround(static_cast<float>(advance) * scale_));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, character, scale_, scale_, &x0, &y0, &x1, &y1);
    // An empty box, as for a space, leaves no coverage but still keeps the advance.
    if (x1 > x0 && y1 > y0) {
        slot->left = x0;
        slot->top = y0;
        slot->width = x1 - x0;
        slot->height = y1 - y0;
        slot->coverage.assign(
            static_cast<std::size_t>(slot->width) * static_cast<std::size_t>(slot->height), 0);
        // The row stride equals the width, so coverage is a tight width by height block.
        stbtt_MakeCodepointBitmap(&info, slot->coverage.data(), slot->width, slot->height,
                                  slot->width, scale_, scale_, character);
    }
    return *slot;
}

FontSet::FontSet() = default;
FontSet::~FontSet() = default;
FontSet::FontSet(FontSet&&) noexcept = default;
FontSet& FontSet::operator=(FontSet&&) noexcept = default;

bool FontSet::add(FontStyle style, std::vector<uint8_t> ttf) {
    auto face = std::make_unique<FontFace>(std::move(ttf));
    if (!face->init())
        return false;
    // Glyph sets of the old face point into it.
    for (auto it = sizes_.begin(); it != sizes_.end();) {
        // Erases only this style's glyph sets. They refer to the old face, which is destroyed by
        // the assignment below, so they must go first.
        it = it->first.first == style ? sizes_.erase(it) : std::next(it);
    }
    faces_[static_cast<std::size_t>(style)] = std::move(face);
    return true;
}

bool FontSet::has(FontStyle style) const {
    return faces_[static_cast<std::size_t>(style)] != nullptr;
}

GlyphSet* FontSet::glyphs(FontStyle style, int32_t pixel_height) {
    // Out-of-range sizes are clamped: 0 becomes 1 and 1000 becomes 512.
    pixel_height = std::clamp(pixel_height, 1, MAX_PIXEL_HEIGHT);
    static constexpr FontStyle mono_fallbacks[] = {FontStyle::mono, FontStyle::mono_bold,
                                                   FontStyle::sans, FontStyle::sans_bold,
                                                   FontStyle::sans_bold_italic};
    static constexpr FontStyle sans_fallbacks[] = {FontStyle::sans, FontStyle::sans_bold,
                                                   FontStyle::sans_bold_italic, FontStyle::mono,
                                                   FontStyle::mono_bold};
    FontStyle chosen = style;
    if (!has(style)) {
        bool mono = style == FontStyle::mono || style == FontStyle::mono_bold;
        const FontStyle* order = mono ? mono_fallbacks : sans_fallbacks;
        // Both fallback lists hold all five styles, so the search fails only when the set holds no
        // face at all. For example, sans_bold asked for with only mono loaded gives mono.
        auto found =
            std::find_if(order, order + FONT_STYLE_COUNT, [this](FontStyle s) { return has(s); });
        if (found == order + FONT_STYLE_COUNT)
            return nullptr;
        chosen = *found;
    }
    // The cache key is the style actually used, so every style that falls back to one face shares
    // its glyph sets.
    auto key = std::make_pair(chosen, pixel_height);
    std::unique_ptr<GlyphSet>& set = sizes_[key];
    if (!set)
        set = std::make_unique<GlyphSet>(*faces_[static_cast<std::size_t>(chosen)], pixel_height);
    return set.get();
}
