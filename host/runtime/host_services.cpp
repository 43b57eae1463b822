/*
 * Each service is a free function in the host's calling convention that forwards to the Panel a
 * ServiceBinding has stored in active_panel. The table of these functions is built once and only
 * its address is handed out, so every module shares one table. The binding also routes the
 * platform's observer events to the same panel, and undoes both when it ends.
 */
#include "host/runtime/host_services.h"

#include "host/runtime/panel.h"
#include "platform/platform_control.h"

namespace {

// The one bound panel. It is null while no binding lives, and then every service below does
// nothing.
Panel* active_panel = nullptr;

void TESSEL_CALL element_update(ElementHeader* element) {
    if (active_panel != nullptr)
        active_panel->element_update(element);
}
void TESSEL_CALL element_plot(ElementHeader* element) {
    if (active_panel != nullptr)
        active_panel->element_plot(element);
}
void TESSEL_CALL element_erase(ElementHeader* element) {
    if (active_panel != nullptr)
        active_panel->element_erase(element);
}
// With no panel bound, the query answers 0.
uint32_t TESSEL_CALL element_list_query(ElementHeader* root) {
    return active_panel != nullptr ? active_panel->element_list_query(root) : 0;
}
void TESSEL_CALL element_list_install(ElementHeader* root, uint32_t param) {
    if (active_panel != nullptr)
        active_panel->element_list_install(root, param);
}
void TESSEL_CALL element_list_initialize(ElementHeader* root) {
    if (active_panel != nullptr)
        active_panel->element_list_initialize(root);
}
void TESSEL_CALL element_list_update(ElementHeader* root) {
    if (active_panel != nullptr)
        active_panel->element_list_update(root);
}
void TESSEL_CALL element_list_generate(ElementHeader* root, uint32_t param) {
    if (active_panel != nullptr)
        active_panel->element_list_generate(root, param);
}
void TESSEL_CALL element_list_plot(ElementHeader* root) {
    if (active_panel != nullptr)
        active_panel->element_list_plot(root);
}
void TESSEL_CALL element_list_kill(ElementHeader* root) {
    if (active_panel != nullptr)
        active_panel->element_list_kill(root);
}
void TESSEL_CALL mouse_list_install(MouseArea* areas, GaugeHeader* gauge, void* image_reference) {
    if (active_panel != nullptr)
        active_panel->mouse_list_install(areas, gauge, image_reference);
}
void TESSEL_CALL mouse_list_register(MouseArea* areas, GaugeHeader* gauge) {
    if (active_panel != nullptr)
        active_panel->mouse_list_register(areas, gauge);
}
void TESSEL_CALL mouse_list_unregister(MouseArea* areas, GaugeHeader* gauge) {
    if (active_panel != nullptr)
        active_panel->mouse_list_unregister(areas, gauge);
}
void TESSEL_CALL trigger_key_event(KeyEventId event, int32_t param) {
    if (active_panel != nullptr)
        active_panel->trigger_key_event(event, param);
}
void TESSEL_CALL initialize_var(HostVar* var) {
    if (active_panel != nullptr)
        active_panel->initialize_var(var);
}
void TESSEL_CALL lookup_var(HostVar* var) {
    if (active_panel != nullptr)
        active_panel->lookup_var(var);
}

// The table starts value-initialised, so any member not assigned here stays null.
HostServiceTable make_table() {
    HostServiceTable table{};
    table.element_update = element_update;
    table.element_plot = element_plot;
    table.element_erase = element_erase;
    table.element_list_query = element_list_query;
    table.element_list_install = element_list_install;
    table.element_list_initialize = element_list_initialize;
    table.element_list_update = element_list_update;
    table.element_list_generate = element_list_generate;
    table.element_list_plot = element_list_plot;
    table.element_list_kill = element_list_kill;
    table.mouse_list_install = mouse_list_install;
    table.mouse_list_register = mouse_list_register;
    table.mouse_list_unregister = mouse_list_unregister;
    table.trigger_key_event = trigger_key_event;
    table.initialize_var = initialize_var;
    table.lookup_var = lookup_var;
    return table;
}

// Built once at static initialisation. host_service_table returns its address, so every module's
// import entry points at this same table.
const HostServiceTable service_table = make_table();

// The context is the Panel that ServiceBinding passed to platform_set_observer.
void observe_platform(const PlatformEvent* event, void* context) {
    static_cast<Panel*>(context)->observe(*event);
}

} // namespace

const HostServiceTable* host_service_table() {
    return &service_table;
}

// When a panel is already bound, it keeps the services; this binding stays unbound and its
// destructor does nothing.
ServiceBinding::ServiceBinding(Panel& panel) {
    if (active_panel != nullptr)
        return;
    active_panel = &panel;
    // Platform events go to the same panel the services act on.
    platform_set_observer(observe_platform, &panel);
    bound_ = true;
}

ServiceBinding::~ServiceBinding() {
    if (!bound_)
        return;
    // The observer is cleared before the panel pointer, so no platform event is routed to this
    // panel after unbinding begins.
    platform_set_observer(nullptr, nullptr);
    active_panel = nullptr;
}

Panel* service_panel() {
    return active_panel;
}
