#pragma once

#include "map_renderer/symbols/Color.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {
class Symbol;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Map_renderer {

// What a text symbol's font says about drawing it.
struct Text_font_settings
{
    std::string family;
    // Points.
    float size = 15;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// What a text symbol's text properties say about drawing it. Alignments are
// the CIM codes (horizontal 0 left to 3 justify, vertical 0 top to 3 bottom).
struct Text_drawing_settings
{
    // The text style's codes (vertical: bottom 0, middle 1, top 2, baseline
    // 3).
    int horizontal_alignment = 1;
    int vertical_alignment = 1;
    bool right_to_left = false;
    // Points; no border at 0.
    double border_size = 0;
    Color text_color = opaque_black;
    Color border_color = opaque_white;
    double angle = 0;
    double xoffset = 0;
    double yoffset = 0;
};

// The glyphs' own symbol: a solid fill of the text colour, then a solid
// stroke of the border colour and size, each left out as the fill and line
// builders leave out an absent colour or a size not above 0.
std::shared_ptr<Cim_rasterizer::Symbol> text_fill_symbol(double border_size, Color text_color, Color border_color);
// Adds a text layer of the text in that font, placed at points, to `symbol`.
void text_symbol_to_cim(Cim_rasterizer::Symbol& symbol, const std::string& text, const Text_font_settings& font,
    const Text_drawing_settings& drawing);
// "Bold Italic", "Bold", "Italic" or "Regular".
std::string font_style_name(bool bold, bool italic);

} // namespace Vexa_runtimecore::Map_renderer
