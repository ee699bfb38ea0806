/*
 * Copies the one colour of a solid pattern into a target whose kind is checked first.
 */
#include "cim_rasterizer/model/Solid_pattern.h"

#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Solid_pattern::copy_to(Pattern& target) const
{
    target_of_kind<Solid_pattern>(target, target.pattern_type(), solid, "not a solid pattern").color = color;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
