// Whatever the simulator hands over, NaN, infinities and numbers far out of
// range in any variable, the annunciator shows one of its own texts in one
// of its own colours and never writes past a window's buffer (the buffers
// are exactly max_chars + 1 bytes; run under ASan and UBSan).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "fma/fma_colors.h"
#include "fma/fma_gauge.h"
#include "fma/fma_variables.h"
#include "fma/fma_windows.h"
#include "tests/fma/fma_test_host.h"
#include "tests/support/bad_values.h"

namespace {

using enum FmaWindow;

// The texts each window can hold; ThrustStateWindow also a "%3d" number.
const std::set<std::string>& allowed_texts(FmaWindow window) {
    // There is one set per FmaWindow, indexed by the enum's value. The list order must follow the
    // enum order.
    static const std::set<std::string> allowed[FMA_WINDOW_COUNT] = {
        {"TAKE", " GO ", "CLMP", "SPD", "MACH", "----", "...."},
        {"OFF", "RND", "---", "..."},
        {"ALT", "---", "..."},
        {"CAP", "HLD", "---", "..."},
        {"HDG", "NAV", "LOC", "---", "..."},
        {"SEL", "CAP", "HLD", "TRK", "---", "..."},
        {"G/S", "VERT", "----", "...."},
        {"SEL", "CAP", "TRK", "SPD", "---", "..."},
    };
    return allowed[static_cast<size_t>(window)];
}

// The text must be exactly three characters and survive a round trip through strtol and "%3ld".
// Example: " 42" passes, but "042" fails because it prints as " 42". "4x2" fails because strtol
// stops at 4.
bool is_thrust_number(const std::string& text) {
    if (text.size() != 3)
        return false;
    char formatted[8];
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (number < -99 || number > 999)
        return false;
    std::snprintf(formatted, sizeof formatted, "%3ld", number);
    return text == formatted;
}

// The bit patterns are compared, so a NaN's payload and the sign of a zero both count.
bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class BadValues : public ::testing::Test {
  protected:
    void expect_defined_display(const char* context) {
        for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
            const auto window = static_cast<FmaWindow>(i);
            const std::string text = host.text(window);
            SCOPED_TRACE(testing::Message()
                         << context << ", window " << i << " \"" << text << "\"");
            // The length is ASSERTed so that a text that is too long stops the window checks
            // before the set lookups.
            ASSERT_LE(text.size(), fma_max_chars(window));
            const bool allowed = allowed_texts(window).count(text) != 0 ||
                                 (window == ThrustState && is_thrust_number(text));
            EXPECT_TRUE(allowed);
            const uint32_t color = host.color(window);
            EXPECT_TRUE(color == COLOR_GREEN || color == COLOR_YELLOW || color == COLOR_RED ||
                        color == COLOR_BLANK);
        }
    }

    // Every mode on, the autopilot engaged, the alert gate open.
    void set_busy_base(double takeoff_ga) {
        host.clear_values();
        // These are the engaged and hold tokens of the autopilot token list, all set on so that
        // every mode path is taken.
        const uint32_t on[] = {0x67, 0x6c, 0x69, 0x6a, 0x70, 0x73, 0x75};
        for (uint32_t token : on)
            host.set(token, 1.0);
        host.set(0x7c, takeoff_ga);
        host.set(0x01, 500.0);
        host.set(0x78, 500.0);
        host.set(0x6d, 10000.0);
        host.set(0x4a, 9950.0);
        host.set(0x6b, 90.0);
        host.set(0x2d, 95.0);
        host.set(0x51, 91.0);
        host.set(0x28, 2.0);
        host.set(0x29, 10.0);
        host.set(0x74, 250.0);
        host.set(0x76, 0.78);
        host.set(0x49, 30.0);
        host.set(0x02, 256.0);
    }

    // Each variable in turn takes every bad value while the others keep the busy base. The base is
    // restored before the next variable, so at most one variable is bad at any time.
    void sweep(const char* base, double takeoff_ga) {
        set_busy_base(takeoff_ga);
        for (size_t v = 0; v < FMA_VARIABLE_COUNT; ++v) {
            const uint32_t token = fma_variable_token(static_cast<FmaVar>(v));
            for (double value : bad_values) {
                host.set(token, value);
                SCOPED_TRACE(testing::Message()
                             << base << ": token 0x" << std::hex << token << " = " << value);
                // The window's own variable 0x05 is handed over just as badly.
                EXPECT_TRUE(same_bits(lateral_state_callback(value), value));
                expect_defined_display(base);
                // After the first fatal failure the sweep stops, instead of repeating it for every
                // later value.
                if (HasFatalFailure())
                    return;
            }
            set_busy_base(takeoff_ga);
        }
    }

    FmaTestHost host;
};

TEST_F(BadValues, every_variable_swept_through_nan_infinities_and_extremes) {
    sweep("take-off base", 1.0);
    sweep("clamp base", 0.0);
    // Once more with the display switched off, then on again.
    on_display_switch_click(0, 0);
    sweep("clamp base, display off", 0.0);
    on_display_switch_click(0, 0);
    sweep("take-off base, display on again", 1.0);
}

TEST_F(BadValues, every_variable_alone_in_an_otherwise_zero_store) {
    for (size_t v = 0; v < FMA_VARIABLE_COUNT; ++v) {
        const uint32_t token = fma_variable_token(static_cast<FmaVar>(v));
        for (double value : bad_values) {
            host.clear_values();
            // Only the autopilot is engaged, so the bad value meets the code paths of an otherwise
            // idle store.
            host.set(0x67, 1.0);
            host.set(token, value);
            SCOPED_TRACE(testing::Message() << "token 0x" << std::hex << token << " = " << value);
            // The callback runs on this store before the windows are checked.
            lateral_state_callback(0.0);
            expect_defined_display("zero store");
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(BadValues, pass_through_callbacks_return_exactly_what_they_get) {
    for (double value : bad_values) {
        // Each bad value must come back with exactly the same bits.
        EXPECT_TRUE(same_bits(window_value_passthrough(value), value)) << value;
    }
}

} // namespace
