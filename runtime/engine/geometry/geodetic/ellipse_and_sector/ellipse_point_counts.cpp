/*
 * Holds the argument checks and number handling for choosing point counts: axes are made
 * non-negative and ordered, and a computed count is rounded and capped.
 */
#include "geometry/geodetic/ellipse_and_sector/ellipse_point_counts.h"

#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

Ellipse_axes ellipse_axes(double semi_axis_1, double semi_axis_2)
{
    const double first = std::fabs(semi_axis_1);
    const double second = std::fabs(semi_axis_2);
    return { std::max(first, second), std::min(first, second) };
}

void check_count_arguments(
    double semi_axis_1, double semi_axis_2, double max_segment_length, std::uint32_t max_point_count)
{
    if (max_point_count == 0)
        throw_invalid_argument("max_point_count");
    if (!std::isfinite(semi_axis_1) || !std::isfinite(semi_axis_2) || !std::isfinite(max_segment_length)
        || max_segment_length <= 0.0)
        throw_invalid_argument("max_segment_length");
}

std::uint32_t rounded_count(double value, std::uint32_t max_point_count)
{
    // Halves round up, so 12.5 gives 13 and 0.4 gives 0.
    const double n = std::floor(value + 0.5);
    // The negated test also sends NaN to 0.
    if (!(n > 0.0))
        return 0;
    // Comparing as doubles before the cast means a huge or infinite value yields the cap instead
    // of an undefined conversion.
    return n >= static_cast<double>(max_point_count) ? max_point_count : static_cast<std::uint32_t>(n);
}

} // namespace Vexa_runtimecore::Geometry
