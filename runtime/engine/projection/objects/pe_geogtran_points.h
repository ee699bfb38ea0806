#pragma once

#include "projection/objects/pe_geogtran.h"

constexpr int PE_TRANSFORM_1_TO_2 = 0;
constexpr int PE_TRANSFORM_2_TO_1 = 1;

// Moves count (longitude, latitude) pairs in place from the first system to
// the second (direction 0) or back (1), in each system's angular unit and
// relative to its prime meridian. -1 for an invalid transformation, null
// points, a negative count or a grid that cannot be prepared; 0 when the
// method has no functions (or a longitude rotation joins two datums);
// otherwise the method function's result. The fourth argument is not used.
int pe_geogtran_transform_points(pe_geogtran* geogtran, int count, double* points, int ignored, int direction);
