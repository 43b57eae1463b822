// The panel's own steps in the frame's routines.
#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_sounds.h"
#include "autopilot/ap_status_block.h"
#include "frame/gauge_frame.h"

namespace {

// After the element list is initialized: window and path, the five clips,
// then the twelve records.
void load_clips_and_bind() {
    ap_sounds_load();
    ap_host_vars_bind();
}

// First in kill: the view, the clips, then the mouse list.
void close_block_release_clips() {
    status_block_close();
    ap_sounds_release();
    frame_unregister_mouse_list();
}

} // namespace

constinit const GaugeHooks gauge_hooks = {
    // After the element list and the mouse list are in.
    .after_install = status_block_open,
    .after_initialize = load_clips_and_bind,
    // After the element pass, so its callbacks saw the previous refresh.
    .after_update = ap_host_vars_refresh,
    .before_kill = close_block_release_clips,
};
