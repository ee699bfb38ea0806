/*
 * Copies a marker pattern into another one, after the kind check, with clones of its symbol and
 * placement rather than shared references.
 */
#include "cim_rasterizer/model/Marker_pattern.h"

#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Marker_pattern::copy_to(Pattern& target) const
{
    auto& marker_target = target_of_kind<Marker_pattern>(target, target.pattern_type(), marker, "not a marker pattern");
    marker_target.symbol_ = shared_clone(symbol_);
    marker_target.marker_placement_ = shared_clone_of(marker_placement_);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
