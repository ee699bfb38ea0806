/*
 * Moves both pointers it is given into one new shared Map_geometry; null pointers go in as they
 * are.
 */
#include "geometry/formats/json/Map_geometry.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Map_geometry> make_map_geometry(
    std::shared_ptr<Geometry> geometry, std::shared_ptr<Spatial_reference> spatial_reference)
{
    return std::make_shared<Map_geometry>(Map_geometry { std::move(geometry), std::move(spatial_reference) });
}

} // namespace Vexa_runtimecore::Geometry
