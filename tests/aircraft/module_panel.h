// A session with the real gauge modules of this build, started as a scenario
// file starts them.
#pragma once

#include <string>

#include "host/session/panel_session.h"

namespace aircraft_test {

class ModulePanel {
  public:
    ModulePanel();
    // Loads and starts the gauge; fails the test when it cannot.
    GaugeInstance& load(const std::string& name);
    Panel& panel() { return session_.panel(); }
    PanelSession& session() { return session_; }
    // A click at the middle of the gauge's n-th child area, in list order.
    void click_area(GaugeInstance& gauge, std::size_t n);

  private:
    PanelSession session_;
};

} // namespace aircraft_test
