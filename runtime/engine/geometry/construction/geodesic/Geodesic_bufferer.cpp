/*
 * Buffers a geometry on the ellipsoid by a positive or negative distance. The static buffer brings
 * the input to a point, multipoint, polyline or polygon in geographic coordinates, searches for
 * the azimuth step and segment length that keep drawn chords within the deviation, and hands over
 * to one builder per type. The builders make circles or corridors, unite them where there are
 * several and fold the outcome into the coordinate system's range, after which buffer projects it
 * back. The solvers take radians while the geometries are in the system's units, so
 * unit_to_radians is applied wherever the two meet.
 */
#include "geometry/construction/geodesic/Geodesic_bufferer.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/construction/geodesic/Geodesic_bufferer_cursors.h"
#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/construction/geodesic/Geodetic_densify.h"
#include "geometry/construction/geodesic/geodesic_rings.h"
#include "geometry/construction/geodesic/geodetic_pole_rules.h"
#include "geometry/construction/geodesic/geographic_round_trip.h"
#include "geometry/construction/geodesic/unwrap_longitudes.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/difference/Operator_difference.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/segments/Segment.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "projection/curves/geodesic.h"
#include "projection/curves/pe_great_elliptic.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The step and segment-length searches shrink by 10 % a round. Any distance
// and deviation on the earth settle within about a hundred rounds; one that
// has not after this many (a distance far beyond the earth's size, whose
// test points the solvers cannot place) is refused, as its step would
// shrink to nothing and its circles and corridors grow without bound.
constexpr int max_search_rounds = 200;

[[noreturn]] void refuse_unsettled_search()
{
    throw_invalid_argument("Geometry::Geodesic_bufferer::buffer");
}

std::shared_ptr<Geometry> empty_polygon(const Geometry& like)
{
    return std::make_shared<Polygon>(like.get_description());
}

// The union of all of a cursor's polygons; an empty polygon when it gives none.
std::shared_ptr<Geometry> unite(const std::shared_ptr<Geometry_cursor>& polygons, const Geodesic_bufferer& bufferer)
{
    std::shared_ptr<Geometry> united
        = Operator_union::local()->execute(polygons, bufferer.gcs, bufferer.progress_tracker)->next();
    if (!united)
        united = std::make_shared<Polygon>();
    return united;
}

// The distance from the midpoint, along the great elliptic arc, of the chord
// from p0 to p1 to the point p.
double chord_midpoint_deviation(double a, double e2, const Point_2D& p0, const Point_2D& p1, const Point_2D& p)
{
    double length = 0.0;
    double azimuth = 0.0;
    pe_great_elliptic_inverse(a, e2, p0.x, p0.y, p1.x, p1.y, &length, &azimuth, nullptr);
    Point_2D middle;
    pe_great_elliptic_direct(a, e2, p0.x, p0.y, 0.5 * length, azimuth, &middle.x, &middle.y);
    double deviation = 0.0;
    pe_great_elliptic_inverse(a, e2, p.x, p.y, middle.x, middle.y, &deviation, nullptr, nullptr);
    return deviation;
}

} // namespace

// Prepares the constants of one call; the azimuth step and the segment length are left to the
// searches. Quarter and full turns are in the system's own units, 90 and 360 for degrees. A
// shape-preserving request keeps its flag but is computed with great elliptic arcs.
Geodesic_bufferer::Geodesic_bufferer(const std::shared_ptr<Spatial_reference>& spatial_reference_, int curve_type_,
    Progress_tracker* progress_tracker_, double distance_, double max_deviation_)
    : spatial_reference(spatial_reference_)
    , gcs(spatial_reference_->get_gcs())
    , progress_tracker(progress_tracker_)
{
    if (!gcs)
        throw_invalid_call();
    const pe_geogcs* geogcs = geographic_system(*gcs);
    const Ellipsoid ellipsoid = ellipsoid_of(geogcs);
    semi_major_axis = ellipsoid.a;
    e2 = ellipsoid.e2;
    unit_to_radians = radians_per_unit(geogcs);
    gcs_tolerance = gcs->get_tolerance(0);
    tolerance_radians = gcs_tolerance * unit_to_radians;
    quarter_turn = (pi / 2) / unit_to_radians;
    full_turn = two_pi / unit_to_radians;
    quarter_meridian = Vexa_runtimecore::Geometry::quarter_meridian(semi_major_axis, e2);
    is_shape_preserving = curve_type_ == shape_preserving;
    curve_type = is_shape_preserving ? great_elliptic : curve_type_;
    distance = distance_;
    abs_distance = std::fabs(distance_);
    max_deviation = max_deviation_;
}

void Geodesic_bufferer::set_default_max_deviation()
{
    // A distance of 20000 gives 10 and one of 1000 gives 1, but 100 is less than 500 times its
    // first choice of 1, so it gets 100 / 500 = 0.2. A distance of 2 would get 0.004 and is raised
    // to 0.01.
    const double d = abs_distance;
    double b = d > 50000.0 ? 100.0 : (d > 10000.0 ? 10.0 : 1.0);
    if (d / b < 500.0)
        b = d / 500.0;
    max_deviation = std::max(b, 0.01);
}

// Finds the first tried angle whose chord stays within max_deviation, on a circle around a test
// point at latitude 10 units. Each round holds the circle's point at half the angle against the
// chord's midpoint, and shrinks the angle if the two lie too far apart.
void Geodesic_bufferer::compute_azimuth_step()
{
    const double a = semi_major_axis;
    // A circle wider than a quarter turn of the earth shrinks again towards the opposite point, so
    // the distance left to pi a counts as well. The last term caps the test radius.
    const double r = std::min({ abs_distance, pi * a - abs_distance, a * pi / 8.0 });
    const Point_2D c(0.0, 10.0 * unit_to_radians);
    double l = 45.0 * unit_to_radians;
    Point_2D p0;
    geodesic_direct(a, e2, c.x, c.y, r, 0.0, &p0.x, &p0.y);
    for (int round = 0; round < max_search_rounds; ++round) {
        Point_2D p1;
        Point_2D p2;
        geodesic_direct(a, e2, c.x, c.y, r, l, &p1.x, &p1.y);
        geodesic_direct(a, e2, c.x, c.y, r, 0.5 * l, &p2.x, &p2.y);
        if (max_deviation >= chord_midpoint_deviation(a, e2, p0, p1, p2)) {
            // Rounded down so that whole steps close the circle: an angle of 0.1 gives ceil(62.83)
            // = 63 steps of about 0.0997, never more than the angle tested.
            azimuth_step = two_pi / std::ceil(two_pi / l);
            return;
        }
        l *= 0.9;
    }
    refuse_unsettled_search();
}

// Finds how long a piece of a line may be before the curve offset from it strays too far from a
// chord. A test segment from (0, 10) to (10, 10) units is offset at its start, middle and end, and
// the middle point is held against the chord between the other two. The length found is capped at
// 100000.
void Geodesic_bufferer::compute_max_segment_length()
{
    const double a = semi_major_axis;
    const Geodetic_solvers curve = geodetic_solvers(curve_type);
    const double r = std::min({ abs_distance, pi * a - abs_distance, a * pi / 8.0 });
    const double h = 10.0 * unit_to_radians;
    const Point_2D s(0.0, h);
    double length = 0.0;
    double alpha = 0.0;
    double beta = 0.0;
    curve.inverse(a, e2, s.x, s.y, h, h, &length, &alpha, &beta);
    Point_2D p0;
    geodesic_direct(a, e2, s.x, s.y, r, alpha - pi / 2, &p0.x, &p0.y);
    double q = 1.0;
    Point_2D e(h, h);
    for (int round = 0; round < max_search_rounds; ++round) {
        Point_2D p1;
        geodesic_direct(a, e2, e.x, e.y, r, beta + pi / 2, &p1.x, &p1.y);
        Point_2D n;
        curve.direct(a, e2, s.x, s.y, 0.5 * q * length, alpha, &n.x, &n.y);
        double gamma = 0.0;
        curve.inverse(a, e2, s.x, s.y, n.x, n.y, nullptr, nullptr, &gamma);
        Point_2D pm;
        geodesic_direct(a, e2, n.x, n.y, r, gamma + pi / 2, &pm.x, &pm.y);
        if (max_deviation >= chord_midpoint_deviation(a, e2, p0, p1, pm)) {
            max_segment_length = std::min(q * length, 100000.0);
            return;
        }
        // The end point and its azimuth both belong to the shortened piece, so both are solved
        // anew; the start and its offset p0 stay.
        q *= 0.9;
        curve.direct(a, e2, s.x, s.y, q * length, alpha, &e.x, &e.y);
        curve.inverse(a, e2, s.x, s.y, e.x, e.y, nullptr, nullptr, &beta);
    }
    refuse_unsettled_search();
}

void Geodesic_bufferer::limit_for_plane_chords(double max_abs_latitude)
{
    // A piece of length L drawn straight in longitude and latitude strays from
    // the curve by about L² tan φ / (8 a) towards the equator: the corridors'
    // edges and the crossings the union puts on them must stay within the
    // deviation, which the test segment at 10 units does not see.
    const double reach = max_abs_latitude * unit_to_radians + abs_distance / semi_major_axis;
    // The tangent grows without bound towards the pole, hence the cap at 89 degrees. fmin passes
    // over a NaN, so a NaN latitude gets that strictest limit.
    const double latitude = std::fmin(reach, 89.0 * pi / 180.0);
    const double slope = std::tan(latitude);
    // A slope of 1 with a deviation of 10 and a semi-major axis of 6378137 limits the length to
    // about 22589; a smaller length already set stays.
    if (slope > 0.0)
        max_segment_length = std::fmin(max_segment_length, std::sqrt(8.0 * max_deviation * semi_major_axis / slope));
}

std::shared_ptr<Geometry> Geodesic_bufferer::buffer(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, Progress_tracker* progress_tracker,
    double distance, double max_deviation)
{
    if (!geometry || !spatial_reference)
        throw_invalid_argument("Geometry::Geodesic_bufferer::buffer");
    // A NaN distance or deviation never meets the searches' stopping test,
    // nor does an infinite distance, whose test circle has no points: the
    // step would shrink to nothing and the circles grow without bound.
    if (!std::isfinite(distance) || std::isnan(max_deviation))
        throw_invalid_argument("Geometry::Geodesic_bufferer::buffer");
    if (geometry->is_empty())
        return empty_polygon(*geometry);

    Geodesic_bufferer state(spatial_reference, curve_type, progress_tracker, distance, max_deviation);
    // The state is built first because the default depends on its abs_distance. Zero, negative and
    // very small deviations all fall back to that default.
    if (!(max_deviation >= 0.001))
        state.set_default_max_deviation();

    std::shared_ptr<Geometry> work = geometry;
    const int input_type = geometry->get_type();
    // A lone segment becomes a one-segment polyline and an envelope a polygon, so the switch below
    // has four types to serve.
    if ((input_type & 0x1000) != 0) {
        auto polyline = std::make_shared<Polyline>(geometry->get_description());
        static_cast<Multi_path_impl&>(*polyline->get_impl()).add_segment(static_cast<const Segment&>(*geometry), true);
        work = polyline;
    } else if (input_type == Geometry_type::Envelope) {
        auto polygon = std::make_shared<Polygon>(geometry->get_description());
        polygon->add_envelope(static_cast<const Envelope&>(*geometry), false);
        work = polygon;
    }
    const int type = work->get_type();
    // A distance within half the deviation leaves nothing to draw; an
    // infinite deviation only asks for the coarsest circles (eight points),
    // so there only a zero distance does.
    const bool within_deviation
        = std::isinf(state.max_deviation) ? state.abs_distance == 0.0 : state.abs_distance <= 0.5 * state.max_deviation;
    // A polygon comes back as the working object itself, which for a polygon input is the caller's
    // own geometry and not a copy.
    if (within_deviation)
        return type == Geometry_type::Polygon ? work : empty_polygon(*geometry);
    if (distance < 0.0 && type != Geometry_type::Polygon)
        return empty_polygon(*geometry);

    // Done before the projection, as the shape to keep is that of the segments in the input's own
    // coordinate system.
    if (state.is_shape_preserving && (type & 0x4000) != 0)
        work = Geodetic_densify::densify(
            work, spatial_reference, shape_preserving, progress_tracker, std::nan(""), state.max_deviation);
    work = to_geographic_system(work, spatial_reference, progress_tracker);
    if (work->is_empty())
        return empty_polygon(*work);
    if (!state.is_shape_preserving && (type & 0x4000) != 0)
        work = unwrap_longitudes(work, state.unit_to_radians);
    report_progress(progress_tracker);

    state.compute_azimuth_step();
    if ((type & 0x0200) == 0) {
        // limit_for_plane_chords can only lower the length set here, so it has to follow. It takes
        // the latitude farthest from the equator: an extent from -60 to 40 gives 60.
        state.compute_max_segment_length();
        Envelope_2D extent;
        work->query_envelope_2D(extent);
        state.limit_for_plane_chords(std::fmax(std::fabs(extent.ymin), std::fabs(extent.ymax)));
    }

    std::shared_ptr<Geometry> result;
    switch (type) {
    case Geometry_type::Point:
        result = state.buffer_point(*work);
        break;
    case Geometry_type::Multi_point:
        result = state.buffer_multi_point(work);
        break;
    case Geometry_type::Polyline:
        result = state.buffer_polyline(work);
        break;
    case Geometry_type::Polygon:
        result = state.buffer_polygon(work);
        break;
    default:
        throw_corrupted_geometry();
    }
    result = from_geographic_system(result, spatial_reference, progress_tracker);
    // The builders start from polygons with the default description, so the input's attributes are
    // merged in last.
    result->merge_vertex_description(work->get_description());
    return result;
}

std::shared_ptr<Geometry> Geodesic_bufferer::fold(const std::shared_ptr<Geometry>& geometry) const
{
    // The cut follows great elliptic arcs whatever the curve type of the buffer.
    return cut_and_fold_into_gcs_range(geometry, gcs, great_elliptic);
}

std::shared_ptr<Geometry> Geodesic_bufferer::buffer_point(const Geometry& point) const
{
    const auto& p = static_cast<const Point&>(point);
    if (p.is_empty())
        throw_empty_geometry();
    auto polygon = std::make_shared<Polygon>();
    add_geodesic_circle(*this, Point_2D(p.get_x() * unit_to_radians, p.get_y() * unit_to_radians), *polygon);
    return fold(polygon);
}

std::shared_ptr<Geometry> Geodesic_bufferer::buffer_multi_point(const std::shared_ptr<Geometry>& multipoint) const
{
    return fold(unite(std::make_shared<Geometry_cursor_for_multi_point>(*this, multipoint), *this));
}

std::shared_ptr<Geometry> Geodesic_bufferer::buffer_polyline(const std::shared_ptr<Geometry>& polyline) const
{
    // The null stands in the place of the densified rings, which a line has no use for;
    // buffer_polygon passes a polygon there to be filled.
    return fold(unite(std::make_shared<Geometry_cursor_for_multi_path>(*this, polyline, nullptr), *this));
}

// The corridor runs along the polygon's rings: a positive distance adds it to the polygon's area
// and a negative one takes it away.
std::shared_ptr<Geometry> Geodesic_bufferer::buffer_polygon(const std::shared_ptr<Geometry>& polygon) const
{
    auto densified = std::make_shared<Polygon>();
    // The corridors are all read (and the densified rings complete) once the
    // union returns.
    const std::shared_ptr<Geometry> corridor
        = fold(unite(std::make_shared<Geometry_cursor_for_multi_path>(*this, polygon, densified), *this));
    // The cursor leaves the densified rings in radians, while the corridor they are combined with
    // is in the system's units: for degrees, pi / 2 becomes 90. Scaling has to come before the
    // fold.
    Transformation_2D to_units;
    to_units.xx = 1.0 / unit_to_radians;
    to_units.yy = 1.0 / unit_to_radians;
    densified->apply_transformation(to_units);
    const std::shared_ptr<Geometry> rings = fold(densified);
    if (distance >= 0.0)
        return Operator_union::local()->execute(rings, corridor, gcs, progress_tracker);
    return Operator_difference::local()->execute(rings, corridor, gcs, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
