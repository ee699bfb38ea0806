#include "geometry/segments/Line.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/attribute_values.h"
#include "geometry/segments/Segment_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double two_to_minus_50 = 0x1p-50;

double line_length_of(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

// -1, 0 or 1: the side of p against the line (s, e), 0 within the rounding
// of the cross product.
int side_of(const Point_2D& s, const Point_2D& e, const Point_2D& p)
{
    const double p1 = (e.x - s.x) * (p.y - s.y);
    const double p2 = (e.y - s.y) * (p.x - s.x);
    const double c = p1 - p2;
    const double allowance = two_to_minus_50 * (std::fabs(p1) + std::fabs(p2));
    if (c > allowance)
        return 1;
    if (c < -allowance)
        return -1;
    return 0;
}

// Whether both points of s lie beyond the start or beyond the end of the
// line l along its direction.
bool wholly_beyond_an_end(const Line& l, const Line& s)
{
    const Point_2D& ls = l.get_start_xy();
    const Point_2D& le = l.get_end_xy();
    const double dx = le.x - ls.x;
    const double dy = le.y - ls.y;
    auto beyond = [&](const Point_2D& from, const Point_2D& p, double direction) {
        const double a = dx * (p.x - from.x);
        const double b = dy * (p.y - from.y);
        const double dot = (a + b) * direction;
        return dot > 3.0 * epsilon * (std::fabs(a) + std::fabs(b));
    };
    const Point_2D& p = s.get_start_xy();
    const Point_2D& q = s.get_end_xy();
    return (beyond(ls, p, -1.0) && beyond(ls, q, -1.0)) || (beyond(le, p, 1.0) && beyond(le, q, 1.0));
}

// The t bound of the crossing parameter n / g (see lines_interior_intersection).
double crossing_bound(double t, double n, double g, double w, double sx, double dy, double sy, double dx)
{
    return epsilon * std::fabs(t)
        + (two_to_minus_50 * (std::fabs(sx * dy) + std::fabs(sy * dx)) * std::fabs(g) + std::fabs(n) * w) / (g * g);
}

// Whether the rectangles of two lines lie more than the tolerance apart. No
// intersection test can accept a pair whose rectangles are that far apart
// (accepted points lie within the tolerance of both lines, as computed
// distances: the margin covers their rounding; a negative tolerance acts as
// 0). A NaN coordinate counts as apart: such a line is empty.
bool rectangles_apart(const Point_2D& as, const Point_2D& ae, const Point_2D& bs, const Point_2D& be, double tolerance)
{
    const double reach = std::max(tolerance, 0.0) * (1.0 + 16.0 * epsilon);
    auto apart = [reach](double a0, double a1, double b0, double b1) {
        const double a_low = std::min(a0, a1);
        const double a_high = std::max(a0, a1);
        const double b_low = std::min(b0, b1);
        const double b_high = std::max(b0, b1);
        return !(b_low - a_high <= reach && a_low - b_high <= reach);
    };
    return apart(as.x, ae.x, bs.x, be.x) || apart(as.y, ae.y, bs.y, be.y);
}

// The side of a point against the supporting line of l, 0 where the point
// may lie within the tolerance of it. Outside that reach no test of the
// point against l, and no crossing with a line through the point and a
// point at least as far on the same side, can meet l: the margin covers
// the rounding of the cross products and of the points and distances the
// full tests compute (a few units in the last place of the coordinates).
class Side_beyond_reach
{
public:
    Side_beyond_reach(const Point_2D& start, const Point_2D& end, double tolerance, double magnitude)
        : start_(start)
        , dx_(end.x - start.x)
        , dy_(end.y - start.y)
        , reach_((tolerance + 0x1p-40 * (tolerance + magnitude)) * line_length_of(dx_, dy_))
    { }

    int operator()(const Point_2D& p) const
    {
        const double p1 = dx_ * (p.y - start_.y);
        const double p2 = dy_ * (p.x - start_.x);
        const double c = p1 - p2;
        const double allowance = reach_ + 0x1p-40 * (std::fabs(p1) + std::fabs(p2));
        return c > allowance ? 1 : c < -allowance ? -1 : 0;
    }

private:
    Point_2D start_;
    double dx_;
    double dy_;
    double reach_;
};

// The largest magnitude among the coordinates of two lines.
double largest_magnitude(const Point_2D& as, const Point_2D& ae, const Point_2D& bs, const Point_2D& be)
{
    return std::max({ std::fabs(as.x), std::fabs(as.y), std::fabs(ae.x), std::fabs(ae.y), std::fabs(bs.x),
        std::fabs(bs.y), std::fabs(be.x), std::fabs(be.y) });
}

// The parameter on the line (s, e) of a point known to lie on it exactly: the
// ends exactly, else the ratio along the longer coordinate difference.
double parameter_of_point_on(const Point_2D& s, const Point_2D& e, const Point_2D& p)
{
    if (p == s)
        return 0.0;
    if (p == e)
        return 1.0;
    const double dx = e.x - s.x;
    const double dy = e.y - s.y;
    const double t = std::fabs(dx) >= std::fabs(dy) ? (p.x - s.x) / dx : (p.y - s.y) / dy;
    return std::clamp(t, 0.0, 1.0);
}

// Whether a point collinear with the line (s, e) lies on it: within its
// rectangle, ends included.
bool collinear_point_within(const Point_2D& s, const Point_2D& e, const Point_2D& p)
{
    return std::min(s.x, e.x) <= p.x && p.x <= std::max(s.x, e.x) && std::min(s.y, e.y) <= p.y
        && p.y <= std::max(s.y, e.y);
}

// (q - p) x (r - p) in floating point.
double cross(const Point_2D& p, const Point_2D& q, const Point_2D& r)
{
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Where line a's crossing with line b lies along a, for segments that cross
// in their interiors: the share of a's start's distance from b's line, so
// rounding keeps the result in [0, 1] whenever the two distances keep their
// true signs.
double crossing_parameter(const Point_2D& as, const Point_2D& ae, const Point_2D& bs, const Point_2D& be)
{
    const double d_start = cross(bs, be, as);
    const double d_end = cross(bs, be, ae);
    const double t = d_start / (d_start - d_end);
    return t >= 0.0 ? std::min(t, 1.0) : 0.0; // NaN, from two distances rounded to 0, reads 0
}

} // namespace

Line::Line(double start_x, double start_y, double end_x, double end_y)
{
    start_ = { start_x, start_y };
    end_ = { end_x, end_y };
}

int Line::get_type() const
{
    return Geometry_type::Line;
}

void Line::query_envelope_3D(Envelope_3D& box) const
{
    box.set_empty();
    box.merge(start_.x, start_.y, get_end_attribute(0, Semantics::z, 0));
    box.merge(end_.x, end_.y, get_end_attribute(1, Semantics::z, 0));
}

void Line::query_envelope_2D(Envelope_2D& rectangle) const
{
    rectangle.set_coords(start_.x, start_.y, end_.x, end_.y);
    if (start_.is_NaN() || end_.is_NaN())
        rectangle.set_empty();
}

void Line::apply_transformation(const Transformation_3D& transformation)
{
    const Point_3D a = transformation.transform(Point_3D { start_.x, start_.y, get_end_attribute(0, Semantics::z, 0) });
    const Point_3D b = transformation.transform(Point_3D { end_.x, end_.y, get_end_attribute(1, Semantics::z, 0) });
    add_attribute(Semantics::z);
    start_ = { a.x, a.y };
    end_ = { b.x, b.y };
    set_end_attribute(0, Semantics::z, 0, a.z);
    set_end_attribute(1, Semantics::z, 0, b.z);
    touch();
}

void Line::apply_transformation(const Transformation_2D& transformation)
{
    touch();
    start_ = transformation.transform_xy(start_.x, start_.y);
    end_ = transformation.transform_xy(end_.x, end_.y);
}

std::unique_ptr<Geometry> Line::create_instance() const
{
    return std::make_unique<Line>(get_description());
}

void Line::query_coord_2D(double t, Point_2D& point) const
{
    point = coordinate_at(start_, end_, t);
}

double Line::get_coord_x(double t) const
{
    return interpolate(start_.x, end_.x, t);
}

double Line::get_coord_y(double t) const
{
    return interpolate(start_.y, end_.y, t);
}

void Line::cut(double t0, double t1, Segment_buffer& buffer) const
{
    cut_into(t0, t1, static_cast<Line&>(buffer.create(Geometry_type::Line)));
}

void Line::cut_into(double t0, double t1, Line& piece) const
{
    piece.assign_vertex_description(get_description());
    const Point_2D a = get_coord_2D(t0);
    const Point_2D b = get_coord_2D(t1);
    piece.set_start_xy(a.x, a.y);
    piece.set_end_xy(b.x, b.y);
    set_piece_attributes(piece, t0, t1);
    piece.touch();
}

double Line::get_attribute_at(double t, int semantics, int ordinate) const
{
    check_semantics(semantics);
    if (semantics == Semantics::position)
        return ordinate == 0 ? get_coord_x(t) : get_coord_y(t);
    return interpolate_attribute(t, semantics, ordinate);
}

double Line::get_closest_coordinate(const Point_2D& point, bool extrapolate) const
{
    return closest_parameter(start_, end_, point, extrapolate);
}

double Line::x_at_y(double y, double x_if_horizontal) const
{
    return line_x_at_y(start_, end_, y, x_if_horizontal);
}

int Line::intersection_with_axis(bool horizontal, double value, double* other, double* t) const
{
    const double a = horizontal ? start_.y : start_.x;
    const double b = horizontal ? end_.y : end_.x;
    if (a == b)
        return value == a ? -1 : 0;
    const double u = (value - a) / (b - a);
    if (!(u >= 0.0 && u <= 1.0))
        return 0;
    if (other)
        *other = horizontal ? get_coord_x(u) : get_coord_y(u);
    if (t)
        *t = u;
    return 1;
}

bool Line::is_intersecting_point(const Point_2D& point, double tolerance, bool exclude_ends) const
{
    return !std::isnan(line_point_parameter(point, tolerance, exclude_ends));
}

int Line::intersection_with_point(const Point_2D& point, double* t, int t_capacity, double tolerance) const
{
    if (t && t_capacity < 1)
        throw_out_of_range();
    const double u = line_point_parameter(point, tolerance, false);
    if (std::isnan(u))
        return 0;
    if (t)
        *t = u;
    return 1;
}

double Line::calculate_area_term() const
{
    return (end_.y - start_.y) * (end_.x - start_.x) / 2.0;
}

double Line::line_point_parameter(const Point_2D& point, double tolerance, bool exclude_ends) const
{
    const double d0 = line_length_of(point.x - start_.x, point.y - start_.y);
    if (d0 <= std::max(tolerance, 3.0 * epsilon * d0))
        return exclude_ends && d0 == 0.0 ? nan : 0.0;
    const double d1 = line_length_of(point.x - end_.x, point.y - end_.y);
    if (d1 <= std::max(tolerance, 3.0 * epsilon * d1))
        return exclude_ends && d1 == 0.0 ? nan : 1.0;
    const double length = line_length_of(end_.x - start_.x, end_.y - start_.y);
    if (!(length > 0.0))
        return nan;
    const double ux = (end_.x - start_.x) / length;
    const double uy = (end_.y - start_.y) / length;
    const double vx = point.x - start_.x;
    const double vy = point.y - start_.y;
    const double along = vx * ux + vy * uy;
    const double e1 = 8.0 * epsilon * (std::fabs(vx * ux) + std::fabs(vy * uy));
    const double across = vy * ux - vx * uy;
    const double e2 = 8.0 * epsilon * (std::fabs(vx * uy) + std::fabs(vy * ux));
    const double reach = std::max(e1, tolerance);
    if (!(along >= -reach && along <= length + reach && std::fabs(across) <= std::max(e2, tolerance)))
        return nan;
    const double t = std::clamp(along / length, 0.0, 1.0);
    const Point_2D c = get_coord_2D(t);
    if (line_length_of(c.x - point.x, c.y - point.y) > tolerance)
        return nan;
    if (t < 0.5 && line_length_of(c.x - start_.x, c.y - start_.y) <= tolerance)
        return 0.0;
    if (t >= 0.5 && line_length_of(c.x - end_.x, c.y - end_.y) <= tolerance)
        return 1.0;
    return t;
}

bool Line::crossing_parameters(
    const Point_2D& as, const Point_2D& ae, const Point_2D& bs, const Point_2D& be, double& ta, double& tb)
{
    const Point_2D da = ae - as;
    const Point_2D db = be - bs;
    const double g = db.x * da.y - db.y * da.x;
    if (g == 0.0 || std::isnan(g))
        return false;
    const double w = two_to_minus_50 * (std::fabs(db.y * da.x) + std::fabs(db.x * da.y));
    const Point_2D s = bs - as;
    const double na = s.y * db.x - s.x * db.y;
    ta = na / g;
    const double bound_a = crossing_bound(ta, na, g, w, s.x, db.y, s.y, db.x);
    if (ta < -bound_a || ta > 1.0 + bound_a)
        return false;
    const double nb = s.y * da.x - s.x * da.y;
    tb = nb / g;
    const double bound_b = crossing_bound(tb, nb, g, w, s.x, da.y, s.y, da.x);
    if (tb < -bound_b || tb > 1.0 + bound_b)
        return false;
    ta = std::clamp(ta, 0.0, 1.0);
    tb = std::clamp(tb, 0.0, 1.0);
    return true;
}

std::pair<double, double> Line::lines_interior_intersection(const Line& a, const Line& b, double tolerance)
{
    const std::pair<double, double> none(nan, nan);
    double ta;
    double tb;
    if (!crossing_parameters(a.start_, a.end_, b.start_, b.end_, ta, tb))
        return none;
    Point_2D pa = coordinate_at(a.start_, a.end_, ta);
    Point_2D pb = coordinate_at(b.start_, b.end_, tb);
    if (line_length_of(pa.x - pb.x, pa.y - pb.y) > tolerance) {
        const Point_2D m((pa.x + pb.x) * 0.5, (pa.y + pb.y) * 0.5);
        ta = a.get_closest_coordinate(m, false);
        tb = b.get_closest_coordinate(m, false);
        pa = coordinate_at(a.start_, a.end_, ta);
        pb = coordinate_at(b.start_, b.end_, tb);
        if (line_length_of(pa.x - pb.x, pa.y - pb.y) > tolerance)
            return none;
    }
    return { ta, tb };
}

int Line::lines_intersection_class(const Line& a, const Line& b, double tolerance, bool exclude_touching)
{
    bool start_shared = false;
    bool end_shared = false;
    if (a.start_ == b.start_ || a.start_ == b.end_) {
        if (!exclude_touching)
            return 1;
        start_shared = true;
    }
    if (a.end_ == b.start_ || a.end_ == b.end_) {
        if (start_shared)
            return 2;
        if (!exclude_touching)
            return 1;
        end_shared = true;
    }
    const auto an_end_within = [&] {
        return b.is_intersecting_point(a.start_, tolerance, true) || b.is_intersecting_point(a.end_, tolerance, true)
            || a.is_intersecting_point(b.start_, tolerance, true) || a.is_intersecting_point(b.end_, tolerance, true);
    };
    if (start_shared || end_shared)
        return an_end_within() ? 4 : 0;
    // The side tests come first, though an end within the tolerance decides
    // before them: lines that straddle each other, neither wholly beyond an
    // end of the other, are 4 whatever the ends' distances say, and the
    // side tests cost a few products where the distance tests take roots.
    // At no tolerance the sides are the exact orientations the intersector
    // takes at no tolerance, so lines apart here are apart there and lines
    // that straddle here meet there: rounded sides could call lines that
    // nearly touch meeting where the intersector finds no point.
    const bool exact = tolerance == 0.0;
    const auto side = [exact](const Point_2D& s, const Point_2D& e, const Point_2D& p) {
        return exact ? Point_2D::orientation_2D(s, e, p) : side_of(s, e, p);
    };
    const int b_start = side(a.start_, a.end_, b.start_);
    const int b_end = side(a.start_, a.end_, b.end_);
    const int a_start = side(b.start_, b.end_, a.start_);
    const int a_end = side(b.start_, b.end_, a.end_);
    const bool apart = (b_start != 0 && b_start == b_end) || (a_start != 0 && a_start == a_end);
    if (!apart && !wholly_beyond_an_end(a, b) && !wholly_beyond_an_end(b, a))
        return 4;
    // Exactly apart, no end lies on the other line, whatever the rounded
    // distance of an end says.
    if (exact && apart)
        return 0;
    if (an_end_within())
        return 4;
    if (apart)
        return 0;
    const bool a_longer = a.calculate_length_2D() >= b.calculate_length_2D();
    const Line& longer = a_longer ? a : b;
    const Line& shorter = a_longer ? b : a;
    return wholly_beyond_an_end(longer, shorter) ? 0 : 4;
}

int Line::intersect_lines(const Line& a, const Line& b, Point_2D* points, double* ta, double* tb, double tolerance)
{
    // Most pairs of a sweep end here, before any arithmetic.
    if (rectangles_apart(a.start_, a.end_, b.start_, b.end_, tolerance))
        return 0;
    double p1;
    double p2;
    double q1;
    double q2;
    if (tolerance == 0.0) {
        // Exactly: the signs of the ends against the other line decide
        // whether the lines meet, so no crossing is lost to rounding.
        const int b_start_side = Point_2D::orientation_2D(a.start_, a.end_, b.start_);
        const int b_end_side = Point_2D::orientation_2D(a.start_, a.end_, b.end_);
        if (b_start_side * b_end_side > 0)
            return 0;
        const int a_start_side = Point_2D::orientation_2D(b.start_, b.end_, a.start_);
        const int a_end_side = Point_2D::orientation_2D(b.start_, b.end_, a.end_);
        if (a_start_side * a_end_side > 0)
            return 0;
        if (b_start_side != 0 && b_end_side != 0 && a_start_side != 0 && a_end_side != 0) {
            const double u = crossing_parameter(a.start_, a.end_, b.start_, b.end_);
            if (points)
                points[0] = coordinate_at(a.start_, a.end_, u);
            if (ta)
                ta[0] = u;
            if (tb)
                tb[0] = crossing_parameter(b.start_, b.end_, a.start_, a.end_);
            return 1;
        }
        // They touch or overlap: the ends that lie on the other line are the
        // intersections.
        auto on_line = [](int side, const Line& l, const Point_2D& p) {
            return side == 0 && collinear_point_within(l.start_, l.end_, p) ? parameter_of_point_on(l.start_, l.end_, p)
                                                                            : nan;
        };
        p1 = on_line(b_start_side, a, b.start_);
        p2 = on_line(b_end_side, a, b.end_);
        q1 = on_line(a_start_side, b, a.start_);
        q2 = on_line(a_end_side, b, a.end_);
    } else {
        // Most pairs whose rectangles meet lie apart across a line, and
        // most others cross with every end far from the other line: one
        // cross product per end settles which ends need the distance tests.
        const double reach = std::max(tolerance, 0.0);
        const double magnitude = largest_magnitude(a.start_, a.end_, b.start_, b.end_);
        const Side_beyond_reach a_side(a.start_, a.end_, reach, magnitude);
        const int b_start_side = a_side(b.start_);
        const int b_end_side = a_side(b.end_);
        if (b_start_side != 0 && b_start_side == b_end_side)
            return 0;
        const Side_beyond_reach b_side(b.start_, b.end_, reach, magnitude);
        const int a_start_side = b_side(a.start_);
        const int a_end_side = b_side(a.end_);
        if (a_start_side != 0 && a_start_side == a_end_side)
            return 0;
        p1 = b_start_side == 0 ? a.line_point_parameter(b.start_, tolerance, false) : nan;
        p2 = b_end_side == 0 ? a.line_point_parameter(b.end_, tolerance, false) : nan;
        q1 = a_start_side == 0 ? b.line_point_parameter(a.start_, tolerance, false) : nan;
        q2 = a_end_side == 0 ? b.line_point_parameter(a.end_, tolerance, false) : nan;
    }
    double found_a[2];
    double found_b[2];
    Point_2D found_points[2];
    int count = 0;
    auto record = [&](double ua, double ub, const Point_2D& p) {
        if (count < 2) {
            found_a[count] = ua;
            found_b[count] = ub;
            found_points[count] = p;
            ++count;
        }
    };
    if (!std::isnan(p1))
        record(p1, 0.0, b.start_);
    if (!std::isnan(p2))
        record(p2, 1.0, b.end_);
    if (!std::isnan(q1) && !(p1 == 0.0 && q1 == 0.0) && !(p2 == 0.0 && q1 == 1.0))
        record(0.0, q1, a.start_);
    if (!std::isnan(q2) && !(p1 == 1.0 && q2 == 0.0) && !(p2 == 1.0 && q2 == 1.0))
        record(1.0, q2, a.end_);
    if (count == 0) {
        if (tolerance == 0.0)
            return 0;
        const auto crossing = lines_interior_intersection(a, b, tolerance);
        if (std::isnan(crossing.first))
            return 0;
        record(crossing.first, crossing.second, coordinate_at(a.start_, a.end_, crossing.first));
    } else if (count == 2 && ta && found_a[1] < found_a[0]) {
        std::swap(found_a[0], found_a[1]);
        std::swap(found_b[0], found_b[1]);
        std::swap(found_points[0], found_points[1]);
    }
    for (int i = 0; i < count; ++i) {
        if (points)
            points[i] = found_points[i];
        if (ta)
            ta[i] = found_a[i];
        if (tb)
            tb[i] = found_b[i];
    }
    return count;
}

int Line::intersect(const Segment& a, const Segment& b, Point_2D* points, double* ta, double* tb, double tolerance)
{
    if (a.get_type() != Geometry_type::Line || b.get_type() != Geometry_type::Line)
        throw_internal_error();
    return intersect_lines(static_cast<const Line&>(a), static_cast<const Line&>(b), points, ta, tb, tolerance);
}

void Line::orient_bottom_up(Line& line)
{
    if (line.end_.y < line.start_.y || (line.end_.y == line.start_.y && line.start_.x > line.end_.x))
        line.reverse();
}

} // namespace Vexa_runtimecore::Geometry
