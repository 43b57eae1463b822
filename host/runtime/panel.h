// The panel host: the loaded gauges, the variable store, the observation
// log, and the host's side of every service. Single-threaded: a panel serves
// its gauges while a ServiceBinding (host_services.h) binds it, and every
// gauge routine and callback runs on the caller's thread, one at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/host_interface.h"
#include "host/runtime/callback_watcher.h"
#include "host/runtime/gauge_instance.h"
#include "host/runtime/observation_log.h"
#include "host/runtime/variable_store.h"

// What a click hands the area's callback: the point inside the area
// (x in the low 16 bits, y in the high 16 bits) and the action.
uint32_t pack_click_point(int64_t x, int64_t y);

struct PlatformEvent;

class Panel {
  public:
    Panel();
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    void set_modules_dir(std::string dir) { modules_dir_ = std::move(dir); }
    std::string module_path(const std::string& name) const;

    // Loads NAME.so (NAME.gau on Windows) from the modules folder; it becomes
    // the current gauge. Refused unless the services are bound to this panel.
    // Returns an error text, empty on success.
    std::string load_module(const std::string& name);
    // A gauge whose records the caller already holds (linked in, or loaded).
    std::string adopt_gauge(const std::string& name, GaugeHeader* header,
                            std::unique_ptr<LoadedModule> module = nullptr);

    // The routines, as the host calls them. Each refuses (with a complaint)
    // a call the gauge's life does not allow, so that no gauge code runs
    // after kill and nothing runs before install and initialize.
    void query(GaugeInstance& gauge);
    void install(GaugeInstance& gauge, uint32_t param);
    void initialize(GaugeInstance& gauge);
    void kill(GaugeInstance& gauge);
    // Query, install with 0, initialize: what the `gauge` command does.
    void start(GaugeInstance& gauge);

    // The gauges' part of a frame: update, generate (0) and draw on each
    // running gauge, gauge by gauge in load order. PanelSession::step runs
    // it after the aircraft's step.
    void run_frame();
    // A left single click at gauge pixel (x, y). True when a callback ran.
    bool click(GaugeInstance& gauge, int32_t x, int32_t y);

    GaugeInstance* find(const std::string& name);
    GaugeInstance* current() { return current_; }
    bool use(const std::string& name);
    const std::vector<std::unique_ptr<GaugeInstance>>& gauges() const { return gauges_; }

    VariableStore& variables() { return variables_; }
    const VariableStore& variables() const { return variables_; }
    ObservationLog& log() { return log_; }

    // The simulator's side of key events: each one is logged, then handed
    // to this (the aircraft model) when it is set.
    void set_key_event_handler(std::function<void(uint32_t id, int32_t param)> handler) {
        key_event_handler_ = std::move(handler);
    }

    // Told of each element and mouse callback run from now on; null for none.
    void set_callback_watcher(CallbackWatcher* watcher) { callback_watcher_ = watcher; }

    // What the host found wrong with a gauge's records or calls since the
    // last take; each one a sentence.
    std::vector<std::string> take_complaints();
    bool has_complaints() const { return !complaints_.empty(); }

    // Unmaps every module, last loaded first.
    void unload_all();

    // A sound played or a message box shown, as the platform reports it.
    void observe(const PlatformEvent& event);

    // ---- the services, as the table's entries reach them ----------------
    void element_update(ElementHeader* element);
    void element_plot(ElementHeader* element);
    void element_erase(ElementHeader* element);
    uint32_t element_list_query(ElementHeader* root);
    void element_list_install(ElementHeader* root, uint32_t param);
    void element_list_initialize(ElementHeader* root);
    void element_list_update(ElementHeader* root);
    void element_list_generate(ElementHeader* root, uint32_t param);
    void element_list_plot(ElementHeader* root);
    void element_list_kill(ElementHeader* root);
    void mouse_list_install(MouseArea* areas, GaugeHeader* header, void* image_reference);
    void mouse_list_register(MouseArea* areas, GaugeHeader* header);
    void mouse_list_unregister(MouseArea* areas, GaugeHeader* header);
    void trigger_key_event(KeyEventId event, int32_t param);
    void initialize_var(HostVar* var);
    void lookup_var(HostVar* var);

  private:
    void complain(std::string message) { complaints_.push_back(std::move(message)); }
    // Why gauges may not be loaded now; empty when they may.
    std::string services_problem() const;
    // The gauge that owns `element`, with a complaint naming `service` when none does.
    GaugeInstance* owner_of(const ElementHeader* element, const char* service);
    GaugeInstance* owner_of_root(const ElementHeader* root, const char* service);
    GaugeInstance* gauge_of_header(const GaugeHeader* header, const char* service);
    void evaluate(GaugeInstance& gauge, ElementSlot& slot);
    GaugeInstance* record_element_call(ElementHeader* element, const char* service);

    std::string modules_dir_;
    std::vector<std::unique_ptr<GaugeInstance>> gauges_; // load order
    GaugeInstance* current_ = nullptr;
    VariableStore variables_;
    ObservationLog log_;
    std::function<void(uint32_t, int32_t)> key_event_handler_;
    CallbackWatcher* callback_watcher_ = nullptr;
    std::vector<std::string> complaints_;
};
