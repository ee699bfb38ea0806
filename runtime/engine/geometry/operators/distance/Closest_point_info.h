#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// Where the distance operator found one geometry's end of the shortest
// distance.
struct Closest_point_info
{
    // The nearest point on the geometry.
    Point_2D point;
    // A multipoint's vertex; on a multipath the start vertex (in the whole
    // geometry) of the segment that holds point; -1 when the other geometry
    // contains the point.
    int vertex_index = -1;
    // The parameter of point on that segment, 0 for a vertex, NaN when the
    // answer came from containment.
    double t = 0.0;
};

} // namespace Vexa_runtimecore::Geometry
