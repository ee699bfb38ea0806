#include "cim_rasterizer/model/Boxed_layer.h"

#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Text_placement.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Boxed_layer::copy_boxed_to(Boxed_layer& target) const
{
    if (text_placement_)
        target.text_placement_ = text_placement_->clone();
    if (alignment_)
        target.alignment_ = alignment_->clone();
    target.box = box;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
