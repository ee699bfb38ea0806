#include "geometry/operators/point_in_polygon/Point_in_polygon_helper.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/math/math_constants.h"

#include <algorithm>
#include <limits>

namespace Vexa_runtimecore::Geometry {

Point_in_polygon_helper::Point_in_polygon_helper(double tolerance, bool odd_even)
    : x_(nan)
    , y_(nan)
    , tolerance_(tolerance)
    , tolerance_sq_(tolerance * tolerance)
    , band_low_(nan)
    , band_high_(nan)
    , odd_even_(odd_even)
    , boundary_test_(tolerance != 0.0)
{
    crossings_.resize(10);
    crossing_parameters_.resize(10);
}

void Point_in_polygon_helper::set_point(const Point_2D& point)
{
    x_ = point.x;
    y_ = point.y;
    band_low_ = y_ - tolerance_;
    band_high_ = y_ + tolerance_;
}

bool Point_in_polygon_helper::process_line(const Point_2D& start, const Point_2D& end)
{
    // Most segments of a polygon miss the band: they are passed over before
    // the line is loaded.
    const double low = std::min(start.y, end.y);
    const double high = std::max(start.y, end.y);
    if (low > band_high_ || high < band_low_)
        return false;
    line_.set_start_xy(start.x, start.y);
    line_.set_end_xy(end.x, end.y);
    if (boundary_test_ && is_near(line_))
        return boundary_hit();
    if (y_ < low || y_ > high)
        return false;
    return count_line_part(line_);
}

bool Point_in_polygon_helper::process_segment(const Segment& segment)
{
    Envelope_2D box;
    segment.query_envelope_2D(box);
    if (box.ymin > band_high_ || box.ymax < band_low_)
        return false;
    if (boundary_test_ && is_near(segment))
        return boundary_hit();
    if (y_ < box.ymin || y_ > box.ymax)
        return false;
    if (!segment.is_curve())
        return count_line_part(segment);
    if (parts_.size() == 0)
        parts_.resize(3);
    const int part_count = segment.get_y_monotonic_parts(parts_.data(), parts_.size());
    if (part_count == 0)
        return count_part(segment);
    for (int i = 0; i < part_count; ++i) {
        const Segment& part = *parts_[i].get();
        const double y0 = part.get_start_xy().y;
        const double y1 = part.get_end_xy().y;
        if (std::min(y0, y1) <= y_ && y_ <= std::max(y0, y1) && count_part(part))
            return true;
    }
    return false;
}

bool Point_in_polygon_helper::is_near(const Segment& segment)
{
    const Point_2D point(x_, y_);
    const Point_2D closest = segment.get_coord_2D(segment.get_closest_coordinate(point, false));
    const double dx = closest.x - x_;
    const double dy = closest.y - y_;
    return dx * dx + dy * dy <= tolerance_sq_;
}

bool Point_in_polygon_helper::count_part(const Segment& part)
{
    return part.is_curve() ? count_curve_part(part) : count_line_part(part);
}

bool Point_in_polygon_helper::count_line_part(const Segment& part)
{
    if (!boundary_test_ && is_end_point(part))
        return boundary_hit();
    const Point_2D& a = part.get_start_xy();
    const Point_2D& b = part.get_end_xy();
    if (a.y == b.y) {
        // Along the ray's line: it never counts, but under the odd-even rule
        // a point inside it is on the boundary.
        if (!boundary_test_ && odd_even_ && a.y == y_ && std::min(a.x, b.x) < x_ && x_ < std::max(a.x, b.x))
            return boundary_hit();
        return false;
    }
    if (!(std::min(a.y, b.y) < y_ && y_ <= std::max(a.y, b.y)))
        return false;
    if (x_ < std::min(a.x, b.x))
        return false;
    if (x_ <= std::max(a.x, b.x)) {
        double x = nan;
        if (part.intersection_with_axis(true, y_, &x, nullptr) <= 0 || x > x_)
            return false;
    }
    add_crossing(b.y < a.y);
    return false;
}

// A curve's x range is not that of its ends, even where it is y-monotone:
// it is counted by where it meets the ray's line. The crossings cut it into
// pieces that each lie wholly above or below that line; the ray of the point
// moved slightly downward meets a piece hanging below it next to each of the
// piece's ends on the line, once.
bool Point_in_polygon_helper::count_curve_part(const Segment& curve)
{
    if (!boundary_test_ && is_end_point(curve))
        return boundary_hit();
    Envelope_2D box;
    curve.query_envelope_2D(box);
    if (x_ < box.xmin)
        return false;
    const int found = curve.intersection_with_axis(true, y_, crossings_.data(), crossing_parameters_.data());
    if (found < 0) {
        if (!boundary_test_ && odd_even_ && box.xmin < x_ && x_ < box.xmax)
            return boundary_hit();
        return false;
    }
    // The crossings strictly inside the curve, by parameter; an arc also
    // reports where the rest of its ellipse meets the line.
    int count = 0;
    for (int i = 0; i < found; ++i) {
        const double t = crossing_parameters_[i];
        const double x = crossings_[i];
        if (!(t > 0.0 && t < 1.0))
            continue;
        int j = count++;
        for (; j > 0 && crossing_parameters_[j - 1] > t; --j) {
            crossing_parameters_[j] = crossing_parameters_[j - 1];
            crossings_[j] = crossings_[j - 1];
        }
        crossing_parameters_[j] = t;
        crossings_[j] = x;
    }
    const Point_2D& start = curve.get_start_xy();
    const Point_2D& end = curve.get_end_xy();
    double t0 = 0.0;
    double x0 = start.x;
    bool on_line0 = start.y == y_;
    for (int i = 0; i <= count; ++i) {
        const bool last = i == count;
        const double t1 = last ? 1.0 : crossing_parameters_[i];
        const double x1 = last ? end.x : crossings_[i];
        const bool on_line1 = !last || end.y == y_;
        if (curve.get_coord_y(0.5 * (t0 + t1)) < y_) {
            if (on_line0 && x0 <= x_)
                add_crossing(true);
            if (on_line1 && x1 <= x_)
                add_crossing(false);
        }
        t0 = t1;
        x0 = x1;
        on_line0 = on_line1;
    }
    return false;
}

bool Point_in_polygon_helper::is_end_point(const Segment& part) const
{
    const Point_2D point(x_, y_);
    return part.get_end_xy() == point || (odd_even_ && part.get_start_xy() == point);
}

bool Point_in_polygon_helper::boundary_hit()
{
    on_boundary_ = true;
    return true;
}

} // namespace Vexa_runtimecore::Geometry
