/*
 * Reads a panel configuration and places gauges on a panel canvas. parse_panel_config keeps each
 * "gauge…=Module!Gauge, x, y[, w, h]" line as a seat and records every other non-comment line as a
 * problem. lay_out_panel matches each sized gauge to a seat by module and gauge name. It shifts
 * the seated gauges so the leftmost and topmost sit PANEL_MARGIN from the edge, and orders them by
 * row, then column. Unseated gauges go in one row below, and the panel's size covers all of them.
 * PanelLayout then maps a panel point back to a gauge and a point inside it.
 */
#include "host/runtime/panel_layout.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "host/runtime/gauge_instance.h"

namespace {

std::string_view trimmed(std::string_view text) {
    // A line of only blanks gives an empty view.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool read_int(std::string_view text, int32_t& out) {
    text = trimmed(text);
    const char* end = text.data() + text.size();
    // The whole trimmed text must be the number. "12 " passes, but "12px", "" and "+12" fail,
    // since from_chars takes no plus sign.
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && stop == end;
}

// "gaugeNN=Module!Gauge, x, y[, width, height]": the size is the simulator's
// to scale to; this host draws each gauge at its bitmap's size.
std::optional<GaugeSeat> read_gauge_line(std::string_view line) {
    const auto equals = line.find('=');
    // The key is matched only by its "gauge" prefix, so "gauge00" and "gauge_main" both pass.
    if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).rfind("gauge", 0) != 0)
        return std::nullopt;
    std::vector<std::string_view> fields;
    std::string_view rest = line.substr(equals + 1);
    // Splits on every comma. " A!B, 10, 20" gives three fields, and a trailing comma adds an empty
    // one that read_int rejects.
    for (auto comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
        fields.push_back(rest.substr(0, comma));
        rest = rest.substr(comma + 1);
    }
    fields.push_back(rest);
    if (fields.size() != 3 && fields.size() != 5)
        return std::nullopt;
    const std::string_view name = trimmed(fields[0]);
    const auto bang = name.find('!');
    // Both the module and the gauge part must be non-empty, so "A!", "!B" and "AB" are refused.
    if (bang == std::string_view::npos || bang == 0 || bang + 1 == name.size())
        return std::nullopt;
    GaugeSeat seat{.module = std::string(name.substr(0, bang)),
                   .gauge = std::string(name.substr(bang + 1))};
    int32_t size = 0;
    if (!read_int(fields[1], seat.x) || !read_int(fields[2], seat.y))
        return std::nullopt;
    // Width and height must be positive integers but are not kept in the seat.
    for (std::size_t i = 3; i < fields.size(); ++i) {
        if (!read_int(fields[i], size) || size <= 0)
            return std::nullopt;
    }
    return seat;
}

const GaugeSeat* seat_of(const PanelConfig& config, const GaugeInstance& gauge) {
    for (const GaugeSeat& seat : config.seats) {
        // The first matching seat wins. A gauge whose header gives no name matches on the module
        // name alone.
        if (seat.module == gauge.name &&
            (gauge.header == nullptr || gauge.header->name == nullptr ||
             seat.gauge == gauge.header->name))
            return &seat;
    }
    return nullptr;
}

} // namespace

PanelConfig parse_panel_config(std::string_view text) {
    PanelConfig config;
    int line_number = 0;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        ++line_number;
        // Lines starting with "//" or ";" are comments; line numbers still count them, so a
        // problem names the file's own line.
        if (line.empty() || line.rfind("//", 0) == 0 || line.front() == ';')
            continue;
        if (std::optional<GaugeSeat> seat = read_gauge_line(line))
            config.seats.push_back(std::move(*seat));
        else
            config.problems.push_back("line " + std::to_string(line_number) +
                                      " is not a gauge line: " + std::string(line));
    }
    return config;
}

const GaugePlacement* PanelLayout::at(int32_t x, int32_t y) const {
    // Where placements overlap, the first one in order takes the point.
    for (const GaugePlacement& placement : gauges) {
        if (placement.rect.contains(x, y))
            return &placement;
    }
    return nullptr;
}

std::optional<PanelHit> PanelLayout::hit(int32_t x, int32_t y) const {
    const GaugePlacement* placement = at(x, y);
    if (placement == nullptr)
        return std::nullopt;
    return PanelHit{placement, x - placement->rect.x, y - placement->rect.y};
}

const GaugePlacement* PanelLayout::find(const GaugeInstance* gauge) const {
    for (const GaugePlacement& placement : gauges) {
        if (placement.gauge == gauge)
            return &placement;
    }
    return nullptr;
}

PanelLayout lay_out_panel(const PanelConfig& config, const std::vector<SizedGauge>& gauges) {
    struct Seated {
        SizedGauge gauge;
        const GaugeSeat* seat;
    };
    std::vector<Seated> seated;
    std::vector<SizedGauge> unseated;
    for (const SizedGauge& gauge : gauges) {
        // Gauges with no instance or with an empty bitmap size are left off the panel.
        if (gauge.gauge == nullptr || gauge.width <= 0 || gauge.height <= 0)
            continue;
        if (const GaugeSeat* seat = seat_of(config, *gauge.gauge))
            seated.push_back({gauge, seat});
        else
            unseated.push_back(gauge);
    }

    PanelLayout layout;
    // With no seated gauges these starting values are never used.
    int32_t left = INT32_MAX;
    int32_t top = INT32_MAX;
    for (const Seated& s : seated) {
        left = std::min(left, s.seat->x);
        top = std::min(top, s.seat->y);
    }
    for (const Seated& s : seated) {
        // Seats at (100, 50) and (300, 80) with margin M land at (M, M) and (200+M, 30+M); only
        // the offsets between seats are kept.
        const PanelRect rect{s.seat->x - left + PANEL_MARGIN, s.seat->y - top + PANEL_MARGIN,
                             s.gauge.width, s.gauge.height};
        layout.gauges.push_back({s.gauge.gauge, rect});
    }
    // A stable sort by top edge, then left edge. Seats with equal positions keep the order the
    // gauges were given in.
    std::stable_sort(layout.gauges.begin(), layout.gauges.end(),
                     [](const GaugePlacement& a, const GaugePlacement& b) {
                         return a.rect.y != b.rect.y ? a.rect.y < b.rect.y : a.rect.x < b.rect.x;
                     });
    // Unseated gauges start one margin below the lowest bottom edge of the seated ones, or at
    // PANEL_MARGIN when none is seated.
    int32_t row_top = PANEL_MARGIN;
    for (const GaugePlacement& placement : layout.gauges)
        row_top = std::max(row_top, placement.rect.y + placement.rect.height + PANEL_MARGIN);
    int32_t x = PANEL_MARGIN;
    for (const SizedGauge& gauge : unseated) {
        layout.gauges.push_back({gauge.gauge, {x, row_top, gauge.width, gauge.height}});
        x += gauge.width + PANEL_MARGIN;
    }
    // The panel's width and height grow to the furthest right and bottom edges plus a margin.
    for (const GaugePlacement& placement : layout.gauges) {
        layout.width =
            std::max(layout.width, placement.rect.x + placement.rect.width + PANEL_MARGIN);
        layout.height =
            std::max(layout.height, placement.rect.y + placement.rect.height + PANEL_MARGIN);
    }
    return layout;
}
