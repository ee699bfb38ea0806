#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The outline of one UTM zone cell (or of a column of merged bands) in map
// units: a closed ring from the south-west corner north along the west edge,
// east along the north edge, south along the east edge and west back along
// the south edge. A plain value: a copy owns its points. No points means a
// designation that does not exist or cannot be drawn.
struct Zone_polygon
{
    enum Edge : int { west = 0, north = 1, east = 2, south = 3 };

    std::vector<Geometry::Point_2D> points;
    Geometry::Envelope_2D extent;
    // Where each edge begins in points; an edge ends at the next one's start
    // (the corner is shared), the south edge at the last point.
    std::array<std::int32_t, 4> edge_start { 0, 0, 0, 0 };
    // The west edge exactly vertical and the south edge exactly horizontal
    // in the map.
    bool axis_aligned = false;
    // The west edge's midpoint on its chord within 0.01 map units.
    bool straight_edges = false;

    bool is_empty() const { return points.empty(); }

    // The point for the zone's label: the extent's centre for an
    // axis-aligned outline, else where the lines joining the midpoints of
    // opposite edge chords cross. False only without points; a degenerate
    // outline (parallel mid-lines, or a crossing outside them) leaves out as
    // it was and still answers true.
    bool label_point(Geometry::Point_2D& out) const;

    // The one empty outline of the process.
    static const Zone_polygon& empty();
};

} // namespace Vexa_runtimecore::Map_renderer
