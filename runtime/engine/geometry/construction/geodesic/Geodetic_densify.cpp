/*
 * Adds vertices to lines and polygon edges so that they follow a geodetic curve within a length or
 * deviation limit, and returns the result in the input's coordinate system. densify checks the
 * arguments, turns envelopes and single segments into paths and picks the route by curve type.
 * Along a curve, the paths go to the geographic system, have their longitudes unwrapped, receive
 * their new points, are cut and folded into range and are projected back. The constructor fixes
 * the settings that these steps share, and the steps only read them.
 */
#include "geometry/construction/geodesic/Geodetic_densify.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Vertex_description.h"
#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/construction/geodesic/geographic_round_trip.h"
#include "geometry/construction/geodesic/unwrap_longitudes.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/segments/Segment.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// Latitude first, then longitude: the order that makes both copies of a
// shared edge run the same way.
bool comes_after(const Point_2D& p, const Point_2D& q)
{
    return p.y > q.y || (p.y == q.y && p.x > q.x);
}

// Both lists must turn together, since entry i of one belongs to point i of the other. parameters
// is null when there are no attributes to carry.
void reverse_lists(Geodetic_point_list& points, Geodetic_parameter_list* parameters)
{
    for (int i = 0, j = points.size() - 1; i < j; ++i, --j)
        std::swap(points[i], points[j]);
    if (parameters != nullptr)
        for (int i = 0, j = parameters->size() - 1; i < j; ++i, --j)
            std::swap((*parameters)[i], (*parameters)[j]);
}

} // namespace

void collect_plain_vertices(bool is_last, const Geodetic_point_list& points, std::vector<Point_2D>& path_points)
{
    // All but the last point: the next segment starts there.
    const int count = is_last ? points.size() : points.size() - 1;
    path_points.insert(path_points.end(), points.data(), points.data() + count);
}

// Called once per path, so vertices of two paths never mix in the buffer. When vertices are
// written with attributes the buffer stays empty and nothing is appended.
void flush_path(std::vector<Point_2D>& path_points, Multi_path& output)
{
    if (!path_points.empty())
        static_cast<Multi_path_impl&>(*output.get_impl())
            .append_points(-1, path_points.data(), int(path_points.size()));
    path_points.clear();
}

// Positions of the inner vertices come from points, their attributes from attribute_segment. That
// segment must run in the direction in which parameters were measured, which can be opposite to
// segment.
void add_densified_vertices(bool is_last, bool is_path_start, const Segment& segment, const Segment& attribute_segment,
    const Geodetic_parameter_list& parameters, const Geodetic_point_list& points, Multi_path& output)
{
    const int count = points.size();
    output.reserve(output.get_point_count() + count - 1);
    Point point(output.get_description());
    segment.query_start(point);
    if (is_path_start) {
        if (point.is_empty())
            throw_invalid_argument();
        output.start_path(point);
    } else {
        output.line_to(point);
    }
    const double length = attribute_segment.calculate_length_2D();
    for (int i = 1; i < count - 1; ++i) {
        // Parameters are fractions of the length: 0.25 on a segment of length 10 asks for the
        // place 2.5 along it.
        const double t = attribute_segment.length_to_t(parameters[i] * length);
        attribute_segment.query_coord(t, point);
        // Must follow query_coord, which fills in the segment's own position along with the
        // attributes; only the position is replaced by the one on the curve.
        point.set_xy(points[i]);
        output.line_to(point);
    }
    // Otherwise the end point is the next segment's start, or the first vertex of a closed path,
    // and would be stored twice.
    if (is_last) {
        segment.query_endpoint(1, point);
        output.line_to(point);
    }
}

Geodetic_densify::Geodetic_densify(const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
    Progress_tracker* progress_tracker, double max_segment_length, double max_deviation)
    : spatial_reference_(spatial_reference)
    , gcs_(spatial_reference->get_gcs())
    , progress_tracker_(progress_tracker)
    , max_segment_length_(max_segment_length)
    , max_deviation_(max_deviation)
    , curve_type_(curve_type)
{
    if (!gcs_)
        throw_invalid_call();
    const pe_geogcs* geogcs = geographic_system(*gcs_);
    const Ellipsoid ellipsoid = ellipsoid_of(geogcs);
    a_ = ellipsoid.a;
    e2_ = ellipsoid.e2;
    unit_to_radians_ = radians_per_unit(geogcs);
    gcs_tolerance_ = gcs_->get_tolerance(0);
    tolerance_ = gcs_tolerance_ * unit_to_radians_;
    projcs_ = projected_system(*spatial_reference_);
}

// One positive limit is enough. A NaN limit counts as absent, because it is not greater than 0.
std::shared_ptr<Geometry> Geodetic_densify::densify(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, Progress_tracker* progress_tracker,
    double max_segment_length, double max_deviation)
{
    if (!geometry || !spatial_reference)
        throw_invalid_argument("Geometry::Geodetic_densify::densify");
    // Without either limit the refinement has nothing to stop it.
    if (!(max_segment_length > 0.0) && !(max_deviation > 0.0))
        throw_invalid_argument("Geometry::Geodetic_densify::densify");
    // These come back as the same object, not a copy, and before the constructor could throw for a
    // reference without a geographic system.
    if (geometry->is_empty() || (geometry->get_type() & 0x0200) != 0)
        return geometry;

    const Geodetic_densify state(spatial_reference, curve_type, progress_tracker, max_segment_length, max_deviation);
    std::shared_ptr<Geometry> work = geometry;
    const int type = geometry->get_type();
    // An envelope's result is therefore a polygon, and a single segment's a polyline.
    if (type == Geometry_type::Envelope) {
        auto polygon = std::make_shared<Polygon>(geometry->get_description());
        polygon->add_envelope(static_cast<const Envelope&>(*geometry), false);
        work = polygon;
    } else if ((type & 0x1000) != 0) {
        auto polyline = std::make_shared<Polyline>(geometry->get_description());
        static_cast<Multi_path_impl&>(*polyline->get_impl()).add_segment(static_cast<const Segment&>(*geometry), true);
        work = polyline;
    }
    if (curve_type == shape_preserving)
        return state.densify_keeping_shape(work);
    return state.densify_along_curve(work);
}

std::shared_ptr<Geometry> Geodetic_densify::densify_along_curve(const std::shared_ptr<Geometry>& geometry) const
{
    std::shared_ptr<Geometry> work = to_geographic_system(geometry, spatial_reference_, progress_tracker_);
    if (work->is_empty()) {
        // Nothing was left after the change of system: the caller still gets an empty geometry of
        // the path's type with the same attributes.
        std::shared_ptr<Geometry> empty(geometry->create_instance());
        empty->assign_vertex_description(geometry->get_description());
        return empty;
    }
    report_progress(progress_tracker_);
    work = unwrap_longitudes(work, unit_to_radians_);
    work = densify_multi_path(static_cast<const Multi_path&>(*work));
    report_progress(progress_tracker_);
    work = cut_and_fold_into_gcs_range(work, gcs_, curve_type_);
    return from_geographic_system(work, spatial_reference_, progress_tracker_);
}

std::shared_ptr<Geometry> Geodetic_densify::densify_multi_path(const Multi_path& geometry) const
{
    std::shared_ptr<Geometry> result(geometry.create_instance());
    auto& output = static_cast<Multi_path&>(*result);
    output.assign_vertex_description(geometry.get_description());
    // With the position as the only attribute, vertices are gathered as bare coordinates and
    // appended a path at a time; otherwise they are written one by one with interpolated
    // attributes.
    const bool with_attributes = geometry.get_description()->get_attribute_count() > 1;
    const double f = unit_to_radians_;
    Geodetic_point_list points;
    std::vector<Point_2D> path_points;
    Geodetic_parameter_list parameter_storage;
    Geodetic_parameter_list* parameters = with_attributes ? &parameter_storage : nullptr;

    Multi_path_impl::Segment_iterator_impl segments(static_cast<const Multi_path_impl&>(*geometry.get_impl()));
    while (segments.next_path()) {
        // One offset serves all segments of a path, and each path starts again from 0.
        double offset = 0.0;
        bool path_start = true;
        const bool closed = segments.is_path_closed();
        while (segments.has_next_segment()) {
            const Segment& segment = *segments.next_segment();
            // Never true in a closed path, whose last segment ends at the vertex the path began
            // with.
            const bool is_last = !segments.has_next_segment() && !closed;
            Point_2D p(segment.get_start_xy().x * f, segment.get_start_xy().y * f);
            Point_2D q(segment.get_end_xy().x * f, segment.get_end_xy().y * f);
            // Two polygons sharing an edge hold it in opposite directions; computing both copies
            // in one direction gives them the same new points. An edge from (10, 5) to (20, 3) is
            // computed from (20, 3), as 5 > 3.
            const bool reversed = comes_after(p, q);
            if (reversed)
                std::swap(p, q);
            points.resize(0);
            parameter_storage.resize(0);
            // In the other branch the deviation is positive, since densify refuses input with
            // neither limit.
            if (max_segment_length_ > 0.0)
                densify_geodetic_segment(curve_type_, p, q, nullptr, nullptr, parameters, points, offset, a_, e2_,
                    max_segment_length_, max_deviation_, tolerance_);
            else
                densify_geodetic_segment_by_deviation(
                    curve_type_, p, q, parameters, points, offset, a_, e2_, max_deviation_, tolerance_);
            if (reversed)
                reverse_lists(points, parameters);
            const int count = points.size();
            // The ends take the input's exact coordinates, as a trip through radians could change
            // their last digits and part neighbouring segments. Only the inner points are
            // converted back.
            points[0] = segment.get_start_xy();
            points[count - 1] = segment.get_end_xy();
            for (int i = 1; i < count - 1; ++i)
                points[i] = Point_2D(points[i].x / f, points[i].y / f);
            if (!with_attributes) {
                collect_plain_vertices(is_last, points, path_points);
            } else if (reversed) {
                // The parameters were measured from the segment's end, so attributes are read from
                // a reversed copy. A point with parameter 0.25 lies a quarter of the way from the
                // original end, which is where the copy starts.
                std::unique_ptr<Geometry> copy = segment.clone();
                auto& backward = static_cast<Segment&>(*copy);
                backward.reverse();
                add_densified_vertices(is_last, path_start, segment, backward, parameter_storage, points, output);
            } else {
                add_densified_vertices(is_last, path_start, segment, segment, parameter_storage, points, output);
            }
            path_start = false;
        }
        flush_path(path_points, output);
    }
    return result;
}

} // namespace Vexa_runtimecore::Geometry
