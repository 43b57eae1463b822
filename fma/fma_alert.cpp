#include "fma/fma_alert.h"

#include "fma/fma_variables.h"
#include "frame/gauge_frame.h"
#include "frame/numeric.h"
#include "frame/sound_player.h"

namespace {

// The window active at initialize owns the message boxes; the file name
// finds the module's own sound resource.
constinit ModuleIdentity identity = {};
constinit SoundClip stop_clip = nullptr;

constexpr double ALERT_GATE_THRESHOLD = 180.0;
constexpr uint32_t MESSAGE_BOX_OK = 0;

} // namespace

void load_stop_clip() {
    frame_read_module_identity(identity);
    stop_clip = sound_clip_load(identity.window, identity.file_name, "STOP");
    if (stop_clip == nullptr) {
        platform_message_box(identity.window, "Sound-Initialisieren fehlgeschlagen\n", "FEHLER",
                             MESSAGE_BOX_OK);
    }
}

void release_stop_clip() {
    sound_clip_release(stop_clip);
    // A released buffer is never played: should anything evaluate the gauge
    // before the next initialize, the alert finds no clip instead.
    stop_clip = nullptr;
}

void mode_change_alert() {
    const double gate = refresh(FmaVar::ALERT_GATE_VALUE);
    const double engaged = refresh(FmaVar::AP_ENGAGED);
    if (gate > ALERT_GATE_THRESHOLD && is_exactly_on(engaged)) {
        if (sound_clip_play(stop_clip, 0) != 1) {
            platform_message_box(identity.window, "Sound wurde NICHT abgesielt\n", "info",
                                 MESSAGE_BOX_OK);
        }
    }
}
