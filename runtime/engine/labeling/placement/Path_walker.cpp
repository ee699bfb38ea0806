/*
 * Turns a distance along a part into a point and a tangent by finding the segment that holds it
 * and interpolating; each move searches anew, so the cursor can go back as well as forward.
 */
#include "labeling/placement/Path_walker.h"

#include "labeling/engine/Label_part.h"

#include <algorithm>

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

Path_walker::Path_walker(const Label_part& part)
    : part_(&part)
    , lengths_(part.cumulative_lengths())
{
    move_to(0);
}

void Path_walker::move_to(double distance)
{
    distance_ = distance;
    const std::vector<Point_2D>& points = part_->points();
    if (points.size() < 2 || lengths_.size() != points.size()) {
        point_ = Point_2D(0, 0);
        tangent_ = Point_2D(0, 0);
        return;
    }
    // Skipping the first entry keeps i at 1 or more, so a negative distance uses the first segment
    // with a negative t; beyond the end, the last segment is used with t above 1.
    const auto found = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    const std::size_t i
        = found == lengths_.end() ? points.size() - 1 : static_cast<std::size_t>(found - lengths_.begin());
    const Point_2D& a = points[i - 1];
    const Point_2D d = points[i] - a;
    const double length = lengths_[i] - lengths_[i - 1];
    if (length == 0) {
        tangent_ = d;
        point_ = a;
        return;
    }
    tangent_ = Point_2D(d.x / length, d.y / length);
    const double t = (distance - lengths_[i - 1]) / length;
    point_ = Point_2D(a.x + t * d.x, a.y + t * d.y);
}

} // namespace Vexa_runtimecore::Labeling
