#include "geometry/construction/geodesic/geographic_round_trip.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/projecting/helpers/fold_into_x_range.h"
#include "geometry/projecting/helpers/intersect_with_GCS_horizon.h"
#include "geometry/projecting/helpers/meridian_crossings.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/segments/Segment.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

bool is_projected(const Spatial_reference& spatial_reference)
{
    return spatial_reference.get_coordinate_system_type() == Spatial_reference::projected;
}

// Seams of the range [-half, half) that the segment from x1 to x2 passes
// strictly between its ends, in the direction of travel.
int crossed_seams(double x1, double x2, double half, double* seams, int capacity)
{
    const double turn = 2.0 * half;
    const double lo = std::fmin(x1, x2);
    const double hi = std::fmax(x1, x2);
    double seam = std::floor((lo - half) / turn) * turn + half;
    int count = 0;
    for (; seam < hi && count < capacity; seam += turn)
        if (seam > lo)
            seams[count++] = seam;
    if (x2 < x1)
        for (int i = 0, j = count - 1; i < j; ++i, --j)
            std::swap(seams[i], seams[j]);
    return count;
}

// A new multipath with a vertex wherever a line crosses a seam, at the
// latitude where the curve between its ends crosses that meridian.
std::shared_ptr<Geometry> insert_seam_vertices(
    const Multi_path& input, const Spatial_reference& gcs, int curve_type, double half)
{
    const pe_geogcs* geogcs = geographic_system(gcs);
    const Ellipsoid ellipsoid = ellipsoid_of(geogcs);
    const double f = radians_per_unit(geogcs);
    std::shared_ptr<Geometry> result(input.create_instance());
    auto& output = static_cast<Multi_path&>(*result);
    output.assign_vertex_description(input.get_description());
    Point point(input.get_description());
    Multi_path_impl::Segment_iterator_impl segments(static_cast<const Multi_path_impl&>(*input.get_impl()));
    while (segments.next_path()) {
        bool first = true;
        const bool closed = segments.is_path_closed();
        while (segments.has_next_segment()) {
            const Segment& segment = *segments.next_segment();
            segment.query_start(point);
            if (first)
                output.start_path(point);
            else
                output.line_to(point);
            first = false;
            const Point_2D s = segment.get_start_xy();
            const Point_2D e = segment.get_end_xy();
            double seams[4];
            const int count = crossed_seams(s.x, e.x, half, seams, 4);
            for (int k = 0; k < count; ++k) {
                const double t = (seams[k] - s.x) / (e.x - s.x);
                double lat = geodetic_curve_meridian_crossing(
                    curve_type, ellipsoid.a, ellipsoid.e2, s.x * f, s.y * f, e.x * f, e.y * f, seams[k] * f);
                lat = std::isfinite(lat) ? lat / f : s.y + t * (e.y - s.y);
                segment.query_coord(t, point);
                point.set_xy(seams[k], lat);
                output.line_to(point);
            }
            if (!segments.has_next_segment() && !closed) {
                segment.query_endpoint(1, point);
                output.line_to(point);
            }
        }
    }
    return result;
}

} // namespace

std::shared_ptr<Geometry> to_geographic_system(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    if (!is_projected(*spatial_reference))
        return intersect_with_GCS_horizon(geometry, spatial_reference);
    std::shared_ptr<Geometry> copy(geometry->clone());
    if (copy->get_type() == Geometry_type::Point)
        project_point_inverse(spatial_reference, static_cast<Point&>(*copy), 0.0);
    else
        project_vertices_inverse(spatial_reference, *copy, 0.0);
    return copy;
}

std::shared_ptr<Geometry> from_geographic_system(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    if (!is_projected(*spatial_reference))
        return geometry;
    std::shared_ptr<Geometry> inside = intersect_with_GCS_horizon(geometry, spatial_reference);
    if (inside->is_empty())
        return inside;
    std::shared_ptr<Geometry> copy = inside == geometry ? std::shared_ptr<Geometry>(inside->clone()) : inside;
    if (copy->get_type() == Geometry_type::Point)
        project_point_forward(spatial_reference, static_cast<Point&>(*copy));
    else
        project_vertices_forward(spatial_reference, *copy);
    return copy;
}

std::shared_ptr<Geometry> cut_and_fold_into_gcs_range(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& gcs, int curve_type)
{
    if (geometry->is_empty())
        return geometry;
    const double half = 180.0 * units_per_degree(geographic_system(*gcs));
    Envelope_2D envelope;
    geometry->query_envelope_2D(envelope);
    if (envelope.xmin >= -half && envelope.xmax < half)
        return geometry;
    std::shared_ptr<Geometry> seamed = geometry;
    if ((geometry->get_type() & 0x4000) != 0)
        seamed = insert_seam_vertices(static_cast<const Multi_path&>(*geometry), *gcs, curve_type, half);
    return fold_into_longitude_range(seamed, gcs, false, 0.0, gcs->get_tolerance(0));
}

} // namespace Vexa_runtimecore::Geometry
