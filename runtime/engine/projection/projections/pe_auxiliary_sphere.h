#pragma once

#include "projection/lists/pe_method_hooks.h"

// The auxiliary-sphere variants evaluate their plain method's spherical
// formulas on a sphere chosen by Auxiliary_Sphere_Type (value 12), type 3
// through authalic latitudes.

// The integer part of value + 0.001 (2.9995 is 3); 0 for values that do not
// name a type.
int pe_auxiliary_type(double value);
// a on a sphere and for types other than 1-3; b for type 1; the authalic
// radius for types 2 and 3.
double pe_auxiliary_radius(double a, double e2, int type);

// A variant's conversion around its plain method: on a sphere the plain
// method as called; otherwise the plain method on {R, 0} with the block of
// `constants` (built for the call when none is handed). For type 3 the
// latitude values at `latitude_slots` and, going forward, the points'
// latitudes are authalic ones (from the authalic record at
// `authalic_offset` of the block), and latitudes come back geodetic. The
// spheroid and values handed in are never written: the conversions happen
// on local copies, so a caller may hand the same arrays again.
int pe_auxiliary_convert(pe_point_hook plain, pe_setup_hook constants, bool forward, const int* latitude_slots,
    int latitude_count, int authalic_offset, const double* spheroid, const double* values, int count, double* points,
    int* ints, double* doubles);
