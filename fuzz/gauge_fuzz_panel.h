// The host side of a gauge fuzzer: the real panel host adopts the gauge
// linked into the fuzzer, exactly as it would a loaded module, and runs the
// input's operations on it. The host gives every window a text buffer of
// exactly max_chars + 1 bytes, so a write past one is caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_input.h"
#include "host/session/panel_session.h"

class GaugeFuzzPanel {
  public:
    // Adopts the program's gauge (its gauge_header), hands it the host's
    // services through its ImportTable and starts it: query, install,
    // initialize. One per program, never destroyed.
    explicit GaugeFuzzPanel(const char* name);
    GaugeFuzzPanel(const GaugeFuzzPanel&) = delete;
    GaugeFuzzPanel& operator=(const GaugeFuzzPanel&) = delete;

    Panel& panel() { return session_.panel(); }
    GaugeInstance& gauge() { return *gauge_; }

    // The 8 bytes the host holds for `token`.
    void set(uint32_t token, const RawValue& value);
    // Brings one element up to date through the host's element_update, its
    // variable (the first of a window) holding `value` first.
    void evaluate(ElementHeader& element, const RawValue& value);
    // Clicks the first child area whose callback is `callback`, in its corner.
    void click_area_of(MouseCallback callback);

    // Nine bytes per operation until the input is used up: a code byte and
    // a value. The code's low three bits choose: 0-3 evaluate an element,
    // 4 set one of `tokens`, 5 click inside a child area, 6 click anywhere
    // near the gauge, 7 run a full frame (update, generate, draw). The high
    // five bits choose the element, token or area.
    void run(FuzzInput& input, std::span<const uint32_t> tokens);

    // Aborts, naming the fault, when a window's text does not end inside its
    // buffer, an icon chose an image other than -1, 0 or 1, or the host found
    // fault with the gauge's calls. Empties the host's logs.
    void check(const char* after);

  private:
    PanelSession session_;
    Panel& panel_ = session_.panel();
    GaugeInstance* gauge_ = nullptr;
};
