// The names under which the host finds the gauges and the panel's status
// block.
#pragma once

constexpr const char* FMA_GAUGE = "Tessel_FMA";
constexpr const char* AP_GAUGE = "Tessel_AP";
constexpr const char* NAV2_GAUGE = "Tessel_NAV2";

// Every gauge of the panel, in the order the built-in flight loads them.
constexpr const char* PANEL_GAUGES[] = {AP_GAUGE, FMA_GAUGE, NAV2_GAUGE};

// The four-byte block in which the autopilot panel publishes its EPR LIM flag.
constexpr const char* STATUS_BLOCK_NAME = "TesselTRP";
