#pragma once

#include "projection/projecting/pe_horizon.h"

// The two-point equidistant's excluded band when the arc joining the
// antipodes of the control points runs along meridians through a pole:
// one antipode at the pole, or the two on opposite meridians. Points are
// (longitude, latitude) in radians on the sphere of radius a; the band is
// 100 units of a wide on either side. Each gives one exclusive ring whose
// longitudes run half a turn either side of the antipode it is built from,
// or null when memory is short.

// The arc from the antipode `other` along its meridian to the pole of the
// sign of `pole` (+1 north, -1 south).
pe_horizon* pe_two_point_pole_end_band(double a, const double* other, double pole);
// The arc from `start` up its meridian over the pole nearer both and down
// the opposite meridian to `end`.
pe_horizon* pe_two_point_over_pole_band(double a, const double* start, const double* end);
