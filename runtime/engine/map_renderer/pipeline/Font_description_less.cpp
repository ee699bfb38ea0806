/*
 * Compares flags, then size, then family, each only when the one before ties; sizes 12.0 and 12.4
 * tie, 12.0 and 12.5 do not.
 */
#include "map_renderer/pipeline/Font_description_less.h"

#include "cim_rasterizer/drawing/Font_description.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

bool Font_description_less::operator()(
    const Cim_rasterizer::Font_description& a, const Cim_rasterizer::Font_description& b) const
{
    if (a.flags != b.flags)
        return a.flags < b.flags;
    if (std::fabs(a.size - b.size) >= 0.5f)
        return a.size < b.size;
    return a.family < b.family;
}

} // namespace Vexa_runtimecore::Map_renderer
