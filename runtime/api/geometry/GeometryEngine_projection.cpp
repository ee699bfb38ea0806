// The projection and proximity operations of GeometryEngine.

#include "geometry/GeometryEngine.h"

#include "geometry/Proximity_2D_result_impl.h"
#include "geometry/geometry_error_slot.h"
#include "geometry/geometry_operation_support.h"

#include "geometry/base/Proximity_2D_result.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <vector>

namespace VexaRuntimeQt {

namespace {

namespace vg = Vexa_runtimecore::Geometry;
using vg::Operator_type;

// The well-known id of WGS84 longitude and latitude in degrees.
constexpr int wgs84_wkid = 4326;

// Both pointers are dereferenced at once, so the caller has to rule out null first, as project
// does. A null answer covers both a pair that cannot be transformed and a creation that failed;
// project reports them with the same message.
std::shared_ptr<vg::Projection_transformation> transformation_between(
    const std::shared_ptr<vg::Spatial_reference>& source, const std::shared_ptr<vg::Spatial_reference>& target)
{
    // Between a local system and a located one there is no transformation;
    // the engine would make one that fails on first use.
    const bool source_local = source->get_coordinate_system_type() == vg::Spatial_reference::local;
    const bool target_local = target->get_coordinate_system_type() == vg::Spatial_reference::local;
    // Only a mixed pair is refused here. Two local systems, like two located ones, go on to the
    // engine, which decides whether it can transform between them.
    if (source_local != target_local)
        return nullptr;
    return guarded([&] { return vg::Projection_transformation::create(source, target); }, report_nothing);
}

// The checks of the proximity queries.
bool proximity_inputs(const Geometry& geometry, const Point& inputPoint, const char* name)
{
    // Emptiness is tested ahead of the other checks, so an empty geometry or point gets this
    // message whatever else is wrong with the inputs.
    if (empty_input(geometry) || inputPoint.isEmpty()) {
        set_geometry_error(QStringLiteral("Input geometries cannot be empty."));
        return false;
    }
    return check_geometry_inputs({ geometry, inputPoint }, name) && finite_inputs({ geometry, inputPoint });
}

std::shared_ptr<vg::Operator_proximity_2D> proximity_operator()
{
    return engine_operator<vg::Operator_proximity_2D>(Operator_type::Proximity_2D);
}

} // namespace

// The transformation is made before the guarded call, so a failure to create it has its own
// message and is not mixed with errors from projecting the coordinates.
Geometry GeometryEngine::project(const Geometry& geometry, const SpatialReference& spatialReference)
{
    // The engine objects of both references stand for their texts: the same
    // systems, without reading the texts again on every call.
    const std::shared_ptr<vg::Spatial_reference> source = engine_spatial_reference(geometry);
    const std::shared_ptr<vg::Spatial_reference> target = spatialReference.get_spatial_reference();
    // Either reference may be missing: the geometry can lack one, or the target can be empty. This
    // test must come before transformation_between, which reads both.
    if (!source || !target) {
        set_geometry_error(QLatin1String(spatial_reference_empty_message));
        return Geometry();
    }
    if (!finite_inputs({ geometry }))
        return Geometry();
    const std::shared_ptr<vg::Projection_transformation> transformation = transformation_between(source, target);
    if (!transformation) {
        set_geometry_error(QStringLiteral("Failed to create the ProjectionTransformation."));
        return Envelope();
    }
    return guarded_or(
        Geometry(),
        [&] {
            std::shared_ptr<vg::Geometry> result = engine_operator<vg::Operator_project>(Operator_type::Project)
                                                       ->execute(engine_geometry(geometry), transformation, nullptr);
            // The result carries the target reference, because its coordinates are now in that
            // system; the input's reference would misplace them.
            return wrap_result(std::move(result), spatialReference, { geometry });
        },
        report_engine_error);
}

// Reads x and y as WGS84 degrees and leaves the work, with its checks and messages, to the other
// overload.
Point GeometryEngine::project(double x, double y, const SpatialReference& spatialReference)
{
    return Point(project(Point(x, y, SpatialReference(wgs84_wkid)), spatialReference));
}

// Brings a geometry that runs past the edge of a world that wraps around back into its range. In
// WGS84, for instance, a longitude of 190 is the same place as -170.
Geometry GeometryEngine::normalizeCentralMeridian(const Geometry& geometry)
{
    const SpatialReference& reference = spatial_reference_of(geometry);
    if (empty_input(geometry) || reference.isEmpty())
        return Geometry();
    // A reference that cannot be panned around the world has no range to fold into, so the input
    // is already the answer and is returned as it is.
    if (!reference.isPannable())
        return geometry;
    if (!finite_inputs({ geometry }))
        return Geometry();
    return guarded_or(
        Geometry(),
        [&] {
            std::shared_ptr<vg::Geometry> result
                = engine_operator<vg::Operator_project>(Operator_type::Project)
                      ->fold_into_range(engine_geometry(geometry), reference.get_spatial_reference());
            return wrap_result(std::move(result), reference, { geometry });
        },
        report_nothing);
}

Proximity2DResult GeometryEngine::nearestCoordinate(
    const Geometry& geometry, const Point& inputPoint, bool testPolygonInterior)
{
    if (!proximity_inputs(geometry, inputPoint, "nearestCoordinate"))
        return Proximity2DResult();
    return guarded_or(
        Proximity2DResult(),
        [&] {
            // The point is passed as bare x and y without its reference, so it has to be in the
            // geometry's system for the distance to mean anything. The nearest coordinate is in
            // that system too, hence the geometry's reference on the result.
            const vg::Proximity_2D_result result = proximity_operator()->get_nearest_coordinate(
                *engine_geometry(geometry), { inputPoint.x(), inputPoint.y() }, testPolygonInterior, false);
            return Proximity2DResult(new Proximity_2D_result_impl(result, spatial_reference_of(geometry)));
        },
        report_engine_error);
}

Proximity2DResult GeometryEngine::nearestVertex(const Geometry& geometry, const Point& inputPoint)
{
    if (!proximity_inputs(geometry, inputPoint, "nearestVertex"))
        return Proximity2DResult();
    return guarded_or(
        Proximity2DResult(),
        [&] {
            const vg::Proximity_2D_result result = proximity_operator()->get_nearest_vertex(
                *engine_geometry(geometry), { inputPoint.x(), inputPoint.y() });
            return Proximity2DResult(new Proximity_2D_result_impl(result, spatial_reference_of(geometry)));
        },
        report_engine_error);
}

// The search radius goes to the engine without conversion, as a distance in the geometry's
// coordinate units.
QList<Proximity2DResult> GeometryEngine::nearestVertices(
    const Geometry& geometry, const Point& inputPoint, double searchRadius, int maxVertexCountToReturn)
{
    if (!proximity_inputs(geometry, inputPoint, "nearestVertices"))
        return {};
    // A refused input, an engine failure and a search that finds nothing within the radius all
    // give an empty list, so the list alone does not tell them apart.
    return guarded(
        [&] {
            const std::vector<vg::Proximity_2D_result> found = proximity_operator()->get_nearest_vertices(
                *engine_geometry(geometry), { inputPoint.x(), inputPoint.y() }, searchRadius, maxVertexCountToReturn);
            const SpatialReference& reference = spatial_reference_of(geometry);
            QList<Proximity2DResult> results;
            results.reserve(int(found.size()));
            for (const vg::Proximity_2D_result& result : found)
                results.append(Proximity2DResult(new Proximity_2D_result_impl(result, reference)));
            return results;
        },
        report_engine_error);
}

} // namespace VexaRuntimeQt
