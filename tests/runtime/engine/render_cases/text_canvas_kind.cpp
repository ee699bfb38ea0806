// Kind "text/canvas": a text symbol's text drawn at a point by the canvas
// draw helper's draw_text, as the symbol's font and text properties say.
// "symbol" is display text symbol JSON ("vexaTS") or a CIM symbol whose
// first text layer gives text, font and style; "geometry" is a point;
// "angle" (degrees counter-clockwise, default 0) turns the text about the
// point. Its "reference": {"hb_view": {...}} draws the same glyphs with
// HarfBuzz and Cairo (hb_view_reference.h).
#include "kinds.h"

#include "cim_rasterizer/drawing/Placement_record.h"
#include "cim_rasterizer/drawing/text_layer_font.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <cmath>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

struct Case_text
{
    std::string text;
    Cim_rasterizer::Font_description font;
    Cim_rasterizer::Text_style style;
};

Case_text text_of(const Render_case& c)
{
    const auto json = c.member("symbol");
    if (!json || json->get_type() != Common::value_object)
        throw Case_error("\"symbol\" is missing or not an object");
    Case_text text;
    if (json->to_string().find("\"vexaTS\"") != std::string::npos) {
        Common::JSON_parser parser(json->to_string());
        const auto symbol = std::dynamic_pointer_cast<Map_renderer::Text_symbol>(Map_renderer::read_symbol(parser));
        if (!symbol)
            throw Case_error("\"symbol\" is no text symbol");
        text.text = symbol->text();
        text.font.family = symbol->font_record().family;
        text.font.size = symbol->font_record().size;
        text.font.flags = static_cast<std::uint32_t>(symbol->font_record().style_flags);
        text.style = symbol->properties().style();
        return text;
    }
    const auto symbol = case_symbol(c);
    for (std::size_t i = 0; i < symbol->get_layer_count(); ++i)
        if (const auto layer = std::dynamic_pointer_cast<Cim_rasterizer::Text_layer>(symbol->get_layer(i))) {
            text.text = layer->text;
            text.font = Cim_rasterizer::text_layer_font(*layer);
            text.style = layer->style;
            return text;
        }
    throw Case_error("\"symbol\" has no text layer");
}

} // namespace

void render_text_canvas(const Render_case& c, Kit::Bitmap& image)
{
    const Case_text text = text_of(c);
    const auto point = c.member("geometry");
    if (!point || point->get_type() != Common::value_object)
        throw Case_error("\"geometry\" is not a point");
    std::shared_ptr<Common::JSON_value> x;
    std::shared_ptr<Common::JSON_value> y;
    Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(*point));
    while (it.next()) {
        if (it.current_key() == "x")
            x = it.current();
        else if (it.current_key() == "y")
            y = it.current();
    }
    if (!x || !y)
        throw Case_error("\"geometry\" is not a point");
    Cim_rasterizer::Placement_record placement;
    placement.anchor = { number_of(*x, "point \"x\""), number_of(*y, "point \"y\"") };
    if (const auto json = c.member("angle"))
        placement.angle = -number_of(*json, "\"angle\"") * M_PI / 180;
    draw_with_canvas_helper(c, image, false, [&](Map_renderer::Canvas_draw_helper& helper) {
        helper.draw_text(text.text, text.font, text.style, placement);
    });
}

} // namespace Render_cases
