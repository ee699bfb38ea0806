#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Cim_rasterizer {

// The drawing parameters handed to text drawing, shared with the map's text
// symbols.
struct Text_style
{
    enum Horizontal : int { left = 0, center = 1, right = 2, justify = 3 };
    enum Vertical : int { bottom = 0, middle = 1, top = 2, baseline = 3 };

    int horizontal_alignment = center;
    int vertical_alignment = middle;
    float outline_width = 0;
    std::uint32_t text_color = 0xff000000;
    std::uint32_t outline_color = 0xffffffff;
    std::uint32_t reserved = 0;
    bool right_to_left = false;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
