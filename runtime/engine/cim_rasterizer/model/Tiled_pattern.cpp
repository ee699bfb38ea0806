/*
 * Copies a tiled pattern's values, including the encoded image bytes, onto another pattern of the
 * same kind.
 */
#include "cim_rasterizer/model/Tiled_pattern.h"

#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// A field added to the class needs a line here as well; without it a clone would silently keep the
// field's default.
void Tiled_pattern::copy_to(Pattern& target) const
{
    auto& to = target_of_kind<Tiled_pattern>(target, target.pattern_type(), tiled, "not a tiled pattern");
    to.url = url;
    to.offsetX = offsetX;
    to.offsetY = offsetY;
    to.rotation = rotation;
    to.scaleX = scaleX;
    to.height = height;
    to.shearX = shearX;
    to.shearY = shearY;
    to.textureFilter = textureFilter;
    to.wrapX = wrapX;
    to.wrapY = wrapY;
    to.image_data = image_data;
    to.tintColor = tintColor;
    to.textureColorMixRatio = textureColorMixRatio;
    to.colorSubstitutions = colorSubstitutions;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
