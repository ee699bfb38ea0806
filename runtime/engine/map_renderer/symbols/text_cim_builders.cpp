/*
 * Builds a text layer from the font and drawing settings and adds it to the caller's symbol. The
 * glyphs are drawn with a symbol of their own, in which the text colour becomes a polygon's fill
 * and the border its line.
 */
#include "map_renderer/symbols/text_cim_builders.h"

#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "map_renderer/symbols/simple_cim_builders.h"

namespace Vexa_runtimecore::Map_renderer {

std::string font_style_name(bool bold, bool italic)
{
    // Both flags are tested together first, since either single test would hide the other flag.
    if (bold && italic)
        return "Bold Italic";
    if (bold)
        return "Bold";
    return italic ? "Italic" : "Regular";
}

std::shared_ptr<Cim_rasterizer::Symbol> text_fill_symbol(double border_size, Color text_color, Color border_color)
{
    auto symbol = Cim_rasterizer::Symbol::create();
    symbol->kind = Cim_rasterizer::Symbol::polygon_symbol;
    add_fill_layer(text_color, *symbol, solid_fill_style);
    add_line_layer(border_color, *symbol, solid_line_style, border_size);
    return symbol;
}

void text_symbol_to_cim(Cim_rasterizer::Symbol& symbol, const std::string& text, const Text_font_settings& font,
    const Text_drawing_settings& drawing)
{
    auto layer = std::make_shared<Cim_rasterizer::Text_layer>();
    layer->text = text;
    layer->fontFamilyName = font.family;
    layer->set_font_style_name(font_style_name(font.bold, font.italic));
    layer->set_height(font.size);
    layer->set_strikethrough(font.strikethrough);
    layer->set_underline(font.underline);
    layer->set_symbol(text_fill_symbol(drawing.border_size, drawing.text_color, drawing.border_color));
    // The horizontal code goes through unchanged; the vertical one has to be translated.
    layer->set_horizontal_alignment(drawing.horizontal_alignment);
    // The layer reads the format's codes, counted from the top; the drawing
    // holds the text style's, counted from the bottom.
    constexpr int format_codes[] = { 3, 1, 0, 2 };
    // Bottom 0 becomes 3, middle 1 stays 1, top 2 becomes 0 and baseline 3 becomes 2. A code
    // outside 0 to 3 would index past the table, so the layer then keeps the alignment it was made
    // with.
    if (drawing.vertical_alignment >= 0 && drawing.vertical_alignment <= 3)
        layer->set_vertical_alignment(format_codes[drawing.vertical_alignment]);
    layer->textDirection = drawing.right_to_left ? Cim_rasterizer::Text_layer::rtl : Cim_rasterizer::Text_layer::ltr;
    layer->angle = drawing.angle;
    layer->xOffset = drawing.xoffset;
    layer->yOffset = drawing.yoffset;
    auto placement = Cim_rasterizer::Text_placement::create();
    placement->type = Cim_rasterizer::Text_placement::point;
    layer->set_text_placement(std::move(placement));
    // Added last, because the move leaves `layer` empty.
    symbol.add_layer(std::move(layer));
}

} // namespace Vexa_runtimecore::Map_renderer
