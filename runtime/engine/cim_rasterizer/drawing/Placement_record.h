#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Where a marker image or a text goes: the anchor in geometry units, then a
// scale, an angle in radians and an offset taken from a drawing matrix.
struct Placement_record
{
    Geometry::Point_2D anchor { 0, 0 };
    double scale = 1;
    double angle = 0;
    Geometry::Point_2D offset { 0, 0 };
};

} // namespace Vexa_runtimecore::Cim_rasterizer
