#pragma once

#include "projection/objects/pe_projcs.h"

#include <atomic>
#include <string>

// A test double of a projection method: the plate carrée on the sphere of
// the spheroid's axis, x = a (lon - lon0), y = a lat, with a set-up that
// counts its calls and stores lon0 in its block.
namespace plate_carree_double {

extern std::atomic<int> setup_calls;
extern std::atomic<int> forward_calls;
// Make the next forward or inverse call fail (return 0, points untouched).
extern std::atomic<bool> fail_next;

int forward(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int inverse(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int setup(pe_coef_block* block, const double* spheroid, const double* values);
int failing_setup(pe_coef_block* block, const double* spheroid, const double* values);

pe_projection* projection(pe_setup_hook setup_hook = setup);
// A projected system over WGS 84 in degrees with the double, and the given
// parameters (name, value) and linear unit factor.
pe_projcs* system(double central_meridian, double false_easting, double false_northing, double metres_per_unit = 1.0,
    pe_setup_hook setup_hook = setup);

} // namespace plate_carree_double
