#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Polygon;

// The polygon made by closing the paths along the rectangle's boundary
// (Boundary_ring_builder), with the source's vertex description. With
// add_envelope_when_negative a result of negative area (only holes) gets the
// rectangle as its outer ring, densified by length when densify_distance is
// not 0. Curves are refused (Not_implemented): the rings are built vertex by
// vertex.
std::shared_ptr<Polygon> close_paths_along_envelope(const std::shared_ptr<Multi_path>& source,
    const Envelope_2D& envelope, bool add_envelope_when_negative, double densify_distance);

} // namespace Vexa_runtimecore::Geometry
