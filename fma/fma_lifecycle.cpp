// The annunciator's own steps in the gauge routines.
#include "fma/fma_alert.h"
#include "fma/fma_gauge.h"
#include "fma/fma_variables.h"
#include "frame/gauge_frame.h"

// After element_list_initialize.
void fma_initialize_steps() {
    bind_fma_variables();
    load_stop_clip();
}

// Before element_list_kill: no click reaches the gauge once its clip is gone.
void fma_kill_steps() {
    frame_unregister_mouse_list();
    release_stop_clip();
}

constinit const GaugeHooks gauge_hooks = {
    .after_install = nullptr,
    .after_initialize = fma_initialize_steps,
    .after_update = nullptr,
    .before_kill = fma_kill_steps,
};
