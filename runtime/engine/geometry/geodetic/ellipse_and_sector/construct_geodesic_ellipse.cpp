#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_ellipse.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/ellipse_and_sector/ellipse_point_counts.h"
#include "geometry/geodetic/ellipse_and_sector/local_layout.h"
#include "geometry/geodetic/geodesic_computations/curve_solvers.h"
#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "projection/curves/geodesic.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr std::uint32_t min_points = 10;
constexpr int local_system = 0;
constexpr std::uint16_t plain_options = 256;
// Beyond the antipodal distance the layout folds over itself; the project
// step is told so.
constexpr std::uint16_t past_antipode_option = 1;

// Whether the major axis reaches to within 10 m of the centre's antipode.
bool reaches_antipode(const Spatial_reference& spatial_reference, const Point_2D& center, double a)
{
    const Geodetic_frame frame = geodetic_frame_of(spatial_reference);
    const double lon = center.x * frame.radians_per_unit;
    const double lat = center.y * frame.radians_per_unit;
    double lon2 = lon + pi;
    if (lon2 > 2.0 * pi)
        lon2 -= 2.0 * pi;
    else if (lon2 < -2.0 * pi)
        lon2 += 2.0 * pi;
    double antipodal = 0.0;
    geodesic_inverse(frame.ellipsoid.a, frame.ellipsoid.e2, lon, lat, lon2, -lat, &antipodal, nullptr, nullptr);
    return a > antipodal - 10.0;
}

} // namespace

std::shared_ptr<Geometry> construct_geodesic_ellipse_by_segment_length(int geometry_type,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, double semi_axis_1,
    double semi_axis_2, double axis_direction, double max_segment_length, std::uint32_t max_point_count,
    Progress_tracker* progress_tracker)
{
    check_count_arguments(semi_axis_1, semi_axis_2, max_segment_length, max_point_count);
    const Ellipse_axes axes = ellipse_axes(semi_axis_1, semi_axis_2);
    const double b = axes.minor_for_counts();
    // b is 0 only when both axes are: the ten-point minimum at the centre.
    const std::uint32_t count
        = b == 0.0 ? 0 : rounded_count(axes.a * axes.a / b * 2.0 * pi / max_segment_length, max_point_count);
    return construct_geodesic_ellipse(
        geometry_type, spatial_reference, center, count, progress_tracker, semi_axis_1, semi_axis_2, axis_direction);
}

std::shared_ptr<Geometry> construct_geodesic_ellipse(int geometry_type,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, std::uint32_t point_count,
    Progress_tracker* progress_tracker, double semi_axis_1, double semi_axis_2, double axis_direction)
{
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == local_system)
        throw_invalid_argument();
    const Point_2D c
        = center_in_gcs(spatial_reference, center, "construct_geodesic_ellipse: center point is outside the horizon");
    const Ellipse_axes axes = ellipse_axes(semi_axis_1, semi_axis_2);
    const bool too_big = reaches_antipode(*spatial_reference, c, axes.a);

    const std::uint32_t v = std::max(point_count, min_points);
    // A zero minor axis lays the ring flat along the major axis (on the
    // centre when both are 0). The project operator drops a polygon thinner
    // than its tolerance, so such a ring goes through as points and is
    // joined up again after.
    const bool flat_ring = geometry_type == Geometry_type::Polygon && axes.b == 0.0;
    Layout_builder builder(
        flat_ring ? Geometry_type::Multi_point : geometry_type, geometry_type == Geometry_type::Polyline ? v + 1 : v);
    const double step = -2.0 * pi / v;
    const double cos_d = std::cos(axis_direction);
    const double sin_d = std::sin(axis_direction);
    const std::uint32_t last = builder.is_polyline() ? v : v - 1;
    for (std::uint32_t k = 0; k <= last; ++k) {
        const double u = k == v ? 0.0 : k * step;
        const double x = axes.a * std::cos(u);
        const double y = axes.b * std::sin(u);
        builder.add(x * cos_d - y * sin_d, x * sin_d + y * cos_d);
    }
    const std::uint16_t options = plain_options + (too_big ? past_antipode_option : 0);
    const auto projected = project_local_layout(builder.geometry(), spatial_reference, c, options, progress_tracker);
    return flat_ring ? ring_through(static_cast<const Multi_vertex_geometry&>(*projected)) : projected;
}

} // namespace Vexa_runtimecore::Geometry
