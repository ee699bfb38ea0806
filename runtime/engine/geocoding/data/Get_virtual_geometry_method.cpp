/*
 * Gets a shape by evaluating a private clone of a computed value and taking the geometry out of
 * the resulting variant. The host reaches that clone through set_host, which must run before a
 * value that reads a record is evaluated.
 */
#include "geocoding/data/Get_virtual_geometry_method.h"

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value.h"

namespace Vexa_runtimecore::Geocoding {

Get_virtual_geometry_method::Get_virtual_geometry_method(const Virtual_value& value)
    : value_(value.clone())
{
    // The clone must not go on reading through the host of the value it came from.
    value_->set_host(nullptr);
}

Get_virtual_geometry_method::Get_virtual_geometry_method(const Get_virtual_geometry_method& other)
    : Get_geometry_method_impl()
    , value_(other.value_->clone())
{
    value_->set_host(nullptr);
}

bool Get_virtual_geometry_method::get_geometry(std::shared_ptr<Geometry::Geometry>& geometry)
{
    Variant value;
    if (!value_->get_value(value))
        return false;
    geometry = value.get_geometry();
    return true;
}

void Get_virtual_geometry_method::set_host(Virtual_value_host_base* host)
{
    // The clone evaluates against its own host, so it has to change together with the base's.
    value_->set_host(host);
    Get_geometry_method_impl::set_host(host);
}

} // namespace Vexa_runtimecore::Geocoding
