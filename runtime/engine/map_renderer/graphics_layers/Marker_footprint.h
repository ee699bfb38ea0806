#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/graphics_layers/Pick_ring.h"

#include <optional>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// The exact outline a plain simple marker paints round its anchor: the
// circle, or the square, diamond or triangle left unturned. Tested against a
// picked ring by geometry, it answers what drawing the marker would, far
// faster. Markers with an outline, an offset, a turn, another style or no
// visible fill have none: they are drawn.
class Marker_footprint
{
public:
    // The footprint of the symbol at the item's angle (degrees) in a view
    // turned by view_rotation, scaled by map units per point; none where
    // only drawing tells.
    static std::optional<Marker_footprint> of(
        const Symbol& symbol, double angle, double view_rotation, double units_per_point);

    // True when the footprint at the anchor meets the ring: an overlap, or
    // one inside the other.
    bool meets(const Geometry::Point_2D& anchor, const Pick_ring& ring) const;

private:
    Marker_footprint() = default;

    // The circle's radius, 0 for a polygon.
    double m_radius = 0;
    // The polygon's corners round the anchor.
    std::vector<Geometry::Point_2D> m_corners;
};

} // namespace Vexa_runtimecore::Map_renderer
