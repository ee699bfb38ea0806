/*
 * Measures a symbol in points and converts the larger side to pixels: 12 by 8 points at 96 dpi,
 * with 72 points to the inch, gives 16.
 */
#include "map_renderer/graphics_layers/label_symbol_size.h"

#include "geometry/base/Envelope_2D.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

double label_symbol_size(Symbol& symbol)
{
    const Geometry::Envelope_2D bounds = symbol.envelope();
    const double points = bounds.is_empty() ? 0.0 : std::max(bounds.get_width(), bounds.ymax - bounds.ymin);
    return points * HAL::display_dpi() / HAL::points_per_inch();
}

} // namespace Vexa_runtimecore::Map_renderer
