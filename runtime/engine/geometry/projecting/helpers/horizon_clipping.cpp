/*
 * Trims geometry to the pannable y band, pulls x values that slightly overshoot a range back onto
 * its edges, and tells which poles a polygon reaches. The three functions share no state and do
 * not call each other. Clipping returns a geometry, possibly the one passed in, whereas snapping
 * writes into its argument, so a caller that shares the geometry must copy it first.
 */
#include "geometry/projecting/helpers/horizon_clipping.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

double snap_x(double x, const Envelope_2D& range, double tolerance)
{
    // An x inside the range, or outside it by the tolerance or more, comes back unchanged. With
    // xmax 180 and a tolerance of 0.001, 180.0005 becomes 180 but 180.002 stays.
    if (x > range.xmax && x - range.xmax < tolerance)
        return range.xmax;
    if (x < range.xmin && range.xmin - x < tolerance)
        return range.xmin;
    return x;
}

} // namespace

std::shared_ptr<Geometry> clip_to_pannable_extent(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    if (geometry->is_empty())
        return geometry;
    const Envelope_2D extent = spatial_reference->get_pannable_extent();
    const double margin = (extent.ymax - extent.ymin) * 0.01;
    Envelope_2D envelope;
    geometry->query_envelope_2D(envelope);
    // Written as a negation so that NaN bounds also count as empty; the early return below is then
    // skipped.
    if (!(envelope.xmin <= envelope.xmax && envelope.ymin <= envelope.ymax))
        envelope.set_empty();
    // The x sides come from the geometry's own bounds, widened, so only the y limits can cut. For
    // an extent from -90 to 90 the widening is 1.8.
    const Envelope_2D band(envelope.xmin - margin, extent.ymin, envelope.xmax + margin, extent.ymax);
    if (!envelope.is_empty() && band.contains(envelope))
        return geometry;
    return clip_to_envelope(geometry, band, 0.0);
}

void snap_to_x_range(Geometry& geometry, const Envelope_2D& range, double tolerance)
{
    const int type = geometry.get_type();
    if (type == Geometry_type::Polygon)
        return;
    if (type == Geometry_type::Point) {
        auto& point = static_cast<Point&>(geometry);
        if (!point.is_empty())
            point.set_x(snap_x(point.get_x(), range, tolerance));
        return;
    }
    if (type == Geometry_type::Envelope) {
        auto& envelope = static_cast<Envelope&>(geometry);
        Envelope_2D bounds;
        envelope.query_envelope_2D(bounds);
        if (bounds.is_empty())
            return;
        // Each side is snapped on its own, so one edge of a box can move while the other stays.
        bounds.xmin = snap_x(bounds.xmin, range, tolerance);
        bounds.xmax = snap_x(bounds.xmax, range, tolerance);
        envelope.set_envelope_2D(bounds);
        return;
    }
    if (type != Geometry_type::Multi_point && type != Geometry_type::Polyline)
        throw_internal_error();
    Multi_vertex_geometry_impl& impl = *geometry.get_impl();
    for (int i = 0, n = impl.get_point_count(); i < n; ++i) {
        const Point_2D xy = impl.get_xy(i);
        const double x = snap_x(xy.x, range, tolerance);
        if (x != xy.x)
            impl.set_xy(i, x, xy.y);
    }
    impl.notify_modified(Multi_vertex_geometry_impl::coordinates_changed);
}

int query_poles_reached(const Polygon& polygon, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    switch (spatial_reference->get_coordinate_system_type()) {
    case Spatial_reference::geographic: {
        const double u = units_per_degree(geographic_system(*spatial_reference));
        // 180 * u / pi is the number of units in a radian, which turns the 2e-7 radians into the
        // system's own unit. In degrees t is about 89.9999885.
        const double t = 90.0 * u - (180.0 * u / pi) * 2e-7;
        Envelope_2D envelope;
        polygon.query_envelope_2D(envelope);
        return (envelope.ymax >= t ? 1 : 0) | (envelope.ymin <= -t ? 2 : 0);
    }
    case Spatial_reference::projected: {
        const auto& value = static_cast<const Spatial_reference_impl&>(*spatial_reference).get_coord_sys_value();
        int poles = 0;
        for (int south = 0; south < 2; ++south) {
            const Point_2D pole = value->get_pole_coordinates(south == 1);
            // A NaN coordinate leaves no point to test, so that pole's bit stays 0.
            if (std::isnan(pole.x) || std::isnan(pole.y))
                continue;
            // The north pole sets 1, the south pole 2, and both together give 3.
            if (is_point_in_polygon(polygon, pole, 0.0) != 0)
                poles |= 1 << south;
        }
        return poles;
    }
    default:
        return 0;
    }
}

} // namespace Vexa_runtimecore::Geometry
