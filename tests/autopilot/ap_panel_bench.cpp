#include "tests/autopilot/ap_panel_bench.h"

#include <unistd.h>

#include <cstring>

#include "platform/platform_control.h"

double metres_for_height(int32_t feet) { return (feet + 6.5) / 3.280843; }

void ApPanelBench::SetUp() {
    platform_reset();
    // Every test its own block names, so tests never meet in a block.
    static int run = 0;
    const std::string prefix = "ap-unit-" + std::to_string(::getpid()) + "-" + std::to_string(++run) + "-";
    platform_set_shared_namespace(prefix.c_str());
    before_start();
    panel_.set_modules_dir(TESSEL_MODULES_DIR);
    const std::string error = panel_.load_module("Tessel_AP");
    ASSERT_EQ(error, "");
    gauge_ = panel_.current();
    panel_.start(*gauge_);
}

void ApPanelBench::TearDown() {
    EXPECT_EQ(panel_.take_complaints(), std::vector<std::string>{});
    panel_.unload_all();
    platform_reset();
}

void ApPanelBench::frame(int count) {
    for (int i = 0; i < count; ++i) panel_.run_frame();
}

bool ApPanelBench::click(PanelPoint point) { return panel_.click(*gauge_, point.x, point.y); }

std::string ApPanelBench::text(uint32_t index) {
    ElementSlot* slot = gauge_->slot_at(index);
    if (slot == nullptr || slot->text == nullptr) return "<no buffer>";
    // The zero must lie inside the buffer the host gave.
    const void* end = std::memchr(slot->text.get(), '\0', slot->text_size);
    if (end == nullptr) return "<unterminated>";
    return slot->text.get();
}

uint32_t ApPanelBench::buffer_size(uint32_t index) { return gauge_->slot_at(index)->text_size; }

uint32_t ApPanelBench::max_chars(uint32_t index) {
    return reinterpret_cast<StringElement*>(gauge_->slot_at(index)->element)->max_chars;
}

double ApPanelBench::image(uint32_t index) {
    ElementSlot* slot = gauge_->slot_at(index);
    return slot != nullptr && slot->last_result ? *slot->last_result : -99.0;
}

double ApPanelBench::returned(uint32_t index) { return image(index); }

int64_t ApPanelBench::block() {
    int32_t value = 0;
    return platform_shared_block_peek("TesselTRP", &value) != 0 ? value : -1;
}
