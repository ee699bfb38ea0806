#pragma once

#include "geocoding/data/Get_geometry_method.h"

namespace Vexa_runtimecore::Geocoding {

class Virtual_value;

// The shape a computed value yields. The value belongs to the configuration;
// a clone shares it and starts without a host.
class Get_virtual_geometry_method : public Get_geometry_method_impl<Get_virtual_geometry_method>
{
public:
    explicit Get_virtual_geometry_method(Virtual_value& value)
        : value_(&value)
    { }
    Get_virtual_geometry_method(const Get_virtual_geometry_method& other)
        : Get_geometry_method_impl()
        , value_(other.value_)
    { }

    // "Variant casting issue" (runtime_error) when the value is not a shape.
    bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) override;
    void set_host(Virtual_value_host_base* host) override;

private:
    Virtual_value* value_;
};

} // namespace Vexa_runtimecore::Geocoding
