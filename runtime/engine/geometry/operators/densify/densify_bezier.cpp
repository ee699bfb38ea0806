#include "geometry/operators/densify/densify_bezier.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/containers/Inline_array.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/densify/densify_output_size.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Segment_buffer.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

double length_of(const Point_2D& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

double cross(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.y - a.y * b.x;
}

double dot(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.x + a.y * b.y;
}

// Both control points within the limit of the chord's line, or of the start
// when the piece is closed.
bool is_flat(const Cubic_bezier& piece, double max_deviation)
{
    const Point_2D p0 = piece.get_start_xy();
    const Point_2D d1 = piece.get_control_point_1() - p0;
    const Point_2D d2 = piece.get_control_point_2() - p0;
    const Point_2D chord = piece.get_end_xy() - p0;
    const double chord_length = length_of(chord);
    if (chord_length > 0.0)
        return std::fabs(cross(chord, d1)) / chord_length <= max_deviation
            && std::fabs(cross(chord, d2)) / chord_length <= max_deviation;
    return length_of(d1) <= max_deviation && length_of(d2) <= max_deviation;
}

// Every leg of the control polygon (and the start's reach to the second
// control point) heads along the chord within the angle limit.
bool is_straight(const Cubic_bezier& piece, double max_angle)
{
    const Point_2D p0 = piece.get_start_xy();
    const Point_2D p1 = piece.get_control_point_1();
    const Point_2D p2 = piece.get_control_point_2();
    const Point_2D p3 = piece.get_end_xy();
    if (p0 == p3)
        return false;
    Point_2D direction = p3 - p0;
    direction.normalize();
    const double cos_angle = std::cos(max_angle);
    for (const Point_2D& v : { p1 - p0, p2 - p0, p2 - p1 }) {
        const double along = dot(v, direction);
        if (!(along >= 0.0 && along >= length_of(v) * cos_angle))
            return false;
    }
    return true;
}

bool is_point_like(const Cubic_bezier& piece)
{
    const Point_2D p0 = piece.get_start_xy();
    return piece.get_control_point_1() == p0 && piece.get_control_point_2() == p0 && piece.get_end_xy() == p0;
}

// The canonical curve (running from its lower end) and the limits its
// intervals are measured against.
class Subdivision
{
public:
    Subdivision(const Cubic_bezier& curve, const Densify_parameters& parameters)
        : curve_(curve)
        , parameters_(parameters)
    {
        double w = -2.0;
        has_slowest_ = curve.get_min_speed_parameter(w) && w > 0.0 && w < 1.0;
        slowest_ = w;
    }

    // Whether the interval [a, b] must be cut, and where: at its middle, or
    // at the slowest point when that lies within 0.4 of its width from the
    // middle. An interval too narrow to cut (its cut would fall on an end)
    // is final.
    bool must_split(double a, double b, double& at)
    {
        if (!parameters_.length_on() && !parameters_.deviation_on() && !parameters_.angle_on())
            return false;
        curve_.cut_bezier_ignore_attributes(a, b, piece_);
        // A piece shrunk to a point has no length, no deviation and no
        // direction: cutting it further can never end.
        if (is_point_like(piece_))
            return false;
        const bool split = (parameters_.length_on() && piece_.control_polygon_length() > parameters_.max_segment_length)
            || (parameters_.deviation_on() && !is_flat(piece_, parameters_.max_deviation))
            || (parameters_.angle_on() && !is_straight(piece_, parameters_.max_angle));
        if (!split)
            return false;
        at = (a + b) / 2.0;
        if (has_slowest_ && std::fabs(slowest_ - at) < 0.4 * (b - a))
            at = slowest_;
        return a < at && at < b;
    }

private:
    const Cubic_bezier& curve_;
    const Densify_parameters& parameters_;
    Cubic_bezier piece_;
    bool has_slowest_ = false;
    double slowest_ = -2.0;
};

// A closed curve has no lower end: the turn of its control points decides.
bool runs_backward(const Cubic_bezier& curve)
{
    const Point_2D start = curve.get_start_xy();
    const int order = Point_2D::compare(start, curve.get_end_xy());
    if (order != 0)
        return order > 0;
    if (curve.control_polygon_length() == 0.0)
        return false;
    return Point_2D::compare_by_angle(curve.get_control_point_1() - start, curve.get_control_point_2() - start) < 0;
}

void append(const Cubic_bezier& curve, double t, Multi_path_impl& output, Point& point)
{
    // Two vertices at most (a pending path start and this one).
    if (output.get_point_count() > max_densified_vertices - 2)
        throw_invalid_argument();
    curve.query_coord(t, point);
    output.line_to(point);
}

} // namespace

void densify_bezier(const Cubic_bezier& curve, const Densify_parameters& parameters, bool first_of_path,
    bool closing, Multi_path_impl& output, Segment_buffer& scratch, Point& point, Progress_tracker* progress_tracker)
{
    const bool backward = runs_backward(curve);
    const Cubic_bezier* canonical = &curve;
    if (backward) {
        auto& reversed = static_cast<Cubic_bezier&>(scratch.create(Geometry_type::Cubic_bezier));
        curve.copy_to(reversed);
        reversed.reverse();
        canonical = &reversed;
    }
    if (first_of_path) {
        curve.query_start(point);
        output.start_path(point);
    }

    // Both directions visit the same intervals of the canonical curve, the
    // backward walk from its far end. The stack holds the far ends of the
    // intervals still to do; c is where the next one begins.
    Subdivision subdivision(*canonical, parameters);
    Inline_array<double, 256> stack;
    stack.push_back(backward ? 0.0 : 1.0);
    double c = backward ? 1.0 : 0.0;
    while (stack.size() > 0) {
        report_progress(progress_tracker);
        const double u = stack[stack.size() - 1];
        double at = 0.0;
        if (backward ? subdivision.must_split(u, c, at) : subdivision.must_split(c, u, at)) {
            stack.push_back(at);
            continue;
        }
        stack.resize(stack.size() - 1);
        if (stack.size() > 0 || !closing)
            append(*canonical, u, output, point);
        c = u;
    }
}

} // namespace Vexa_runtimecore::Geometry
