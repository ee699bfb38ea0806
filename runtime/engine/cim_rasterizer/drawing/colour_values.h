#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Cim_rasterizer {

// Engine colours: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
constexpr std::uint32_t opaque_black_colour = 0xFF000000;

// Whether anything of the colour shows.
constexpr bool has_alpha(std::uint32_t colour)
{
    return colour > 0x00FFFFFF;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
