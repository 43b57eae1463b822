// The panel's five clips, loaded at initialize in this order and released
// at kill in the same order.
#pragma once

#include <cstdint>

enum class ApSound : uint32_t { ap_master, at_sound, knobs, buttons, ap_disco };

void ap_sounds_load();
void ap_sounds_release();
// Plays the clip from its start; a clip that failed to load stays silent.
void play(ApSound sound);
