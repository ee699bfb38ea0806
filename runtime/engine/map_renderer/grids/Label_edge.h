#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;

// A screen edge in map units, along which grid lines get their labels where
// they cross it: one segment, or two when the edge crosses the seam of a
// wrapping world (each part then lies in its own world copy). A segment
// whose start has a NaN coordinate is absent.
struct Label_edge
{
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    // Segment 1 start and end, segment 2 start and end.
    std::array<Geometry::Point_2D, 4> points { { { nan, nan }, { nan, nan }, { nan, nan }, { nan, nan } } };

    bool has_segment(int index) const;
    // Whether p→q crosses segment 1, else segment 2; out receives the
    // crossing with the segment's line whenever the lines are not parallel.
    bool intersect(const Geometry::Point_2D& p, const Geometry::Point_2D& q, Geometry::Point_2D& out) const;
    // This edge against the other's segment 1, then its segment 2.
    bool intersect_pair(const Label_edge& other, Geometry::Point_2D& out) const;
};

// The view in screen pixels, (0, 0) to (width, height); empty when a size
// is NaN.
Geometry::Envelope_2D screen_rectangle(const Display_properties& display);

// The screen segment a→b moved by (dx, dy) pixels, in map units, split at
// the seam of a wrapping world.
Label_edge map_edge_segment(
    const Geometry::Point_2D& a, const Geometry::Point_2D& b, const Display_properties& display, double dx, double dy);

// Label edge flags: meridians are labelled along the screen line y = 0
// (0x10), the middle one (0x20) or y = height (0x40), parallels along x = 0
// (0x02), the middle (0x04) or x = width (0x08), inset pixels inside the
// view. In a
// steep view (rotated by 45° to 135° or 225° to 315°) the lists trade
// places.
void make_label_edges(std::int32_t flags, const Display_properties& display, double inset,
    std::vector<Label_edge>& meridian_edges, std::vector<Label_edge>& parallel_edges, bool& steep);

// Where a grid line (map points) gets its edge labels: its crossings with
// the edges, pair by pair and edge by edge, no more than one per edge (the
// line is not examined further once every edge has one).
std::vector<Geometry::Point_2D> edge_label_points(
    const std::vector<Label_edge>& edges, const std::vector<Geometry::Point_2D>& line);

} // namespace Vexa_runtimecore::Map_renderer
