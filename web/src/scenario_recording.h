// What the page's scenario recorder asks of the live panel, so that the
// lines it writes replay on the native host exactly as they ran here: a
// variable set by the very line recorded, and the windows' texts as check
// lines. (Where a click lands in gauge pixels is the panel's `point_at_json`.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "web/src/web_panel.h"

// One `var` line, parsed as a scenario file's line and applied as the
// runner applies it. Returns why not, empty when it was applied.
std::string apply_var_line(WebPanel& panel, std::string_view line);

// An `expect text` line for each window of each loaded gauge as its text
// stands now: JSON [{"gauge": NAME, "lines": ["expect text 1 \"110.80\"", ...]}].
std::string text_checks_json(WebPanel& panel);
