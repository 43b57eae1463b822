// How checks compare reals: within a relative 1e-9; NaN matches NaN; an
// infinity matches only itself.
#pragma once

bool reals_match(double expected, double got);
