/*
 * Moves an array of points by one distance and azimuth, overwriting it in place. Each chunk is
 * taken to the geographic system, moved there by the direct solver of the curve type, brought back
 * and written over the originals. A point lost on either conversion travels on as NaN, so
 * positions in the array never shift.
 */
#include "geometry/geodetic/ellipse_and_sector/move_points_geodetic.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/geodesic_computations/curve_solvers.h"
#include "geometry/geodetic/geodesic_computations/transform_point_in_place.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The work buffer has a fixed size, so longer arrays go through in runs: 250 points are handled as
// 100, 100 and 50.
constexpr int chunk_size = 100;
constexpr int move_shape_preserving = 4;
constexpr int move_local_system = 0;

} // namespace

int move_points_geodetic(const std::shared_ptr<Spatial_reference>& spatial_reference, Point_2D* points, int count,
    double distance, double azimuth, int curve_type)
{
    if (curve_type == move_shape_preserving)
        throw_not_implemented();
    // A local system has no ellipsoid and no geographic system to move on.
    if (spatial_reference == nullptr || spatial_reference->get_coordinate_system_type() == move_local_system)
        throw_invalid_argument();
    const auto gcs = spatial_reference->get_gcs();
    const Geodetic_frame frame = geodetic_frame_of(*spatial_reference);
    const double factor = frame.radians_per_unit;
    const Direct_solver direct = direct_solver_for(curve_type);
    const auto to_gcs = Projection_transformation::create(spatial_reference, gcs);
    const auto from_gcs = Projection_transformation::create(gcs, spatial_reference);

    int moved = 0;
    Point_2D work[chunk_size];
    for (int start = 0; start < count; start += chunk_size) {
        const int k = std::min(chunk_size, count - start);
        // When no point of the chunk came through, work holds only NaN points and there is nothing
        // to move.
        if (transform_point_in_place(to_gcs, points + start, k, work) > 0) {
            for (int i = 0; i < k; ++i) {
                Point_2D& p = work[i];
                if (std::isnan(p.x) || std::isnan(p.y)) {
                    p = Point_2D(std::nan(""), std::nan(""));
                    continue;
                }
                double lon = 0.0;
                double lat = 0.0;
                direct(
                    frame.ellipsoid.a, frame.ellipsoid.e2, p.x * factor, p.y * factor, distance, azimuth, &lon, &lat);
                // The solver answers in radians, so dividing by the factor returns to the system's
                // unit: with degrees, a longitude of 0.5236 becomes about 30.
                p = Point_2D(lon / factor, lat / factor);
            }
        }
        transform_point_in_place(from_gcs, work, k, work);
        // Counted by what came back: an identity transformation copies a NaN
        // point through and would count it.
        moved += static_cast<int>(
            std::count_if(work, work + k, [](const Point_2D& p) { return !std::isnan(p.x) && !std::isnan(p.y); }));
        // The whole chunk is copied back, lost points included, so a point that failed no longer
        // holds its old position.
        std::copy(work, work + k, points + start);
    }
    return moved;
}

} // namespace Vexa_runtimecore::Geometry
