#pragma once

#include "map_renderer/graphics_layers/Pick_ring.h"

#include <optional>

namespace Vexa_runtimecore::Geometry {
class Multi_path;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// The exact footprint of a solid simple line, or of a simple fill that is
// solid or empty with at most a solid simple outline: the paths widened by
// half the stroke (its caps and joins are round), and a fill's inside.
// Dashed lines, hatches and other symbols have none: they are drawn.
class Path_footprint
{
public:
    // For paths of a polygon or a polyline, scaled by map units per point;
    // fills of polylines are drawn.
    static std::optional<Path_footprint> of(const Symbol& symbol, bool polygon, double units_per_point);

    // True when the footprint on the paths meets the picked ring.
    bool meets(const Geometry::Multi_path& paths, const Pick_ring& ring) const;

private:
    Path_footprint() = default;

    // Half the stroke's width, 0 for no stroke.
    double m_half_width = 0;
    // Whether the paths' inside is painted: the paths are rings.
    bool m_filled = false;
};

} // namespace Vexa_runtimecore::Map_renderer
