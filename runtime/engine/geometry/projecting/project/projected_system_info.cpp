#include "geometry/projecting/project/projected_system_info.h"

#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "projection/projecting/pe_projcs_points.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The properties' low byte holds the north pole in bits 0-3 and the south
// pole in bits 4-7; the kind is the lower two bits of each, 2 meaning the
// pole is an interior point.
constexpr unsigned interior_pole_kind = 2;

} // namespace

Projected_system_info projected_system_info(const Spatial_reference& spatial_reference)
{
    Projected_system_info info;
    if (spatial_reference.get_coordinate_system_type() != Spatial_reference::projected)
        return info;
    const auto& value = static_cast<const Spatial_reference_impl&>(spatial_reference).get_coord_sys_value();
    const pe_proj_properties* record = value->get_horizon_record(false);
    if (record == nullptr)
        return info;
    info.central_meridian = record->value;
    if ((record->flags & 0x3u) == interior_pole_kind)
        info.special_poles |= 1;
    if (((record->flags >> 4) & 0x3u) == interior_pole_kind)
        info.special_poles |= 2;
    return info;
}

double units_per_meter(const Spatial_reference& spatial_reference)
{
    const auto& value = static_cast<const Spatial_reference_impl&>(spatial_reference).get_coord_sys_value();
    return value != nullptr ? value->get_units_per_meter() : 1.0;
}

} // namespace Vexa_runtimecore::Geometry
