#include "tests/aircraft/module_panel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/platform_control.h"

namespace aircraft_test {

namespace {
std::string next_namespace() {
    static int counter = 0;
    return "aircraft-test-" + std::to_string(static_cast<long>(getpid())) + "-" +
           std::to_string(++counter) + "-";
}
} // namespace

ModulePanel::ModulePanel() {
    platform_reset();
    std::string prefix = next_namespace();
    platform_set_shared_namespace(prefix.c_str());
    panel_.set_modules_dir(TESSEL_MODULES_DIR);
}

ModulePanel::~ModulePanel() {
    panel_.unload_all();
    platform_reset();
}

GaugeInstance& ModulePanel::load(const std::string& name) {
    std::string error = panel_.load_module(name);
    EXPECT_EQ(error, "");
    GaugeInstance* gauge = panel_.find(name);
    if (gauge == nullptr)
        throw std::runtime_error("cannot load " + name + ": " + error);
    panel_.start(*gauge);
    return *gauge;
}

void ModulePanel::click_area(GaugeInstance& gauge, std::size_t n) {
    const PlacedArea& placed = gauge.mouse_layout.children.at(n);
    panel_.click(gauge, static_cast<int32_t>(placed.left + placed.area->width / 2),
                 static_cast<int32_t>(placed.top + placed.area->height / 2));
}

} // namespace aircraft_test
