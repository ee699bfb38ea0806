#include "geometry/operators/densify/densify_steps.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/segments/Elliptic_arc.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The deviation limit never narrows an arc's pieces below 2 pi / 10000 of
// its ellipse's parameter: a tiny limit would otherwise ask for millions.
constexpr double narrowest_angle = 0.0006283185307179586;
constexpr double most_pieces = 2147483647.0;

std::int64_t capped(double pieces)
{
    return pieces > most_pieces ? std::int64_t(most_pieces) : std::int64_t(pieces);
}

// The step that cuts a segment of 2D length L into pieces of the given
// length. Along a non-circular (or rotated) arc the parameter runs unevenly:
// the step is narrowed by the axis ratio so that no piece outgrows the length.
double length_step(const Segment& segment, double length, double piece)
{
    if (segment.get_type() == Geometry_type::Line)
        return length == 0.0 ? 1.0 : piece / length;
    if (segment.get_type() != Geometry_type::Elliptic_arc)
        throw_not_implemented();
    const auto& arc = static_cast<const Elliptic_arc&>(segment);
    double step = piece / length;
    if ((arc.get_axis_ratio() != 1.0 || arc.get_rotation() != 0.0) && !arc.is_line_form() && length > 0.0)
        step *= arc.get_axis_ratio();
    return step;
}

// The arc whose curvature the deviation and angle limits measure; null for
// lines, straight-line arcs and arcs of no length, which they never cut.
const Elliptic_arc* curved_arc(const Segment& segment, double length)
{
    if (segment.get_type() != Geometry_type::Elliptic_arc)
        return nullptr;
    const auto& arc = static_cast<const Elliptic_arc&>(segment);
    return arc.is_line_form() || !(length > 0.0) ? nullptr : &arc;
}

double semi_minor_axis(const Elliptic_arc& arc)
{
    return arc.get_semi_major_axis() * arc.get_axis_ratio();
}

// The sagitta of a chord spanning the angle theta on a circle of radius r
// is r (1 - cos(theta / 2)); the angle whose sagitta is the deviation limit,
// on the tightest circle of the ellipse.
double deviation_step(const Elliptic_arc& arc, double length, double max_deviation)
{
    const double r = semi_minor_axis(arc);
    double theta = half_pi;
    const double c = 1.0 - max_deviation / r;
    if (c > 0.0)
        theta = std::min(std::fabs(2.0 * std::acos(c)), half_pi);
    theta = std::max(theta, narrowest_angle);
    return length_step(arc, length, r * theta);
}

} // namespace

double densify_step(const Segment& segment, const Densify_parameters& parameters)
{
    const double length = segment.calculate_length_2D();
    double s = 1.0;
    if (parameters.length_on())
        s = length_step(segment, length, parameters.max_segment_length);
    const Elliptic_arc* arc = curved_arc(segment, length);
    if (!arc)
        return s;
    if (parameters.deviation_on())
        s = std::min(s, deviation_step(*arc, length, parameters.max_deviation));
    if (parameters.angle_on())
        s = std::min(s, length_step(*arc, length, semi_minor_axis(*arc) * parameters.max_angle));
    return s;
}

std::int64_t piece_count_for_step(double s)
{
    if (!(s < 1.0))
        return 1;
    return capped(std::ceil(1.0 / s));
}

std::int64_t piece_count_for_length(double length, double max_segment_length)
{
    if (!(length > max_segment_length))
        return 1;
    return capped(std::ceil(length / max_segment_length));
}

} // namespace Vexa_runtimecore::Geometry
