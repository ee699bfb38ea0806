#pragma once

#include "geocoding/common/Virtual_value_host_client.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geocoding {

// How a virtual row finds its candidate's shape.
class Get_geometry_method : public Virtual_value_host_client
{
public:
    virtual bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) = 0;
    virtual std::unique_ptr<Get_geometry_method> clone() const = 0;
};

// The base of each concrete method: clones by the class's copy constructor.
template <typename T>
class Get_geometry_method_impl : public Get_geometry_method
{
public:
    std::unique_ptr<Get_geometry_method> clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

} // namespace Vexa_runtimecore::Geocoding
