#include "bench/gauge_gate.h"

#include <array>
#include <cstddef>
#include <utility>

#include "host/runtime/module_loader.h"
#include "platform/platform_control.h"

namespace gauge_gate {
namespace {

// Fixes how many string and icon trampolines exist; element i of the gauge uses slot i, so a gauge
// with more elements than this is refused.
constexpr std::size_t MAX_ELEMENTS = 64;
// Mouse areas must stay below this count: attach refuses a list whose area count reaches it.
constexpr std::size_t MAX_AREAS = 128;

// Non-null exactly while a gauge is attached; attach refuses a second gauge while it is set.
GaugeInstance* gated = nullptr;
Transition transition = nullptr;
// The current mark. Scope changes it, and in_gauge reports it.
bool gauge_running = false;
// attach resets both counters to zero. observe is the only code that raises them.
uint32_t sounds = 0;
uint32_t message_boxes = 0;

ImportEntry* import_entry = nullptr;
const HostServiceTable* host_table = nullptr;
HostServiceTable gated_table{};
GaugeHeader header_routines{};
std::array<StringCallback, MAX_ELEMENTS> string_callbacks{};
std::array<IconCallback, MAX_ELEMENTS> icon_callbacks{};
std::array<MouseCallback, MAX_AREAS> mouse_callbacks{};

// Marks the code below as the gauge's (true) or the host's (false) until
// the scope ends; nested scopes put back what they found.
class Scope {
  public:
    // Remembers the mark in force before this scope so the destructor can put it back.
    explicit Scope(bool gauge) : previous_(gauge_running) { change(gauge); }
    ~Scope() { change(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    // Leaves the mark alone when it already holds the requested value, so nested scopes of the
    // same kind report no change. Only real changes reach the transition callback.
    static void change(bool gauge) {
        if (gauge == gauge_running)
            return;
        gauge_running = gauge;
        if (transition != nullptr)
            transition(gauge);
    }
    bool previous_;
};

// ---- into the gauge -----------------------------------------------------------

template <std::size_t I> double TESSEL_CALL string_trampoline(double value) {
    // A plain function pointer carries no context, so each index gets its own instantiation that
    // knows which saved callback to call.
    Scope gauge(true);
    return string_callbacks[I](value);
}
template <std::size_t I> double TESSEL_CALL icon_trampoline(HostVar* var) {
    Scope gauge(true);
    return icon_callbacks[I](var);
}
template <std::size_t I> int32_t TESSEL_CALL mouse_trampoline(uint32_t a, uint32_t b) {
    Scope gauge(true);
    return mouse_callbacks[I](a, b);
}

// Expands an index pack 0..N-1 into an array of trampoline pointers, one per index.
template <std::size_t... I>
constexpr std::array<StringCallback, sizeof...(I)> string_table(std::index_sequence<I...>) {
    return {string_trampoline<I>...};
}
template <std::size_t... I>
constexpr std::array<IconCallback, sizeof...(I)> icon_table(std::index_sequence<I...>) {
    return {icon_trampoline<I>...};
}
template <std::size_t... I>
constexpr std::array<MouseCallback, sizeof...(I)> mouse_table(std::index_sequence<I...>) {
    return {mouse_trampoline<I>...};
}
// Built at compile time; attach only reads these arrays.
constexpr auto string_trampolines = string_table(std::make_index_sequence<MAX_ELEMENTS>());
constexpr auto icon_trampolines = icon_table(std::make_index_sequence<MAX_ELEMENTS>());
constexpr auto mouse_trampolines = mouse_table(std::make_index_sequence<MAX_AREAS>());

// Calls the routine saved in header_routines, never the gauge header itself, which now points back
// at this wrapper.
uint32_t TESSEL_CALL gated_query() {
    Scope gauge(true);
    return header_routines.query();
}
void TESSEL_CALL gated_install(uint32_t p) {
    Scope gauge(true);
    header_routines.install(p);
}
void TESSEL_CALL gated_initialize() {
    Scope gauge(true);
    header_routines.initialize();
}
void TESSEL_CALL gated_update() {
    Scope gauge(true);
    header_routines.update();
}
void TESSEL_CALL gated_generate(uint32_t p) {
    Scope gauge(true);
    header_routines.generate(p);
}
void TESSEL_CALL gated_draw() {
    Scope gauge(true);
    header_routines.draw();
}
void TESSEL_CALL gated_kill() {
    Scope gauge(true);
    header_routines.kill();
}

// ---- back into the host ---------------------------------------------------------

// One wrapper per service slot: the host's entry, run as host code.
template <auto Member, typename... Args> auto TESSEL_CALL service(Args... args) {
    Scope host(false);
    return (host_table->*Member)(args...);
}

// Runs from inside the platform's sound or message-box handling, so it marks host code while it
// counts.
void observe(const PlatformEvent* event, void*) {
    Scope host(false);
    if (event->kind == PLATFORM_EVENT_SOUND_PLAYED)
        ++sounds;
    if (event->kind == PLATFORM_EVENT_MESSAGE_BOX)
        ++message_boxes;
}

// Copies the whole host table first. Slots not reassigned below keep the host's own pointers, so
// calls through them get no host mark.
HostServiceTable make_gated_table(const HostServiceTable& host) {
    HostServiceTable table = host;
    using T = HostServiceTable;
    table.element_update = service<&T::element_update, ElementHeader*>;
    table.element_plot = service<&T::element_plot, ElementHeader*>;
    table.element_erase = service<&T::element_erase, ElementHeader*>;
    table.element_list_query = service<&T::element_list_query, ElementHeader*>;
    table.element_list_install = service<&T::element_list_install, ElementHeader*, uint32_t>;
    table.element_list_initialize = service<&T::element_list_initialize, ElementHeader*>;
    table.element_list_update = service<&T::element_list_update, ElementHeader*>;
    table.element_list_generate = service<&T::element_list_generate, ElementHeader*, uint32_t>;
    table.element_list_plot = service<&T::element_list_plot, ElementHeader*>;
    table.element_list_kill = service<&T::element_list_kill, ElementHeader*>;
    table.mouse_list_install = service<&T::mouse_list_install, MouseArea*, GaugeHeader*, void*>;
    table.mouse_list_register = service<&T::mouse_list_register, MouseArea*, GaugeHeader*>;
    table.mouse_list_unregister = service<&T::mouse_list_unregister, MouseArea*, GaugeHeader*>;
    table.trigger_key_event = service<&T::trigger_key_event, KeyEventId, int32_t>;
    table.initialize_var = service<&T::initialize_var, HostVar*>;
    table.lookup_var = service<&T::lookup_var, HostVar*>;
    return table;
}

MouseArea* mouse_list_of(GaugeInstance& gauge) {
    return const_cast<MouseArea*>(gauge.mouse_list);
}

} // namespace

bool attach(GaugeInstance& gauge, Transition on_change) {
    // All checks come before any write, so a false return leaves the gauge, its module and the
    // platform as they were.
    if (gated != nullptr || !gauge.module || gauge.elements.size() > MAX_ELEMENTS)
        return false;
    MouseArea* areas = mouse_list_of(gauge);
    std::size_t area_count = 0;
    // A null list counts as zero areas. For example, a list whose AREA_END_LIST entry sits at
    // index 3 gives area_count 3.
    while (areas != nullptr && areas[area_count].kind != AREA_END_LIST) {
        if (++area_count >= MAX_AREAS)
            return false;
    }
    ImportEntry* entry = &gauge.module->service_entry();
    if (entry->import_ptr == nullptr)
        return false;

    gated = &gauge;
    transition = on_change;
    gauge_running = false;
    sounds = 0;
    message_boxes = 0;

    import_entry = entry;
    // The saved host table must be in place before make_gated_table copies it and before the
    // import entry is redirected.
    host_table = static_cast<const HostServiceTable*>(entry->import_ptr);
    gated_table = make_gated_table(*host_table);
    entry->import_ptr = &gated_table;

    GaugeHeader& header = *gauge.header;
    // This copy is what the gated_* wrappers call.
    header_routines = header;
    header.query = gated_query;
    header.install = gated_install;
    header.initialize = gated_initialize;
    header.update = gated_update;
    header.generate = gated_generate;
    header.draw = gated_draw;
    header.kill = gated_kill;

    // The saved slot is written even for a null callback. A null is never replaced, so it stays
    // null.
    for (std::size_t i = 0; i < gauge.elements.size(); ++i) {
        ElementHeader& element = *gauge.elements[i].element;
        if (element.kind == KIND_STRING) {
            auto& window = reinterpret_cast<StringElement&>(element);
            string_callbacks[i] = window.callback;
            if (window.callback != nullptr)
                window.callback = string_trampolines[i];
        } else if (element.kind == KIND_ICON) {
            auto& icon = reinterpret_cast<IconElement&>(element);
            icon_callbacks[i] = icon.callback;
            if (icon.callback != nullptr)
                icon.callback = icon_trampolines[i];
        }
    }
    for (std::size_t i = 0; i < area_count; ++i) {
        mouse_callbacks[i] = areas[i].callback;
        if (areas[i].callback != nullptr)
            areas[i].callback = mouse_trampolines[i];
    }
    // Replaces the platform's observer, so sounds and message boxes are counted here instead of
    // reaching the earlier observer.
    platform_set_observer(observe, nullptr);
    return true;
}

void detach() {
    if (gated == nullptr)
        return;
    GaugeInstance& gauge = *gated;
    // Restores the exact table pointer read at attach.
    import_entry->import_ptr = const_cast<HostServiceTable*>(host_table);

    GaugeHeader& header = *gauge.header;
    header.query = header_routines.query;
    header.install = header_routines.install;
    header.initialize = header_routines.initialize;
    header.update = header_routines.update;
    header.generate = header_routines.generate;
    header.draw = header_routines.draw;
    header.kill = header_routines.kill;

    for (std::size_t i = 0; i < gauge.elements.size(); ++i) {
        ElementHeader& element = *gauge.elements[i].element;
        if (element.kind == KIND_STRING)
            reinterpret_cast<StringElement&>(element).callback = string_callbacks[i];
        if (element.kind == KIND_ICON)
            reinterpret_cast<IconElement&>(element).callback = icon_callbacks[i];
    }
    MouseArea* areas = mouse_list_of(gauge);
    // Walks to AREA_END_LIST again instead of keeping the count, so it assumes the list has the
    // same entries it had at attach.
    for (std::size_t i = 0; areas != nullptr && areas[i].kind != AREA_END_LIST; ++i) {
        areas[i].callback = mouse_callbacks[i];
    }
    // Leaves the platform with no observer at all, not the one that was there before attach.
    platform_set_observer(nullptr, nullptr);
    gated = nullptr;
    transition = nullptr;
}

bool in_gauge() {
    return gauge_running;
}
uint32_t sounds_played() {
    return sounds;
}
uint32_t message_boxes_shown() {
    return message_boxes;
}

} // namespace gauge_gate
