#include "web/src/area_probe.h"

#include <optional>

#include "host/session/panel_session.h"

namespace {

struct Target {
    std::size_t position;
    int32_t x, y; // the area's centre on the gauge
};

// A session of its own for one look at the gauge: the aircraft flying from
// `preset`, the gauge loaded afresh and started, one frame run.
class ProbePanel {
  public:
    ProbePanel(const std::string& modules_dir, const std::string& gauge, const std::string& preset)
        : session_(modules_dir) {
        session_.log().keep_records(true);
        error_ = session_.start_aircraft(preset);
        if (error_.empty())
            error_ = session_.load_gauge(gauge);
        if (!error_.empty())
            return;
        session_.step();
        session_.log().take_records();
    }

    const std::string& error() const { return error_; }
    GaugeInstance& gauge() { return *session_.panel().current(); }
    PanelSession& session() { return session_; }

    // What the gauge did since the frame, element calls left out.
    std::vector<Observation> observations() {
        std::vector<Observation> done = session_.log().take_records();
        std::erase_if(done, [](const Observation& observation) {
            return std::holds_alternative<GaugeElementCall>(observation.what);
        });
        return done;
    }

  private:
    PanelSession session_;
    std::string error_;
};

// A point of the area that a click finds it at: its centre, or the first
// point in reading order where no area before it in the list lies over it.
std::optional<Target> click_point(const MouseLayout& layout, const PlacedArea& placed) {
    const MouseArea& area = *placed.area;
    auto reaches = [&](int64_t x, int64_t y) {
        const PlacedArea* found = find_click_target(layout, x, y, MOUSE_LEFT_SINGLE);
        return found != nullptr && found->position == placed.position;
    };
    const int64_t cx = placed.left + area.width / 2;
    const int64_t cy = placed.top + area.height / 2;
    if (reaches(cx, cy))
        return Target{placed.position, static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
    for (int64_t y = placed.top; y < placed.top + area.height; ++y) {
        for (int64_t x = placed.left; x < placed.left + area.width; ++x) {
            if (reaches(x, y))
                return Target{placed.position, static_cast<int32_t>(x), static_cast<int32_t>(y)};
        }
    }
    return std::nullopt;
}

} // namespace

GaugeProbes probe_gauge_areas(const std::string& modules_dir, const std::string& gauge,
                              const std::string& preset) {
    GaugeProbes result{gauge, {}, {}, {}};
    std::vector<Target> targets;
    {
        ProbePanel look(modules_dir, gauge, preset);
        if (!look.error().empty()) {
            result.error = look.error();
            return result;
        }
        result.problems = look.session().take_problems();
        const MouseLayout& layout = look.gauge().mouse_layout;
        for (const PlacedArea& placed : layout.children) {
            const MouseArea& area = *placed.area;
            if ((area.mouse_flags & MOUSE_LEFT_SINGLE) == 0 || area.callback == nullptr)
                continue;
            if (std::optional<Target> target = click_point(layout, placed))
                targets.push_back(*target);
            else
                result.areas.push_back({placed.position, false, false, {}});
        }
    }
    for (const Target& target : targets) {
        ProbePanel probe(modules_dir, gauge, preset);
        AreaProbe area{target.position, true, false, {}};
        if (probe.error().empty()) {
            area.callback_ran = probe.session().panel().click(probe.gauge(), target.x, target.y);
            area.observations = probe.observations();
            for (std::string& problem : probe.session().take_problems())
                result.problems.push_back(std::move(problem));
        }
        result.areas.push_back(std::move(area));
    }
    return result;
}
