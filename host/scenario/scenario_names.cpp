/*
 * Turns names written in scenario files into numbers: variables and key events from the host's
 * name tables, and elements from the rows of the current gauge. `look_up` scans a table for an
 * exact, case-sensitive match. On a miss it returns an error that lists up to three names nearest
 * by case-insensitive edit distance. `element_by_name` first narrows the element table to one
 * gauge, so its suggestions and matches come only from that gauge.
 */
#include "host/scenario/scenario_names.h"

#include <algorithm>
#include <numeric>

#include "host/names/element_names.h"
#include "host/names/key_event_names.h"
#include "host/names/variable_names.h"

namespace {

// Folds only ASCII A to Z and does not depend on the locale, so name matching is the same
// everywhere.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Levenshtein distance, one row at a time.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // `row[j]` holds the distance from the first i characters of `a` to the first j of `b`; it
    // starts as 0..|b|, the distance from an empty prefix. `diagonal` saves the previous row's
    // `row[j-1]` before it is overwritten. For example, "Spd" and "spd" give 0 because case is
    // ignored, and "abc" and "abd" give 1.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            std::size_t change = diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "unknown variable "X" (nearest: A, B, C)"; `where` says where the name
// was looked for: "unknown element "X" of Tessel_AP (nearest: ...)".
std::string unknown(const std::string& what, const std::string& where, std::string_view name,
                    const std::vector<std::string_view>& known) {
    // With no known names the list and its closing parenthesis are both left out.
    std::string message = "unknown " + what + " \"" + std::string(name) + "\"" + where;
    std::vector<std::string> nearest = nearest_names(name, known);
    for (std::size_t i = 0; i < nearest.size(); ++i)
        message += (i == 0 ? " (nearest: " : ", ") + nearest[i];
    return nearest.empty() ? message : message + ")";
}

// Returns the number that `value` picks from the first row whose name equals `name` exactly. With
// duplicate names the earlier row wins. On a miss, every row's name has been collected for the
// suggestions.
template <typename Row, typename Value>
NameLookup look_up(std::span<const Row> rows, std::string_view name, const std::string& what,
                   Value value, const std::string& where = {}) {
    std::vector<std::string_view> known;
    for (const Row& row : rows) {
        if (name == row.name)
            return {value(row), {}};
        known.push_back(row.name);
    }
    return {std::nullopt, unknown(what, where, name, known)};
}

} // namespace

bool looks_like_name(std::string_view token) {
    // An empty token is not a name, so `number_or_name` sends it on to number parsing.
    if (token.empty())
        return false;
    char c = lower(token[0]);
    return (c >= 'a' && c <= 'z') || c == '_';
}

NameLookup variable_by_name(std::string_view name) {
    return look_up(named_variables(), name, "variable",
                   [](const NamedVariable& row) { return row.token; });
}

NameLookup key_event_by_name(std::string_view name) {
    return look_up(named_key_events(), name, "key event",
                   [](const NamedKeyEvent& row) { return row.id; });
}

NameLookup element_by_name(std::string_view gauge, std::string_view name) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // With no current gauge there is no table to search, so the message names the cause instead of
    // offering suggestions.
    if (gauge.empty())
        return {std::nullopt, "element " + quoted + " named before any gauge"};
    // The rows are copied so that `look_up` gets a contiguous span holding this gauge's names
    // only.
    std::vector<NamedElement> rows;
    for (const NamedElement& row : named_elements()) {
        if (gauge == row.gauge)
            rows.push_back(row);
    }
    // A gauge with no declared names cannot resolve any name, and the message points to the
    // numeric index instead.
    if (rows.empty()) {
        return {std::nullopt, "element " + quoted + ": " + std::string(gauge) +
                                  " has no element names; give its index"};
    }
    return look_up(
        std::span<const NamedElement>(rows), name, "element",
        [](const NamedElement& row) { return row.index; }, " of " + std::string(gauge));
}

std::vector<std::string> nearest_names(std::string_view wanted,
                                       const std::vector<std::string_view>& known,
                                       std::size_t most) {
    // Every known name is ranked. `stable_sort` keeps the given order among equal distances, and
    // `most` caps the result, so a `most` of 0 gives an empty list.
    std::vector<std::pair<std::size_t, std::string_view>> ranked;
    for (std::string_view name : known)
        ranked.emplace_back(edit_distance(wanted, name), name);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < ranked.size() && i < most; ++i)
        nearest.emplace_back(ranked[i].second);
    return nearest;
}
