#pragma once

#include "projection/objects/pe_projcs.h"

// The grid convergence at a point: the angle in radians, atan2(Δx, Δy), of
// the image of the meridian as it runs north through the point (positive
// when it leans east of grid north), found by projecting two points a fixed
// step apart on the meridian, one half step south and one north of it. Longitude and latitude are in the
// system's angular unit. NaN at a pole the projection cannot represent.
double pe_projcs_convergence_angle(pe_projcs* projcs, double longitude, double latitude);
