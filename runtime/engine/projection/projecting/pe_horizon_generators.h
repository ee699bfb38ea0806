#pragma once

#include "projection/projecting/pe_horizon.h"

// The shapes many methods share, as one-record horizon arrays in radians,
// or null when memory is short.

// The whole world cut open along the meridian opposite the central meridian
// (slot 2 of the values); the spheroid is not used.
pe_horizon* pe_horizon_world(const double* spheroid, const double* values);
// The boundary of all points within `radius` of (lon0, lat0) on the
// ellipsoid (a, e2), one point every `step` degrees of azimuth. A cap that
// holds a pole is drawn over two turns of longitude; one wider than a
// hemisphere is given as the outside (inclusive 0) of its antipodal cap.
pe_horizon* pe_horizon_cap(double a, double e2, double lon0, double lat0, double radius, double step);

// The edge flags of a shape centred on longitude lon.
int pe_horizon_edges_of(double lon);
// A new one-record array of kind, inclusive flag, edge flags and the
// points (x, y pairs) copied in, or null.
pe_horizon* pe_horizon_single(int kind, int inclusive, int edges, const double* points, int npoints);
