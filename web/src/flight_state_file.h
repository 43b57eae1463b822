// A flight kept in a file and brought back: the aircraft's state, the
// simulator variables, and the panel as the host sees it (each element's
// text, colour, hidden bit and last result; the panel light). JSON with a
// magic word and a version. A file that does not read as this version's is
// refused with a sentence before anything is changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/aircraft/aircraft_model.h"
#include "host/runtime/panel.h"
#include "host/runtime/variable_store.h"

inline constexpr const char* FLIGHT_FILE_MAGIC = "tessel-flight";
inline constexpr int32_t FLIGHT_FILE_VERSION = 1;

// One element as the host holds it between frames.
struct ElementLook {
    std::string gauge;
    std::string label;
    std::optional<std::string> text; // a window's, in Latin-1 as the host holds it
    std::string color;               // a window's, "0x..."; empty otherwise
    bool hidden = false;
    std::optional<double> result; // of its last callback
    bool operator==(const ElementLook&) const = default;
};

struct SavedFlight {
    std::string preset; // the areas of the restored panel are probed with it
    bool aircraft_flying = false;
    AircraftState aircraft;
    std::vector<std::pair<uint32_t, VariableBytes>> variables;
    double light = 1.0;
    std::vector<ElementLook> panel;
};

// Every top-level element of every gauge on the panel, in load and tree order.
std::vector<ElementLook> look_at_panel(Panel& panel);

// The file's text for this flight.
std::string write_flight_file(const SavedFlight& flight);
// Reads a file into `out`. Returns why it is refused, empty when it reads.
std::string read_flight_file(std::string_view text, SavedFlight& out);

// "Tessel_AP #12: hidden, saved shown" for each element that differs
// between the saved panel and the present one.
std::vector<std::string> panel_differences(const std::vector<ElementLook>& saved,
                                           const std::vector<ElementLook>& now);
