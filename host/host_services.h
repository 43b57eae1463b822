// The sixteen host services as plain functions in the host's calling
// convention, gathered in the table that modules receive through ImportTable.
// They act on the one panel bound here; with none bound they do nothing.
#pragma once

#include "frame/host_interface.h"

class Panel;

const HostServiceTable* host_service_table();
void set_service_panel(Panel* panel);
Panel* service_panel();
