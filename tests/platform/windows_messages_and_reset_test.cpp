/*
 * Checks the platform's window state and message boxes. It covers the active-window handle the
 * host may replace, and message boxes that are reported to the observer and answered with 1. It
 * also checks whether a box's owner counts as the active window, and that platform_reset keeps
 * both the active window and the observer.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/platform_control.h"
#include "tests/platform/event_recorder.h"

namespace {

TEST(ActiveWindow, IsAFixedNonNullHandleTheHostMayReplace) {
    void* const initial = platform_get_active_window();
    EXPECT_NE(initial, nullptr);
    // Repeated calls return the same handle until the host changes it.
    EXPECT_EQ(platform_get_active_window(), initial);
    int host_window = 0;
    platform_set_active_window(&host_window);
    EXPECT_EQ(platform_get_active_window(), &host_window);
    // Restores the handle so later tests see the original.
    platform_set_active_window(initial);
}

TEST(MessageBox, IsReportedAndAnsweredWithOk) {
    EventRecorder recorder;
    int owner = 0;
    EXPECT_EQ(platform_message_box(&owner, "Sound-Initialisieren fehlgeschlagen\n", "FEHLER", 0),
              1);
    // Null owner, text and caption are accepted; the event records empty text and a default
    // caption.
    EXPECT_EQ(platform_message_box(nullptr, nullptr, nullptr, 0x30), 1);
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].kind, PLATFORM_EVENT_MESSAGE_BOX);
    EXPECT_EQ(recorder.events[0].text, "Sound-Initialisieren fehlgeschlagen\n");
    EXPECT_EQ(recorder.events[0].caption, "FEHLER");
    EXPECT_EQ(recorder.events[0].style, 0u);
    EXPECT_EQ(recorder.events[0].owner, &owner);
    // A box without caption is titled as Win32 titles it.
    EXPECT_EQ(recorder.events[1].caption, "Error");
    EXPECT_EQ(recorder.events[1].text, "");
    EXPECT_EQ(recorder.events[1].style, 0x30u);
}

// Whether the owner is the active window, as the module would be told it.
TEST(MessageBox, SaysWhetherItsOwnerIsTheActiveWindow) {
    EventRecorder recorder;
    void* const initial = platform_get_active_window();
    int other = 0;
    platform_message_box(initial, "owned by the active window", "info", 0);
    platform_message_box(&other, "owned by another", "info", 0);
    platform_message_box(nullptr, "owned by none", "info", 0);
    platform_set_active_window(nullptr);
    platform_message_box(nullptr, "none active, none given", "info", 0);
    platform_set_active_window(initial);
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].owner_is_active, 1);
    EXPECT_EQ(recorder.events[1].owner_is_active, 0);
    EXPECT_EQ(recorder.events[2].owner_is_active, 0);
    // A null owner with no active window counts as active, while a null owner with an active
    // window (the third box) does not.
    EXPECT_EQ(recorder.events[3].owner_is_active, 1);
}

TEST(MessageBox, WithoutObserverStillAnswersOk) {
    // With the observer cleared there is nothing to record, but the answer is still 1.
    platform_set_observer(nullptr, nullptr);
    EXPECT_EQ(platform_message_box(nullptr, "text", "caption", 0), 1);
}

TEST(Reset, KeepsTheHostsSettings) {
    EventRecorder recorder;
    void* const initial = platform_get_active_window();
    int host_window = 0;
    platform_set_active_window(&host_window);
    platform_reset();
    // Reset left the host's window in place.
    EXPECT_EQ(platform_get_active_window(), &host_window);
    platform_message_box(nullptr, "after reset", "info", 0);
    // The recorder's observer survives the reset too, so exactly the one box after it is seen.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].text, "after reset");
    platform_set_active_window(initial);
}

} // namespace
