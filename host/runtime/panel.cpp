/*
 * Hosts gauge modules on one panel: it loads or adopts each gauge, walks its element tree into
 * slots, drives its routines and frames, and serves the host-side calls the gauge makes back into
 * the panel. Loading goes through load_module or adopt_gauge, which both require that the host
 * services are bound to this panel and that no element belongs to two gauges. Service calls find
 * their gauge by element, root or header, and note each misuse in complaints_ instead of failing.
 * The init flags on each GaugeInstance are shared between the routines and the list services. kill
 * checks that element_list_kill ran during the gauge's own kill, and click checks that a
 * registered, error-free mouse list is in place.
 */
#include "host/runtime/panel.h"

#include <cstring>

#include "host/runtime/element_evaluation.h"
#include "host/runtime/host_services.h"
#include "host/runtime/module_call.h"
#include "host/runtime/module_mapping.h"
#include "platform/platform_control.h"

namespace {

// A bound variable carries this in its host_ref word.
constexpr uint32_t VAR_BOUND = 1;

// A token of 0 leaves the variable unbound, so its host_ref keeps whatever it held.
void bind_var(HostVar& var) {
    if (var.token != 0)
        var.host_ref = VAR_BOUND;
}

} // namespace

// Each coordinate keeps only its low 16 bits, so negative or large values wrap. For example, x=20
// and y=15 give 0x000F0014, and x=-1 fills the low half with 0xFFFF.
uint32_t pack_click_point(int64_t x, int64_t y) {
    return (static_cast<uint32_t>(y) & 0xFFFFu) << 16 | (static_cast<uint32_t>(x) & 0xFFFFu);
}

Panel::Panel() = default;

Panel::~Panel() {
    unload_all();
}

// Null texts from the platform are logged as empty strings, so a record never holds a null.
void Panel::observe(const PlatformEvent& event) {
    switch (event.kind) {
    case PLATFORM_EVENT_SOUND_PLAYED:
        log_.sound(event.sound_name != nullptr ? event.sound_name : "");
        break;
    case PLATFORM_EVENT_MESSAGE_BOX: {
        // The active flag is checked before the owner pointer, so an active owner counts as active
        // even when its pointer is null.
        const MessageOwner owner = event.owner_is_active != 0 ? MessageOwner::active
                                   : event.owner == nullptr   ? MessageOwner::none
                                                              : MessageOwner::other;
        log_.message_box(event.caption != nullptr ? event.caption : "",
                         event.text != nullptr ? event.text : "", {event.style, owner});
        break;
    }
    }
}

std::string Panel::services_problem() const {
    // Compares the panel the services are bound to against this one. An empty result means loading
    // may go on.
    if (service_panel() == this)
        return {};
    return service_panel() == nullptr ? "the host services are bound to no panel"
                                      : "the host services are bound to another panel";
}

std::string Panel::module_path(const std::string& name) const {
    // An empty folder means the working folder. For example, "" gives "./NAME" plus
    // GAUGE_MODULE_EXTENSION, and "gauges" gains a slash and gives "gauges/NAME…".
    std::string dir = modules_dir_.empty() ? "." : modules_dir_;
    if (dir.back() != '/')
        dir += '/';
    return dir + name + GAUGE_MODULE_EXTENSION;
}

std::string Panel::load_module(const std::string& name) {
    // A slash would let the name reach outside the modules folder, so such a name is refused
    // before any lookup.
    if (name.empty() || name.find('/') != std::string::npos) {
        return "\"" + name + "\" is not a module name";
    }
    if (find(name) != nullptr)
        return "gauge " + name + " is already loaded";
    if (std::string problem = services_problem(); !problem.empty())
        return problem;
    ModuleLoadResult loaded = load_gauge_module(module_path(name), host_service_table());
    if (!loaded.module)
        return loaded.error;
    // The header and path are read before the module is moved into adopt_gauge, because
    // loaded.module is empty after the move.
    GaugeHeader* header = &loaded.module->gauge();
    std::string path = loaded.module->path();
    std::string error = adopt_gauge(name, header, std::move(loaded.module));
    // An adopt error is prefixed with the module's path; success stays empty.
    return error.empty() ? error : path + ": " + error;
}

std::string Panel::adopt_gauge(const std::string& name, GaugeHeader* header,
                               std::unique_ptr<LoadedModule> module) {
    if (std::string problem = services_problem(); !problem.empty())
        return problem;
    // The tree is walked from the first entry of the gauge's element list. That entry is the root
    // that the list services later compare against.
    if (header == nullptr || header->elements == nullptr)
        return "gauge has no element list";
    ElementTree tree = walk_element_tree(header->elements[0]);
    if (!tree.error.empty())
        return tree.error;
    // Every element is checked against every loaded gauge before anything is created. A clash
    // therefore leaves the panel unchanged, and the module this call owns is released when it
    // returns.
    for (const TreeElement& element : tree.elements) {
        for (const auto& other : gauges_) {
            if (other->slot_of(element.element) != nullptr) {
                return "element " + element.label + " belongs to gauge " + other->name + " too";
            }
        }
    }

    auto gauge = std::make_unique<GaugeInstance>();
    gauge->name = name;
    gauge->header = header;
    gauge->module = std::move(module);
    for (const TreeElement& element : tree.elements) {
        gauge->elements.push_back(
            {.element = element.element, .label = element.label, .depth = element.depth});
    }
    // A newly adopted gauge becomes the current one, as with use().
    current_ = gauge.get();
    gauges_.push_back(std::move(gauge));
    return {};
}

void Panel::query(GaugeInstance& gauge) {
    // The result means what a host makes of it; this one makes nothing.
    call_module(gauge.header->query);
}

// The scenario decides which routine comes when, as the simulator would; the
// host only keeps track, so that frames and clicks reach a gauge only while
// it has been initialized and not killed since.
void Panel::install(GaugeInstance& gauge, uint32_t param) {
    call_module(gauge.header->install, param);
    gauge.stage = GaugeStage::installed;
}

void Panel::initialize(GaugeInstance& gauge) {
    call_module(gauge.header->initialize);
    gauge.stage = GaugeStage::initialized;
}

void Panel::kill(GaugeInstance& gauge) {
    // The flag is cleared before the call, so only an element_list_kill made during this kill sets
    // it again.
    gauge.element_list_killed = false;
    call_module(gauge.header->kill);
    gauge.stage = GaugeStage::killed;
    // Without element_list_kill the elements are marked uninitialized anyway, so no element
    // callback runs after the kill.
    if (!gauge.element_list_killed) {
        complain("kill of " + gauge.name + " returned without element_list_kill");
        gauge.elements_initialized = false;
    }
    // A mouse list still registered after kill is dropped, so no later click reaches the killed
    // gauge.
    if (gauge.mouse_registered) {
        complain("kill of " + gauge.name + " left its mouse list registered");
        gauge.mouse_registered = false;
    }
}

void Panel::start(GaugeInstance& gauge) {
    query(gauge);
    install(gauge, 0);
    initialize(gauge);
}

void Panel::run_frame() {
    // Gauges are served in load order, and any gauge whose running() is false is skipped whole.
    for (const auto& gauge : gauges_) {
        if (!gauge->running())
            continue;
        call_module(gauge->header->update);
        call_module(gauge->header->generate, 0u);
        call_module(gauge->header->draw);
    }
}

bool Panel::click(GaugeInstance& gauge, int32_t x, int32_t y) {
    // Handlers play the clips and read the variables that initialize brings:
    // between install and initialize no click reaches them.
    if (!gauge.mouse_registered || !gauge.running())
        return false;
    // The target's callback gets the point relative to the area's corner. For example, a click at
    // (30, 20) on an area placed at left 10, top 5 passes (20, 15), packed as 0x000F0014.
    const PlacedArea* target = find_click_target(gauge.mouse_layout, x, y, MOUSE_LEFT_SINGLE);
    if (target == nullptr || target->area->callback == nullptr)
        return false;
    if (callback_watcher_ != nullptr)
        callback_watcher_->area_called(gauge, *target);
    // The gauges' results (1 or 0) tell this host nothing.
    call_module(target->area->callback, pack_click_point(x - target->left, y - target->top),
                MOUSE_LEFT_SINGLE);
    return true;
}

GaugeInstance* Panel::find(const std::string& name) {
    for (const auto& gauge : gauges_) {
        if (gauge->name == name)
            return gauge.get();
    }
    return nullptr;
}

bool Panel::use(const std::string& name) {
    GaugeInstance* gauge = find(name);
    if (gauge == nullptr)
        return false;
    current_ = gauge;
    return true;
}

std::vector<std::string> Panel::take_complaints() {
    std::vector<std::string> taken;
    taken.swap(complaints_);
    return taken;
}

void Panel::unload_all() {
    // current_ is cleared first so that it never points at a gauge that has been freed.
    current_ = nullptr;
    while (!gauges_.empty()) {
        // Gauges are popped from the back, so the last one loaded is unloaded first.
        std::unique_ptr<GaugeInstance> gauge = std::move(gauges_.back());
        gauges_.pop_back();
        // A gauge adopted without a module has nothing to unmap and passes without a complaint.
        if (gauge->module && !gauge->module->unload()) {
            complain("module " + gauge->module->path() +
                     " stays in memory after unloading; its state would leak into the next load");
        }
    }
}

// ---- services ---------------------------------------------------------------

GaugeInstance* Panel::owner_of(const ElementHeader* element, const char* service) {
    // A null element and an element no gauge holds both end in the same complaint.
    if (element != nullptr) {
        for (const auto& gauge : gauges_) {
            if (gauge->slot_of(element) != nullptr)
                return gauge.get();
        }
    }
    complain(std::string(service) + " with an element of no loaded gauge");
    return nullptr;
}

GaugeInstance* Panel::owner_of_root(const ElementHeader* root, const char* service) {
    GaugeInstance* gauge = owner_of(root, service);
    // The element belongs to a gauge but is not its root; this is complained of and treated as
    // having no gauge.
    if (gauge != nullptr && gauge->root() != root) {
        complain(std::string(service) + " of " + gauge->name +
                 " with an element that is not its root");
        return nullptr;
    }
    return gauge;
}

// A gauge is found by the identity of its header pointer, not by its name.
GaugeInstance* Panel::gauge_of_header(const GaugeHeader* header, const char* service) {
    for (const auto& gauge : gauges_) {
        if (gauge->header == header)
            return gauge.get();
    }
    complain(std::string(service) + " with the header of no loaded gauge");
    return nullptr;
}

void Panel::evaluate(GaugeInstance& gauge, ElementSlot& slot) {
    if (slot.evaluating) {
        // Running the callback again from inside itself would recurse
        // without end; the gauge must not ask for it.
        complain("element " + slot.label + " of " + gauge.name +
                 " brought up to date from inside its own callback");
        return;
    }
    // The flag is raised around evaluate_element, so a callback that asks for its own slot again
    // hits the check above.
    slot.evaluating = true;
    std::optional<double> result = evaluate_element(*slot.element, variables_);
    slot.evaluating = false;
    // An empty result keeps the previous last_result and tells the watcher nothing.
    if (!result)
        return;
    slot.last_result = result;
    if (callback_watcher_ != nullptr)
        callback_watcher_->element_called(gauge, slot);
}

GaugeInstance* Panel::record_element_call(ElementHeader* element, const char* service) {
    GaugeInstance* gauge = owner_of(element, service);
    // Any call from a known gauge is logged, including one that is later refused for coming before
    // element_list_initialize. The label is the slot's label.
    if (gauge != nullptr)
        log_.element_call(gauge->name, service, gauge->slot_of(element)->label);
    return gauge;
}

void Panel::element_update(ElementHeader* element) {
    GaugeInstance* gauge = record_element_call(element, "element_update");
    if (gauge == nullptr)
        return;
    if (!gauge->elements_initialized) {
        complain("element_update on " + gauge->name + " before element_list_initialize");
        return;
    }
    evaluate(*gauge, *gauge->slot_of(element));
}

void Panel::element_plot(ElementHeader* element) {
    record_element_call(element, "element_plot");
}

void Panel::element_erase(ElementHeader* element) {
    record_element_call(element, "element_erase");
}

uint32_t Panel::element_list_query(ElementHeader* root) {
    return owner_of_root(root, "element_list_query") != nullptr ? 1 : 0;
}

void Panel::element_list_install(ElementHeader* root, uint32_t /*param*/) {
    GaugeInstance* gauge = owner_of_root(root, "element_list_install");
    if (gauge == nullptr)
        return;
    // Only a static image root can hold the host record that mouse_list_install later compares the
    // image reference with.
    if (root->kind != KIND_STATIC_IMAGE) {
        complain("root element of " + gauge->name + " is " + element_kind_with_article(root->kind) +
                 ", not a static image");
        return;
    }
    // The root's host_image points at the gauge's own image_record, which lives as long as the
    // GaugeInstance.
    reinterpret_cast<StaticImageElement*>(root)->host_image = &gauge->image_record;
}

void Panel::element_list_initialize(ElementHeader* root) {
    GaugeInstance* gauge = owner_of_root(root, "element_list_initialize");
    if (gauge == nullptr)
        return;
    for (ElementSlot& slot : gauge->elements) {
        if (slot.element->kind == KIND_STRING) {
            auto& window = reinterpret_cast<StringElement&>(*slot.element);
            // The buffer has one byte more than max_chars, for the terminating zero.
            slot.text_size = window.max_chars + 1;
            // A new buffer replaces any earlier one, so text from before a re-initialization is
            // dropped.
            slot.text = std::make_unique<char[]>(slot.text_size); // zero-filled
            window.text = slot.text.get();
            for (HostVar& var : window.vars)
                bind_var(var);
        } else if (slot.element->kind == KIND_ICON) {
            bind_var(reinterpret_cast<IconElement&>(*slot.element).var);
        }
        // Cleared so that a result from before this initialization does not carry over.
        slot.last_result.reset();
    }
    gauge->elements_initialized = true;
    // Initialization clears the kill flag. A kill counts only when element_list_kill runs again
    // afterward.
    gauge->element_list_killed = false;
}

void Panel::element_list_update(ElementHeader* root) {
    GaugeInstance* gauge = owner_of_root(root, "element_list_update");
    if (gauge == nullptr)
        return;
    if (!gauge->elements_initialized) {
        complain("element_list_update on " + gauge->name + " before element_list_initialize");
        return;
    }
    for (ElementSlot& slot : gauge->elements)
        evaluate(*gauge, slot);
}

void Panel::element_list_generate(ElementHeader* root, uint32_t param) {
    GaugeInstance* gauge = owner_of_root(root, "element_list_generate");
    if (gauge == nullptr)
        return;
    // Only counted and remembered; the host does nothing else with generate.
    ++gauge->generate_calls;
    gauge->last_generate_param = param;
}

void Panel::element_list_plot(ElementHeader* root) {
    GaugeInstance* gauge = owner_of_root(root, "element_list_plot");
    if (gauge != nullptr)
        ++gauge->plot_calls;
}

void Panel::element_list_kill(ElementHeader* root) {
    GaugeInstance* gauge = owner_of_root(root, "element_list_kill");
    if (gauge == nullptr)
        return;
    // The text buffers stay: the host still shows what they hold. No
    // callback of the gauge runs from here on.
    gauge->elements_initialized = false;
    gauge->element_list_killed = true;
    if (gauge->mouse_registered) {
        complain("element_list_kill of " + gauge->name + " while its mouse list is registered");
        gauge->mouse_registered = false;
    }
}

void Panel::mouse_list_install(MouseArea* areas, GaugeHeader* header, void* image_reference) {
    GaugeInstance* gauge = gauge_of_header(header, "mouse_list_install");
    if (gauge == nullptr)
        return;
    // A mismatch is only complained of; the list is still installed.
    if (image_reference != gauge->image_record.image_reference()) {
        complain("mouse_list_install of " + gauge->name +
                 " got an image reference other than the second word of the root's host record");
    }
    gauge->mouse_list = areas;
    // The layout is rebuilt on each install and replaces any earlier one. Its error text decides
    // whether the list can later be registered.
    gauge->mouse_layout = lay_out_mouse_list(areas);
    if (!gauge->mouse_layout.error.empty()) {
        complain("mouse list of " + gauge->name + ": " + gauge->mouse_layout.error);
    }
}

void Panel::mouse_list_register(MouseArea* areas, GaugeHeader* header) {
    GaugeInstance* gauge = gauge_of_header(header, "mouse_list_register");
    if (gauge == nullptr)
        return;
    if (areas != gauge->mouse_list) {
        complain("mouse_list_register of " + gauge->name + " with a list it did not install");
        return;
    }
    // A malformed list was reported at install; it takes no clicks.
    gauge->mouse_registered = gauge->mouse_layout.error.empty();
}

void Panel::mouse_list_unregister(MouseArea* areas, GaugeHeader* header) {
    GaugeInstance* gauge = gauge_of_header(header, "mouse_list_unregister");
    if (gauge == nullptr)
        return;
    // A foreign list is complained of, but the gauge's list is still unregistered.
    if (areas != gauge->mouse_list) {
        complain("mouse_list_unregister of " + gauge->name + " with a list it did not install");
    }
    gauge->mouse_registered = false;
}

void Panel::trigger_key_event(KeyEventId event, int32_t param) {
    // The event is logged even when no handler is set, so checks see it either way.
    log_.key_event(event, param);
    if (key_event_handler_)
        key_event_handler_(event, param);
}

void Panel::initialize_var(HostVar* var) {
    if (var == nullptr) {
        complain("initialize_var with a null variable");
        return;
    }
    bind_var(*var);
}

void Panel::lookup_var(HostVar* var) {
    if (var == nullptr) {
        complain("lookup_var with a null variable");
        return;
    }
    // The variable is refreshed from the panel's variable store on each call.
    refresh_host_var(*var, variables_);
}
