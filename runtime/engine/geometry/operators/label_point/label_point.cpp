/*
 * Chooses a label point by the geometry's type. calculate_label_point deals with null, points and
 * empty geometries first, so the helpers may rely on at least one vertex or a filled extent. Each
 * helper returns bare coordinates, which are wrapped in a new Point.
 */
#include "geometry/operators/label_point/label_point.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/label_point/polygon_label_point.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"

#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// The middle of the bounding box: x from 2 to 10 and y from 0 to 4 give (6, 2).
Point_2D envelope_centre(const Geometry& geometry)
{
    Envelope_2D envelope;
    geometry.query_envelope_2D(envelope);
    return { (envelope.xmin + envelope.xmax) * 0.5, (envelope.ymin + envelope.ymax) * 0.5 };
}

// The vertex nearest the centre of the extent, the lowest index among equally
// near ones.
Point_2D multi_point_label(const Multi_point& multi_point)
{
    return Operator_proximity_2D::local()
        ->get_nearest_coordinate(multi_point, envelope_centre(multi_point), false, false)
        .get_coordinate();
}

// With more vertices than two per path, the middle vertex of the longest
// path of more than two (the first of equally long ones); otherwise the
// midpoint of the first longest segment, or, when every path is a lone
// vertex, the first vertex.
Point_2D polyline_label(const Polyline& polyline)
{
    const auto& impl = static_cast<const Multi_path_impl&>(*polyline.get_impl());
    const int vertex_count = impl.get_point_count();
    const int path_count = impl.get_path_count();
    // By count alone this ensures a path of more than two vertices for the loop to find. The
    // reverse does not hold: paths of 3 and 1 vertices give 4 > 4, which is false, and go to the
    // segment search below.
    if (vertex_count > 2 * path_count) {
        // Starts below zero so that a path of length 0, its vertices all coinciding, can still be
        // chosen.
        double longest = -std::numeric_limits<double>::max();
        int chosen = -1;
        for (int p = 0; p < path_count; ++p) {
            if (impl.get_path_size(p) <= 2)
                continue;
            const double length = impl.calculate_path_length_2D(p);
            if (length > longest) {
                longest = length;
                chosen = p;
            }
        }
        // Only lengths that are all NaN leave no path chosen.
        if (chosen < 0)
            throw_out_of_range();
        const int start = impl.get_path_start(chosen);
        // The last path has no successor to mark its end, so the total count serves; end is
        // exclusive.
        const int end = chosen + 1 < path_count ? impl.get_path_start(chosen + 1) : vertex_count;
        // The middle by count, not by distance along the path: start 4 and end 9 give vertex 6,
        // and for an even count, as with 4 and 8, the later of the two middle ones, again 6.
        const int middle = (start + end) / 2;
        if (middle < 0 || middle >= vertex_count)
            throw_out_of_range();
        return impl.get_xy(middle);
    }
    Multi_path_impl::Segment_iterator_impl segments(impl);
    // Below zero, so that even a segment of zero length replaces the first vertex as the label.
    double longest = -1.0;
    Point_2D label = impl.get_xy(0);
    while (segments.next_path()) {
        while (const Segment* segment = segments.next_segment()) {
            const double length = segment->calculate_length_2D();
            if (length > longest) {
                longest = length;
                label = segment->get_coord_2D(0.5);
            }
        }
    }
    return label;
}

} // namespace

std::shared_ptr<Geometry> calculate_label_point(std::shared_ptr<Geometry> geometry)
{
    if (!geometry)
        throw_invalid_argument("null pointer is not allowed");
    const int type = geometry->get_type();
    // Tested before emptiness, so an empty point too comes back as the same object.
    if (type == Geometry_type::Point)
        return geometry;
    // Comes before the switch, so an empty geometry of a type refused there yields an empty point
    // instead of an exception.
    if (geometry->is_empty())
        return std::make_shared<Point>(geometry->get_description());
    switch (type) {
    case Geometry_type::Envelope:
        return std::make_shared<Point>(envelope_centre(*geometry));
    case Geometry_type::Multi_point:
        return std::make_shared<Point>(multi_point_label(static_cast<const Multi_point&>(*geometry)));
    case Geometry_type::Polyline:
        return std::make_shared<Point>(polyline_label(static_cast<const Polyline&>(*geometry)));
    case Geometry_type::Polygon:
        return std::make_shared<Point>(polygon_label_point(static_cast<const Polygon&>(*geometry)));
    default:
        throw_invalid_argument("geometry is not supported");
    }
}

} // namespace Vexa_runtimecore::Geometry
