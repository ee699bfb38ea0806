#pragma once

#include "geocoding/data/Get_geometry_method.h"

#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Virtual_value;

// The shape a computed value yields. Each method computes through a copy of
// the configuration's value of its own, so every row that holds one reads
// its own record: rows of one configuration share no host. A clone starts
// without a host.
class Get_virtual_geometry_method : public Get_geometry_method_impl<Get_virtual_geometry_method>
{
public:
    explicit Get_virtual_geometry_method(const Virtual_value& value);
    Get_virtual_geometry_method(const Get_virtual_geometry_method& other);

    // "Variant casting issue" (runtime_error) when the value is not a shape.
    bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) override;
    void set_host(Virtual_value_host_base* host) override;

private:
    std::unique_ptr<Virtual_value> value_;
};

} // namespace Vexa_runtimecore::Geocoding
