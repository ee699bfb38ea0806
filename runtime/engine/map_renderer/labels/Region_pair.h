#pragma once

#include "geometry/base/Envelope_2D.h"

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// The part of the map a view shows: one box, or two when the view crosses the
// edge of a world that wraps around. A box is empty when its xmin is NaN.
struct Region_pair
{
    Geometry::Envelope_2D region_1;
    Geometry::Envelope_2D region_2;
    std::int32_t region_count = 1;

    // One box, normalised; region 2 stays empty.
    static Region_pair of(const Geometry::Envelope_2D& box);
    static Region_pair of(const Geometry::Envelope_2D& box_1, const Geometry::Envelope_2D& box_2);

    // Moves the four sides of every region in use that is not empty, then
    // normalises it; returns the region count.
    std::int32_t offset(double dxmin, double dymin, double dxmax, double dymax);
    // Inside region 1, or region 2 when there are two. Bounds are inclusive.
    bool contains_point(double x, double y) const;
};

// Orders xmin/xmax and ymin/ymax of a non-empty box; one that is still not
// ordered (a NaN side) becomes empty.
void normalise_box(Geometry::Envelope_2D& box);

// Inside the box, bounds included; false for an empty box.
bool box_contains(const Geometry::Envelope_2D& outer, const Geometry::Envelope_2D& inner);

} // namespace Vexa_runtimecore::Map_renderer
