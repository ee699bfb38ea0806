/*
 * Turns an engine geometry into a public Geometry by choosing the implementation class from the
 * engine's type tag. The new implementation takes over the shared pointer and is marked as sharing
 * the engine object before a public value is built on it. A type that has no implementation class
 * ends as a null Geometry.
 */
#include "geometry/geometry_from_engine.h"

#include "geometry/Envelope_impl.h"
#include "geometry/Line_impl.h"
#include "geometry/Multipoint_impl.h"
#include "geometry/Point_impl.h"
#include "geometry/Polygon_impl.h"
#include "geometry/Polyline_impl.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"

namespace VexaRuntimeQt {

namespace {

namespace Engine_type = Vexa_runtimecore::Geometry::Geometry_type;

Geometry_impl* wrapping_impl(
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatialReference)
{
    // The type is read before any case moves the pointer away; each implementation then holds the
    // moved pointer.
    switch (geometry->get_type()) {
    case Engine_type::Point:
        return new Point_impl(std::move(geometry), spatialReference);
    case Engine_type::Envelope:
        return new Envelope_impl(std::move(geometry), spatialReference);
    case Engine_type::Line:
        return new Line_impl(std::move(geometry), spatialReference);
    case Engine_type::Multi_point:
        return new Multipoint_impl(std::move(geometry), spatialReference);
    case Engine_type::Polyline:
        return new Polyline_impl(std::move(geometry), spatialReference);
    case Engine_type::Polygon:
        return new Polygon_impl(std::move(geometry), spatialReference);
    default:
        return nullptr;
    }
}

} // namespace

// Accepts the same six types as wrapping_impl. A type added to one switch but not the other would
// make this answer disagree with geometry_from_engine.
bool has_public_geometry_type(const Vexa_runtimecore::Geometry::Geometry& geometry)
{
    switch (geometry.get_type()) {
    case Engine_type::Point:
    case Engine_type::Envelope:
    case Engine_type::Line:
    case Engine_type::Multi_point:
    case Engine_type::Polyline:
    case Engine_type::Polygon:
        return true;
    default:
        return false;
    }
}

Geometry geometry_from_engine(
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatialReference)
{
    if (!geometry)
        return Geometry();
    Geometry_impl* impl = wrapping_impl(std::move(geometry), spatialReference);
    if (!impl)
        return Geometry();
    // Without this mark the value would not know that its engine object has another owner to be
    // protected from edits.
    impl->mark_engine_shared();
    return Geometry(impl);
}

} // namespace VexaRuntimeQt
