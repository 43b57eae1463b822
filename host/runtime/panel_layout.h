// Where each gauge sits on the panel. The seats come from the panel.cfg lines
// the Windows package ships (dist/panel.cfg.txt, built into the host), so the
// simmer's panel and ours agree; the layout places the loaded gauges on them
// and takes a panel pixel to the gauge under it and the gauge's own pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GaugeInstance;

struct PanelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool contains(int32_t px, int32_t py) const {
        return px >= x && py >= y && px - x < width && py - y < height;
    }
};

// One `gaugeNN=Module!Gauge, x, y, width, height` line.
struct GaugeSeat {
    std::string module;
    std::string gauge;
    int32_t x = 0;
    int32_t y = 0;
};

struct PanelConfig {
    std::vector<GaugeSeat> seats;      // in the file's order
    std::vector<std::string> problems; // lines that could not be read, by line number
};

// Reads the gauge lines of a panel.cfg window section. Blank lines and
// comments (// or ;) are skipped; every other line must be a gauge line.
PanelConfig parse_panel_config(std::string_view text);

// The lines the Windows package ships.
const PanelConfig& shipped_panel_config();

struct GaugePlacement {
    const GaugeInstance* gauge;
    PanelRect rect; // on the panel picture
};

// A panel pixel as the gauge under it sees it.
struct PanelHit {
    const GaugePlacement* placement;
    int32_t x; // gauge pixel
    int32_t y;
};

struct PanelLayout {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<GaugePlacement> gauges; // top to bottom, then left to right
    // The gauge under panel pixel (x, y), or null.
    const GaugePlacement* at(int32_t x, int32_t y) const;
    // The same with the gauge pixel: what a click on the panel is handed to.
    std::optional<PanelHit> hit(int32_t x, int32_t y) const;
    const GaugePlacement* find(const GaugeInstance* gauge) const;
};

// A gauge that can be drawn, with the size of its picture.
struct SizedGauge {
    const GaugeInstance* gauge;
    int32_t width;
    int32_t height;
};

// Space round the gauges and between those the seats do not place.
constexpr int32_t PANEL_MARGIN = 8;

// Seated gauges go where their lines put them, moved together so that the
// topmost and leftmost lie PANEL_MARGIN from the picture's edges (a panel
// with some gauges missing closes up); a gauge without a seat goes in a row
// below them. A gauge without a size is left out.
PanelLayout lay_out_panel(const PanelConfig& config, const std::vector<SizedGauge>& gauges);
