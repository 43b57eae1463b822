// What the page's scenario recorder asks of the live panel for its checks:
// the windows' texts as check lines. (The lines it writes are the command
// stream's, which the panel applied.)
#pragma once

#include <cstdint>
#include <string>

#include "web/src/web_panel.h"

// An `expect text` line for each window of each loaded gauge as its text
// stands now: JSON [{"gauge": NAME, "lines": ["expect text 1 \"110.80\"", ...]}].
std::string text_checks_json(WebPanel& panel);
