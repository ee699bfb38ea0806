/*
 * Picks the label point of a polygon part by trying the cheap answers first; a cached point is
 * returned without a look at the holes.
 */
#include "labeling/placement/part_label_point.h"

#include "labeling/engine/Label_part.h"
#include "labeling/placement/part_points.h"
#include "labeling/placement/polygon_label_point.h"

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

Point_2D part_label_point(const Label_part& part, const std::vector<std::vector<Point_2D>>& holes)
{
    if (part.cache_flags() & Label_part::label_point_valid)
        return part.label_point();
    Point_2D point;
    bool found = false;
    // The centroid of a C-shaped ring can fall outside it, hence the contains test.
    if (holes.empty()) {
        point = ring_centroid(part.points());
        found = contains(part.points(), point);
    }
    if (!found)
        point = polygon_label_point(part.points(), holes);
    part.set_label_point(point);
    return point;
}

} // namespace Vexa_runtimecore::Labeling
