/*
 * Maintains an axis-aligned rectangle through setting, merging, intersecting and clipping, with a
 * NaN xmin as the mark of emptiness. The coordinate and centre setters end in normalize, which
 * orders the bounds; merging and snapping rely on that order without checking it again. Merging a
 * rectangle goes through the point merge. Perimeter positions rest on snap_to_boundary, and line
 * clipping works on side bits and changes the caller's points.
 */
#include "geometry/base/Envelope_2D.h"

#include "geometry/math/math_constants.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// One bit per side that p lies beyond: 1 left, 2 right, 4 below, 8 above, and 0 for inside or on
// the boundary. In (0, 0, 10, 10) the point (-1, 12) gives 1 | 8 = 9.
int region_code(const Envelope_2D& e, const Point_2D& p)
{
    int code = 0;
    if (p.x < e.xmin)
        code |= 1;
    else if (p.x > e.xmax)
        code |= 2;
    if (p.y < e.ymin)
        code |= 4;
    else if (p.y > e.ymax)
        code |= 8;
    return code;
}

// Moves p along the line of direction (dx, dy) onto the boundary its code
// points at, x boundaries first when prefer_x, and returns its new code.
int move_to_boundary(const Envelope_2D& e, Point_2D& p, int code, bool prefer_x, double dx, double dy)
{
    // The code must be non-zero. The preferred axis is used when p is outside on it, otherwise the
    // other one.
    const bool use_x = prefer_x ? (code & 3) != 0 : (code & 12) == 0;
    if (use_x) {
        const double xb = (code & 1) != 0 ? e.xmin : e.xmax;
        // dx is not zero here: the two ends share no side bit, so they lie at different x. The
        // same holds for dy below.
        p.y = (xb - p.x) * dy / dx + p.y;
        p.x = xb;
    } else {
        const double yb = (code & 4) != 0 ? e.ymin : e.ymax;
        p.x = (yb - p.y) * dx / dy + p.x;
        p.y = yb;
    }
    return region_code(e, p);
}
} // namespace

void Envelope_2D::set_empty()
{
    xmin = ymin = xmax = ymax = nan;
}

void Envelope_2D::set_coords(double xmin_, double ymin_, double xmax_, double ymax_)
{
    xmin = xmin_;
    ymin = ymin_;
    xmax = xmax_;
    ymax = ymax_;
    normalize();
}

void Envelope_2D::assign_normalized(const Envelope_2D& other)
{
    set_coords(other.xmin, other.ymin, other.xmax, other.ymax);
}

void Envelope_2D::normalize()
{
    bool swapped = false;
    // Written as a negation so that a NaN bound enters the branch too. A NaN xmax is swapped into
    // xmin, which by itself makes the rectangle empty.
    if (!(xmin <= xmax)) {
        if (double_is_nan(xmin))
            return;
        std::swap(xmin, xmax);
        swapped = true;
    }
    if (!(ymax >= ymin))
        std::swap(ymin, ymax);
    else if (!swapped)
        return;
    // Reached only after a swap. Bounds that still fail to compare contain a NaN, and all four are
    // then cleared together.
    if (!(xmax >= xmin && ymax >= ymin))
        set_empty();
}

void Envelope_2D::set_from_center(const Point_2D& center, double width, double height)
{
    xmin = center.x - width * 0.5;
    xmax = xmin + width;
    ymin = center.y - height * 0.5;
    ymax = ymin + height;
    normalize();
}

void Envelope_2D::set_from_points(const Point_2D* points, int count)
{
    if (count <= 0) {
        set_empty();
        return;
    }
    int i = 0;
    xmin = xmax = points[0].x;
    ymin = ymax = points[0].y;
    // If no point has a usable x, this stops at the last one and the rectangle stays empty.
    while (is_empty() && i + 1 < count) {
        ++i;
        xmin = xmax = points[i].x;
        ymin = ymax = points[i].y;
    }
    for (++i; i < count; ++i)
        merge(points[i]);
}

void Envelope_2D::merge(const Point_2D& point)
{
    if (is_empty()) {
        xmin = xmax = point.x;
        ymin = ymax = point.y;
        return;
    }
    if (point.x < xmin)
        xmin = point.x;
    else if (point.x > xmax)
        xmax = point.x;
    if (point.y < ymin)
        ymin = point.y;
    else if (point.y > ymax)
        ymax = point.y;
}

void Envelope_2D::merge(const Envelope_2D& other)
{
    if (other.is_empty())
        return;
    // Two opposite corners carry all four bounds; the first also starts this rectangle when it was
    // empty.
    merge(Point_2D(other.xmin, other.ymin));
    merge(Point_2D(other.xmax, other.ymax));
}

void Envelope_2D::inflate(double dx, double dy)
{
    if (is_empty())
        return;
    xmin -= dx;
    xmax += dx;
    ymin -= dy;
    ymax += dy;
    // Shrinking to zero size is still non-empty: (0, 0, 10, 4) by dy = -2 becomes a line at y = 2,
    // while dy = -3 gives ymin 3 and ymax 1 and empties it.
    if (xmin > xmax || ymin > ymax)
        set_empty();
}

Envelope_2D Envelope_2D::get_inflated(double dx, double dy) const
{
    Envelope_2D copy = *this;
    copy.inflate(dx, dy);
    return copy;
}

bool Envelope_2D::equals(const Envelope_2D& other) const
{
    // NaN never equals NaN, so two empty rectangles need this test to compare equal.
    if (is_empty() && other.is_empty())
        return true;
    return xmin == other.xmin && ymin == other.ymin && xmax == other.xmax && ymax == other.ymax;
}

bool Envelope_2D::intersects(const Envelope_2D& other) const
{
    // On each axis the interval that starts first must reach the start of the other.
    const bool in_x = xmin <= other.xmin ? other.xmin <= xmax : xmin <= other.xmax;
    const bool in_y = ymin <= other.ymin ? other.ymin <= ymax : ymin <= other.ymax;
    return in_x && in_y;
}

bool Envelope_2D::intersect(const Envelope_2D& other)
{
    if (is_empty() || other.is_empty())
        return false;
    if (other.xmin > xmin)
        xmin = other.xmin;
    if (other.ymin > ymin)
        ymin = other.ymin;
    if (other.xmax < xmax)
        xmax = other.xmax;
    if (other.ymax < ymax)
        ymax = other.ymax;
    // Equal bounds count, so x ranges 0 to 10 and 10 to 20 leave the single value 10 and return
    // true.
    if (xmin <= xmax && ymin <= ymax)
        return true;
    set_empty();
    return false;
}

bool Envelope_2D::contains(const Point_2D& point) const
{
    return xmin <= point.x && point.x <= xmax && ymin <= point.y && point.y <= ymax;
}

bool Envelope_2D::contains(const Envelope_2D& other) const
{
    // A NaN xmin on either side fails the first comparison, so an empty rectangle neither contains
    // nor is contained.
    return other.xmin >= xmin && xmax >= other.xmax && other.ymin >= ymin && ymax >= other.ymax;
}

Envelope_1D Envelope_2D::query_interval_x() const
{
    Envelope_1D interval;
    if (!is_empty()) {
        interval.vmin = xmin;
        interval.vmax = xmax;
    }
    return interval;
}

Envelope_1D Envelope_2D::query_interval_y() const
{
    Envelope_1D interval;
    // Emptiness is read from xmin, so y bounds left in an empty rectangle do not reach the
    // interval.
    if (!is_empty()) {
        interval.vmin = ymin;
        interval.vmax = ymax;
    }
    return interval;
}

double Envelope_2D::calculate_tolerance() const
{
    constexpr double epsilon = 2.220446049250313e-16;
    if (is_empty())
        return epsilon * 100.0;
    // The added 1.0 keeps the tolerance above zero at the origin. For (0, 0, 10, 10) the sum is
    // 21, giving about 4.7e-13.
    return (std::fabs(xmin) + std::fabs(ymin) + std::fabs(xmax) + std::fabs(ymax) + 1.0) * epsilon * 100.0;
}

void Envelope_2D::snap_to_boundary(Point_2D& point) const
{
    if (point.is_NaN())
        return;
    if (is_empty()) {
        point.x = point.y = nan;
        return;
    }
    bool clamped_x = true;
    if (point.x < xmin)
        point.x = xmin;
    else if (point.x > xmax)
        point.x = xmax;
    else
        clamped_x = false;
    bool clamped_y = true;
    if (point.y < ymin)
        point.y = ymin;
    else if (point.y > ymax)
        point.y = ymax;
    else
        clamped_y = false;
    if (clamped_x && clamped_y)
        return;
    if (point.x == xmin || point.x == xmax || point.y == ymin || point.y == ymax)
        return;
    // Strictly inside. The larger distances choose the axis (kept as callers
    // have always had it: (1, 5) in (0, 0, 10, 10) goes to (1, 10), not to the
    // nearest boundary point (0, 5)).
    const double dx = std::fmax(point.x - xmin, xmax - point.x);
    const double dy = std::fmax(point.y - ymin, ymax - point.y);
    // Along the chosen axis the nearer side wins and a tie goes to the maximum. When dx equals dy,
    // x moves: (2, 2) in (0, 0, 10, 10) goes to (0, 2).
    if (dx > dy)
        point.y = ymax - point.y > point.y - ymin ? ymin : ymax;
    else
        point.x = xmax - point.x > point.x - xmin ? xmin : xmax;
}

double Envelope_2D::boundary_distance(const Point_2D& point) const
{
    if (is_empty() || point.is_NaN())
        return nan;
    const double w = xmax - xmin;
    const double h = ymax - ymin;
    // The order of these tests decides the corners. In (0, 0, 10, 4), (0, 0) is 0, (0, 4) is 4,
    // (10, 4) is 14 and (10, 0) is 18.
    if (point.x == xmin)
        return point.y - ymin;
    if (point.y == ymax)
        return h + (point.x - xmin);
    if (point.x == xmax)
        return h + w + (ymax - point.y);
    if (point.y == ymin)
        return 2.0 * h + w + (xmax - point.x);
    Point_2D snapped = point;
    snap_to_boundary(snapped);
    return boundary_distance(snapped);
}

int Envelope_2D::clip_line(Point_2D& p1, Point_2D& p2) const
{
    int c1 = region_code(*this, p1);
    int c2 = region_code(*this, p2);
    // A shared bit means both ends lie beyond the same side, so the segment cannot reach the
    // rectangle.
    if ((c1 & c2) != 0)
        return 0;
    if (c1 == 0 && c2 == 0)
        return 4;
    // Recorded before the moves, because the codes drop to 0 as the ends arrive. In (0, 0, 10,
    // 10), (-10, 0) to (10, 10) moves p1 to (0, 5) and returns 1.
    const int result = (c1 != 0 ? 1 : 0) | (c2 != 0 ? 2 : 0);
    // Each move puts one coordinate exactly on a side; the cap only guards
    // against rounding that would keep two ends bouncing between sides.
    for (int moves = 0; moves < 16; ++moves) {
        const double dx = p2.x - p1.x;
        const double dy = p2.y - p1.y;
        const bool prefer_x = dx > dy;
        const int axis_bits = prefer_x ? 3 : 12;
        if ((c1 & axis_bits) != 0)
            c1 = move_to_boundary(*this, p1, c1, prefer_x, dx, dy);
        else if ((c2 & axis_bits) != 0)
            c2 = move_to_boundary(*this, p2, c2, prefer_x, dx, dy);
        else if (c1 != 0)
            c1 = move_to_boundary(*this, p1, c1, !prefer_x, dx, dy);
        else
            c2 = move_to_boundary(*this, p2, c2, !prefer_x, dx, dy);
        // A moved end can land beyond another side. In (0, 0, 10, 10), (-4, 8) to (6, 18) takes p2
        // to (-2, 10), now left like p1, and 0 is returned with p2 already changed.
        if ((c1 & c2) != 0)
            return 0;
        if (c1 == 0 && c2 == 0)
            return result;
    }
    return 0;
}

} // namespace Vexa_runtimecore::Geometry
