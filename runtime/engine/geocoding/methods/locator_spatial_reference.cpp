/*
 * Gives a method the spatial reference from its parameters, or a WGS 1984 default.
 */
#include "geocoding/methods/locator_spatial_reference.h"

#include "geocoding/common/Property_set.h"
#include "geocoding/common/Variant.h"

#include "geometry/spatial_reference/make_wgs84_spatial_reference.h"

namespace Vexa_runtimecore::Geocoding {

std::shared_ptr<Geometry::Spatial_reference> read_locator_spatial_reference(Property_set& parameters)
{
    Variant value;
    // The key's presence alone decides: a value of the wrong kind does not fall back to the
    // default.
    if (parameters.get_property("Locator.SpatialReference", value))
        return value.get_spatial_reference();
    std::shared_ptr<Geometry::Spatial_reference> wgs84;
    Geometry::make_wgs84_spatial_reference(wgs84);
    return wgs84;
}

} // namespace Vexa_runtimecore::Geocoding
