/*
 * Finds the shape by asking the host for its record's geometry, so a host must be set first.
 */
#include "geocoding/data/Get_db_geometry_method.h"

#include "geocoding/common/Virtual_value_host_base.h"

namespace Vexa_runtimecore::Geocoding {

bool Get_db_geometry_method::get_geometry(std::shared_ptr<Geometry::Geometry>& geometry)
{
    return host().get_record_geometry(geometry);
}

} // namespace Vexa_runtimecore::Geocoding
