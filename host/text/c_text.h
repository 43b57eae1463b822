// Texts as the scenario files and the trace write them: double-quoted, with
// C escapes for quotes, backslashes and control characters.
#pragma once

#include <string>
#include <string_view>

std::string c_escape(std::string_view text);
std::string c_quote(std::string_view text);
