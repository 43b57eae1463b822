// Lists of observed items as the runner's messages write them: "(none)",
// or the items separated by spaces.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The formatter for items that are already texts.
inline std::string as_written(const std::string& text) {
    return text;
}

template <typename T, typename Format>
std::string join_items(const std::vector<T>& items, Format format) {
    if (items.empty())
        return "(none)";
    std::string text;
    for (const T& item : items) {
        if (!text.empty())
            text += ' ';
        text += format(item);
    }
    return text;
}

// A long list with runs of one item written once with their count:
// "0x10210:1 (x40) 0x1006C:1".
template <typename T, typename Format>
std::string join_item_runs(const std::vector<T>& items, Format format) {
    if (items.empty())
        return "(none)";
    std::string text;
    for (std::size_t i = 0; i < items.size();) {
        std::size_t run = 1;
        while (i + run < items.size() && items[i + run] == items[i])
            ++run;
        if (!text.empty())
            text += ' ';
        text += format(items[i]);
        if (run > 1)
            text += " (x" + std::to_string(run) + ")";
        i += run;
    }
    return text;
}
