#pragma once

#include "geometry/base/Point_2D.h"

namespace Vexa_runtimecore::Geometry {

// Where the segments a and b cross, as Line::intersect_lines finds it with
// the tolerance: true, with the point, when it finds exactly one
// intersection. The two offset segments inside a left turn of a path cross
// well away from each other's ends, where that finding is the lines'
// interior crossing: it is worked out here on the points themselves, and
// only the pairs with an end near the other line, or whose crossing needs
// a second try, are handed to Line.
bool offset_join_crossing(const Point_2D& as, const Point_2D& ae, const Point_2D& bs, const Point_2D& be,
    double tolerance, Point_2D& crossing);

} // namespace Vexa_runtimecore::Geometry
