#pragma once

#include "geometry/base/Point_2D.h"

#include <array>
#include <vector>

namespace Vexa_runtimecore::Labeling {

using Triangle_2D = std::array<Geometry::Point_2D, 3>;

// The triangles of a polygon given as contours (the outer ring first, then
// its holes) under the odd winding rule. Triangulating is the drawing
// pipeline's job, which stands above labeling: the map renderer registers
// its tessellator here at start-up, and until then a polygon has no
// triangles.
using Polygon_tessellation = std::vector<Triangle_2D> (*)(const std::vector<std::vector<Geometry::Point_2D>>& contours);

void set_polygon_tessellation(Polygon_tessellation tessellation);
std::vector<Triangle_2D> tessellate_polygon(const std::vector<std::vector<Geometry::Point_2D>>& contours);

} // namespace Vexa_runtimecore::Labeling
