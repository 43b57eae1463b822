/*
 * Supplies the exported linkage record and import table that the host reads, the entry point that
 * keeps the module instance, and the seven gauge routines. Each routine runs its body through
 * x87_guarded and hands the root of the element tree to the matching host service. host() reads
 * the service table from the first import entry, so services work only once the host has filled
 * it. Install registers the mouse list after the element list is installed. Kill unregisters the
 * mouse list, through before_kill or directly, before the elements are killed.
 */
#include "frame/gauge_frame.h"

#if defined(_WIN32)
#define TESSEL_EXPORT __declspec(dllexport)
#else
#define TESSEL_EXPORT __attribute__((visibility("default")))
#endif

namespace {

void TESSEL_CALL module_init() {}
void TESSEL_CALL module_deinit() {}

PlatformModule module_instance = nullptr;

ElementHeader* root() {
    return gauge_header.elements[0];
}

} // namespace

extern "C" {
TESSEL_EXPORT constinit ModuleLinkage Linkage = {.module_id = LINKAGE_MODULE_ID,
                                                 .module_init = module_init,
                                                 .module_deinit = module_deinit,
                                                 .words = {0, 0, 0},
                                                 .gauges = {&gauge_header, nullptr}};

TESSEL_EXPORT constinit ImportEntry ImportTable[2] = {
    {IMPORT_HOST_SERVICES, nullptr},
    {0, nullptr},
};

int32_t TESSEL_CALL module_entry(void* instance, uint32_t /*reason*/, void* /*reserved*/) {
    module_instance = instance;
    return 1;
}
}

const HostServiceTable& host() {
    // This refers to a table only after the host has written its pointer into ImportTable[0].
    return *static_cast<const HostServiceTable*>(ImportTable[0].import_ptr);
}

PlatformModule frame_module_instance() {
    return module_instance;
}

void frame_unregister_mouse_list() {
    host().mouse_list_unregister(gauge_mouse_areas, &gauge_header);
}

void frame_read_module_identity(ModuleIdentity& identity) {
    identity.window = platform_get_active_window();
    // The name reads empty unless the platform call writes one; 255 leaves the last byte of the
    // 256-byte buffer for the zero.
    identity.file_name[0] = '\0';
    platform_module_file_name(module_instance, identity.file_name, 255);
}

uint32_t TESSEL_CALL gauge_query() {
    return x87_guarded([&] { return host().element_list_query(gauge_header.elements[0]); });
}

void TESSEL_CALL gauge_install(uint32_t param) {
    x87_guarded([&] {
        host().element_list_install(root(), param);
        // The image reference is the second word of the host's record that the
        // install has just hung on the root.
        auto* host_image =
            static_cast<uint32_t*>(reinterpret_cast<StaticImageElement*>(root())->host_image);
        // The mouse list gets the second word of the host's record only when install left such a
        // record on the root; otherwise it gets null.
        host().mouse_list_install(gauge_mouse_areas, &gauge_header,
                                  host_image != nullptr ? host_image + 1 : nullptr);
        host().mouse_list_register(gauge_mouse_areas, &gauge_header);
        if (gauge_hooks.after_install != nullptr)
            gauge_hooks.after_install();
    });
}

void TESSEL_CALL gauge_initialize() {
    x87_guarded([&] {
        host().element_list_initialize(root());
        if (gauge_hooks.after_initialize != nullptr)
            gauge_hooks.after_initialize();
    });
}

void TESSEL_CALL gauge_update() {
    x87_guarded([&] {
        host().element_list_update(root());
        if (gauge_hooks.after_update != nullptr)
            gauge_hooks.after_update();
    });
}

void TESSEL_CALL gauge_generate(uint32_t param) {
    x87_guarded([&] { host().element_list_generate(root(), param); });
}

void TESSEL_CALL gauge_draw() {
    x87_guarded([&] { host().element_list_plot(root()); });
}

void TESSEL_CALL gauge_kill() {
    x87_guarded([&] {
        // A hook replaces the direct unregister rather than adding to it.
        if (gauge_hooks.before_kill != nullptr) {
            gauge_hooks.before_kill();
        } else {
            frame_unregister_mouse_list();
        }
        // Both branches reach this only after the gauge's own shut-down steps have run.
        host().element_list_kill(root());
    });
}
