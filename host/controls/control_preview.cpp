/*
 * Predicts what a press on a named control would send, and what it would change on the panel, from
 * the host's copy of the autopilot panel's words. after_frame resets that copy from the lamps and
 * variables the last frame left, after_click applies each press's own change between frames, and
 * predict reads the copy with the live variables to build a ControlPreview without changing
 * either. The host therefore calls after_frame after each frame and after_click after each press,
 * so that predict counts presses the next frame has not shown yet.
 */
#include "host/controls/control_preview.h"

#include <cstdio>

#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "frame/key_events.h"
#include "frame/numeric.h"
#include "frame/whole_steps.h"
#include "host/controls/control_names.h"

namespace {

using A = ControlAction;

// The autopilot panel's lamps by element index, as the last frame left them.
constexpr uint32_t TURB_LAMP = 2;
// Indices of AP_GAUGE children; they agree with the lamps named in element_names.cpp.
constexpr uint32_t AUTO_LAND_LAMP = 6;
constexpr uint32_t SPD_SEL_LAMP = 10;
constexpr uint32_t MACH_SEL_LAMP = 11;
constexpr uint32_t VERT_SPD_LAMP = 12;

// AIRCRAFT_MACH is Mach times 20480; the panel multiplies by this.
constexpr double MACH_PER_UNIT = 0.000048828;
// The test is >=, so a Mach of exactly 0.5 is sent, not refused.
constexpr double MACH_SEL_FLOOR = 0.5;
// Compared in whole feet with height_above_ground; auto_land_after treats heights above, below and
// equal to it differently.
constexpr int32_t AUTO_LAND_FLOOR_FT = 1500;
// Used as the refusal when ALT HOLD is pressed on while AP_ENGAGED reads 0.
constexpr const char* AP_OFF_DROPS_ALT_HOLD =
    "ALT HOLD stays selected on the panel only with the autopilot on: it lets go at the "
    "next frame (AP ON first)";

// Formats into a 160-byte buffer that snprintf truncates; formats with one conversion ignore the
// second value.
std::string printed(const char* format, double a, double b = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Gives the height in whole feet that the AUTO LAND tests compare with AUTO_LAND_FLOOR_FT, built
// from the altitude and ground elevation variables with their own scales and passed through
// saturate_to_int32.
int32_t height_above_ground(const VariableStore& variables) {
    return saturate_to_int32(variables.real(host_var::AIRCRAFT_ALTITUDE_M) * 3.280843 -
                             variables.real(host_var::GROUND_ELEVATION_M256) * 0.012815792 - 6.0);
}

// A lamp is lit only when the gauge and the slot exist, the slot holds a last result, and that
// result is exactly 1.0; a missing gauge or any other value reads as unlit.
bool lamp_lit(GaugeInstance* ap, uint32_t index) {
    const ElementSlot* slot = ap != nullptr ? ap->slot_at(index) : nullptr;
    return slot != nullptr && slot->last_result && *slot->last_result == 1.0;
}

// Gathers one preview's sends in the order they are added, each as an Observation with 0 in its
// first field.
class Prediction {
  public:
    explicit Prediction(const VariableStore& variables) : variables_(variables) {}

    double var(uint32_t token) const { return variables_.real(token); }
    void send(uint32_t id, int32_t param) {
        preview.sends.push_back({0, KeyEventRecord{id, param}});
    }
    void play(const char* sound) { preview.sends.push_back({0, SoundRecord{sound}}); }

    // Starts with known true, so every action predict handles reports known even when it only sets
    // a refusal or an effect.
    ControlPreview preview{true, {}, {}, {}};

  private:
    // A reference: a Prediction must not outlive the variable store it was built on.
    const VariableStore& variables_;
};

} // namespace

// Replaces every word except held_altitude from what the last frame left, so toggles after_click
// made since then give way to what the frame shows. alt_hold is only cleared here, never set,
// because no lamp shows it; held_altitude keeps the value the last ALT HOLD press sent.
void ControlPredictor::after_frame(Panel& panel) {
    GaugeInstance* ap = panel.find(AP_GAUGE);
    const VariableStore& variables = panel.variables();
    // The AP ON switch lets go of ALT HOLD while the autopilot is off; the
    // vertical-speed window, evaluated after the VERT SPD lamp, clears VERT
    // SPD while the setting is 0; the speed window takes the target's whole
    // knots.
    if (variables.real(host_var::AP_ENGAGED) == 0.0)
        words_.alt_hold = false;
    // Example: a lit VERT SPD lamp with AP_VERTICAL_SPEED at 0 leaves vs_mode false.
    words_.vs_mode =
        lamp_lit(ap, VERT_SPD_LAMP) && variables.real(host_var::AP_VERTICAL_SPEED) != 0.0;
    words_.turb = lamp_lit(ap, TURB_LAMP);
    words_.auto_land = lamp_lit(ap, AUTO_LAND_LAMP);
    words_.speed_mode = lamp_lit(ap, SPD_SEL_LAMP);
    words_.mach_mode = lamp_lit(ap, MACH_SEL_LAMP);
    // predict's TURB case compares this word with exactly 1.
    words_.at_switch = saturate_to_int32(variables.real(host_var::AT_ARMED));
    words_.speed_select = saturate_to_int32(variables.real(host_var::AT_SPEED_TARGET));
}

// Example: at 2000 ft with the glide-slope deviation 10 and the localizer 5, an unarmed AUTO LAND
// becomes armed; at 1000 ft an armed one becomes disarmed whatever the needles show.
bool ControlPredictor::auto_land_after(const PanelWords& words, const VariableStore& variables) {
    const int32_t height = height_above_ground(variables);
    const double gs = variables.real(host_var::GS_DEVIATION);
    const double loc = variables.real(host_var::LOC_DEVIATION);
    bool armed = words.auto_land;
    // At exactly 1500 ft neither this test nor the next holds, so the arming stays as it was.
    if (height > AUTO_LAND_FLOOR_FT && gs > -30.0 && gs < 30.0 && loc > -10.0 && loc < 10.0)
        armed = !armed;
    if (height < AUTO_LAND_FLOOR_FT && armed)
        armed = false;
    return armed;
}

// Unnamed areas are ignored. Only ALT HOLD reads what the press actually sent, taking the altitude
// target and the on or off state from the events; the other cases repeat the change predict
// assumes.
void ControlPredictor::after_click(Panel& panel, std::string_view gauge, std::size_t position,
                                   std::span<const Observation> sent) {
    const ControlName* control = find_control(gauge, position);
    if (control == nullptr)
        return;
    PanelWords& w = words_;
    switch (control->action) {
    case A::alt_hold:
        for (const Observation& observation : sent) {
            const auto* event = std::get_if<KeyEventRecord>(&observation.what);
            // With several such events in one press, the last of each kind wins.
            if (event != nullptr && event->id == EVT_ALT_TARGET_SET)
                w.held_altitude = event->param;
            if (event != nullptr && (event->id == EVT_ALT_HOLD_ON || event->id == EVT_ALT_HOLD_OFF))
                w.alt_hold = event->id == EVT_ALT_HOLD_ON;
        }
        break;
    case A::vert_spd:
        w.vs_mode = !w.vs_mode;
        break;
    // Under ALT HOLD the first knob turn selects VERT SPD, which is why predict sends the
    // vertical-speed target only while vs_mode is still false.
    case A::alt_knob_dec:
    case A::alt_knob_inc:
        if (w.alt_hold)
            w.vs_mode = true;
        break;
    case A::turb:
        w.turb = !w.turb;
        break;
    case A::auto_land:
        w.auto_land = auto_land_after(w, panel.variables());
        break;
    case A::speed_knob_dec:
    case A::speed_knob_inc:
        // One knot per click and only in speed mode, the same value predict sends as the new
        // target.
        if (w.speed_mode)
            w.speed_select =
                add_saturating(w.speed_select, control->action == A::speed_knob_inc ? 1 : -1);
        break;
    default:
        break;
    }
}

// Unnamed areas and parent rows give a default ControlPreview with known false. Every other action
// builds its sends from the words and the live variables; the method is const, so predicting never
// changes what a later prediction sees.
ControlPreview ControlPredictor::predict(Panel& panel, std::string_view gauge,
                                         std::size_t position) const {
    const ControlName* control = find_control(gauge, position);
    if (control == nullptr || control->action == A::none)
        return {};
    const PanelWords& w = words_;
    Prediction p(panel.variables());
    ControlPreview& out = p.preview;
    switch (control->action) {
    case A::none:
        break;
    case A::ap_on:
        p.send(EVT_AP_MASTER, 1);
        p.play("AP_MASTER");
        break;
    case A::auto_throt:
        // With TURB selected the arm event is withheld, but the sound still plays.
        if (!w.turb)
            p.send(EVT_AT_ARM, 1);
        else
            out.refusal = "AUTO THROT is locked while TURB is selected";
        p.play("AT_SOUND");
        break;
    case A::alt_hold:
        // Pressing on sends the altitude target taken from the current altitude before the hold
        // event; pressing off sends only the off event. With the autopilot off the events are
        // still listed and the refusal says the selection will not last.
        if (!w.alt_hold) {
            p.send(EVT_ALT_TARGET_SET,
                   cut_to_hundreds(saturate_to_int32(p.var(host_var::AIRCRAFT_ALTITUDE))));
            p.send(EVT_ALT_HOLD_ON, 1);
            if (p.var(host_var::AP_ENGAGED) == 0.0)
                out.refusal = AP_OFF_DROPS_ALT_HOLD;
        } else {
            p.send(EVT_ALT_HOLD_OFF, 1);
        }
        p.play("BUTTONS_SOUND");
        break;
    case A::vor_loc:
        p.send(EVT_VOR_LOC, 1);
        p.play("BUTTONS_SOUND");
        break;
    case A::ils:
        p.send(EVT_ILS, 1);
        p.play("BUTTONS_SOUND");
        break;
    case A::spd_sel:
        p.send(EVT_SPD_SEL, 1);
        p.play("BUTTONS_SOUND");
        break;
    case A::mach_sel: {
        // Example: AIRCRAFT_MACH 10240 gives 0.49999872 and is refused, while 10241 gives about
        // 0.50005 and is sent.
        const double mach = p.var(host_var::AIRCRAFT_MACH) * MACH_PER_UNIT;
        if (mach >= MACH_SEL_FLOOR)
            p.send(EVT_MACH_SEL, 1);
        else
            out.refusal = printed("MACH SEL works from Mach 0.50 (now Mach %.2f)", mach);
        p.play("BUTTONS_SOUND");
        break;
    }
    case A::pitch_wheel_down:
    case A::pitch_wheel_up:
        p.send(control->action == A::pitch_wheel_down ? EVT_PITCH_WHEEL_DOWN : EVT_PITCH_WHEEL_UP,
               0);
        p.play("KNOBS_SOUND");
        break;
    case A::alt_knob_dec:
    case A::alt_knob_inc: {
        const bool up = control->action == A::alt_knob_inc;
        // The knob acts only with ALT HOLD selected; on the first turn, while VERT SPD is still
        // off, it also sends a vertical-speed target of 1 or -1.
        if (w.alt_hold) {
            p.send(up ? EVT_ALT_KNOB_UP : EVT_ALT_KNOB_DOWN, 1);
            if (!w.vs_mode)
                p.send(EVT_VS_TARGET_SET, up ? 1 : -1);
        } else {
            out.refusal = p.var(host_var::AP_ENGAGED) == 0.0
                              ? "the altitude knob turns only with ALT HOLD selected on the "
                                "panel, which needs the autopilot on (AP ON first)"
                              : "the altitude knob turns only with ALT HOLD selected on the panel";
        }
        p.play("KNOBS_SOUND");
        break;
    }
    case A::hdg_knob_dec:
    case A::hdg_knob_inc:
        p.send(control->action == A::hdg_knob_inc ? EVT_HEADING_TARGET_INC : EVT_HEADING_TARGET_DEC,
               1);
        p.play("KNOBS_SOUND");
        break;
    case A::hdg_knob_upper:
        p.send(EVT_HEADING_TARGET_SET, saturate_to_int32(p.var(host_var::AIRCRAFT_HEADING)));
        p.send(EVT_HEADING_MODE, 1);
        p.play("AT_SOUND");
        break;
    case A::hdg_knob_lower:
        p.send(EVT_HEADING_MODE, 1);
        p.play("AT_SOUND");
        break;
    case A::speed_knob_dec:
    // Speed mode sends the new whole-knot target, one away from the followed speed_select; Mach
    // mode sends an increment or decrement; with both lamps lit both are sent, and with neither
    // only the sound and a refusal.
    case A::speed_knob_inc: {
        const bool up = control->action == A::speed_knob_inc;
        if (w.speed_mode)
            p.send(EVT_SPEED_TARGET_SET, add_saturating(w.speed_select, up ? 1 : -1));
        if (w.mach_mode)
            p.send(up ? EVT_MACH_TARGET_INC : EVT_MACH_TARGET_DEC, 1);
        if (!w.speed_mode && !w.mach_mode)
            out.refusal = "the SPD/MACH knob turns only with SPD SEL or MACH SEL on";
        p.play("KNOBS_SOUND");
        break;
    }
    case A::vert_spd: {
        // The branches go by VERT SPD after the press and by ALT HOLD: off under ALT HOLD restores
        // the held altitude as the target; on without it sets the target from the current vertical
        // speed; off without it resets the target with both off events; on under ALT HOLD sends
        // nothing and reports an effect.
        const bool vs = !w.vs_mode; // as the press leaves it
        if (!vs && w.alt_hold) {
            p.send(EVT_ALT_TARGET_SET, cut_to_hundreds(w.held_altitude));
            p.send(EVT_VS_TARGET_SET, 1);
        } else if (vs && !w.alt_hold) {
            const int32_t fpm = saturate_to_int32(p.var(host_var::VERTICAL_SPEED_M256) / 1.30048);
            p.send(EVT_VS_TARGET_SET, cut_to_hundreds(fpm));
            p.send(EVT_VERT_SPD_ON, 1);
            p.send(EVT_VERT_SPD_ON_SECOND, 1);
        } else if (!vs && !w.alt_hold) {
            p.send(EVT_VS_TARGET_SET, 1);
            p.send(EVT_VERT_SPD_OFF, 1);
            p.send(EVT_VERT_SPD_OFF_SECOND, 1);
        } else {
            out.effect = "selects VERT SPD under ALT HOLD; the altitude knob then sets the rate";
        }
        p.play("BUTTONS_SOUND");
        break;
    }
    case A::turb: {
        // With AUTO THROT armed (at_switch exactly 1), an extra sound and EVT_AT_ARM come between
        // EVT_TURB and the button sound; EVT_TURB_OFF follows only when the press turns TURB off.
        const bool turb = !w.turb; // as the press leaves it
        p.send(EVT_TURB, 1);
        if (w.at_switch == 1) {
            p.play("AT_SOUND");
            p.send(EVT_AT_ARM, 1);
        }
        if (!turb)
            p.send(EVT_TURB_OFF, 1);
        p.play("BUTTONS_SOUND");
        break;
    }
    case A::epr_lim:
        p.send(EVT_EPR_LIM, 1);
        p.send(EVT_EPR_LIM_SECOND, 1);
        p.play("BUTTONS_SOUND");
        break;
    case A::auto_land: {
        // The same rule as after_click, run on a copy of the arming, so the preview and the
        // followed word agree.
        const int32_t height = height_above_ground(panel.variables());
        const bool armed = w.auto_land;
        const bool now = auto_land_after(w, panel.variables());
        if (now != armed)
            out.effect = now ? "arms AUTO LAND" : "disarms AUTO LAND";
        else if (height <= AUTO_LAND_FLOOR_FT)
            // Armed, it stays so only at exactly 1500 ft.
            out.refusal = printed(armed ? "AUTO LAND neither arms nor disarms at %.0f ft above "
                                          "the ground"
                                        : "AUTO LAND arms only above 1500 ft above the ground "
                                          "(now %.0f ft)",
                                  height);
        else
            out.refusal = printed(armed ? "AUTO LAND disarms up here only with the glide-slope "
                                          "needle inside 30 and the localizer inside 10 (now %.0f "
                                          "and %.0f)"
                                        : "AUTO LAND arms only with the glide-slope needle inside "
                                          "30 and the localizer inside 10 (now %.0f and %.0f)",
                                  p.var(host_var::GS_DEVIATION), p.var(host_var::LOC_DEVIATION));
        p.play("BUTTONS_SOUND");
        break;
    }
    case A::display_switch:
        // Nothing is sent and no sound is played, so only an effect is reported.
        out.effect = "switches the annunciator's display";
        break;
    case A::nav2_mhz_down:
    case A::nav2_khz_down:
    case A::nav2_mhz_up:
    case A::nav2_khz_up: {
        // The last branch covers the fourth action, nav2_khz_up.
        const uint32_t id = control->action == A::nav2_mhz_down   ? EVT_NAV2_MHZ_DOWN
                            : control->action == A::nav2_khz_down ? EVT_NAV2_KHZ_DOWN
                            : control->action == A::nav2_mhz_up   ? EVT_NAV2_MHZ_UP
                                                                  : EVT_NAV2_KHZ_UP;
        p.send(id, 1);
        p.play("KNOBS_SOUND");
        break;
    }
    case A::nav2_id:
        p.send(EVT_NAV2_ID_BUTTON, 1);
        p.play("BUTTONS_SOUND");
        break;
    }
    // Every action handled above reaches here with known still true.
    return out;
}
