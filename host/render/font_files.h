// Finding the Liberation fonts on disk and loading them into a FontSet.
// The only place the renderer touches files for its fonts; the browser
// feeds FontSet::add from memory instead.
#pragma once

#include <string>

#include "host/render/font_set.h"

// Loads every style from `dir`. Returns an empty text on success, else
// which files are missing or unreadable.
std::string load_fonts(const std::string& dir, FontSet& fonts);

// load_fonts from `preferred` when it is given, else from the folder found
// at build time when it holds the fonts, else from the first
// /usr/share/fonts/truetype/liberation* folder that holds them; the error
// tells where it looked and which package brings the fonts.
std::string load_default_fonts(FontSet& fonts, const std::string& preferred = {});
