#pragma once

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_method_hooks.h"

// What the projection methods share beyond the list slots: parameter
// reports, the pole clamp, the installation of a constant block, the marking
// of points that came out non-finite, and the copies the extent slots
// project through.

// The latitude 25 units in the last place below π/2, which singular
// formulas take in place of a pole.
constexpr double PE_POLE_CLAMP = 1.570796326794891;

// sign(lat)·PE_POLE_CLAMP when lat is at a pole (engine tolerance) or beyond.
double pe_clamp_pole(double lat);

// 1 when the object at index is present; else reports error 347 for the
// parameter `code` at `severity` and gives 0.
int pe_require_parameter(
    pe_parameter* const* parameters, int index, int code, int severity, const char* name, pe_err* err);

// A new parameter object of the list's code and default stored at index.
void pe_store_parameter(pe_parameter** parameters, int index, int code);

// Replaces the block's arrays with a header {2, n} and n zeroed doubles,
// which it gives; null (and the block unchanged) when memory is short.
double* pe_install_constants(pe_coef_block* block, int n);

// A longitude difference beyond ±π by no more than the engine tolerance
// (the rounding of an inverse) taken as ±π; any other value as it is.
double pe_snap_half_turn(double dlon);
// A world outline projected in place by the method's own forward about
// central meridian 0 (slot 2 of the values is set so), whatever count the
// forward gives; the outline itself (null stays null).
pe_horizon* pe_outline_projected(pe_horizon* outline, pe_point_hook forward, const double* spheroid, double* values);

// Points whose x or y is not finite become the NaN pair; the number of the
// others.
int pe_count_finite(int count, double* points);

// A copy of the system whose parameter at index is set to value (a nameless
// one made when it has none); null when the copy cannot be made.
pe_projcs* pe_projcs_copy_with(const pe_projcs* projcs, int index, double value);
void pe_projcs_set_value(pe_projcs* projcs, int index, double value);
// Projects count (longitude, latitude) pairs given in radians through the
// copy (converted to its angular unit first), writes their envelope to min
// and max, and frees the copy. 1.
int pe_projcs_copy_envelope(pe_projcs* copy, int count, double* radians, double* min, double* max);
// The radians per unit of the system's geographic system.
double pe_projcs_angular_factor(const pe_projcs* projcs);
