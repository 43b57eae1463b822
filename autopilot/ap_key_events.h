// How the panel sends its key events; the ids are the frame's.
#pragma once

#include "frame/host_interface.h"

// Sends one key event; the panel awaits no answer.
void send_key_event(KeyEventId event, int32_t param);
