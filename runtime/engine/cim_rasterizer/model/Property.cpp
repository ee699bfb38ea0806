#include "cim_rasterizer/model/Property.h"

#include "cim_rasterizer/model/Marker.h"

namespace Vexa_runtimecore::Cim_rasterizer {

std::unique_ptr<Property> Property_ref::clone() const
{
    // A reference without a marker stays without one.
    return std::make_unique<Property_ref>(value ? std::shared_ptr<Marker>(value->clone()) : nullptr);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
