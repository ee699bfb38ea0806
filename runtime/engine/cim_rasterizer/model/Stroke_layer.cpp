/*
 * Copies a stroke layer: the kind check first, then the base part, then a clone of the stroke, so
 * both layers can change their strokes independently.
 */
#include "cim_rasterizer/model/Stroke_layer.h"

#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Stroke_layer::copy_to(Symbol_layer& target) const
{
    auto& stroke_target = target_of_kind<Stroke_layer>(target, target.layer_type(), stroke, "not a stroke layer");
    copy_base_to(stroke_target);
    if (stroke_)
        stroke_target.stroke_ = stroke_->clone();
}

} // namespace Vexa_runtimecore::Cim_rasterizer
