#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// A geometry with the spatial reference it came with: what the JSON and
// GeoJSON readers give back. Either member may be empty.
struct Map_geometry
{
    std::shared_ptr<Geometry> geometry;
    std::shared_ptr<Spatial_reference> spatial_reference;
};

std::shared_ptr<Map_geometry> make_map_geometry(
    std::shared_ptr<Geometry> geometry, std::shared_ptr<Spatial_reference> spatial_reference);

} // namespace Vexa_runtimecore::Geometry
