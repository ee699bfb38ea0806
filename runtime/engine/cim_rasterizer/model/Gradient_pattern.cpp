/*
 * Copies a gradient's settings onto another gradient pattern. They are plain values, so nothing is
 * cloned; a field added to the class needs a line here too.
 */
#include "cim_rasterizer/model/Gradient_pattern.h"

#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

void Gradient_pattern::copy_to(Pattern& target) const
{
    auto& to = target_of_kind<Gradient_pattern>(target, target.pattern_type(), gradient, "not a gradient pattern");
    to.angle = angle;
    to.gradientMethod = gradientMethod;
    to.gradientSize = gradientSize;
    to.gradientSizeUnits = gradientSizeUnits;
    to.gradientType = gradientType;
    to.interval = interval;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
