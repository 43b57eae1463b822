// --coverage: which mouse areas and element callbacks a run reached, over
// every gauge it loaded. Only areas and elements that carry a callback
// count, and each gauge kind counts once, whichever files loaded it. An area
// is reached when a click ran its callback, an element when the host called
// its callback.
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>

#include "host/runtime/callback_watcher.h"

class Panel;

struct CoverageCounts {
    int areas_reached = 0;
    int areas = 0;
    int elements_reached = 0;
    int elements = 0;
};

class ScenarioCoverage : public CallbackWatcher {
  public:
    void element_called(const GaugeInstance& gauge, const ElementSlot& element) override;
    void area_called(const GaugeInstance& gauge, const PlacedArea& area) override;

    // Takes in the areas and elements of every gauge on the panel, reached or
    // not, and describes them; the runner calls it before a file's gauges are
    // unloaded. The callbacks above only mark what they reach.
    void note_gauges(const Panel& panel);

    CoverageCounts counts() const;
    // "coverage: A of B mouse areas, C of D element callbacks", then a
    // "not reached: ..." line for each one never reached, gauge by gauge in
    // name order, areas before elements.
    void write(std::ostream& out) const;

  private:
    struct Target {
        std::string description; // gauge, index, name and box
        bool reached = false;
    };
    struct GaugeKind {
        std::map<std::size_t, Target> areas;    // by position in the mouse list
        std::map<std::size_t, Target> elements; // by position in tree order
    };

    std::map<std::string, GaugeKind> kinds_;
};
