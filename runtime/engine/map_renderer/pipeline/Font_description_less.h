#pragma once

namespace Vexa_runtimecore::Cim_rasterizer {
struct Font_description;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Map_renderer {

// The font cache's order: by style flags, then by size where the sizes
// differ by half a point or more, then by family name byte-wise. Fonts of
// sizes closer than that are one cached font.
struct Font_description_less
{
    bool operator()(const Cim_rasterizer::Font_description& a, const Cim_rasterizer::Font_description& b) const;
};

} // namespace Vexa_runtimecore::Map_renderer
