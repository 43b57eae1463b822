// The sixteen host services as plain functions in the host's calling
// convention, gathered in the table that modules receive through ImportTable.
// They act on the one panel a ServiceBinding binds, as does the platform's
// observer; with none bound the services do nothing.
#pragma once

#include "frame/host_interface.h"

class Panel;

const HostServiceTable* host_service_table();

// Binds the module services to `panel` while it lives. A second binding
// while one lives is refused (bound() is false), not taken over: the first
// panel's gauges would otherwise serve the second.
class ServiceBinding {
  public:
    explicit ServiceBinding(Panel& panel);
    ~ServiceBinding();
    ServiceBinding(const ServiceBinding&) = delete;
    ServiceBinding& operator=(const ServiceBinding&) = delete;

    bool bound() const { return bound_; }

  private:
    bool bound_ = false;
};

// The bound panel, or null.
Panel* service_panel();
