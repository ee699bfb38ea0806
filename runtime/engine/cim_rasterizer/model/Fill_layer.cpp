/*
 * Copies a fill layer onto another, checking the target's kind before anything is written; the
 * pattern is cloned, so the two layers do not share it.
 */
#include "cim_rasterizer/model/Fill_layer.h"

#include "cim_rasterizer/model/Pattern.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Fill_layer::copy_to(Symbol_layer& target) const
{
    auto& fill_target = target_of_kind<Fill_layer>(target, target.layer_type(), fill, "not a fill layer");
    copy_base_to(fill_target);
    if (pattern_)
        fill_target.pattern_ = pattern_->clone_shared();
}

} // namespace Vexa_runtimecore::Cim_rasterizer
