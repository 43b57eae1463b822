// A panel with the real gauge modules of this build, started as a scenario
// file starts them: the platform reset, shared blocks named for this panel.
#pragma once

#include <string>

#include "host/host_services.h"
#include "host/panel.h"

namespace aircraft_test {

class ModulePanel {
  public:
    ModulePanel();
    ~ModulePanel();
    // Loads and starts the gauge; fails the test when it cannot.
    GaugeInstance& load(const std::string& name);
    Panel& panel() { return panel_; }
    // A click at the middle of the gauge's n-th child area, in list order.
    void click_area(GaugeInstance& gauge, std::size_t n);

  private:
    Panel panel_;
    ServiceBinding services_{panel_};
};

} // namespace aircraft_test
