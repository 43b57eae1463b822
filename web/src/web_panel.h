// The live panel of the browser page: the three gauges in the panel host,
// the built-in aircraft answering their key events, the renderer drawing the
// panel into an RGBA picture for the canvas. Clicks are panel pixels, handed
// to the gauge under them through the host's hit test.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/controls/control_preview.h"
#include "host/render/gauge_renderer.h"
#include "host/render/panel_picture.h"
#include "host/session/panel_session.h"
#include "web/src/area_probe.h"
#include "web/src/flight_state_file.h"
#include "web/src/picture_changes.h"

class WebPanel : ClickListener {
  public:
    // The gauges' modules and the fonts are files of the page's file system.
    WebPanel(std::string modules_dir, std::string fonts_dir);

    // An empty panel, the aircraft stopped, the platform as in a new process.
    // Each clickable area is probed first with the aircraft at `preset`.
    void reset(const std::string& preset);

    PanelSession& session() { return *session_; }
    Panel& panel() { return session_->panel(); }

    // Told after every frame the page's command stream runs.
    void after_frame() { predictor_.after_frame(session_->panel()); }
    // One frame of the gauges with the aircraft held, for a restored flight's
    // windows to show what it restored.
    void run_held_frame();

    // The flight as a file's text (flight_state_file.h).
    std::string save_flight();
    // A flight read from a file: a fresh panel, the aircraft and the
    // variables as saved, one held frame. JSON for the page: {"error": why
    // the gauges did not load, or "", "differences": [elements that the
    // gauges drew otherwise than saved: what lives only inside a gauge]}.
    std::string restore_flight(const SavedFlight& flight);
    // The gauge and the mouse area a click at panel pixel (x, y) would
    // reach, found by the host's hit test: JSON, null when none.
    std::string area_at_json(int32_t x, int32_t y);
    // The gauge under panel pixel (x, y) and the gauge pixel there, with the
    // control it lies on (JSON, null off the gauges).
    std::string point_at_json(int32_t x, int32_t y);
    // The control at gauge pixel (x, y) of `gauge`: the area a click there
    // reaches, else the region around it (a window), with its name and help
    // text; JSON, null when none.
    std::string control_at_json(const std::string& gauge, int32_t x, int32_t y);
    // What a press on the area at `position` of `gauge` would send now.
    std::string preview_json(const std::string& gauge, int64_t position);
    // A variable the inspector shows, by its name: JSON, null when unknown.
    std::string variable_json(const std::string& name);

    void set_light(double light) { session_->set_light(light); }
    // The picture brought up to date, drawing again only the gauges that
    // changed: the whole panel as it stands.
    const Framebuffer& render();
    // The same, and the rectangles of the picture that changed since the
    // last call, JSON [[x, y, width, height], ...] in panel pixels ([] when
    // none): the whole picture first after a new flight, a restore or a new
    // size.
    std::string render_changed_json();
    // As last brought up to date.
    const Framebuffer& picture() const { return panel_picture_.picture(); }
    const std::string& font_problem() const { return font_problem_; }

    // What happened since the last call (observations, host complaints,
    // clicks) and how everything stands: JSON for the page.
    std::string state_json();
    // A problem for the page's list, as it stands.
    void report_problem(std::string problem) { problems_.push_back(std::move(problem)); }
    // The host's complaints and the session's problems, into the page's list.
    void collect_problems();

    // Every mouse area on the panel with its cursor, flags and what a first
    // click sends: JSON for the overlay.
    std::string areas_json();

  private:
    struct ClickMark {
        int32_t x, y; // panel pixels
        bool took;
        std::string gauge;             // whose area the host's hit test found, if any
        int64_t area = -1;             // its position in that gauge's mouse list
        std::vector<Observation> sent; // what the gauge did on this click
    };
    void make_session();
    // Each click is marked with what the gauge did on it.
    void before_click() override;
    void after_click(const GaugeInstance& gauge, int32_t x, int32_t y, bool took) override;
    // Moves what the log recorded into `observations_`.
    void collect_observations();
    // Brings the picture up to date; what changed waits for the page to ask.
    void update_picture();

    std::string modules_dir_;
    std::string preset_; // the areas were probed with it
    std::unique_ptr<PanelSession> session_;
    std::string font_problem_; // before renderer_, whose making writes it
    GaugeRenderer renderer_;
    PanelPicture panel_picture_{renderer_};
    PictureChanges picture_changes_;
    std::vector<Observation> observations_;
    std::size_t observations_before_click_ = 0;
    std::vector<std::string> problems_;
    std::vector<ClickMark> clicks_;
    std::vector<GaugeProbes> probes_;
    ControlPredictor predictor_;
};
