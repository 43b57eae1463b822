// Compiled for i686 on its own so that the record layout is checked even
// where no Windows module is built.
#include "frame/gauge_frame.h"
#include "frame/host_interface.h"
#include "frame/records.h"
#include "frame/sound_player.h"
#include "platform/platform.h"

static_assert(TESSEL_RECORDS_32BIT, "this check must be compiled for a 32-bit target");
