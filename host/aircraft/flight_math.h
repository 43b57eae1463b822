// Trigonometry for the aircraft model from + - * / and sqrt alone, which
// IEEE arithmetic rounds the same way everywhere: the library's sin and atan
// may differ in the last bit between native, Windows and WebAssembly builds,
// and a flight of ten thousand steps would carry that into its trace.
#pragma once

double flight_sin_deg(double degrees);
double flight_cos_deg(double degrees);
// The angle of (x, y) from the x axis toward the y axis, in degrees, -180 to 180.
double flight_atan2_deg(double y, double x);
// Degrees into [0, 360).
double wrap_degrees(double degrees);
// b - a folded into [-180, 180).
double degrees_between(double a, double b);
