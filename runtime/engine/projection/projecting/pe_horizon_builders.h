#pragma once

#include "projection/projecting/pe_horizon.h"

struct pe_projcs;

// Boundary shapes the projection methods build their horizons from: new
// one-record arrays in radians (polygons, inclusive, edge flags 0, unless an
// envelope is stated), or null when memory is short.

// The world rectangle with poles as points: 2d + 41 points, d = 178 / step
// rounded; longitudes inset from ±π.
pe_horizon* pe_horizon_world_dense(double step_deg, double inset);
// The world rectangle with poles as lines: 4(f + k) + 3 points, fine steps
// near the poles beyond band_deg.
pe_horizon* pe_horizon_world_banded(double step_deg, double fine_deg, double band_deg, double inset);
// The circle of angular radius around (lon0, lat0) on the sphere of radius a.
pe_horizon* pe_horizon_circle(double a, double lon0, double lat0, double radius, double step_deg);
// The outline of a conic method from its standard parallels (slots 3, 4).
pe_horizon* pe_horizon_conic(const double* values);

// Extents of a projected system in its linear unit: 1 when min and max (two
// doubles each) were set, else 0.
// The box of its projected horizon; without one min and max stay NaN.
int pe_projcs_extent_horizon(const pe_projcs* projcs, double* min, double* max);
// The box of the projected world corners (central meridian 0) ...
int pe_projcs_extent_corners(const pe_projcs* projcs, double* min, double* max);
// ... and of the corners and edge midpoints.
int pe_projcs_extent_edges(const pe_projcs* projcs, double* min, double* max);
