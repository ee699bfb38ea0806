#include "geocoding/common/Virtual_value_geometry.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

bool Virtual_value_geometry::get_text(std::u16string& /*text*/)
{
    return false;
}

bool Virtual_value_geometry::get_value(Variant& value)
{
    value = Variant();
    std::shared_ptr<Geometry::Geometry> geometry;
    if (!host().get_record_geometry(geometry))
        return false;
    value = Variant(std::move(geometry));
    return true;
}

const Variant& Virtual_value_geometry::get_value_ref()
{
    return shared_empty_variant();
}

} // namespace Vexa_runtimecore::Geocoding
