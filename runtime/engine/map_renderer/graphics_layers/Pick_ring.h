#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A picked ring (map units, y up, closed implicitly) with the circles round
// its centre that lie inside it and that hold it, which settle most symbols
// without a look at its edges.
struct Pick_ring
{
    explicit Pick_ring(std::vector<Geometry::Point_2D> points);

    std::vector<Geometry::Point_2D> points;
    Geometry::Point_2D centre;
    // 0 where the centre lies outside the ring.
    double inner = 0;
    double outer = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
