/*
 * Predicts what a click on a named panel control would send: its key events and sounds in order,
 * and either a refusal or an effect text. The prediction is drawn from the variable store and from
 * the autopilot lamps as the last frame left them. ControlPredictor also keeps two facts that no
 * lamp shows, whether ALT HOLD is selected and the altitude it holds. after_click updates them
 * from the events a click actually sent, and after_frame clears the selection when the autopilot
 * disengages.
 */
#include "host/control_preview.h"

#include <cstdio>

#include "frame/gauge_names.h"
#include "frame/host_variables.h"
#include "frame/key_events.h"
#include "frame/numeric.h"
#include "host/control_names.h"

namespace {

using A = ControlAction;

// The autopilot panel's lamps by element index, as the last frame left them.
constexpr uint32_t TURB_LAMP = 2;
constexpr uint32_t AUTO_LAND_LAMP = 6;
constexpr uint32_t SPD_SEL_LAMP = 10;
constexpr uint32_t MACH_SEL_LAMP = 11;
constexpr uint32_t VERT_SPD_LAMP = 12;

// AIRCRAFT_MACH is Mach times 20480; the panel multiplies by this.
constexpr double MACH_PER_UNIT = 0.000048828;
// Below Mach 0.50 the prediction gives a refusal in place of the MACH SEL event.
constexpr double MACH_SEL_FLOOR = 0.5;
constexpr int32_t AUTO_LAND_FLOOR_FT = 1500;

// Truncates toward zero, as integer division does: 1250 gives 1200, and -1250 gives -1200.
int32_t cut_to_hundreds(int32_t value) {
    return value / 100 * 100;
}

// Adds in 64 bits and saturates, so a speed target at INT32_MAX stepped up stays at INT32_MAX
// rather than overflowing.
int32_t plus(int32_t value, int32_t step) {
    const int64_t sum = static_cast<int64_t>(value) + step;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

// Formats into a 160-byte buffer, which snprintf truncates to fit; each caller passes at most two
// values.
std::string printed(const char* format, double a, double b = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Gathers the preview for one click. Each send and play appends to the same list, so the preview
// keeps events and sounds in the order a case calls them.
class Prediction {
  public:
    Prediction(Panel& panel) : variables_(panel.variables()), ap_(panel.find(AP_GAUGE)) {}

    double var(uint32_t token) const { return variables_.real(token); }
    // A lamp is lit only when its slot's last result exists and equals 1.0 exactly; a missing
    // autopilot gauge or slot reads as unlit.
    bool lamp(uint32_t index) const {
        const ElementSlot* slot = ap_ != nullptr ? ap_->slot_at(index) : nullptr;
        return slot != nullptr && slot->last_result && *slot->last_result == 1.0;
    }
    // VERT SPD as the panel holds it: the lamp, cleared after it in the same
    // frame by the vertical-speed window while the setting is 0.
    bool vs_mode() const { return lamp(VERT_SPD_LAMP) && var(host_var::AP_VERTICAL_SPEED) != 0.0; }

    void send(uint32_t id, int32_t param) {
        preview.sends.push_back({0, KeyEventRecord{id, param}});
    }
    void play(const char* sound) { preview.sends.push_back({0, SoundRecord{sound}}); }

    ControlPreview preview{true, {}, {}, {}};

  private:
    const VariableStore& variables_;
    GaugeInstance* ap_;
};

} // namespace

// Only ALT HOLD clicks change the state, and only through the events that were really sent, so the
// state follows the panel even where the prediction differed. Later events in the list win.
void ControlPredictor::after_click(std::string_view gauge, std::size_t position,
                                   std::span<const Observation> sent) {
    const ControlName* control = find_control(gauge, position);
    if (control == nullptr || control->action != A::alt_hold)
        return;
    for (const Observation& observation : sent) {
        const auto* event = std::get_if<KeyEventRecord>(&observation.what);
        if (event == nullptr)
            continue;
        if (event->id == EVT_ALT_TARGET_SET)
            held_altitude_ = event->param;
        if (event->id == EVT_ALT_HOLD_ON)
            alt_hold_selected_ = true;
        if (event->id == EVT_ALT_HOLD_OFF)
            alt_hold_selected_ = false;
    }
}

// Disengaging the autopilot deselects ALT HOLD, so the next ALT HOLD click is predicted as
// selecting it again.
void ControlPredictor::after_frame(const VariableStore& variables) {
    if (variables.real(host_var::AP_ENGAGED) == 0.0)
        alt_hold_selected_ = false;
}

// An unknown control, or one without an action, yields an empty preview.
ControlPreview ControlPredictor::predict(Panel& panel, std::string_view gauge,
                                         std::size_t position) const {
    const ControlName* control = find_control(gauge, position);
    if (control == nullptr || control->action == A::none)
        return {};
    Prediction p(panel);
    ControlPreview& out = p.preview;
    switch (control->action) {
    case A::none:
        break;
    case A::ap_on:
        p.send(EVT_AP_MASTER, 1);
        p.play("AP_MASTER");
        break;
    case A::auto_throt:
        if (!p.lamp(TURB_LAMP))
            p.send(EVT_AT_ARM, 1);
        else
            out.refusal = "AUTO THROT is locked while TURB is selected";
        p.play("AT_SOUND");
        break;
    case A::alt_hold:
        // Selecting ALT HOLD holds the present altitude cut to hundreds, so 3456.7 ft sets 3400;
        // pressing it while selected only turns it off.
        if (!alt_hold_selected_) {
            p.send(EVT_ALT_TARGET_SET,
                   cut_to_hundreds(saturate_to_int32(p.var(host_var::AIRCRAFT_ALTITUDE))));
            p.send(EVT_ALT_HOLD_ON, 1);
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
        // The knob steps the altitude target only under ALT HOLD. Outside VERT SPD mode it also
        // sends a vertical-speed target of +1 or -1.
        if (alt_hold_selected_) {
            p.send(up ? EVT_ALT_KNOB_UP : EVT_ALT_KNOB_DOWN, 1);
            if (!p.vs_mode())
                p.send(EVT_VS_TARGET_SET, up ? 1 : -1);
        } else {
            out.refusal = "the altitude knob turns only with ALT HOLD selected on the panel";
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
    case A::speed_knob_inc: {
        const bool up = control->action == A::speed_knob_inc;
        const bool speed = p.lamp(SPD_SEL_LAMP);
        const bool mach = p.lamp(MACH_SEL_LAMP);
        // The two lamps are checked separately, so with both lit both events go out. The speed
        // target sent is the present one plus or minus 1.
        if (speed)
            p.send(EVT_SPEED_TARGET_SET,
                   plus(saturate_to_int32(p.var(host_var::AT_SPEED_TARGET)), up ? 1 : -1));
        if (mach)
            p.send(up ? EVT_MACH_TARGET_INC : EVT_MACH_TARGET_DEC, 1);
        if (!speed && !mach)
            out.refusal = "the SPD/MACH knob turns only with SPD SEL or MACH SEL on";
        p.play("KNOBS_SOUND");
        break;
    }
    case A::vert_spd: {
        // Four cases from ALT HOLD and the mode the press leaves. Leaving VERT SPD under ALT HOLD
        // restores the held altitude. Entering it without ALT HOLD takes the present rate. Leaving
        // it without ALT HOLD sends both off events. Entering it under ALT HOLD sends nothing.
        const bool vs = !p.vs_mode(); // as the press leaves it
        if (!vs && alt_hold_selected_) {
            p.send(EVT_ALT_TARGET_SET, cut_to_hundreds(held_altitude_));
            p.send(EVT_VS_TARGET_SET, 1);
        } else if (vs && !alt_hold_selected_) {
            // A vertical-speed variable of 1300.48 gives 1000 fpm here, and 1300 fpm after the
            // cut.
            const int32_t fpm = saturate_to_int32(p.var(host_var::VERTICAL_SPEED_M256) / 1.30048);
            p.send(EVT_VS_TARGET_SET, cut_to_hundreds(fpm));
            p.send(EVT_VERT_SPD_ON, 1);
            p.send(EVT_VERT_SPD_ON_SECOND, 1);
        } else if (!vs && !alt_hold_selected_) {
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
        // When the autothrottle is armed, AT_ARM goes out after TURB. TURB_OFF is added only when
        // the press turns TURB off.
        const bool turb = !p.lamp(TURB_LAMP); // as the press leaves it
        p.send(EVT_TURB, 1);
        if (saturate_to_int32(p.var(host_var::AT_ARMED)) == 1) {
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
        // The wheels' height above the ground in feet: the altitude times 3.280843, less the
        // ground variable times 0.012815792, less the 6 ft from the reference point to the wheels.
        const int32_t height =
            saturate_to_int32(p.var(host_var::AIRCRAFT_ALTITUDE_M) * 3.280843 -
                              p.var(host_var::GROUND_ELEVATION_M256) * 0.012815792 - 6.0);
        const double gs = p.var(host_var::GS_DEVIATION);
        const double loc = p.var(host_var::LOC_DEVIATION);
        const bool armed = p.lamp(AUTO_LAND_LAMP);
        // Both needles must lie strictly inside their bounds: ±30 for the glide slope and ±10 for
        // the localizer.
        const bool needles = gs > -30.0 && gs < 30.0 && loc > -10.0 && loc < 10.0;
        // Above 1500 ft with the needles centred, a press toggles the arming. Below 1500 ft the
        // result is always disarmed. At exactly 1500 ft the state stays as it was. So a press
        // while armed at 1200 ft predicts "disarms".
        bool now = armed;
        if (height > AUTO_LAND_FLOOR_FT && needles)
            now = !now;
        if (height < AUTO_LAND_FLOOR_FT && now)
            now = false;
        // A change in arming gives an effect text. With no change, the height is reported first,
        // then the needles.
        if (now != armed)
            out.effect = now ? "arms AUTO LAND" : "disarms AUTO LAND";
        else if (height <= AUTO_LAND_FLOOR_FT)
            out.refusal =
                printed("AUTO LAND arms only above 1500 ft above the ground (now %.0f ft)", height);
        else
            out.refusal = printed("AUTO LAND arms only with the glide-slope needle inside 30 and "
                                  "the localizer inside 10 (now %.0f and %.0f)",
                                  gs, loc);
        p.play("BUTTONS_SOUND");
        break;
    }
    case A::display_switch:
        // This control sends no event and plays no sound.
        out.effect = "switches the annunciator's display";
        break;
    case A::nav2_mhz_down:
    case A::nav2_khz_down:
    case A::nav2_mhz_up:
    case A::nav2_khz_up: {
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
    return out;
}
