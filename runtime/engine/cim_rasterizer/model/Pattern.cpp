/*
 * Clones patterns through the family helpers and reads the colour of a solid one.
 */
#include "cim_rasterizer/model/Pattern.h"

#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

std::unique_ptr<Pattern> Pattern::clone() const
{
    return clone_of(*this);
}

std::shared_ptr<Pattern> Pattern::clone_shared() const
{
    return shared_clone_of_kind(*this);
}

bool Pattern::get_solid_color(std::uint32_t& color) const
{
    // The kind code guards the unchecked cast below: a class that answers solid must be a
    // Solid_pattern.
    if (pattern_type() != solid)
        return false;
    color = static_cast<const Solid_pattern&>(*this).color;
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
