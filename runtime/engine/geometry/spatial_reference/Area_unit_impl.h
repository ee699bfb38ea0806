/*
 * Binds the shared engine-backed unit to areas; PE_TYPE_AREAUNIT also makes Engine_unit use the
 * area versions of the clone and free calls.
 */
#pragma once

#include "geometry/spatial_reference/Area_unit.h"
#include "geometry/spatial_reference/Engine_unit_impl.h"
#include "projection/core/pe_object.h"

namespace Vexa_runtimecore::Geometry {

class Area_unit_impl final : public Engine_unit_impl<Area_unit>
{
public:
    explicit Area_unit_impl(const pe_unit* unit)
        : Engine_unit_impl(unit, PE_TYPE_AREAUNIT)
    { }

    int get_unit_type() const override { return area; }
};

} // namespace Vexa_runtimecore::Geometry
