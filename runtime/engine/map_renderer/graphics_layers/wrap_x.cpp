/*
 * Brings x to the equivalent position nearest zero by taking off whole world widths: with width
 * 360, 190 becomes -170.
 */
#include "map_renderer/graphics_layers/wrap_x.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

double wrap_x(double x, double world_width)
{
    const double w = world_width;
    if (!(w > 0))
        return x;
    if (x > w / 2)
        return x - std::floor((x + w / 2) / w) * w;
    if (x < -w / 2)
        return x + std::floor((x - w / 2) / -w) * w;
    return x;
}

} // namespace Vexa_runtimecore::Map_renderer
