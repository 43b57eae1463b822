// The name tables that scenario files read, held against what they name:
// the loaded gauges' element trees, the host variables and the key events
// the aircraft answers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/gauge_names.h"
#include "host/aircraft/aircraft_events.h"
#include "host/names/element_names.h"
#include "host/names/key_event_names.h"
#include "host/names/variable_names.h"
#include "host/runtime/element_tree.h"
#include "host/scenario/scenario_names.h"
#include "host/session/panel_session.h"

namespace {

// Every element of every gauge has one name, and each name's index holds
// an element of the kind the table gives.
TEST(ElementNames, NameEachElementOfTheLoadedGauges) {
    PanelSession session(TESSEL_MODULES_DIR);
    std::size_t rows_checked = 0;
    for (const char* gauge_name : PANEL_GAUGES) {
        SCOPED_TRACE(gauge_name);
        ASSERT_EQ(session.load_gauge(gauge_name), "");
        GaugeInstance& gauge = *session.panel().current();
        std::set<uint32_t> named;
        for (const NamedElement& row : named_elements()) {
            if (std::string(row.gauge) != gauge_name)
                continue;
            SCOPED_TRACE(row.name);
            ++rows_checked;
            EXPECT_TRUE(named.insert(row.index).second) << "index named twice";
            ElementSlot* slot = gauge.slot_at(row.index);
            ASSERT_NE(slot, nullptr) << "no element " << row.index;
            EXPECT_EQ(element_kind_name(slot->element->kind), element_kind_name(row.kind));
        }
        EXPECT_EQ(named.size(), gauge.root_child_count() + 1) << "an element without a name";
    }
    EXPECT_EQ(rows_checked, named_elements().size()) << "a row for a gauge that is not loaded";
}

TEST(ElementNames, ResolveAgainstTheGaugeNamed) {
    EXPECT_EQ(element_by_name(AP_GAUGE, "AltitudeWindow").value, 16u);
    EXPECT_EQ(element_by_name(FMA_GAUGE, "ApFlagOverlay").value, 2u);
    EXPECT_EQ(element_by_name(NAV2_GAUGE, "Nav2Background").value, 0u);
    // Another gauge's element is unknown here, with this gauge's nearest.
    NameLookup other = element_by_name(NAV2_GAUGE, "AltitudeWindow");
    EXPECT_FALSE(other.value);
    EXPECT_EQ(other.error, "unknown element \"AltitudeWindow\" of Tessel_NAV2 (nearest: "
                           "FrequencyWindow, Nav2Background, IdButtonFrame)");
}

TEST(VariableNames, EachTokenAndNameOnce) {
    std::set<uint32_t> tokens;
    std::set<std::string> names;
    for (const NamedVariable& row : named_variables()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(tokens.insert(row.token).second);
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_EQ(variable_by_name(row.name).value, row.token);
    }
}

// Every id the gauges send (the aircraft's table holds them all) has a
// name, and every name is an id the gauges send.
TEST(KeyEventNames, NameEveryEventTheGaugesSend) {
    std::set<uint32_t> sent;
    for (std::size_t i = 0; i < AIRCRAFT_EVENT_COUNT; ++i)
        sent.insert(AIRCRAFT_EVENTS[i].id);
    std::set<uint32_t> named;
    for (const NamedKeyEvent& row : named_key_events()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(named.insert(row.id).second) << "named twice";
        EXPECT_EQ(key_event_by_name(row.name).value, row.id);
    }
    EXPECT_EQ(named, sent);
}

TEST(NearestNames, UpToThreeByEditDistanceCaseIgnored) {
    const std::vector<std::string_view> known = {"AP_ENGAGED", "AP_ALT_HOLD", "AP_HDG_HOLD",
                                                 "AP_NAV_HOLD", "AT_ARMED"};
    EXPECT_EQ(nearest_names("ap_engaged", known),
              (std::vector<std::string>{"AP_ENGAGED", "AP_HDG_HOLD", "AT_ARMED"}));
    // Ties keep the table's order.
    EXPECT_EQ(nearest_names("AP_XXX_HOLD", known),
              (std::vector<std::string>{"AP_ALT_HOLD", "AP_HDG_HOLD", "AP_NAV_HOLD"}));
    EXPECT_EQ(nearest_names("AT_ARME", known, 1), (std::vector<std::string>{"AT_ARMED"}));
    EXPECT_TRUE(nearest_names("x", {}).empty());
}

} // namespace
