/*
 * Collects the --compare, --tolerance and --update choices while arguments are parsed. set checks
 * each value as it comes, and check judges the whole combination once parsing is done.
 */
#include "tools/tessel_panel/reference_options.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ReferenceOptions::set(const std::string& option, const std::string& value) {
    if (option == "--compare") {
        dir = value;
        return {};
    }
    // A whole number of channel steps, written plainly.
    int parsed = 0;
    // At most three digits keeps parsed below 1000, so it cannot overflow. "007" is read as 7,
    // while "256", "+5" and an empty value are refused.
    bool good = !value.empty() && value.size() <= 3;
    for (char c : value) {
        good = good && c >= '0' && c <= '9';
        parsed = parsed * 10 + (c - '0');
    }
    if (!good || parsed > 255)
        return "--tolerance takes a whole number from 0 to 255, not \"" + value + "\"";
    tolerance = parsed;
    tolerance_given = true;
    return {};
}

std::string ReferenceOptions::check(bool render) const {
    if (dir.empty()) {
        if (tolerance_given)
            return "--tolerance is for --compare";
        if (update)
            return "--update is for --compare";
        return {};
    }
    if (!render)
        return "--compare is for render: under run, snapshots take no picture";
    std::error_code error;
    // The error_code overloads keep a failing query from throwing; a path that cannot be queried
    // then counts as not existing.
    if (fs::is_directory(dir, error))
        return {};
    if (fs::exists(dir, error))
        return "reference folder " + dir + " is not a folder";
    return "reference folder " + dir + " does not exist";
}
