// The host's names and help texts for the gauges' controls, held against
// the modules' real mouse lists; and its preview of what a press sends,
// held against what the press then really sends, over long walks of
// presses and frames on the flying aircraft.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "frame/record_flags.h"
#include "host/controls/control_names.h"
#include "host/controls/control_preview.h"
#include "host/scenario/scenario_apply.h"
#include "host/scenario/scenario_parser.h"
#include "host/session/panel_session.h"
#include "tests/tools/file_bytes.h"

namespace {

// Substring test.
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// For each gauge, in its own session: every clickable area has a name row with an action, and
// every name row of that gauge agrees with its mouse-list entry.
TEST(ControlNames, EveryControlOfTheThreeGaugesHasANameThatFitsItsArea) {
    std::size_t rows_checked = 0;
    for (const char* name : PANEL_GAUGES) {
        SCOPED_TRACE(name);
        PanelSession session(TESSEL_MODULES_DIR);
        // An empty string from load_gauge means the gauge loaded; anything else is the reason it
        // did not.
        ASSERT_EQ(session.load_gauge(name), "");
        const GaugeInstance& gauge = *session.panel().current();
        // Every area a click reaches has a name and a predicted action.
        for (const PlacedArea& placed : gauge.mouse_layout.children) {
            const ControlName* control = find_control(name, placed.position);
            ASSERT_NE(control, nullptr) << "area " << placed.position;
            EXPECT_NE(control->action, ControlAction::none) << control->name;
        }
        for (const ControlName& control : control_names()) {
            if (control.gauge != name)
                continue;
            ++rows_checked;
            const MouseArea& area = gauge.mouse_list[control.position];
            SCOPED_TRACE(std::string(control.name));
            // A row without an action names a parent area, which groups child areas and must have
            // a width.
            if (control.action == ControlAction::none) {
                EXPECT_EQ(area.kind, AREA_PARENT);
                EXPECT_GT(area.width, 0);
                continue;
            }
            ASSERT_EQ(area.kind, AREA_CHILD);
            const MouseCallback callback = area.callback; // a packed record's member
            EXPECT_NE(callback, nullptr);
            // A stepping half is named for its side of the pair.
            const bool decreasing = contains(control.name, "left") || contains(control.name, "top");
            const bool increasing =
                contains(control.name, "right") || contains(control.name, "bottom");
            if ((area.mouse_flags & MOUSE_REPEAT) != 0) {
                EXPECT_EQ(area.cursor, decreasing ? CURSOR_DECREASE : CURSOR_INCREASE);
                EXPECT_NE(decreasing, increasing);
            } else {
                EXPECT_EQ(area.cursor, CURSOR_PUSH);
            }
        }
    }
    // The rows checked add up to the whole table, so every row belongs to one of these gauges.
    EXPECT_EQ(rows_checked, control_names().size());
}

// help_id_for walks from an area outward and takes the first help id it meets. A position at or
// past the list's end gives 0.
TEST(ControlNames, AnAreaTakesTheHelpOfItsInnermostParentWithOne) {
    PanelSession session(TESSEL_MODULES_DIR);
    ASSERT_EQ(session.load_gauge(AP_GAUGE), "");
    const MouseArea* list = session.panel().current()->mouse_list;
    struct Case {
        std::size_t position;
        uint32_t help_id;
    } cases[] = {
        {2, 0xA403},  // AP ON's button, in its group
        {1, 0xA403},  // the group itself
        {46, 0xA1E0}, // the SPD/MACH knob's right half
        {51, 0xA402}, // TURB lies directly in the outermost parent
        {57, 0},      // the end of the list
        {500, 0},     // past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(help_id_for(list, c.position), c.help_id);
    }
    EXPECT_EQ(help_text(0xA1E0), "Speed/Mach selector");
    // help_text returns an empty string both for NO_HELP and for ids it does not know.
    EXPECT_EQ(help_text(NO_HELP), "");
    EXPECT_EQ(help_text(0x1234), "");
    // Each help id the panel carries has a text.
    for (std::size_t i = 0; list[i].kind != AREA_END_LIST; ++i) {
        if (list[i].help_id != NO_HELP) {
            EXPECT_NE(help_text(list[i].help_id), "") << std::hex << list[i].help_id;
        }
    }
}

// Small and deterministic: the same walk on every run.
struct Walk {
    uint32_t seed;
    uint32_t next(uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    }
};

// A clickable area of a loaded gauge and the point at its centre, where the click is sent.
struct Target {
    GaugeInstance* gauge;
    std::size_t position;
    int32_t x, y;
};

// Element calls are removed so that only what the press sends is compared with preview.sends.
std::vector<Observation> without_element_calls(std::vector<Observation> records) {
    std::erase_if(records, [](const Observation& observation) {
        return std::holds_alternative<GaugeElementCall>(observation.what);
    });
    return records;
}

// Joins the formatted observations with "; ", so a mismatch shows as two readable strings.
std::string lines(const std::vector<Observation>& observations) {
    std::string text;
    for (const Observation& observation : observations)
        text += format_observation(observation) + "; ";
    return text;
}

// One session holds all the panel gauges, and each of their clickable areas becomes a target. Each
// press runs some frames, predicts a random target, clicks it and requires the logged sends to
// equal the prediction. The predictor is then told what was sent.
void walk_and_compare(const std::string& preset, uint32_t seed, int presses) {
    PanelSession session(TESSEL_MODULES_DIR);
    session.log().keep_records(true);
    ASSERT_EQ(session.start_aircraft(preset), "");
    std::vector<Target> targets;
    for (const char* name : PANEL_GAUGES) {
        ASSERT_EQ(session.load_gauge(name), "");
        GaugeInstance* gauge = session.panel().current();
        for (const PlacedArea& placed : gauge->mouse_layout.children) {
            targets.push_back({gauge, placed.position,
                               static_cast<int32_t>(placed.left + placed.area->width / 2),
                               static_cast<int32_t>(placed.top + placed.area->height / 2)});
        }
    }
    ControlPredictor predictor;
    Walk walk{seed};
    for (int press = 0; press < presses; ++press) {
        // A third of the presses come before the next frame, as the wheel's do.
        for (uint32_t frames = walk.next(3) == 0 ? 0 : 1 + walk.next(40); frames > 0; --frames) {
            session.step();
            predictor.after_frame(session.panel());
        }
        // The frames' records are thrown away, so the log read after the click holds only what the
        // click sends.
        session.log().take_records();
        const Target& target = targets[walk.next(static_cast<uint32_t>(targets.size()))];
        // The prediction is taken before the click, from the panel as it stands.
        const ControlPreview preview =
            predictor.predict(session.panel(), target.gauge->name, target.position);
        ASSERT_TRUE(preview.known);
        ASSERT_TRUE(session.click(*target.gauge, target.x, target.y));
        const std::vector<Observation> sent = without_element_calls(session.log().take_records());
        ASSERT_EQ(lines(preview.sends), lines(sent))
            << "press " << press << " on "
            << find_control(target.gauge->name, target.position)->name << " at tick "
            << session.frames();
        // The next prediction builds on what this press actually sent.
        predictor.after_click(session.panel(), target.gauge->name, target.position, sent);
    }
}

TEST(ControlPreview, WhatAPressWouldSendIsWhatItSendsInCruise) {
    walk_and_compare("cruise", 1, 1500);
}

TEST(ControlPreview, WhatAPressWouldSendIsWhatItSendsOnTheApproach) {
    walk_and_compare("approach", 7, 1500);
}

// The built-in flight's presses are a pilot's: AUTO LAND armed on the
// glide slope, the knobs turned under ALT HOLD and in speed mode.
TEST(ControlPreview, EveryPressOfTheBuiltInFlightSendsWhatWasPredicted) {
    // Flies the scenario file, predicting every click before it is applied and comparing the
    // prediction with what the click sent.
    const ParsedScenario flight = parse_scenario(
        tools_test::read_text(tools_test::source_path("tests/scenarios/flight/ils_autoland.scn")),
        "ils_autoland.scn");
    ASSERT_TRUE(flight.ok) << flight.error.describe();

    PanelSession session(TESSEL_MODULES_DIR);
    session.log().keep_records(true);
    ControlPredictor predictor;
    int presses = 0;
    bool armed_auto_land = false;
    for (const ScenarioCommand& command : flight.commands) {
        const auto* action = std::get_if<ScenarioAction>(&command.what);
        if (action == nullptr)
            continue;
        SCOPED_TRACE("line " + std::to_string(command.line));
        // Frames are stepped one at a time so the predictor sees each of them; actions other than
        // frames and clicks go straight to apply_action.
        if (const auto* frame = std::get_if<act::Frame>(action)) {
            for (uint32_t i = 0; i < frame->count; ++i) {
                session.step();
                predictor.after_frame(session.panel());
            }
            continue;
        }
        const auto* click = std::get_if<act::Click>(action);
        if (click == nullptr) {
            ASSERT_TRUE(apply_action(session, *action, nullptr, nullptr).go_on);
            continue;
        }
        GaugeInstance& gauge = *session.panel().current();
        // The area under the click's point for a single left press gives the mouse-list position
        // to predict.
        const PlacedArea* area =
            find_click_target(gauge.mouse_layout, click->x, click->y, MOUSE_LEFT_SINGLE);
        ASSERT_NE(area, nullptr);
        const ControlPreview preview =
            predictor.predict(session.panel(), gauge.name, area->position);
        // The log is emptied first so that it holds only this click's records afterwards.
        session.log().take_records();
        ASSERT_TRUE(apply_action(session, *action, nullptr, nullptr).go_on);
        const std::vector<Observation> sent = without_element_calls(session.log().take_records());
        ASSERT_EQ(lines(preview.sends), lines(sent));
        // At least one press of the flight must be predicted to arm AUTO LAND.
        armed_auto_land = armed_auto_land || preview.effect == "arms AUTO LAND";
        predictor.after_click(session.panel(), gauge.name, area->position, sent);
        ++presses;
    }
    EXPECT_GT(presses, 200);
    EXPECT_TRUE(armed_auto_land);
}

// Each case loads the AP gauge, runs one frame, shows it to a fresh predictor and checks the
// refusal for a press at a mouse-list position. An empty why means the press is expected to send.
TEST(ControlPreview, APressThatSendsNothingSaysWhy) {
    struct Case {
        const char* preset; // empty: no aircraft, every variable 0
        std::size_t position;
        const char* why;
        bool ap_on = false;
    } cases[] = {
        {"", 20, "MACH SEL works from Mach 0.50 (now Mach 0.00)"},
        {"cruise", 20, "MACH SEL works from Mach 0.50 (now Mach 0.47)"},
        {"", 45, "the SPD/MACH knob turns only with SPD SEL or MACH SEL on"},
        {"", 36,
         "the altitude knob turns only with ALT HOLD selected on the panel, which needs the "
         "autopilot on (AP ON first)"},
        {"", 36, "the altitude knob turns only with ALT HOLD selected on the panel", true},
        // ALT HOLD sends, but the panel lets go of it while the autopilot is off.
        {"cruise", 8,
         "ALT HOLD stays selected on the panel only with the autopilot on: it lets go at the "
         "next frame (AP ON first)"},
        {"cruise", 8, "", true},
        {"", 55, "AUTO LAND arms only above 1500 ft above the ground (now -6 ft)"},
        {"cruise", 55,
         "AUTO LAND arms only with the glide-slope needle inside 30 and the "
         "localizer inside 10 (now 127 and 127)"},
        {"cruise", 5, ""}, // AUTO THROT: a press that does what it says
        {"cruise", 45, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + " " + std::to_string(c.position));
        PanelSession session(TESSEL_MODULES_DIR);
        // With an empty preset no aircraft runs and every variable reads 0, as the Mach 0.00 and
        // -6 ft refusals show.
        if (*c.preset != '\0') {
            ASSERT_EQ(session.start_aircraft(c.preset), "");
        }
        ASSERT_EQ(session.load_gauge(AP_GAUGE), "");
        // AP_ENGAGED is written before the frame so that the predictor sees the autopilot on. That
        // shortens the altitude knob's refusal and lets ALT HOLD pass.
        if (c.ap_on)
            session.variables().set_real(host_var::AP_ENGAGED, 1.0);
        session.step();
        ControlPredictor predictor;
        predictor.after_frame(session.panel());
        const ControlPreview preview = predictor.predict(session.panel(), AP_GAUGE, c.position);
        EXPECT_TRUE(preview.known);
        EXPECT_EQ(preview.refusal, c.why);
    }
    ControlPredictor predictor;
    PanelSession session(TESSEL_MODULES_DIR);
    ASSERT_EQ(session.load_gauge(AP_GAUGE), "");
    // This predictor has seen no frame; position 22 is a window rather than a control, so the
    // preview is not known.
    EXPECT_FALSE(predictor.predict(session.panel(), AP_GAUGE, 22).known); // a window
}

} // namespace
