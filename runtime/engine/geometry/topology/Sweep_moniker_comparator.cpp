/*
 * Steers a treap search towards a point and records the node whose segment it touches. Each
 * comparison loads the segment into one reused line, rejects it by x-range, then by signed
 * distance, and tests the segment itself last. What was found stays until a new point is set.
 */
#include "geometry/topology/Sweep_moniker_comparator.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/segments/Segment.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

Sweep_moniker_comparator::Sweep_moniker_comparator(const Edit_shape& shape, const Point_2D& point, double tolerance)
    : shape_(shape)
    , point_(point)
    , tolerance_(tolerance)
{ }

void Sweep_moniker_comparator::set_point(const Point_2D& point)
{
    point_ = point;
    found_node_ = -1;
    // A distance kept from the previous point would hide farther hits of the new one.
    min_distance_ = std::numeric_limits<double>::max();
    found_ = false;
}

int Sweep_moniker_comparator::compare(const Treap& treap, int node)
{
    return compare_segment(treap.get_element(node), node);
}

int Sweep_moniker_comparator::compare_segment(int element, int node)
{
    const auto segment = shape_.get_segment(element);
    if (segment && segment->get_type() != Geometry_type::Line)
        throw_not_implemented();
    shape_.query_line(element, line_);
    const Point_2D& a = line_.get_start_xy();
    const Point_2D& b = line_.get_end_xy();
    if (std::min(a.x, b.x) > point_.x + tolerance_)
        return -1;
    if (std::max(a.x, b.x) < point_.x - tolerance_)
        return 1;
    // Level segments have no left or right, so x-range alone decides; equal ends also stop here,
    // before the division by length.
    if (a.y == b.y) {
        found_node_ = node;
        found_ = true;
        return 0;
    }
    Line::orient_bottom_up(line_);
    const Point_2D& s = line_.get_start_xy();
    const Point_2D& e = line_.get_end_xy();
    const double length = std::sqrt((e.x - s.x) * (e.x - s.x) + (e.y - s.y) * (e.y - s.y));
    // Positive on the right of the upward line.
    const double distance = ((point_.y - s.y) * -(e.x - s.x) + (point_.x - s.x) * (e.y - s.y)) / length;
    if (distance < -10.0 * tolerance_)
        return -1;
    if (distance > 10.0 * tolerance_)
        return 1;
    // The distance is to the endless line, so the segment's ends still need testing.
    if (line_.is_intersecting_point(point_, tolerance_, false)) {
        if (std::fabs(distance) < min_distance_) {
            found_node_ = node;
            min_distance_ = std::fabs(distance);
        }
        found_ = true;
        // With tolerance 0.1, a hit at 0.01 returns 0; one at 0.06 is recorded but still gives a
        // side, as a neighbour may be nearer.
        if (std::fabs(distance) < 0.25 * tolerance_)
            return 0;
    }
    return distance < 0.0 ? -1 : 1;
}

} // namespace Vexa_runtimecore::Geometry
