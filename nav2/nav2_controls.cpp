// The radio's clicks, its ID frame, and its start-up and shut-down steps.
#include "frame/gauge_frame.h"
#include "frame/sound_player.h"
#include "nav2/nav2_gauge.h"

namespace {

// Flipped by each ID press; neither initialize nor kill resets it.
int32_t id_button_latched = 0;

// Both clips are loaded after each initialize and released before each kill, and stay unset for
// the module's lifetime. A press made before the first initialize or after a kill still sends its
// event and passes the clip handle as it then stands.
SoundClip knobs_clip = nullptr;
SoundClip buttons_clip = nullptr;
// Filled by frame_read_module_identity in load_clips; its window and file name are what both
// sound_clip_load calls are given.
ModuleIdentity identity = {};

// The key event goes out first, always with the parameter 1, and then the knob click plays. The
// result 0 is what each mouse callback here returns.
int32_t tune(KeyEventId event) {
    host().trigger_key_event(event, 1);
    sound_clip_play(knobs_clip, 0);
    return 0;
}

void load_clips() {
    frame_read_module_identity(identity);
    knobs_clip = sound_clip_load(identity.window, identity.file_name, "KNOBS_SOUND");
    buttons_clip = sound_clip_load(identity.window, identity.file_name, "BUTTONS_SOUND");
}

void release_clips_and_mouse() {
    sound_clip_release(knobs_clip);
    sound_clip_release(buttons_clip);
    frame_unregister_mouse_list();
}

} // namespace

// Only a latch of exactly 1 gives 1.0; the starting 0 gives -1.0 until the first ID press.
double TESSEL_CALL id_frame_callback(HostVar*) {
    return x87_guarded([&] { return id_button_latched == 1 ? 1.0 : -1.0; });
}

int32_t TESSEL_CALL on_tune_upper_left(uint32_t, uint32_t) {
    return x87_guarded([&] { return tune(EVT_NAV2_MHZ_DOWN); });
}
int32_t TESSEL_CALL on_tune_upper_right(uint32_t, uint32_t) {
    return x87_guarded([&] { return tune(EVT_NAV2_MHZ_UP); });
}
int32_t TESSEL_CALL on_tune_lower_left(uint32_t, uint32_t) {
    return x87_guarded([&] { return tune(EVT_NAV2_KHZ_DOWN); });
}
int32_t TESSEL_CALL on_tune_lower_right(uint32_t, uint32_t) {
    return x87_guarded([&] { return tune(EVT_NAV2_KHZ_UP); });
}

// Toggles 0 to 1 to 0 on successive presses. The event is sent with 1 whichever way the latch
// went.
int32_t TESSEL_CALL on_id_button(uint32_t, uint32_t) {
    return x87_guarded([&] {
        id_button_latched = id_button_latched == 1 ? 0 : 1;
        host().trigger_key_event(EVT_NAV2_ID_BUTTON, 1);
        sound_clip_play(buttons_clip, 0);
        return 0;
    });
}

// Clips load after initialize and are released, together with the mouse list, before kill; install
// and update need no extra step.
constinit const GaugeHooks gauge_hooks = {
    .after_install = nullptr,
    .after_initialize = load_clips,
    .after_update = nullptr,
    .before_kill = release_clips_and_mouse,
};
