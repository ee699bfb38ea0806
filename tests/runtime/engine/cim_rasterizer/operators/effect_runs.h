#pragma once

#include "geometry/model/Geometry_cursor.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Multi_path;
}

namespace Vexa_runtimecore::Cim_rasterizer {
class Geometric_effect;
}

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

using Geometries = std::vector<std::shared_ptr<Geometry::Geometry>>;

// The cursor of the factory's operator `code` over `input`, for an effect
// whose properties `set` fills.
std::shared_ptr<Geometry::Geometry_cursor> effect_cursor(
    int code, Geometries input, const std::function<void(Geometric_effect&)>& set, double scale = 1);
// Everything the cursor hands out.
Geometries drain(Geometry::Geometry_cursor& cursor);
// Both at once.
Geometries run_effect(int code, Geometries input, const std::function<void(Geometric_effect&)>& set, double scale = 1);
// The ID of every vertex, 0 without the attribute.
std::vector<int> ids_of(const Geometry::Multi_path& geometry);

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
