/*
 * Records, in order, every host service a gauge calls and every sound the platform reports played,
 * so tests can compare them with the calls they expect. The constructor fills a service table with
 * the static functions below, puts it into entry 0 of the given import table and registers for
 * platform events; the destructor undoes all three. The service functions get no context, so each
 * reaches the one live instance through active_, which is why only one may exist at a time. Tests
 * read the log with calls() or take_calls() and steer the answers with set, answer_query and
 * clear_values.
 */
#include "tests/support/recording_host.h"

#include <cstring>
#include <stdexcept>

#include "platform/platform_control.h"

RecordingHost* RecordingHost::active_ = nullptr;

std::ostream& operator<<(std::ostream& out, const HostCall& call) {
    out << call.service << "(" << call.first << ", " << call.second << ", " << call.word << ", "
        << call.param;
    if (!call.name.empty())
        out << ", " << call.name;
    return out << "), clips " << call.live_sound_buffers;
}

// Throws before touching anything if another host is live, so that host keeps its table and its
// place in active_.
RecordingHost::RecordingHost(ImportEntry* import_table) : import_table_(import_table) {
    if (active_ != nullptr)
        throw std::logic_error("one RecordingHost at a time");
    active_ = this;
    table_.element_update = element_update;
    table_.element_plot = element_plot;
    table_.element_erase = element_erase;
    table_.element_list_query = element_list_query;
    table_.element_list_install = element_list_install;
    table_.element_list_initialize = element_list_initialize;
    table_.element_list_update = element_list_update;
    table_.element_list_generate = element_list_generate;
    table_.element_list_plot = element_list_plot;
    table_.element_list_kill = element_list_kill;
    table_.mouse_list_install = mouse_list_install;
    table_.mouse_list_register = mouse_list_register;
    table_.mouse_list_unregister = mouse_list_unregister;
    table_.trigger_key_event = trigger_key_event;
    table_.initialize_var = initialize_var;
    table_.lookup_var = lookup_var;
    // From here on, gauge code that calls through entry 0 lands in this table.
    import_table_[0].import_ptr = &table_;
    platform_set_observer(observe_platform, this);
}

RecordingHost::~RecordingHost() {
    platform_set_observer(nullptr, nullptr);
    import_table_[0].import_ptr = nullptr;
    active_ = nullptr;
}

// Swapping leaves calls_ empty, so each take returns only the calls made since the one before.
std::vector<HostCall> RecordingHost::take_calls() {
    std::vector<HostCall> taken;
    taken.swap(calls_);
    return taken;
}

void RecordingHost::note(std::string what) {
    record({.service = std::move(what)});
}

// Only plays are logged; a play with no sound name is logged with an empty name.
void RecordingHost::observe_platform(const PlatformEvent* event, void*) {
    if (event->kind == PLATFORM_EVENT_SOUND_PLAYED)
        record({.service = "sound", .name = event->sound_name != nullptr ? event->sound_name : ""});
}

// Every entry takes the live buffer count at the moment it is logged, so a clip loaded or released
// between two calls shows as a change in the count. It writes through active_, so it needs a live
// host.
void RecordingHost::record(HostCall call) {
    call.live_sound_buffers = platform_live_sound_buffers();
    active_->calls_.push_back(std::move(call));
}

// The call is logged before a window's callback runs, so anything the callback calls comes after
// it in the log.
void TESSEL_CALL RecordingHost::element_update(ElementHeader* element) {
    record({"element_update", element});
    if (element->kind == KIND_STRING) {
        auto* window = reinterpret_cast<StringElement*>(element);
        if (window->callback != nullptr)
            window->callback(0.0);
    }
}
void TESSEL_CALL RecordingHost::element_plot(ElementHeader* element) {
    record({"element_plot", element});
}
void TESSEL_CALL RecordingHost::element_erase(ElementHeader* element) {
    record({"element_erase", element});
}
// Answers whatever answer_query last set, and 0 until then.
uint32_t TESSEL_CALL RecordingHost::element_list_query(ElementHeader* root) {
    record({"element_list_query", root});
    return active_->query_answer_;
}
void TESSEL_CALL RecordingHost::element_list_install(ElementHeader* root, uint32_t param) {
    record({"element_list_install", root, nullptr, param});
    // Points the root's host_image at the four zeroed words of root_record_; mouse_list_install
    // recognises an image reference taken from that record.
    reinterpret_cast<StaticImageElement*>(root)->host_image = active_->root_record_;
}
void TESSEL_CALL RecordingHost::element_list_initialize(ElementHeader* root) {
    record({"element_list_initialize", root});
}
void TESSEL_CALL RecordingHost::element_list_update(ElementHeader* root) {
    record({"element_list_update", root});
}
void TESSEL_CALL RecordingHost::element_list_generate(ElementHeader* root, uint32_t param) {
    record({"element_list_generate", root, nullptr, param});
}
void TESSEL_CALL RecordingHost::element_list_plot(ElementHeader* root) {
    record({"element_list_plot", root});
}
void TESSEL_CALL RecordingHost::element_list_kill(ElementHeader* root) {
    record({"element_list_kill", root});
}
void TESSEL_CALL RecordingHost::mouse_list_install(MouseArea* areas, GaugeHeader* header,
                                                   void* image_reference) {
    // word is 1 only for the address of root_record_[1], the second word of the record hung on the
    // root, and 0 for any other reference.
    record({"mouse_list_install", areas, header,
            image_reference == &active_->root_record_[1] ? 1u : 0u});
}
void TESSEL_CALL RecordingHost::mouse_list_register(MouseArea* areas, GaugeHeader* header) {
    record({"mouse_list_register", areas, header});
}
void TESSEL_CALL RecordingHost::mouse_list_unregister(MouseArea* areas, GaugeHeader* header) {
    record({"mouse_list_unregister", areas, header});
}
void TESSEL_CALL RecordingHost::trigger_key_event(KeyEventId event, int32_t param) {
    record({.service = "trigger_key_event", .word = event, .param = param});
}
void TESSEL_CALL RecordingHost::initialize_var(HostVar* var) {
    record({.service = "initialize_var", .first = var, .word = var->token});
}
// A token never set answers 0.0. The double's bytes are copied into the place var->value points
// at.
void TESSEL_CALL RecordingHost::lookup_var(HostVar* var) {
    record({.service = "lookup_var", .first = var, .word = var->token});
    const auto found = active_->values_.find(var->token);
    const double value = found != active_->values_.end() ? found->second : 0.0;
    std::memcpy(var->value, &value, sizeof value);
}
