#pragma once

#include "geocoding/data/Get_geometry_method.h"

namespace Vexa_runtimecore::Geocoding {

// The shape of the host's current record. A clone keeps the host.
class Get_db_geometry_method : public Get_geometry_method_impl<Get_db_geometry_method>
{
public:
    bool get_geometry(std::shared_ptr<Geometry::Geometry>& geometry) override;
};

} // namespace Vexa_runtimecore::Geocoding
