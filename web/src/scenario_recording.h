// What the page's scenario recorder asks of the live panel, so that the
// lines it writes replay on the native host exactly as they ran here: where
// a click lands in gauge pixels, a variable set by the very line recorded,
// and the windows' texts as check lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "web/src/web_panel.h"

// The gauge and gauge pixel that a click at panel pixel (x, y) is handed
// to: JSON {"gauge", "x", "y"}, or null where no gauge lies.
std::string gauge_point_json(WebPanel& panel, int32_t x, int32_t y);

// One `var` line, parsed as a scenario file's line and applied as the
// runner applies it. Returns why not, empty when it was applied.
std::string apply_var_line(WebPanel& panel, std::string_view line);

// An `expect text` line for each window of each loaded gauge as its text
// stands now: JSON [{"gauge": NAME, "lines": ["expect text 1 \"110.80\"", ...]}].
std::string text_checks_json(WebPanel& panel);
