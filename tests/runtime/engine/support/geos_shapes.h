#pragma once

#include <geos_c.h>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geometry::Testing {

// The GEOS twin of an engine geometry (straight segments only), owned by the
// caller: a point, a multipoint, a polyline as a multilinestring, a polygon
// as a multipolygon (a ring whose area has the sign of the first ring starts
// a polygon, the others are holes of the polygon before them), an envelope
// as a polygon. An empty geometry gives an empty collection.
GEOSGeometry* to_geos(GEOSContextHandle_t context, const Geometry& geometry);

// The rings of a polygon (or the paths of a polyline) as a multilinestring.
GEOSGeometry* to_geos_lines(GEOSContextHandle_t context, const Geometry& multipath);

// The coordinates of a two-point sequence, as GEOSNearestPoints_r returns.
struct Geos_point_pair
{
    double x1, y1, x2, y2;
};
Geos_point_pair read_pair(GEOSContextHandle_t context, GEOSCoordSequence* sequence);

} // namespace Vexa_runtimecore::Geometry::Testing
