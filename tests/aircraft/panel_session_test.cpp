// The panel session: each one starts as a new process, and what the gauges
// do comes back as records with the frame they happened in.
#include <gtest/gtest.h>

#include "host/session/panel_session.h"
#include "platform/platform_control.h"

namespace {

bool status_block_exists() {
    int32_t value = 0;
    return platform_shared_block_peek("TesselTRP", &value) != 0;
}

TEST(PanelSession, EachSessionStartsWithoutTheLastOnesSharedBlock) {
    {
        PanelSession first(TESSEL_MODULES_DIR);
        ASSERT_EQ(first.load_gauge("Tessel_AP"), "");
        EXPECT_TRUE(status_block_exists());
    }
    PanelSession second(TESSEL_MODULES_DIR);
    EXPECT_FALSE(status_block_exists());
}

TEST(PanelSession, ObservationsAreRecordsWithTheirFrameAndPrintAsTraceLines) {
    PanelSession session(TESSEL_MODULES_DIR);
    session.log().keep_records(true);
    ASSERT_EQ(session.start_aircraft("approach"), "");
    ASSERT_EQ(session.load_gauge("Tessel_NAV2"), "");
    session.step();
    session.step();
    session.log().take_records();
    ASSERT_TRUE(session.panel().click(*session.panel().current(), 25, 63)); // the ID button

    std::vector<Observation> records = session.log().take_records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].tick, 2);
    EXPECT_EQ(std::get<KeyEventRecord>(records[0].what), (KeyEventRecord{0x10133, 1}));
    EXPECT_EQ(format_observation(records[0]), "key 0x10133:1");
    EXPECT_EQ(format_observation(records[1]), "sound BUTTONS_SOUND");
    // The checks still find them, and the records were taken once only.
    EXPECT_EQ(session.log().take_key_events().size(), 1u);
    EXPECT_TRUE(session.log().take_records().empty());
}

TEST(PanelSession, AnUnknownPresetNamesThePresets) {
    PanelSession session(TESSEL_MODULES_DIR);
    EXPECT_EQ(session.start_aircraft("hover"),
              "no aircraft preset \"hover\" (presets: cruise, approach)");
    EXPECT_FALSE(session.aircraft().running());
}

} // namespace
