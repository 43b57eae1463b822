/*
 * Implements the bench fixture. SetUp opens a session on the module directory, runs the
 * before_start hook, loads the Tessel_AP gauge and keeps the panel's current gauge. TearDown
 * checks that the panel has no complaints left before it drops the session. The readers look up an
 * element slot by its index and turn a missing slot, buffer or result into a marker value.
 */
#include "tests/autopilot/ap_panel_bench.h"

#include <cstring>

#include "platform/platform_control.h"

double metres_for_height(int32_t feet) {
    // Example: 2000 feet gives 2006.5 / 3.280843, about 611.58 metres.
    return (feet + 6.5) / 3.280843;
}

void ApPanelBench::SetUp() {
    session_.emplace(TESSEL_MODULES_DIR);
    before_start();
    // An empty string means the load succeeded. The ASSERT ends the test at once if the load
    // fails, so no helper runs with a null gauge_.
    ASSERT_EQ(session_->load_gauge("Tessel_AP"), "");
    // Every helper below dereferences gauge_, so it must be set before any test body runs.
    gauge_ = panel().current();
}

void ApPanelBench::TearDown() {
    // The complaints are taken before the session is reset, while the panel that holds them still
    // exists.
    EXPECT_EQ(panel().take_complaints(), std::vector<std::string>{});
    session_.reset();
}

void ApPanelBench::frame(int count) {
    for (int i = 0; i < count; ++i)
        session_->step();
}

bool ApPanelBench::click(PanelPoint point) {
    return panel().click(*gauge_, point.x, point.y);
}

std::string ApPanelBench::text(uint32_t index) {
    ElementSlot* slot = gauge_->slot_at(index);
    if (slot == nullptr || slot->text == nullptr)
        return "<no buffer>";
    // The zero must lie inside the buffer the host gave.
    const void* end = std::memchr(slot->text.get(), '\0', slot->text_size);
    if (end == nullptr)
        return "<unterminated>";
    return slot->text.get();
}

uint32_t ApPanelBench::buffer_size(uint32_t index) {
    return gauge_->slot_at(index)->text_size;
}

uint32_t ApPanelBench::max_chars(uint32_t index) {
    // The cast assumes that the element at this index is a string element.
    return reinterpret_cast<StringElement*>(gauge_->slot_at(index)->element)->max_chars;
}

double ApPanelBench::image(uint32_t index) {
    ElementSlot* slot = gauge_->slot_at(index);
    // -99.0 is outside the values the tests expect, so a slot with no result yet fails the test
    // visibly.
    return slot != nullptr && slot->last_result ? *slot->last_result : -99.0;
}

double ApPanelBench::returned(uint32_t index) {
    return image(index);
}

int64_t ApPanelBench::block() {
    int32_t value = 0;
    // A zero return from the peek means there is no block, and the function returns -1.
    return platform_shared_block_peek("TesselTRP", &value) != 0 ? value : -1;
}
