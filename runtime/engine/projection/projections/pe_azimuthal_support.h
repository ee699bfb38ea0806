#pragma once

#include "projection/lists/pe_method_hooks.h"
#include "projection/projecting/pe_horizon.h"

struct pe_projcs;

// What the azimuthal methods (Lambert's equal-area, the equidistant, the
// orthographic and gnomonic) share for their horizons and extents.

// An origin within 2e-7 of a pole: its horizons and properties treat it as
// the pole.
bool pe_polar_origin(double lat0);

// The envelope of the whole world short of the far pole by 2e-7 (a north
// origin when lat0 > 0), over two turns of longitude.
pe_horizon* pe_horizon_polar_origin(double lat0, double far_latitude);

// The parallel next to the far pole, 1441 vertices whose longitudes run
// from ±π by accumulated quarter degrees, closed.
pe_horizon* pe_horizon_far_pole(double lat0);

// The auxiliary-sphere box centred on the false origin with half-width
// factor·R in the system's linear unit, R from the type read without its
// 0.001 (1 when absent): no projection is run. 1.
int pe_auxiliary_box_extent(const pe_projcs* projcs, double factor, double* min, double* max);

// The horizons of the azimuthal auxiliary-sphere variants around their
// origin (value 6) with a cap radius: for type 3 on an ellipsoid the polar
// test and the centre in authalic latitude, the vertices turned back to
// geodetic ones; the projected one converted by the variant's forward on
// the sphere of the authalic radius (the values handed in are rewritten to
// the authalic origin and type 0).
pe_horizon* pe_auxiliary_origin_horizon_gcs(const double* spheroid, double* values, double radius);
pe_horizon* pe_auxiliary_origin_horizon_pcs(
    const double* spheroid, double* values, double radius, pe_point_hook forward);
