// The panel's own steps in the frame's routines.
#include "autopilot/ap_host_vars.h"
#include "autopilot/ap_sounds.h"
#include "autopilot/ap_status_block.h"
#include "frame/gauge_frame.h"

namespace {

// After the element list and the mouse list are in.
void open_status_block() { status_block_open(); }

// After the element list is initialized: window and path, the five clips,
// then the twelve records.
void load_clips_and_bind() {
    ap_sounds_load();
    ap_host_vars_bind();
}

// After the element pass, so the callbacks of that pass saw the values of
// the previous refresh.
void refresh_host_vars() { ap_host_vars_refresh(); }

// First in kill: the view, the clips, then the mouse list.
void close_block_release_clips() {
    status_block_close();
    ap_sounds_release();
    frame_unregister_mouse_list();
}

} // namespace

constinit const GaugeHooks gauge_hooks = {
    .after_install = open_status_block,
    .after_initialize = load_clips_and_bind,
    .after_update = refresh_host_vars,
    .before_kill = close_block_release_clips,
};
