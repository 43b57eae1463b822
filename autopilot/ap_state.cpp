/*
 * The one module-wide panel state, starting from its member defaults.
 */
#include "autopilot/ap_state.h"

constinit ApPanelState ap_state = {};
