/*
 * Writes texts, numbers and colours into the window records found through window_element, and sets
 * or clears the hidden bit of the overlay records. Every text is cut to the window's max_chars by
 * the bounded helpers.
 */
#include "fma/fma_windows.h"

#include "fma/fma_colors.h"
#include "frame/bounded_text.h"

void write_window(FmaWindow window, const char* text, uint32_t color) {
    StringElement& element = window_element(window);
    bounded_copy(element.text, fma_max_chars(window), text);
    element.text_color = color;
}

void write_window_number(FmaWindow window, int32_t value, uint32_t color) {
    StringElement& element = window_element(window);
    bounded_format(element.text, fma_max_chars(window), "%3d", value);
    element.text_color = color;
}

const char* window_text(FmaWindow window) {
    const char* text = window_element(window).text;
    return text != nullptr ? text : "";
}

namespace {

void fill_all(char fill, uint32_t color) {
    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        const auto window = static_cast<FmaWindow>(i);
        // Zeroed, so the text ends after max_chars fill characters: four for the two
        // four-character windows and three for the rest.
        char text[FMA_WIDEST_WINDOW + 1] = {};
        for (uint32_t place = 0; place < fma_max_chars(window); ++place)
            text[place] = fill;
        write_window(window, text, color);
    }
}

} // namespace

// "----" in the two four-character windows, "---" in the others.
void reset_to_dashes() {
    // The colour is written together with the text, so every window turns red even where the mode
    // logic later leaves the dashes.
    fill_all('-', COLOR_RED);
}
// "...." and "...".
void fill_blank() {
    fill_all('.', COLOR_BLANK);
}

void set_hidden(StaticImageElement& overlay, bool hidden) {
    if (hidden) {
        overlay.header.image_flags |= ELEMENT_HIDDEN;
    } else {
        overlay.header.image_flags &= ~ELEMENT_HIDDEN;
    }
}
