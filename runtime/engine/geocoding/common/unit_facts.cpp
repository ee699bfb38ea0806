/*
 * Reduces a spatial reference to the facts that distance conversion needs, overwriting the
 * defaults of Unit_facts only as far as the reference is known.
 */
#include "geocoding/common/unit_facts.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

namespace Vexa_runtimecore::Geocoding {

Unit_facts get_unit_facts(const Geometry::Spatial_reference* spatial_reference)
{
    Unit_facts facts;
    if (!spatial_reference)
        return facts;
    facts.kind = spatial_reference->get_coordinate_system_type();
    // Returning here keeps geographic true; the assignment below would clear it for kind 0.
    if (facts.kind == 0)
        return facts;
    if (const auto unit = spatial_reference->get_unit())
        facts.unit_factor = unit->get_factor();
    facts.geographic = facts.kind == 1;
    return facts;
}

} // namespace Vexa_runtimecore::Geocoding
