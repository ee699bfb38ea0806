// The planar constructions of GeometryEngine: buffer, offset and densify.

#include "geometry/GeometryEngine.h"

#include "geometry/geometry_error_slot.h"
#include "geometry/geometry_operation_support.h"
#include "geometry/geometry_units.h"
#include "geometry/output_size_limits.h"

#include "core/Unit.h"

#include "geometry/model/Geometry.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"
#include "geometry/topology_operators/buffer/Operator_buffer.h"
#include "geometry/topology_operators/edit/Operator_offset.h"

#include <cmath>

namespace VexaRuntimeQt {

namespace {

namespace vg = Vexa_runtimecore::Geometry;
using vg::Operator_type;

constexpr int square_join = 3;
constexpr char unit_kinds_differ_message[]
    = "The input unit and the spatial reference unit are not of the same unit type.";

} // namespace

// The engine's buffer operator gets a bare number and the spatial reference but no unit, so the
// distance has to be in the reference's unit before the call. The checks written out here put a
// message in the error slot and answer an empty Polygon.
Polygon GeometryEngine::buffer(const Geometry& geometry, double distance, const Unit* unit)
{
    const SpatialReference& reference = spatial_reference_of(geometry);
    // A unit can only be converted when there is a reference unit to convert to. With neither a
    // unit nor a reference the distance goes on as given, in the units of the coordinates.
    if (reference.isEmpty() && unit) {
        set_geometry_error(QLatin1String(spatial_reference_empty_message));
        return Polygon();
    }
    if (!reference.isEmpty() && unit) {
        const Reference_unit reference_unit = reference_unit_of(reference);
        if (!units_reconcile(unit, reference_unit)) {
            set_geometry_error(QLatin1String(unit_kinds_differ_message));
            return Polygon();
        }
        // The conversion is skipped when both sides have the same unit, so the caller's number
        // reaches the engine without rounding. Otherwise 2 kilometres on a metre-based reference
        // go on as 2000.
        if (reference_unit.present && reference_unit.wkid != unit->wkid())
            distance = to_reference_unit(distance, unit, reference_unit);
    }
    if (!finite_inputs({ geometry }))
        return Polygon();
    // Tested after the conversion, so that it catches a NaN or infinite argument as well as a
    // finite one that overflowed while being converted.
    if (!std::isfinite(distance)) {
        set_geometry_error(QLatin1String(non_finite_distance_message));
        return Polygon();
    }
    return guarded_or(
        Polygon(),
        [&] {
            std::shared_ptr<vg::Geometry> result
                = engine_operator<vg::Operator_buffer>(Operator_type::Buffer)
                      ->execute(engine_geometry(geometry), reference.get_spatial_reference(), distance, nullptr);
            // A finite distance can still be too large for the result. Buffering a point by 1e200
            // gives an area around 3e400, past the double limit of about 1.8e308, so the area
            // turns infinite and the polygon is refused.
            if (result && !result->is_empty() && !std::isfinite(result->calculate_area_2D())) {
                set_geometry_error(QLatin1String(result_out_of_range_message));
                return Polygon();
            }
            return Polygon(wrap_result(std::move(result), reference, { geometry }));
        },
        report_engine_error);
}

// The answer depends on where the work stops: a failed check gives an empty Geometry, while an
// engine exception or a missing cursor gives the input geometry with a message set.
Geometry GeometryEngine::offset(const Geometry& geometry, const Unit* unit, double distance)
{
    if (!check_geometry_inputs({ geometry }, "offset") || !finite_inputs({ geometry }))
        return Geometry();
    // Nothing moves at distance zero, so the input is answered before the units are even compared;
    // a unit of the wrong kind goes unreported here.
    if (distance == 0.0)
        return geometry;
    if (!std::isfinite(distance)) {
        set_geometry_error(QLatin1String(non_finite_distance_message));
        return Geometry();
    }
    const SpatialReference& reference = spatial_reference_of(geometry);
    const Reference_unit reference_unit = reference_unit_of(reference);
    if (!units_reconcile(unit, reference_unit)) {
        set_geometry_error(QLatin1String(unit_kinds_differ_message));
        return Geometry();
    }
    // Without a unit on either side the distance is taken in the data's
    // units, as buffer takes it; converting from a missing unit would turn
    // every distance into 0 and answer the input unmoved.
    if (unit && reference_unit.present)
        distance = to_reference_unit(distance, unit, reference_unit);
    // The engine refuses points and multipoints by throwing: the message
    // names them.
    const auto refused = [&](const char*) {
        const GeometryType type = geometry.geometryType();
        set_geometry_error(type == GeometryTypePoint || type == GeometryTypeMultiPoint
                ? QStringLiteral(
                    "Failed to create offset geometries. Point and Multipoint geometries are not supported.")
                : QStringLiteral("Failed to create offset geometries."));
    };
    return guarded_or(
        geometry,
        [&] {
            const std::shared_ptr<vg::Geometry_cursor> result
                = engine_operator<vg::Operator_offset>(Operator_type::Offset)
                      ->execute(std::make_shared<vg::Simple_geometry_cursor>(engine_geometry(geometry)),
                          reference.get_spatial_reference(), distance, square_join, 0.0, 0.0, nullptr);
            // No cursor at all counts as a failure and is reported. A cursor that yields nothing
            // is a result without geometry and ends below as an empty Geometry, with no message
            // set here.
            if (!result) {
                set_geometry_error(QStringLiteral("Failed to create offset geometries."));
                return geometry;
            }
            // The input cursor wraps a single geometry, so one call to next() is all that is read.
            std::shared_ptr<vg::Geometry> moved = result->next();
            return moved ? wrap_result(std::move(moved), reference, { geometry }) : Geometry();
        },
        refused);
}

// There is no unit parameter: maxSegmentLength is compared with the planar length and handed to
// the engine in the geometry's own coordinate units.
Geometry GeometryEngine::densify(const Geometry& geometry, double maxSegmentLength)
{
    if (empty_input(geometry)) {
        set_geometry_error(QStringLiteral("The input geometry cannot be empty."));
        return Geometry();
    }
    // Zero is refused along with negative values, because the number of segments is the length
    // divided by this value and would have no bound.
    if (maxSegmentLength <= 0.0) {
        set_geometry_error(QStringLiteral("maxSegmentLength cannot be negative."));
        return Geometry();
    }
    if (!finite_inputs({ geometry }))
        return Geometry();
    // Checked before the engine allocates the vertices. A line of length 1000 with segments of at
    // most 0.5, for example, needs about 2000 of them.
    if (exceeds_vertex_limit(geometry.calculateLength2D(), maxSegmentLength)) {
        set_geometry_error(too_many_vertices_message());
        return Geometry();
    }
    return guarded_or(
        Geometry(),
        [&] {
            std::shared_ptr<vg::Geometry> result
                = engine_operator<vg::Operator_densify_by_length>(Operator_type::Densify_by_length)
                      ->execute(engine_geometry(geometry), maxSegmentLength, nullptr);
            return wrap_result(std::move(result), spatial_reference_of(geometry), { geometry });
        },
        report_nothing);
}

} // namespace VexaRuntimeQt
