// The measures and constructions of GeometryEngine on the ellipsoid: every
// length goes to the engine in metres and every angle in radians, along the
// geodesic.

#include "geometry/GeometryEngine.h"

#include "geometry/Geodesic_ellipse_parameters_impl.h"
#include "geometry/Geodesic_sector_parameters_impl.h"
#include "geometry/geometry_error_slot.h"
#include "geometry/geometry_operation_support.h"
#include "geometry/geometry_units.h"
#include "geometry/output_size_limits.h"

#include "core/Unit.h"

#include "geometry/base/Point_2D.h"
#include "geometry/geodetic/area/Operator_geodetic_area.h"
#include "geometry/geodetic/densify/Operator_geodetic_densify_by_length.h"
#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_ellipse.h"
#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_sector.h"
#include "geometry/geodetic/ellipse_and_sector/geodetic_two_point_distance.h"
#include "geometry/geodetic/ellipse_and_sector/move_points_geodetic.h"
#include "geometry/geodetic/length/Operator_geodetic_length.h"
#include "geometry/model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VexaRuntimeQt {

namespace {

namespace vg = Vexa_runtimecore::Geometry;
using vg::Operator_type;

// Length, area, densify, distance and move pass the same curve code. The densify limit relies on
// this: the length it measures has to follow the curve that is then densified.
constexpr int geodesic_curve = 0;
// The largest signed 32-bit value, handed to the ellipse and sector constructions as their point
// cap. The tighter limit is the one outline_too_long applies before those calls.
constexpr std::uint32_t max_point_count = 2147483647u;
constexpr double two_pi = 6.283185307179586;

// An outline can be given as its vertices, as a line or as a filled area. The three types have
// rows in the table behind geometry_type_to_engine_code, so an accepted type does not fall through
// to its answer for unknown values.
bool output_type_allowed(int type)
{
    return type == GeometryTypeMultiPoint || type == GeometryTypePolyline || type == GeometryTypePolygon;
}

// Has no guard of its own, so an engine exception passes through to the caller. Call it inside a
// guarded lambda, as geodesicLength and geodesicDensifyGeometry do.
double geodesic_length_in_meters(const Geometry& geometry)
{
    return engine_operator<vg::Operator_geodetic_length>(Operator_type::Geodetic_length)
        ->execute(*engine_geometry(geometry), engine_spatial_reference(geometry), geodesic_curve, nullptr);
}

// The checks shared by the ellipse and the sector, in their order; true when
// the construction may go on.
template <typename Impl>
bool construction_inputs(const Impl* parameters, bool empty, const char* name)
{
    // A moved-from value holds no parameters at all.
    if (empty || !parameters) {
        set_geometry_error(QStringLiteral("Input parameters cannot be empty."));
        return false;
    }
    // A missing unit is no linear unit: the lengths would have no meaning.
    if (!is_linear_unit(parameters->unit())) {
        set_geometry_error(QStringLiteral("Unit for axis length should be in Linear units."));
        return false;
    }
    if (!output_type_allowed(parameters->geometry_type)) {
        set_geometry_error(QStringLiteral("Output geometry type must be polygon, polyline or multipoint"));
        return false;
    }
    // An empty center stops the construction without a message being set at this point.
    if (parameters->center.isEmpty())
        return false;
    return check_geometry_inputs({ parameters->center }, name) && finite_inputs({ parameters->center });
}

// The semi-axes and the segment length in metres, a zero second semi-axis
// made equal to the first.
struct Axes_in_meters
{
    double semi_axis_1;
    double semi_axis_2;
    double max_segment_length;
};

// Needs parameters that construction_inputs has accepted, since the unit is used for the
// conversion without another test.
template <typename Impl>
Axes_in_meters axes_in_meters(const Impl& parameters)
{
    const Unit* unit = parameters.unit();
    Axes_in_meters axes { linear_to_meters(parameters.semi_axis_1_length, unit),
        linear_to_meters(parameters.semi_axis_2_length, unit), linear_to_meters(parameters.max_segment_length, unit) };
    // This is how a circle is asked for: semi-axes of 500 and 0 become 500 and 500. It also means
    // that the shorter axis in outline_too_long is zero only when the first axis is zero.
    if (axes.semi_axis_2 == 0.0)
        axes.semi_axis_2 = axes.semi_axis_1;
    return axes;
}

// The engine counts points along the outline from its length and the
// segment length; an outline that would take more than the limit is refused
// before the engine allocates it.
bool outline_too_long(const Axes_in_meters& axes, double turns)
{
    // The signs are dropped for this estimate alone; the engine receives the axes as they were
    // converted.
    const double longer = std::max(std::fabs(axes.semi_axis_1), std::fabs(axes.semi_axis_2));
    const double shorter = std::min(std::fabs(axes.semi_axis_1), std::fabs(axes.semi_axis_2));
    // The square of the longer axis over the shorter one is the ellipse's largest radius of
    // curvature, and a circle of that radius is never shorter than the ellipse. Axes of 200 and
    // 100 give a radius of 400 and an outline of about 2513, where the true perimeter is near 969.
    // A narrow ellipse is therefore refused earlier than its perimeter alone would suggest. With a
    // shorter axis of zero the division is avoided and the longer axis serves as the radius.
    const double outline = shorter > 0.0 ? longer * longer / shorter * two_pi * turns : longer * two_pi * turns;
    // The sector's two radii as well.
    return exceeds_vertex_limit(outline + 2.0 * longer, axes.max_segment_length);
}

} // namespace

// Failure is answered with -1, which no real length can be. Without a unit the result is in
// metres, whatever unit the data has; geodesicArea differs here and falls back to the data's own
// linear unit.
double GeometryEngine::geodesicLength(const Geometry& geometry, const Unit* linearUnit)
{
    if (empty_input(geometry)) {
        set_geometry_error(QStringLiteral("Input geometries cannot be empty."));
        return -1.0;
    }
    if (!check_geometry_inputs({ geometry }, "geodesicLength") || !finite_inputs({ geometry }))
        return -1.0;
    return guarded_or(
        -1.0,
        [&] {
            const double meters = geodesic_length_in_meters(geometry);
            return linearUnit ? meters_to_linear(meters, linearUnit) : meters;
        },
        report_engine_error);
}

double GeometryEngine::geodesicArea(const Geometry& geometry, const Unit* areaUnit)
{
    if (empty_input(geometry)) {
        set_geometry_error(QStringLiteral("The input geometry cannot be empty."));
        return -1.0;
    }
    if (!check_geometry_inputs({ geometry }, "geodesicArea") || !finite_inputs({ geometry }))
        return -1.0;
    double square_meters = 0.0;
    // Only the engine call is guarded. It leaves its result in square_meters through the capture,
    // and the conversion to the wanted unit follows once the call is known to have succeeded.
    if (!guarded(
            [&] {
                square_meters = engine_operator<vg::Operator_geodetic_area>(Operator_type::Geodetic_area)
                                    ->execute(*engine_geometry(geometry), engine_spatial_reference(geometry),
                                        geodesic_curve, nullptr);
            },
            report_engine_error))
        return -1.0;
    if (areaUnit)
        return square_meters_to_area(square_meters, areaUnit);
    // Without a unit, the square of the data's linear unit.
    const Reference_unit reference_unit = reference_unit_of(spatial_reference_of(geometry));
    // Square degrees are no measure of area, so data in an angular unit, or without a known unit,
    // is answered in square metres.
    if (!reference_unit.present || reference_unit.type != UnitTypeLinear)
        return square_meters;
    // The factor is metres per unit and an area needs it twice. For feet of 0.3048 metres, 100
    // square metres are divided by 0.09290304 and give about 1076.39 square feet.
    return square_meters / (reference_unit.factor * reference_unit.factor);
}

// The segment length is read in linearUnit when there is one, otherwise in the linear unit of the
// data's reference. It becomes metres before it is compared with the geodesic length or handed to
// the engine.
Geometry GeometryEngine::geodesicDensifyGeometry(
    const Geometry& geometry, double maxSegmentLength, const Unit* linearUnit)
{
    if (empty_input(geometry)) {
        set_geometry_error(QStringLiteral("The input geometry cannot be empty."));
        return Geometry();
    }
    if (!check_geometry_inputs({ geometry }, "geodesicDensifyGeometry"))
        return Geometry();
    if (maxSegmentLength <= 0.0) {
        set_geometry_error(QStringLiteral("maxSegmentLength cannot be negative."));
        return Geometry();
    }
    if (linearUnit && !is_linear_unit(linearUnit)) {
        set_geometry_error(QStringLiteral("unit for maxSegmentLength has to be a LinearUnit."));
        return Geometry();
    }
    const SpatialReference& reference = spatial_reference_of(geometry);
    const Reference_unit reference_unit = reference_unit_of(reference);
    // With data in degrees and no unit given, there is no fixed number of metres for the segment
    // length, so the call is refused rather than guessed.
    if (!linearUnit && (!reference_unit.present || reference_unit.type != UnitTypeLinear)) {
        set_geometry_error(QStringLiteral("Unable to determine the unit for maxSegmentLength."));
        return Geometry();
    }
    if (!finite_inputs({ geometry }))
        return Geometry();
    // Without a linearUnit, a length of 500 on data in feet of 0.3048 metres becomes 152.4 metres.
    const double meters
        = linearUnit ? linear_to_meters(maxSegmentLength, linearUnit) : maxSegmentLength * reference_unit.factor;
    return guarded_or(
        Geometry(),
        [&] {
            // The limit is tested inside the guarded lambda because measuring the length calls the
            // engine, which can throw. Both sides are in metres, so the coordinates' own unit does
            // not distort the count.
            if (exceeds_vertex_limit(geodesic_length_in_meters(geometry), meters)) {
                set_geometry_error(too_many_vertices_message());
                return Geometry();
            }
            std::shared_ptr<vg::Geometry> result
                = engine_operator<vg::Operator_geodetic_densify_by_length>(Operator_type::Geodetic_densify_by_length)
                      ->execute(engine_geometry(geometry), meters, reference.get_spatial_reference(), geodesic_curve,
                          nullptr);
            return wrap_result(std::move(result), reference, { geometry });
        },
        report_nothing);
}

// A null linearUnit means metres, and the null is passed on in the result together with the
// number. The azimuths are answered in degrees whatever the unit of the distance.
GeodesicDistanceResult GeometryEngine::geodesicDistanceBetweenPoints(
    const Point& point1, const Point& point2, const Unit* linearUnit)
{
    if (point1.isEmpty() || point2.isEmpty()) {
        set_geometry_error(QStringLiteral("Input points cannot be empty."));
        return GeodesicDistanceResult();
    }
    if (!check_geometry_inputs({ point1, point2 }, "geodesicDistanceBetweenPoints")
        || !finite_inputs({ point1, point2 }))
        return GeodesicDistanceResult();
    if (linearUnit && !is_linear_unit(linearUnit)) {
        set_geometry_error(QStringLiteral("Unit for return distance should be in Linear units."));
        return GeodesicDistanceResult();
    }
    // The azimuths start as NaN so that a direction the engine leaves unwritten reads as unknown
    // and not as 0, which would be a real direction.
    double azimuth_1_to_2 = std::numeric_limits<double>::quiet_NaN();
    double azimuth_2_to_1 = std::numeric_limits<double>::quiet_NaN();
    double meters = 0.0;
    if (!guarded(
            [&] {
                // Only the reference of point1 goes to the engine, and the coordinates of point2
                // are read in it too, so the two points have to share one reference.
                meters = vg::geodetic_two_point_distance(engine_spatial_reference(point1), { point1.x(), point1.y() },
                    { point2.x(), point2.y() }, geodesic_curve, &azimuth_1_to_2, &azimuth_2_to_1);
            },
            report_engine_error))
        return GeodesicDistanceResult();
    // The engine answers the azimuths in radians: a quarter turn of about 1.5708 comes out as 90.
    return GeodesicDistanceResult(linearUnit ? meters_to_linear(meters, linearUnit) : meters, linearUnit,
        azimuth_1_to_2 * radians_to_degrees, azimuth_2_to_1 * radians_to_degrees);
}

// The points are moved in a plain array of x and y, which the engine overwrites in place, and are
// then built anew. Z and M values of the input points are therefore not carried over, and the
// result keeps the order of the input.
QList<Point> GeometryEngine::geodesicMovePoints(
    const QList<Point>& points, double distance, double azimuth, const Unit* linearUnit)
{
    if (!check_geometry_inputs(points, "geodesicMovePoints"))
        return {};
    if (linearUnit && !is_linear_unit(linearUnit)) {
        set_geometry_error(QStringLiteral("Distance must be specified in Linear Units."));
        return {};
    }
    // Without a unit the distance is taken as metres, not as the unit of the points' reference.
    const double meters = linearUnit ? linear_to_meters(distance, linearUnit) : distance;
    std::vector<vg::Point_2D> coordinates;
    coordinates.reserve(std::size_t(points.size()));
    for (const Point& point : points)
        coordinates.emplace_back(point.x(), point.y());
    // The first point's reference stands for the whole list, both in the engine call and in the
    // points that are returned.
    const SpatialReference& reference = spatial_reference_of(points.first());
    // An exception may leave the array partly moved, so it is dropped and an empty list is
    // returned instead of a mixture of old and new positions.
    if (!guarded(
            [&] {
                vg::move_points_geodetic(reference.get_spatial_reference(), coordinates.data(), int(coordinates.size()),
                    meters, azimuth * degrees_to_radians, geodesic_curve);
            },
            report_engine_error))
        return {};
    QList<Point> moved;
    moved.reserve(points.size());
    for (const vg::Point_2D& xy : coordinates)
        moved.append(Point(xy.x, xy.y, reference));
    return moved;
}

Geometry GeometryEngine::createGeodesicEllipse(const GeodesicEllipseParameters& parameters)
{
    const Geodesic_ellipse_parameters_impl* impl = parameters.get_impl();
    if (!construction_inputs(impl, parameters.isEmpty(), "createGeodesicEllipse"))
        return Geometry();
    // Dereferenced only now, because construction_inputs has ruled out the null of a moved-from
    // value.
    const auto& fields = *impl;
    const Axes_in_meters axes = axes_in_meters(fields);
    // An ellipse is one full turn, so the whole estimated outline counts against the limit, before
    // any engine call.
    if (outline_too_long(axes, 1.0)) {
        set_geometry_error(too_many_vertices_message());
        return Geometry();
    }
    const SpatialReference& reference = spatial_reference_of(fields.center);
    return guarded_or(
        Geometry(),
        [&] {
            std::shared_ptr<vg::Geometry> result = vg::construct_geodesic_ellipse_by_segment_length(
                geometry_type_to_engine_code(fields.geometry_type), reference.get_spatial_reference(),
                { fields.center.x(), fields.center.y() }, axes.semi_axis_1, axes.semi_axis_2,
                fields.axis_direction * degrees_to_radians, axes.max_segment_length, max_point_count, nullptr);
            return wrap_result(std::move(result), reference, {});
        },
        report_nothing);
}

Geometry GeometryEngine::createGeodesicSector(const GeodesicSectorParameters& parameters)
{
    const Geodesic_sector_parameters_impl* impl = parameters.get_impl();
    if (!construction_inputs(impl, parameters.isEmpty(), "createGeodesicSector"))
        return Geometry();
    const auto& fields = *impl;
    const Axes_in_meters axes = axes_in_meters(fields);
    // The share of a full turn that the arc covers: 90 and -90 degrees both give 0.25, and 720
    // degrees is capped at 1, so further turns do not raise the estimate.
    const double sector_turns = std::min(std::fabs(fields.sector_angle * degrees_to_radians) / two_pi, 1.0);
    // A NaN angle survives std::min, because a comparison with NaN is false and the first argument
    // is returned. It is counted as a full turn so that the vertex estimate does not become NaN as
    // well.
    if (outline_too_long(axes, std::isnan(sector_turns) ? 1.0 : sector_turns)) {
        set_geometry_error(too_many_vertices_message());
        return Geometry();
    }
    const SpatialReference& reference = spatial_reference_of(fields.center);
    return guarded_or(
        Geometry(),
        [&] {
            // The three angles are in degrees on the parameters and in radians for the engine,
            // while the axes and the segment length are already in metres.
            std::shared_ptr<vg::Geometry> result = vg::construct_geodesic_sector_by_segment_length(
                geometry_type_to_engine_code(fields.geometry_type), reference.get_spatial_reference(),
                { fields.center.x(), fields.center.y() }, axes.semi_axis_1, axes.semi_axis_2,
                fields.axis_direction * degrees_to_radians, fields.start_direction * degrees_to_radians,
                fields.sector_angle * degrees_to_radians, axes.max_segment_length, max_point_count, nullptr);
            return wrap_result(std::move(result), reference, {});
        },
        report_nothing);
}

} // namespace VexaRuntimeQt
