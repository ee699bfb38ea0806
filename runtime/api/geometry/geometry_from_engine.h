#pragma once

#include "geometry/Geometry.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace VexaRuntimeQt {

// A public value over an engine geometry from a graphic, a feature or a
// result: a Geometry whose implementation is of the geometry's class (its
// type() tells which; convert by it), sharing the engine object, not copying
// it. The value clones it before its first change, so the owner's object is
// never edited through it. A null or unknown engine geometry gives a null
// geometry.
Geometry geometry_from_engine(
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatialReference);
// Whether geometry_from_engine gives a non-null geometry for this one: for a
// reader of the engine object that makes no public value.
bool has_public_geometry_type(const Vexa_runtimecore::Geometry::Geometry& geometry);

} // namespace VexaRuntimeQt
