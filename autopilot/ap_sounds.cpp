#include "autopilot/ap_sounds.h"

#include "frame/gauge_frame.h"
#include "frame/sound_player.h"

namespace {

constexpr const char* clip_names[] = {"AP_MASTER", "AT_SOUND", "KNOBS_SOUND", "BUTTONS_SOUND",
                                      "AP_DISCO"};
constexpr uint32_t clip_count = sizeof clip_names / sizeof clip_names[0];
static_assert(clip_count == static_cast<uint32_t>(ApSound::ap_disco) + 1);

// The active window and the module's own path, read at initialize.
constinit ModuleIdentity module_identity = {};
constinit SoundClip clips[clip_count] = {};

} // namespace

void ap_sounds_load() {
    frame_read_module_identity(module_identity);
    for (uint32_t i = 0; i < clip_count; ++i) {
        clips[i] =
            sound_clip_load(module_identity.window, module_identity.file_name, clip_names[i]);
    }
}

void ap_sounds_release() {
    for (SoundClip& clip : clips) {
        sound_clip_release(clip);
        // Nothing plays after kill; a null here keeps it that way regardless.
        clip = nullptr;
    }
}

void play(ApSound sound) {
    sound_clip_play(clips[static_cast<uint32_t>(sound)], 0);
}
