#pragma once

#include "projection/projecting/pe_horizon.h"

// What the oblique Berghaus star leaves out of the sphere: a thin ring
// (inclusive 0) round each of the five cuts between its arms, which run as
// great circles from the origin's horizon to its antipode, a small circle
// round the antipode where the five tips meet, and, with the origin south
// of the equator, the cut through the north pole split in two at a thin
// band round the pole. Latitude of origin lat0 (neither pole) and central
// meridian lon0 in radians; null when memory is short.
pe_horizon* pe_berghaus_oblique_horizon(const double* spheroid, double lon0, double lat0);
