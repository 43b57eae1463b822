// Every key event the gauges send has its row in the aircraft's event table.
// Two walks, each the other's check: the ids the gauges' sources name,
// and the ids the real modules send when every control is pressed in every
// state that changes what it sends and the autoland runs to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "host/aircraft/aircraft_events.h"
#include "tests/aircraft/module_panel.h"

namespace {

namespace fs = std::filesystem;
using aircraft_test::ModulePanel;

std::string hex(uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", id);
    return text;
}

// Key-event ids (0x10000 to 0x1FFFF) that `pattern` finds in a source file.
void collect_ids(const fs::path& file, const std::regex& pattern,
                 std::map<uint32_t, std::string>& ids) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), pattern), end; it != end; ++it) {
        uint32_t id = static_cast<uint32_t>(std::stoul((*it)[1].str(), nullptr, 16));
        ids.emplace(id, file.filename().string());
    }
}

// The ids the frame names for the gauges, and any written as a number in a
// gauge folder's sources.
std::map<uint32_t, std::string> ids_in_sources() {
    std::map<uint32_t, std::string> ids;
    const fs::path root(TESSEL_SOURCE_DIR);
    collect_ids(root / "frame" / "key_events.h", std::regex("= (0x1[0-9A-Fa-f]{4});"), ids);
    const std::regex literal("\\b(0x1[0-9A-Fa-f]{4})\\b");
    for (const char* folder : {"autopilot", "nav2", "fma"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
            std::string extension = entry.path().extension().string();
            if (extension == ".cpp" || extension == ".h")
                collect_ids(entry.path(), literal, ids);
        }
    }
    return ids;
}

// Clicks every child area of the gauge in list order.
void press_everything(ModulePanel& bench, GaugeInstance& gauge) {
    for (std::size_t i = 0; i < gauge.mouse_layout.children.size(); ++i)
        bench.click_area(gauge, i);
}

std::set<uint32_t> ids_sent(ModulePanel& bench) {
    std::set<uint32_t> ids;
    for (const KeyEventRecord& event : bench.panel().log().take_key_events())
        ids.insert(event.id);
    return ids;
}

// Drives the two gauges that send events through all their sending states.
std::set<uint32_t> walk_the_gauges() {
    ModulePanel bench;
    VariableStore& vars = bench.panel().variables();
    GaugeInstance& ap = bench.load("Tessel_AP");
    GaugeInstance& nav2 = bench.load("Tessel_NAV2");
    press_everything(bench, nav2);

    // Speed and Mach modes both active, above Mach 0.5, autothrottle armed:
    // the knob sends both events, MACH SEL sends, TURB re-sends AT ARM.
    vars.set_real(0x73, 1.0);
    vars.set_real(0x75, 1.0);
    vars.set_real(0x7b, 1.0);
    vars.set_real(0x40, 0.8 * 20480.0);
    vars.set_real(0x78, 1500.0);
    bench.session().step();
    // Every toggle on and off, the altitude knob with and without VERT SPD,
    // VERT SPD with and without ALT HOLD.
    press_everything(bench, ap);
    press_everything(bench, ap);
    press_everything(bench, ap);
    // Three rounds leave ALT HOLD selected: deselect it, then VERT SPD on
    // and off without it.
    bench.panel().click(ap, 310, 12);
    bench.panel().click(ap, 285, 12);
    bench.panel().click(ap, 285, 12);

    // The autoland: armed at 2000 ft inside both needles' windows, then the
    // ground in one step (every threshold at once), then the rollout.
    vars.set_real(0x49, 2000.0 / 3.280843);
    vars.set_real(0x28, 0.0);
    vars.set_real(0x29, 0.0);
    bench.session().step();
    bench.panel().click(ap, 140, 60);
    vars.set_real(0x49, 1.0);
    vars.set_real(0x3c, 0.0);
    vars.set_real(0x3d, 120.0);
    vars.set_real(0x14e, 1.0);
    bench.session().step();
    vars.set_real(0x3c, 1.0);
    for (int i = 0; i < 5; ++i)
        bench.session().step();
    vars.set_real(0x3d, 55.0);
    bench.session().step();
    return ids_sent(bench);
}

TEST(GaugeEventWalk, EveryIdTheGaugesSendIsInTheTable) {
    const std::map<uint32_t, std::string> written = ids_in_sources();
    ASSERT_GE(written.size(), 40u) << "the source walk found too few ids to be working";

    std::set<uint32_t> sent = walk_the_gauges();
    for (uint32_t id : sent) {
        SCOPED_TRACE("sent " + hex(id));
        EXPECT_NE(find_aircraft_event(id), nullptr) << "not in the aircraft's event table";
    }
    for (const auto& [id, file] : written) {
        SCOPED_TRACE("written in " + file + ": " + hex(id));
        EXPECT_NE(find_aircraft_event(id), nullptr) << "not in the aircraft's event table";
        EXPECT_EQ(sent.count(id), 1u) << "the walk never made a gauge send it; extend the walk";
    }
    // And the table holds nothing the gauges never send.
    for (std::size_t i = 0; i < AIRCRAFT_EVENT_COUNT; ++i) {
        SCOPED_TRACE("table row " + hex(AIRCRAFT_EVENTS[i].id));
        EXPECT_EQ(sent.count(AIRCRAFT_EVENTS[i].id), 1u);
    }
}

} // namespace
