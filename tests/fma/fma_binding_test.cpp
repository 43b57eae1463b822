// The annunciator's variable bindings at initialize, and that every value it
// reads comes from a record it bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fma/fma_gauge.h"
#include "frame/gauge_frame.h"
#include "tests/fma/fma_test_host.h"

namespace {

// 21 records are expected: 20 in a fixed order, then 0x6d last.
TEST(FmaBinding, initialize_binds_the_twenty_in_order_then_the_altitude_target) {
    FmaTestHost host;
    gauge_initialize();
    const std::vector<uint32_t> expected = {
        0x6c, 0x69, 0x4a, 0x6a, 0x70, 0x73, 0x75, 0x74, 0x76, 0x6b,
        0x78, 0x2d, 0x67, 0x7c, 0x51, 0x29, 0x28, 0x01, 0x49, 0x02,
        0x6d,
    };
    EXPECT_EQ(host.bound_tokens(), expected);
    gauge_kill();
}

TEST(FmaBinding, every_lookup_is_of_a_bound_record) {
    FmaTestHost host;
    gauge_initialize();
    const std::vector<uint32_t> bound = host.bound_tokens();
    // Every mode on, so every variable is read.
    for (uint32_t token : {0x67u, 0x6cu, 0x69u, 0x6au, 0x70u, 0x73u, 0x75u, 0x7cu, 0x78u}) {
        host.set(token, 1.0);
    }
    host.set(0x01, 500.0);
    lateral_state_callback(0.0);
    // The display is toggled off and back on, with an update after each click, so reads in both
    // states are logged.
    on_display_switch_click(0, 0);
    lateral_state_callback(0.0);
    on_display_switch_click(0, 0);
    lateral_state_callback(0.0);

    // The same token is read many times. Sorting and removing duplicates lets the lookups be
    // compared as a set against the bound tokens.
    std::vector<uint32_t> looked_up = host.looked_up_tokens();
    std::sort(looked_up.begin(), looked_up.end());
    looked_up.erase(std::unique(looked_up.begin(), looked_up.end()), looked_up.end());
    std::vector<uint32_t> bound_sorted = bound;
    std::sort(bound_sorted.begin(), bound_sorted.end());
    EXPECT_EQ(looked_up, bound_sorted) << "every bound variable is read, and no other";
    // gauge_kill pairs with the gauge_initialize above.
    gauge_kill();
}

} // namespace
