/*
 * Lays a sector out in flat coordinates around the origin, then has it projected around the real
 * centre. The form by segment length only works out how many points the arc and the radius get,
 * and passes them to the form by counts. That one turns the directions into parametric angles of
 * the ellipse, adds the arc, the way in to the centre and the way out again, and rotates each
 * point by the axis direction as it is added.
 */
#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_sector.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/ellipse_and_sector/ellipse_point_counts.h"
#include "geometry/geodetic/ellipse_and_sector/local_layout.h"
#include "geometry/math/math_constants.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr std::uint32_t sector_min_points = 10;
constexpr int sector_local_system = 0;
constexpr std::uint16_t sector_plain_options = 256;

// The ellipse's parametric angle of the ray at angle r from the major axis.
double parametric_angle(double a, double b, double r)
{
    // Equal parametric steps are not equal directions unless a equals b. With a = 2, b = 1 and r =
    // 45 degrees this gives atan2(2, 1), about 63.4 degrees, and the ellipse point there is
    // (0.894, 0.894), which does lie at 45 degrees. Using atan2 keeps the quadrant.
    return std::atan2(a * std::sin(r), b * std::cos(r));
}

} // namespace

std::shared_ptr<Geometry> construct_geodesic_sector_by_segment_length(int geometry_type,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, double semi_axis_1,
    double semi_axis_2, double axis_direction, double start_direction, double sector_angle, double max_segment_length,
    std::uint32_t max_point_count, Progress_tracker* progress_tracker)
{
    check_count_arguments(semi_axis_1, semi_axis_2, max_segment_length, max_point_count);
    const double s = std::min(std::fabs(sector_angle), 2.0 * pi);
    const Ellipse_axes axes = ellipse_axes(semi_axis_1, semi_axis_2);
    const double b = axes.minor_for_counts();
    std::uint32_t arc = 0;
    std::uint32_t radius = 0;
    // With both axes 0 the counts stay 0, which avoids dividing by b; the form by counts raises
    // them to its minimum.
    if (b != 0.0) {
        arc = rounded_count(s * axes.a * axes.a / b / max_segment_length, max_point_count);
        // The cap is applied while the value is still a double, because converting one too large
        // for 32 bits is undefined.
        const double along = std::min(axes.a / max_segment_length, static_cast<double>(max_point_count));
        radius = static_cast<std::uint32_t>(along);
    }
    // The sum is taken in 64 bits so that it cannot wrap. Both counts shrink in proportion: arc 90
    // and radius 30 under a cap of 100 give radius floor(3000 / 120) = 25 and arc 75.
    if (static_cast<std::uint64_t>(arc) + radius > max_point_count) {
        radius = static_cast<std::uint32_t>(
            std::floor(static_cast<double>(max_point_count) * radius / (static_cast<double>(arc) + radius)));
        arc = max_point_count - radius;
    }
    return construct_geodesic_sector(geometry_type, spatial_reference, center, arc, radius, progress_tracker, axes.a,
        axes.b, axis_direction, start_direction, sector_angle);
}

std::shared_ptr<Geometry> construct_geodesic_sector(int geometry_type,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, std::uint32_t arc_point_count,
    std::uint32_t radius_point_count, Progress_tracker* progress_tracker, double semi_axis_1, double semi_axis_2,
    double axis_direction, double start_direction, double sector_angle)
{
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == sector_local_system)
        throw_invalid_argument("construct_geodesic_sector: local sr");
    const double g = std::min(std::fabs(sector_angle), 2.0 * pi);
    const Ellipse_axes axes = ellipse_axes(semi_axis_1, semi_axis_2);
    const double a = axes.a;
    const double b = axes.b;

    // Angles are measured from the major axis here, since rotated() turns the whole layout by
    // axis_direction afterwards.
    const double u0 = parametric_angle(a, b, start_direction - axis_direction);
    double u1 = parametric_angle(a, b, start_direction - g - axis_direction);
    double sweep = u1 - u0;
    // Clockwise always; a full sector sweeps the whole turn.
    if (sweep > 0.0 || g - std::fabs(sweep) > pi) {
        // atan2 stays within half a turn either way, so an end beyond that comes out above the
        // start. On a circle, start -150 and angle 90 degrees end at -240, reported as 120; the
        // sweep of 270 becomes -90 after the subtraction. A full turn ends where it began with a
        // sweep near 0, and the second test catches that.
        u1 -= 2.0 * pi;
        sweep = u1 - u0;
    }

    // At least ten points each also keeps the divisors m - 1 and n - 1 below from being 0.
    const std::uint32_t m = std::max(arc_point_count, sector_min_points);
    const std::uint32_t n = std::max(radius_point_count, sector_min_points);
    Layout_builder builder(geometry_type, m + 2 * n);
    const double cos_d = std::cos(axis_direction);
    const double sin_d = std::sin(axis_direction);
    auto rotated = [&](double u, double scale) {
        const double x = a * std::cos(u) * scale;
        const double y = b * std::sin(u) * scale;
        builder.add(x * cos_d - y * sin_d, x * sin_d + y * cos_d);
    };
    // The last arc point takes u1 itself rather than a rounded sum, so it lies exactly on the
    // radius that follows.
    for (std::uint32_t j = 0; j < m; ++j)
        rotated(j == m - 1 ? u1 : u0 + j * sweep / (m - 1), 1.0);
    // Down the radius of the arc's end to the centre, then out along the
    // radius of its start.
    for (std::uint32_t k = n - 1; k-- > 0;)
        rotated(u1, static_cast<double>(k) / (n - 1));
    // A polyline needs the step at full scale to return to the arc's first point; the other types
    // leave it out. With m = n = 10 that makes 10 + 9 + 9 = 28 points for a polyline and 27
    // otherwise.
    const std::uint32_t out_end = builder.is_polyline() ? n : n - 1;
    for (std::uint32_t k = 1; k < out_end; ++k)
        rotated(u0, static_cast<double>(k) / (n - 1));

    const Point_2D c
        = center_in_gcs(spatial_reference, center, "construct_geodesic_sector: center point is outside the horizon");
    return project_local_layout(builder.geometry(), spatial_reference, c, sector_plain_options, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
