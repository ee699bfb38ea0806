#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The overlays work on Multi_point, Polyline and Polygon only: an Envelope
// becomes a Polygon of one ring (none when it is empty), a Point a
// Multi_point, a Line a Polyline of one path. Anything else comes back as
// the same pointer.
std::shared_ptr<Geometry> normalize_operand(const std::shared_ptr<Geometry>& geometry);

// Gives the caller back the type it expects of an overlay with `a` as the
// first operand; `operation` is '-' (difference), '&' (intersection) or '^'
// (symmetric difference). Envelopes and Lines come back as Polygon and
// Polyline; a Multi_point result of a difference or an intersection of a
// Point becomes that Point (its first point, or empty); a Point result of a
// symmetric difference becomes a Multi_point. Anything else is returned
// unchanged.
std::shared_ptr<Geometry> restore_result_type(
    const std::shared_ptr<Geometry>& result, const std::shared_ptr<Geometry>& a, char operation);

} // namespace Vexa_runtimecore::Geometry
