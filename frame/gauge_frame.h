// The frame every module carries: the exported records, the library entry
// point, and the seven gauge routines that hand the gauge's element tree and
// mouse list to the host. A gauge adds its own steps through four hooks.
#pragma once

#include <cstdint>

#include "frame/host_interface.h"
#include "frame/x87_entry_guard.h"
#include "platform/platform.h"

// Gauge steps at the fixed points of the routines; any may be null.
struct GaugeHooks {
    void (*after_install)();
    void (*after_initialize)();
    void (*after_update)();
    // Runs first in kill; it must call frame_unregister_mouse_list() at the
    // point the gauge's shut-down order puts it. element_list_kill follows.
    void (*before_kill)();
};

// ---- defined once by each gauge ---------------------------------------------
extern GaugeHeader gauge_header;
extern MouseArea gauge_mouse_areas[];
extern const GaugeHooks gauge_hooks;

// ---- the seven routines -----------------------------------------------------
// Each, like every callback of a gauge, runs its body through x87_guarded.
uint32_t TESSEL_CALL gauge_query();
void TESSEL_CALL gauge_install(uint32_t param);
void TESSEL_CALL gauge_initialize();
void TESSEL_CALL gauge_update();
void TESSEL_CALL gauge_generate(uint32_t param);
void TESSEL_CALL gauge_draw();
void TESSEL_CALL gauge_kill();

// What a gauge puts in its header; the version and the seven routines are
// the frame's.
struct GaugeHeaderFields {
    const char* name;
    ElementHeader** elements;
    uint32_t size_hint;
};

constexpr GaugeHeader make_gauge_header(const GaugeHeaderFields& gauge) {
    return GaugeHeader{.version = GAUGE_VERSION,
                       .name = gauge.name,
                       .elements = gauge.elements,
                       .query = gauge_query,
                       .install = gauge_install,
                       .initialize = gauge_initialize,
                       .update = gauge_update,
                       .generate = gauge_generate,
                       .draw = gauge_draw,
                       .kill = gauge_kill,
                       .reserved = 0,
                       .size_hint = gauge.size_hint,
                       .host_words = {}};
}

// ---- services for gauge code ------------------------------------------------

// The host's table, as the host wrote it into ImportTable.
const HostServiceTable& host();
void frame_unregister_mouse_list();

// The module's instance handle, stored by the entry point.
PlatformModule frame_module_instance();

// The start-up steps every gauge shares: the active window, then the module's
// own file path with 255 as the buffer size.
struct ModuleIdentity {
    PlatformWindow window;
    char file_name[256];
};
void frame_read_module_identity(ModuleIdentity& identity);

extern "C" int32_t TESSEL_CALL module_entry(void* instance, uint32_t reason, void* reserved);
