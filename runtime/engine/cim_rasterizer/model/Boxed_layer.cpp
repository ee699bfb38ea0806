/*
 * Copies the placement, alignment and box of a layer. The first two are cloned, so changing them
 * on the copy leaves the source alone.
 */
#include "cim_rasterizer/model/Boxed_layer.h"

#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Text_placement.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Boxed_layer::copy_boxed_to(Boxed_layer& target) const
{
    if (text_placement_)
        target.text_placement_ = shared_clone_of(text_placement_);
    if (alignment_)
        target.alignment_ = shared_clone_of(alignment_);
    target.box = box;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
