/*
 * Moves the sides of index boxes and search rectangles outward, so that rounding to single
 * precision or to a coordinate grid does not leave a shape partly outside its own box. The two
 * grid functions take their distance per axis from grid_slack, while the float function derives
 * one distance for all sides from the four corners.
 */
#include "geodatabase/sql/Index_envelope.h"

#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/sql/Spatial_reference_record.h"
#include "geometry/base/Envelope_2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geodatabase {

void widen_envelope_for_float(Index_envelope& envelope)
{
    double error = 0;
    for (const double value : { envelope.min_x, envelope.min_y, envelope.max_x, envelope.max_y })
        error = std::max(error, std::fabs(value - static_cast<double>(static_cast<float>(value))));
    // Corners that are exact floats, such as 0, 0, 10, 10, have an error of 0 and still move out
    // by the floor of 2 * 2^-23, about 2.4e-7.
    const double step = 2 * std::max(error, std::ldexp(1.0, -23));
    envelope.min_x -= step;
    envelope.min_y -= step;
    envelope.max_x += step;
    envelope.max_y += step;
}

namespace {

// The value moved out by delta and one more unit in the last place, so the
// subtraction's own rounding cannot pull it back in.
double moved_out(double value, double delta, double direction)
{
    return std::nextafter(value + direction * delta, direction * std::numeric_limits<double>::infinity());
}

} // namespace

double grid_slack(double low, double high, double false_origin, double units)
{
    // With 1000 units the half step is 0.0005. Units of zero or less give no half step, which
    // avoids the division and leaves only the rounding part.
    const double half_step = units > 0 ? 0.5 / units : 0.0;
    const double magnitude = std::fabs(false_origin) + std::max(std::fabs(low), std::fabs(high));
    return half_step + 4 * std::numeric_limits<double>::epsilon() * magnitude;
}

void widen_envelope_for_grid(Index_envelope& envelope, const Spatial_reference_record& reference)
{
    if (envelope.is_empty())
        return;
    const double x = grid_slack(envelope.min_x, envelope.max_x, reference.false_x, reference.xy_units);
    const double y = grid_slack(envelope.min_y, envelope.max_y, reference.false_y, reference.xy_units);
    envelope.min_x = moved_out(envelope.min_x, x, -1);
    envelope.max_x = moved_out(envelope.max_x, x, 1);
    envelope.min_y = moved_out(envelope.min_y, y, -1);
    envelope.max_y = moved_out(envelope.max_y, y, 1);
}

void widen_search_for_grid(Geometry::Envelope_2D& rectangle, const Spatial_ref& grid)
{
    if (rectangle.is_empty())
        return;
    rectangle.inflate(grid_slack(rectangle.xmin, rectangle.xmax, grid.x_origin, grid.xy_scale),
        grid_slack(rectangle.ymin, rectangle.ymax, grid.y_origin, grid.xy_scale));
}

} // namespace Vexa_runtimecore::Geodatabase
