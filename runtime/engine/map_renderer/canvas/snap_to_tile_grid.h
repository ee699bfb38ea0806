#pragma once

#include "geometry/base/Envelope_2D.h"

#include <utility>

namespace Vexa_runtimecore::Map_renderer {

// The extent grown outwards to whole cells of a grid of 256-pixel tiles at
// the resolution (map units per pixel): first in map units, then the same
// cells in pixels. Both are empty when the extent or the resolution gives no
// valid cells. Feature layers and the canvas drawable snap to it, so a view
// that moves within the same cells asks for nothing new.
std::pair<Geometry::Envelope_2D, Geometry::Envelope_2D> snap_to_tile_grid(
    const Geometry::Envelope_2D& extent, double resolution);

} // namespace Vexa_runtimecore::Map_renderer
