#pragma once

#include "map_renderer/grids/Grid_level_properties.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Grid_renderer;

// The renderers of a grid type's levels (grid_levels), coarsest first,
// sharing one zone model and polar model where the type has them; each
// square level of the MGRS and USNG grids has the level above it as parent.
std::vector<std::shared_ptr<Grid_renderer>> make_grid_renderers(
    std::int32_t type, const std::vector<Grid_level_properties>& supplied, std::int32_t level_count);

} // namespace Vexa_runtimecore::Map_renderer
