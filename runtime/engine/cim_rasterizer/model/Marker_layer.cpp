/*
 * Copies a marker layer into another one, cloning the marker and its placement so that the two
 * layers can be edited apart.
 */
#include "cim_rasterizer/model/Marker_layer.h"

#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Marker_layer::copy_to(Symbol_layer& target) const
{
    auto& marker_target = target_of_kind<Marker_layer>(target, target.layer_type(), marker, "not a marker layer");
    copy_base_to(marker_target);
    copy_boxed_to(marker_target);
    marker_target.primitive_name = primitive_name;
    // A null marker or placement here leaves the target's own in place; a new instance simply has
    // none.
    if (marker_)
        marker_target.marker_ = marker_->clone_shared();
    if (marker_placement_)
        marker_target.marker_placement_ = shared_clone_of(marker_placement_);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
