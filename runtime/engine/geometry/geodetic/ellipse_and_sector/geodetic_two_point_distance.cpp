/*
 * Measures the distance between two points along a chosen curve by taking both to the geographic
 * system of their spatial reference and solving the inverse problem on its ellipsoid. Unsupported
 * requests are refused first; then both points are converted in one call, scaled to radians and
 * handed to the solver that inverse_solver_for picks. The caller's azimuths are written only once
 * both points have come through.
 */
#include "geometry/geodetic/ellipse_and_sector/geodetic_two_point_distance.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/geodesic_computations/curve_solvers.h"
#include "geometry/geodetic/geodesic_computations/transform_point_in_place.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int shape_preserving = 4;
constexpr int local_system = 0;

} // namespace

double geodetic_two_point_distance(const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& point1,
    const Point_2D& point2, int curve_type, double* azimuth12, double* azimuth21)
{
    if (curve_type == shape_preserving)
        throw_not_implemented();
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == local_system)
        throw_invalid_argument();
    const Geodetic_frame frame = geodetic_frame_of(*spatial_reference);
    const auto to_gcs = Projection_transformation::create(spatial_reference, spatial_reference->get_gcs());
    const Point_2D in[2] = { point1, point2 };
    Point_2D gcs_points[2];
    // A NaN point is copied through by an identity: it did not come through
    // either.
    if (transform_point_in_place(to_gcs, in, 2, gcs_points) != 2 || std::isnan(gcs_points[0].x + gcs_points[0].y)
        || std::isnan(gcs_points[1].x + gcs_points[1].y))
        return std::numeric_limits<double>::quiet_NaN();
    // The solvers take radians, while the converted points are in the geographic system's own
    // unit. With degrees, k is about 0.0174533, so a longitude of 90 enters as about 1.5708.
    const double k = frame.radians_per_unit;
    double distance = 0.0;
    double forward = 0.0;
    double back = 0.0;
    inverse_solver_for(curve_type)(frame.ellipsoid.a, frame.ellipsoid.e2, gcs_points[0].x * k, gcs_points[0].y * k,
        gcs_points[1].x * k, gcs_points[1].y * k, &distance, &forward, &back);
    *azimuth12 = forward;
    *azimuth21 = back;
    return distance;
}

} // namespace Vexa_runtimecore::Geometry
