#include "autopilot/ap_status_block.h"

#include "frame/gauge_names.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t status_block_size = 4;

// The handle is never closed: it keeps the block and its last value alive
// for readers after kill.
constinit PlatformSharedBlock status_mapping = nullptr;
constinit volatile int32_t* status_view = nullptr;

} // namespace

void status_block_open() {
    // A later install reuses the handle it still holds and maps a fresh view.
    if (status_mapping == nullptr) {
        status_mapping = platform_shared_block_create(STATUS_BLOCK_NAME, status_block_size);
    }
    if (status_mapping != nullptr && status_view == nullptr) {
        status_view = static_cast<volatile int32_t*>(platform_shared_block_map(status_mapping));
    }
}

void status_block_publish(int32_t epr_lim_flag) {
    // One aligned 4-byte store: a reader sees the old value or the new.
    if (status_view != nullptr)
        *status_view = epr_lim_flag;
}

void status_block_close() {
    if (status_view == nullptr)
        return;
    platform_shared_block_unmap(const_cast<int32_t*>(status_view));
    status_view = nullptr;
}
