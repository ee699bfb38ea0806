#pragma once

#include "cim_rasterizer/drawing/colour_values.h"
#include "cim_rasterizer/drawing/kit_paint_values.h"

namespace Vexa_runtimecore::Map_renderer {

using Cim_rasterizer::has_alpha;
using Cim_rasterizer::kit_colour;

} // namespace Vexa_runtimecore::Map_renderer
