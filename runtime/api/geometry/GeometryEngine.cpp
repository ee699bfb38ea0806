/*
 * Runs the engine's relation, distance, overlay, clip, union and simplify operators on public
 * geometry values. Each operation checks its inputs first, then calls the engine inside
 * guarded_or, which is given the neutral answer and the error reporter. Geometry results are
 * wrapped again with the spatial reference of the first input. Relations share relation(), and
 * difference and intersect share overlay(), so a change to either helper reaches all of its
 * callers.
 */
#include "geometry/GeometryEngine.h"

#include "geometry/geometry_error_slot.h"
#include "geometry/geometry_from_engine.h"
#include "geometry/geometry_operation_support.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/difference/Operator_difference.h"
#include "geometry/operators/distance/Operator_distance.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/projecting/clip_append/Operator_clip.h"
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <vector>

namespace VexaRuntimeQt {

namespace {

namespace vg = Vexa_runtimecore::Geometry;
using vg::Operator_type;

constexpr char inputs_empty_message[] = "Input geometries cannot be empty.";

// Answers false both for a relation that does not hold and for a refused or failed call. An empty
// input is refused for every relation, so even disjoint() answers false for it and sets the
// message.
bool relation(Operator_type type, const Geometry& geometry1, const Geometry& geometry2, const char* name)
{
    if (empty_input(geometry1) || empty_input(geometry2)) {
        set_geometry_error(QLatin1String(inputs_empty_message));
        return false;
    }
    // Comes after the empty test, so an empty input gets the fixed message above. The name tells
    // the check which operation is asking.
    if (!check_geometry_inputs({ geometry1, geometry2 }, name) || !finite_inputs({ geometry1, geometry2 }))
        return false;
    // The engine geometries are dereferenced inside the call, which relies on the empty test above
    // having turned such inputs away.
    return guarded_or(
        false,
        [&] {
            return engine_operator<vg::Operator_simple_relation>(type)->execute(
                *engine_geometry(geometry1), *engine_geometry(geometry2), engine_spatial_reference(geometry1), nullptr);
        },
        report_engine_error);
}

// The checks of the two-geometry overlays: both present, references that agree.
bool overlay_inputs(const Geometry& geometry, const Geometry& other, const char* name)
{
    if (empty_input(geometry) || empty_input(other)) {
        set_geometry_error(QLatin1String(inputs_empty_message));
        return false;
    }
    return check_geometry_inputs({ geometry, other }, name) && finite_inputs({ geometry, other });
}

// Overlay is the engine's operator class and type the key it is looked up by; the two must name
// the same operation. An empty input on either side is refused, so a difference with an empty
// subtractor answers an empty geometry and a message, not the first geometry.
template <typename Overlay>
Geometry overlay(Operator_type type, const Geometry& geometry, const Geometry& other, const char* name)
{
    if (!overlay_inputs(geometry, other, name))
        return Geometry();
    return guarded_or(
        Geometry(),
        [&] {
            std::shared_ptr<vg::Geometry> result = engine_operator<Overlay>(type)->execute(
                engine_geometry(geometry), engine_geometry(other), engine_spatial_reference(geometry), nullptr);
            // The inputs go along because an engine result may be one of the input geometries
            // itself, as join() also allows for.
            return wrap_result(std::move(result), spatial_reference_of(geometry), { geometry, other });
        },
        report_engine_error);
}

} // namespace

// Since a success leaves an older message in place, a caller who wants to tell a false relation
// from a failed one clears the message before the call and reads it after.
QString GeometryEngine::lastError(bool clear)
{
    return geometry_error(clear);
}

void GeometryEngine::clearError()
{
    clear_geometry_error();
}

bool GeometryEngine::contains(const Geometry& geometry1, const Geometry& geometry2)
{
    return relation(Operator_type::Contains, geometry1, geometry2, "contains");
}

bool GeometryEngine::crosses(const Geometry& geometry1, const Geometry& geometry2)
{
    return relation(Operator_type::Crosses, geometry1, geometry2, "crosses");
}

bool GeometryEngine::disjoint(const Geometry& geometry1, const Geometry& geometry2)
{
    return relation(Operator_type::Disjoint, geometry1, geometry2, "disjoint");
}

bool GeometryEngine::equals(const Geometry& geometry1, const Geometry& geometry2)
{
    return relation(Operator_type::Equals, geometry1, geometry2, "equals");
}

bool GeometryEngine::touches(const Geometry& geometry1, const Geometry& geometry2)
{
    return relation(Operator_type::Touches, geometry1, geometry2, "touches");
}

bool GeometryEngine::within(const Geometry& geometry1, const Geometry& geometry2)
{
    return relation(Operator_type::Within, geometry1, geometry2, "within");
}

// The answer -1 cannot be mistaken for a real distance, which is 0 or more. No spatial reference
// is handed to the operator, so the number stays in the units of the coordinates.
double GeometryEngine::distance(const Geometry& geometry1, const Geometry& geometry2)
{
    if (!overlay_inputs(geometry1, geometry2, "distance"))
        return -1.0;
    return guarded_or(
        -1.0,
        [&] {
            return engine_operator<vg::Operator_distance>(Operator_type::Distance)
                ->execute(*engine_geometry(geometry1), *engine_geometry(geometry2), nullptr);
        },
        report_engine_error);
}

Geometry GeometryEngine::clip(const Geometry& geometry, const Envelope& envelope)
{
    // Unlike the overlays, an empty input here is no error: the geometry comes back unchanged and
    // no message is set, even when only the envelope is empty.
    if (empty_input(geometry) || envelope.isEmpty())
        return geometry;
    if (!check_geometry_inputs({ geometry, envelope }, "clip") || !finite_inputs({ geometry, envelope }))
        return Geometry();
    // The operator takes plain bounds, not a geometry, so the four values are copied out of the
    // envelope and normalized before use.
    vg::Envelope_2D extent(envelope.xMin(), envelope.yMin(), envelope.xMax(), envelope.yMax());
    extent.normalize();
    return guarded_or(
        Geometry(),
        [&] {
            std::shared_ptr<vg::Geometry> result
                = engine_operator<vg::Operator_clip>(Operator_type::Clip)
                      ->execute(engine_geometry(geometry), extent, engine_spatial_reference(geometry), nullptr);
            // Only the geometry is listed as a possible source of the result, as the envelope went
            // in as bare numbers.
            return wrap_result(std::move(result), spatial_reference_of(geometry), { geometry });
        },
        report_engine_error);
}

Geometry GeometryEngine::difference(const Geometry& geometry, const Geometry& subtractor)
{
    return overlay<vg::Operator_difference>(Operator_type::Difference, geometry, subtractor, "difference");
}

Geometry GeometryEngine::intersect(const Geometry& geometry, const Geometry& intersector)
{
    return overlay<vg::Operator_intersection>(Operator_type::Intersection, geometry, intersector, "intersect");
}

// Collects the engine geometries of the list, unites them through a cursor and takes the one
// geometry that comes out. The checks run on the whole list, including values that are skipped
// later.
Geometry GeometryEngine::join(const QList<Geometry>& geometries)
{
    if (!check_geometry_inputs(geometries, "join") || !finite_inputs(geometries))
        return Geometry();
    // Values without an engine geometry add nothing to the union.
    vg::Simple_geometry_cursor::Geometry_vector inputs;
    inputs.reserve(std::size_t(geometries.size()));
    for (const Geometry& g : geometries) {
        if (std::shared_ptr<vg::Geometry> engine = engine_geometry(g))
            inputs.push_back(std::move(engine));
    }
    // With nothing to unite, the answer is an empty geometry, and this step sets no message.
    if (inputs.empty())
        return Geometry();
    // At least one geometry was collected by now, so the list has a first element. Its reference
    // is used even if that element itself was skipped: for a null value followed by two polygons,
    // it is still the null value's.
    const SpatialReference& reference = spatial_reference_of(geometries.first());
    return guarded_or(
        Geometry(),
        [&] {
            // Moving empties inputs, so the search below for a matching input goes through
            // geometries instead.
            const auto cursor = std::make_shared<vg::Simple_geometry_cursor>(std::move(inputs));
            const std::shared_ptr<vg::Geometry_cursor> result
                = engine_operator<vg::Operator_union>(Operator_type::Union)
                      ->execute(cursor, reference.get_spatial_reference(), nullptr);
            // A missing cursor and a cursor with nothing in it both end as an empty geometry.
            std::shared_ptr<vg::Geometry> united = result ? result->next() : nullptr;
            if (!united)
                return Geometry();
            // A union of one geometry may be that geometry itself.
            for (const Geometry& g : geometries) {
                // Compares pointers, not shapes: only the very same engine object counts as an
                // input handed back, and just that input is named to wrap_result.
                if (united == engine_geometry(g))
                    return wrap_result(std::move(united), reference, { g });
            }
            // Reached when the union is an object of its own, held by none of the inputs.
            return geometry_from_engine(std::move(united), reference);
        },
        report_engine_error);
}

// Refuses an empty geometry with a message, where clip() would hand it back. The result is wrapped
// with the input listed, since it may be the same engine geometry.
Geometry GeometryEngine::simplify(const Geometry& geometry)
{
    if (empty_input(geometry)) {
        set_geometry_error(QLatin1String(inputs_empty_message));
        return Geometry();
    }
    if (!check_geometry_inputs({ geometry }, "simplify") || !finite_inputs({ geometry }))
        return Geometry();
    return guarded_or(
        Geometry(),
        [&] {
            std::shared_ptr<vg::Geometry> result
                = engine_operator<vg::Operator_simplify>(Operator_type::Simplify)
                      ->execute(engine_geometry(geometry), engine_spatial_reference(geometry), false, nullptr);
            return wrap_result(std::move(result), spatial_reference_of(geometry), { geometry });
        },
        report_engine_error);
}

} // namespace VexaRuntimeQt
