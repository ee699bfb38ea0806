/*
 * Rebuilds a path as four points: its first vertex, the two ends of a slanted step, and its last
 * vertex; the vertices between are dropped. The constructor brings the effect's values into usable
 * ranges once, so process_path can compute without further checks on them. The side of the slant
 * is kept in flip_ from call to call, so the result for a path depends on how many paths were
 * drawn before it.
 */
#include "cim_rasterizer/operators/Operator_jog_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr double pi = 3.141592653589793;

double finite_or_zero(double value)
{
    return std::isfinite(value) ? value : 0;
}

// The negated test also sends NaN to the minimum, since each comparison with NaN is false.
double clamped_position(double value)
{
    if (!(value > Operator_jog_cursor::min_position))
        return Operator_jog_cursor::min_position;
    return value < Operator_jog_cursor::max_position ? value : Operator_jog_cursor::max_position;
}

} // namespace

Operator_jog_cursor::Operator_jog_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale)
    : Path_geometry_cursor(std::move(input), false, true)
    , length_(std::abs(finite_or_zero(effect.get_double(length_property) * scale)))
    , angle_(finite_or_zero(effect.get_double(angle_property)))
    , position_(clamped_position(effect.get_double(position_property)))
{ }

std::shared_ptr<Geometry::Geometry> Operator_jog_cursor::process_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    const double length
        = static_cast<const Geometry::Multi_path_impl&>(*geometry->get_impl()).calculate_path_length_2D(path_index);
    // Written so that a NaN length is refused along with zero. This return comes before flip_
    // changes, so a refused path doesn't disturb the alternation.
    if (!(length > 0) || geometry->get_path_size(path_index) < 2)
        return nullptr;
    const Geometry::Point_2D start = geometry->get_xy(geometry->get_path_start(path_index));
    const Geometry::Point_2D end = geometry->get_xy(geometry->get_path_end(path_index) - 1);
    // With angle 30 and length 10 on a path from (0,0) to (100,0) at position 50, a is 60 degrees
    // and the step runs from (47.5,-4.33) to (52.5,4.33); the next path gets the mirrored step.
    const double a = (90 - angle_) / 180 * pi;
    const double cx = start.x + (end.x - start.x) * position_ / 100;
    const double cy = start.y + (end.y - start.y) * position_ / 100;
    const double sine = flip_ ? -std::sin(a) : std::sin(a);
    flip_ = !flip_;
    const double h = length_ / 2;
    auto jog = std::make_shared<Geometry::Polyline>();
    jog->start_path(start.x, start.y);
    jog->line_to(cx - h * std::cos(a), cy - h * sine);
    jog->line_to(cx + h * std::cos(a), cy + h * sine);
    jog->line_to(end.x, end.y);
    return jog;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
