/*
 * Wraps a panel session over the build's gauge modules: load returns the panel's instance of a
 * gauge, and click_area clicks the centre of one of its mouse areas.
 */
#include "tests/aircraft/module_panel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace aircraft_test {

ModulePanel::ModulePanel() : session_(TESSEL_MODULES_DIR) {}

GaugeInstance& ModulePanel::load(const std::string& name) {
    std::string error = session_.load_gauge(name);
    EXPECT_EQ(error, "");
    GaugeInstance* gauge = session_.panel().find(name);
    // A load error fails the test but lets it go on; the throw happens only when there is no
    // instance to return.
    if (gauge == nullptr)
        throw std::runtime_error(error);
    return *gauge;
}

void ModulePanel::click_area(GaugeInstance& gauge, std::size_t n) {
    const PlacedArea& placed = gauge.mouse_layout.children.at(n);
    session_.panel().click(gauge, static_cast<int32_t>(placed.left + placed.area->width / 2),
                           static_cast<int32_t>(placed.top + placed.area->height / 2));
}

} // namespace aircraft_test
