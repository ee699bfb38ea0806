/*
 * Binds the shared engine-backed unit to angles: PE_TYPE_UNIT is the kind its engine copy must
 * have, and angular the type it reports.
 */
#pragma once

#include "geometry/spatial_reference/Angular_unit.h"
#include "geometry/spatial_reference/Engine_unit_impl.h"
#include "projection/core/pe_object.h"

namespace Vexa_runtimecore::Geometry {

class Angular_unit_impl final : public Engine_unit_impl<Angular_unit>
{
public:
    explicit Angular_unit_impl(const pe_unit* unit)
        : Engine_unit_impl(unit, PE_TYPE_UNIT)
    { }

    int get_unit_type() const override { return angular; }
};

} // namespace Vexa_runtimecore::Geometry
