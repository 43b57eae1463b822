// The fonts the text windows are drawn with, held in memory. The bytes come
// from wherever the caller found them (files natively, a fetch in the
// browser); nothing here opens a file. Glyphs are rasterised on first use
// for each size and kept.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

enum class FontStyle : uint8_t {
    mono,             // "Courier New"
    mono_bold,        // "Courier New", weight 700
    sans,             // "Arial" and any face we do not know
    sans_bold,        // "Arial", weight 700
    sans_bold_italic, // "Arial Bold Italic"
};
constexpr std::size_t FONT_STYLE_COUNT = 5;

// The installed font of the same metrics as a window's font face; the weight
// counts as bold from 600 up, as Windows picks a bold face.
FontStyle choose_font_style(std::string_view face, uint32_t weight);
// "LiberationMono-Regular.ttf" and so on.
const char* font_file_name(FontStyle style);

struct Glyph {
    int32_t left = 0;  // from the pen position to the coverage's first column
    int32_t top = 0;   // from the baseline to the coverage's first row (negative: above)
    int32_t width = 0; // of the coverage
    int32_t height = 0;
    int32_t advance = 0;           // whole pixels, as the platform's text drawing advances
    std::vector<uint8_t> coverage; // width * height, 0 to 255
};

class FontFace;

// One face at one pixel height: the cell (ascent plus descent) is exactly
// that tall.
class GlyphSet {
  public:
    GlyphSet(const FontFace& face, int32_t pixel_height);

    int32_t pixel_height() const { return pixel_height_; }
    int32_t ascent() const { return ascent_; } // baseline below the cell's top
    // Bytes are Latin-1 characters; control characters draw nothing.
    const Glyph& glyph(uint8_t character);

  private:
    const FontFace& face_;
    int32_t pixel_height_;
    float scale_;
    int32_t ascent_;
    std::array<std::unique_ptr<Glyph>, 256> glyphs_;
};

class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(FontSet&&) noexcept;
    FontSet& operator=(FontSet&&) noexcept;

    // Takes the bytes of a TrueType file for `style`; false (and nothing
    // kept) when they hold no font.
    bool add(FontStyle style, std::vector<uint8_t> ttf);
    bool has(FontStyle style) const;
    // The glyphs of `style` at a cell `pixel_height` tall (1 to 512); a
    // missing style falls back to another of the same family, then to any
    // font held. Null when the set is empty.
    GlyphSet* glyphs(FontStyle style, int32_t pixel_height);

  private:
    std::array<std::unique_ptr<FontFace>, FONT_STYLE_COUNT> faces_;
    std::map<std::pair<FontStyle, int32_t>, std::unique_ptr<GlyphSet>> sizes_;
};
