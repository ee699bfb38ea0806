#pragma once

#include "map_renderer/textures/Texture_glyph.h"

#include <memory>

namespace test_line_glyph {

// A placed line glyph: edges at -2 and 2 screen units, t 0 and 1, a 10-unit
// pattern, limit 20.
inline std::shared_ptr<Vexa_runtimecore::Map_renderer::Texture_glyph> line_glyph()
{
    auto glyph
        = std::make_shared<Vexa_runtimecore::Map_renderer::Texture_glyph>(Vexa_runtimecore::Map_renderer::Glyph_key {});
    glyph->bottom = -2;
    glyph->top = 2;
    glyph->t_bottom = 0;
    glyph->t_top = 1;
    glyph->width = 10;
    glyph->image_height = 20;
    return glyph;
}

} // namespace test_line_glyph
