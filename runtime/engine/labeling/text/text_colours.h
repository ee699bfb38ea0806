#pragma once

#include "cim_rasterizer/drawing/colour_values.h"
#include "hal/kit/Colour.h"

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

using Cim_rasterizer::has_alpha;

// A text style's colour (bytes red, green, blue, alpha: red in the low bits)
// as the kit takes it: (alpha << 24) | (red << 16) | (green << 8) | blue.
constexpr Kit::Colour kit_colour(std::uint32_t colour)
{
    return (colour & 0xFF00FF00u) | (colour & 0xFFu) << 16 | (colour >> 16 & 0xFFu);
}

} // namespace Vexa_runtimecore::Map_renderer
