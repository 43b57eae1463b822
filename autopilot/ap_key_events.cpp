/*
 * Sends the panel's key events to the host's trigger_key_event, passing the parameter unchanged.
 */
#include "autopilot/ap_key_events.h"

#include "frame/gauge_frame.h"

void send_key_event(KeyEventId event, int32_t param) {
    host().trigger_key_event(event, param);
}
