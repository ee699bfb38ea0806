#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {

// What text drawing needs to pick and size a font.
struct Font_description
{
    enum Flag : std::uint32_t { bold = 1, italic = 2, underline = 4, strikethrough = 8, anti_aliased = 16 };

    std::string family;
    // Pixels.
    float size = 0;
    std::uint32_t flags = 0;
    std::uint32_t value_1 = 0;
    std::uint32_t value_2 = 0;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
