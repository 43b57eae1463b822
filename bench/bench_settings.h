// Simulator states the benchmarks hold while they measure: typical flight,
// and the values that cost a gauge the most (the ones no window can show).
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "bench/bench_panel.h"

namespace gauge_bench {

struct Setting {
    uint32_t token;
    double value;
};
using Settings = std::vector<Setting>;

inline void apply(BenchPanel& bench, const Settings& settings) {
    for (const Setting& setting : settings)
        bench.set(setting.token, setting.value);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Annunciator: autopilot engaged past the alert gate, HDG capture, ALT
// capture with VERT SPD, SPD in the thrust column.
inline const Settings fma_modes = {
    {0x67, 1.0},     {0x01, 200.0},  {0x6a, 1.0},   {0x6b, 350.0}, {0x51, 2.0},   {0x6c, 1.0},
    {0x6d, 10000.0}, {0x4a, 9500.0}, {0x78, 800.0}, {0x73, 1.0},   {0x74, 250.0}, {0x7c, 0.0},
};
// The same with targets no window can show and deviations that are no number.
inline const Settings fma_extremes = {
    {0x70, 1.0}, {0x28, NaN}, {0x29, -INF}, {0x74, 1e308}, {0x75, 1.0}, {0x76, -1e308}, {0x6b, NaN},
};
inline const Settings fma_disengaged = {{0x67, 0.0}};

// Panel: engaged, autothrottle armed, SPD, a climb, heading and altitude set.
inline const Settings ap_cruise = {
    {0x67, 1.0},  {0x7b, 1.0},    {0x73, 1.0},    {0x74, 250.0},  {0x78, 1500.0}, {0x6d, 35000.0},
    {0x6b, 90.0}, {0x49, 3000.0}, {0x41, 1000.0}, {0x4a, 9843.0}, {0x51, 90.0},
};
// Every window given a value it cannot show, every sequencer input odd.
inline const Settings ap_extremes = {
    {0x74, 1e308}, {0x76, -INF}, {0x78, NaN},   {0x6d, -1e308}, {0x6b, 1e308},
    {0x4a, INF},   {0x51, NaN},  {0x41, 1e308}, {0x13e, NaN},   {0x49, -1e308},
    {0x3d, NaN},   {0x3c, 1.0},  {0x14e, 1.0},
};

// Radio: 117.95 MHz.
constexpr uint32_t NAV2_FREQUENCY = 0x1b;
constexpr uint64_t NAV2_11795 = 0x1795;

} // namespace gauge_bench
