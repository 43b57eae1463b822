// Tells gauge code from host code while a loaded gauge runs, for the
// measurements that must count only what the gauge does (its allocations,
// its instructions).
//
// Attached to a running gauge, the gate stands between the gauge and its
// host: the gauge's seven routines and its element and mouse callbacks are
// entered through trampolines that mark "gauge code from here", and the
// host services the gauge calls through its ImportTable are entered through
// wrappers that mark "host code from here" until they return. What the
// gauge calls in the platform (formatting, sound, shared block) counts as
// the gauge's. The platform's observer, which the platform calls from
// inside a play or a message box, is host code: the gate puts its own in
// place, so the panel's log no longer sees sounds and message boxes (the
// gate counts them instead).
//
// POSIX only: the module's ImportTable is found with dlopen(RTLD_NOLOAD).
// One gauge at a time.
#pragma once

#include <cstdint>

#include "host/runtime/gauge_instance.h"

namespace gauge_gate {

// Called on every change, with true when gauge code starts running and
// false when host code takes over again.
using Transition = void (*)(bool in_gauge);

// Patches the gauge's records and import table; false, with nothing
// changed, when the gauge is not a loaded module or has more elements or
// mouse areas than the gate has trampolines.
bool attach(GaugeInstance& gauge, Transition on_change);
// Puts back every pointer attach replaced (the observer becomes none).
void detach();

bool in_gauge();
// Plays and message boxes the platform reported since attach.
uint32_t sounds_played();
uint32_t message_boxes_shown();

} // namespace gauge_gate
