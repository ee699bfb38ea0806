#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geocoding {

class Property_set;

// "Locator.SpatialReference" of a method's parameters, which must hold a
// spatial reference ("Variant casting issue" otherwise); WGS 1984
// geographic when the key is absent.
std::shared_ptr<Geometry::Spatial_reference> read_locator_spatial_reference(Property_set& parameters);

} // namespace Vexa_runtimecore::Geocoding
