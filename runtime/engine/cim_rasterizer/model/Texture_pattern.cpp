/*
 * Copies a texture pattern onto another of its kind; the target receives a clone of the marker, so
 * the two never share one.
 */
#include "cim_rasterizer/model/Texture_pattern.h"

#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Texture_pattern::copy_to(Pattern& target) const
{
    auto& to = target_of_kind<Texture_pattern>(target, target.pattern_type(), texture, "not a texture pattern");
    to.marker_ = shared_clone(marker_);
    to.rotation = rotation;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
