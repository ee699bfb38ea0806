#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/graphics_layers/Pick_ring.h"

#include <optional>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// The exact outline a plain simple marker paints round its anchor: the
// circle, or the square, diamond or triangle left unturned, against one
// picked ring. Tested by geometry, it answers what drawing the marker would,
// far faster. Markers with an outline, an offset, a turn, another style or
// no visible fill have none: they are drawn.
class Marker_footprint
{
public:
    // The footprint of the symbol at the item's angle (degrees) in a view
    // turned by view_rotation, scaled by map units per point, against the
    // ring, which must outlive it; none where only drawing tells.
    static std::optional<Marker_footprint> of(
        const Symbol& symbol, double angle, double view_rotation, double units_per_point, const Pick_ring& ring);

    // True when the footprint at the anchor meets the ring: an overlap, or
    // one inside the other. Inline: a tap asks it of hundreds of anchors,
    // and most circles are settled by the ring's two circles alone, which
    // answer without a branch on which of them settled it (near a tap's
    // rim that is a coin toss).
    bool meets(const Geometry::Point_2D& anchor) const
    {
        if (m_corners.empty()) {
            const double dx = anchor.x - m_ring->centre.x;
            const double dy = anchor.y - m_ring->centre.y;
            const double d2 = dx * dx + dy * dy;
            // Undecided between the two (m_into2 < m_clear2) exactly when
            // the product is not negative: its sign is exact, and one
            // comparison leaves one branch, nearly always taken one way.
            // Beyond m_clear2 both circles say no; NaN says no.
            if (!((d2 - m_into2) * (m_clear2 - d2) >= 0))
                return d2 < m_into2;
        }
        return meets_edges_(anchor);
    }

private:
    Marker_footprint() = default;
    bool meets_edges_(const Geometry::Point_2D& anchor) const;

    const Pick_ring* m_ring = nullptr;
    // The circle's radius, 0 for a polygon.
    double m_radius = 0;
    // Squared distances from the ring's centre: beyond m_clear2 a circle
    // misses the ring (-1: always), within m_into2 it meets it (-1: never), by
    // a margin that rounding cannot cross; between the two the edges decide.
    double m_clear2 = -1;
    double m_into2 = -1;
    // The polygon's corners round the anchor.
    std::vector<Geometry::Point_2D> m_corners;
};

} // namespace Vexa_runtimecore::Map_renderer
