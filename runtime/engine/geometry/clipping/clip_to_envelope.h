#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The part of a geometry inside an axis-aligned rectangle (closed bounds).
// The input itself comes back when nothing is cut away, an empty geometry of
// its type when nothing remains or the rectangle is empty. Curves of a
// polyline are cut exactly at the rectangle's sides and keep their type; a
// polygon holding curves is refused (Not_implemented) rather than clipped
// as chords. densify_distance > 0 splits a polygon's new edges along the
// sides into pieces no longer than it; 0 or NaN leaves them whole.
std::shared_ptr<Geometry> clip_to_envelope(
    const std::shared_ptr<Geometry>& geometry, const Envelope_2D& envelope, double densify_distance);

// A Polyline or Polygon through an Envelope_clipper, without the cheap
// answers of clip_to_envelope.
std::shared_ptr<Geometry> clip_multi_path_to_envelope(
    const std::shared_ptr<Geometry>& multipath, const Envelope_2D& envelope, double densify_distance);

} // namespace Vexa_runtimecore::Geometry
