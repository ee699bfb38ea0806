#pragma once

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/map/Map.h"

#include <memory>
#include <mutex>

namespace Graphics_layers_test_support {

// A map of side × side pixels showing (0, 0, side, side) in a local
// reference: one map unit a pixel, screen (x, y) on map (x, side - y).
inline std::shared_ptr<Vexa_runtimecore::Map_renderer::Map> local_view_map(int side)
{
    namespace Geometry = Vexa_runtimecore::Geometry;
    auto map = Vexa_runtimecore::Map_renderer::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    map->set_size(side, side);
    map->set_extent({ 0, 0, double(side), double(side) });
    std::lock_guard lock(map->display_mutex());
    map->set_spatial_reference(Geometry::Spatial_reference::create_local());
    return map;
}

} // namespace Graphics_layers_test_support
