// Around the mode evaluation: the display switch, the powered and blank
// states, change detection against the last committed texts, the forced
// redraw of the changed windows and the click that marks a change.
#include <cstring>

#include "fma/fma_alert.h"
#include "fma/fma_gauge.h"
#include "fma/fma_layout.h"
#include "fma/fma_redraw_passes.h"
#include "fma/fma_variables.h"
#include "fma/fma_windows.h"
#include "frame/bounded_text.h"
#include "frame/gauge_frame.h"
#include "frame/numeric.h"

namespace {

// Changed only by the push button; the display starts switched on.
constinit int32_t display_switch = 1;
// Set once the blank texts are pushed; every powered evaluation re-arms it.
constinit int32_t blank_shown = 0;
// The texts of the last commit. They live through blank periods, so the
// autopilot engaging again with the same modes commits nothing.
constinit char saved_texts[FMA_WINDOW_COUNT][FMA_WIDEST_WINDOW + 1] = {};

char* saved_text(FmaWindow window) {
    return saved_texts[static_cast<size_t>(window)];
}

// Bounded by the window's buffer (max_chars + 1 bytes) whatever it holds.
bool differs_from_saved(FmaWindow window) {
    return std::strncmp(window_text(window), saved_text(window), fma_max_chars(window) + 1) != 0;
}

enum class EraseOrder { Blank, Commit };

void redraw_windows(EraseOrder order) {
    for (FmaWindow window : fma_redraw::update_pass)
        host().element_update(&window_element(window).header);
    const auto& erase_pass =
        order == EraseOrder::Blank ? fma_redraw::blank_erase_pass : fma_redraw::commit_erase_pass;
    for (FmaWindow window : erase_pass)
        host().element_erase(&window_element(window).header);
    for (FmaWindow window : fma_redraw::plot_pass)
        host().element_plot(&window_element(window).header);
}

void commit_and_redraw() {
    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        const auto window = static_cast<FmaWindow>(i);
        bounded_copy(saved_text(window), fma_max_chars(window), window_text(window));
    }
    redraw_windows(EraseOrder::Commit);
    mode_change_alert();
}

// Leaves the saved texts alone.
void show_blank() {
    if (blank_shown != 0)
        return;
    blank_shown = 1;
    fill_blank();
    redraw_windows(EraseOrder::Blank);
    mode_change_alert();
}

void commit_if_changed() {
    // Texts only: a change of colour alone commits nothing.
    for (size_t i = 0; i < FMA_WINDOW_COUNT; ++i) {
        if (differs_from_saved(static_cast<FmaWindow>(i))) {
            commit_and_redraw();
            return;
        }
    }
}

} // namespace

void fma_evaluate() {
    const double engaged = refresh(FmaVar::AP_ENGAGED);
    if (is_exactly_on(engaged) && display_switch == 1) {
        blank_shown = 0;
        reset_to_dashes();
        evaluate_modes();
        set_hidden(ApFlagOverlay, true);
        commit_if_changed();
        return;
    }
    show_blank();
    if (display_switch == 1)
        set_hidden(ApFlagOverlay, false);
    if (display_switch == 0) {
        set_hidden(ApFlagOverlay, true);
        set_hidden(ThrottleFlagOverlay, true);
    }
}

int32_t TESSEL_CALL on_display_switch_click(uint32_t, uint32_t) {
    return x87_guarded([&] {
        if (display_switch == 0) {
            set_hidden(ButtonFrameOverlay, false);
            display_switch = 1;
            // No text of ThrustModeWindow reads "...", so the next powered
            // evaluation commits, redraws and clicks.
            bounded_copy(saved_text(FmaWindow::ThrustMode), fma_max_chars(FmaWindow::ThrustMode),
                         "...");
        } else {
            display_switch = 0;
            set_hidden(ButtonFrameOverlay, true);
        }
        return 1;
    });
}
