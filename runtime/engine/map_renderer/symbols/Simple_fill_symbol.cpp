/*
 * Keeps an area symbol's style, colour and optional outline, and converts them to and from JSON
 * and into rasterizer symbols. The style is an int that serves both as a position in the text
 * table and as the style handed to add_fill_layer. set_style and assign end in invalidate, so the
 * next request for a rasterizer symbol runs to_cim_symbol again.
 */
#include "map_renderer/symbols/Simple_fill_symbol.h"

#include "cim_rasterizer/model/Symbol.h"
#include "common/json/JSON_string_writer.h"
#include "map_renderer/symbols/simple_cim_builders.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/symbols/symbol_json.h"

#include <iterator>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;

namespace {

// The order must match the Style enum, because a text's position is its style code: "vexaSFSSolid"
// stands at position 6, which is solid. A text added out of order would shift the codes after it
// for reading and writing alike.
constexpr std::string_view fill_style_texts[] = {
    "vexaSFSBackwardDiagonal",
    "vexaSFSCross",
    "vexaSFSDiagonalCross",
    "vexaSFSForwardDiagonal",
    "vexaSFSHorizontal",
    "vexaSFSNull",
    "vexaSFSSolid",
    "vexaSFSVertical",
};

} // namespace

Simple_fill_symbol::Simple_fill_symbol()
    : Fill_symbol(Symbol_type::simple_fill, Color())
{ }

void Simple_fill_symbol::assign(const Symbol& other)
{
    // A symbol of another class leaves this one unchanged.
    const auto* fill = dynamic_cast<const Simple_fill_symbol*>(&other);
    if (fill == nullptr)
        return;
    assign_fill(*fill);
    style_ = fill->style_;
    invalidate();
}

void Simple_fill_symbol::set_style(int style)
{
    if (style == style_)
        return;
    style_ = style;
    invalidate();
}

void Simple_fill_symbol::read_json(Common::JSON_parser& parser)
{
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "style"sv) {
            const int code = Symbol_json::table_code(
                fill_style_texts, std::size(fill_style_texts), Symbol_json::read_text(parser));
            if (code < 0)
                Symbol_json::throw_invalid("Invalid JSON. simapleFillSymbol type unknown");
            style_ = code;
        } else if (key == "color"sv) {
            set_color(Symbol_json::read_color(parser, opaque_black));
        } else if (key == "outline"sv) {
            // The outline may be whatever symbol read_symbol makes of the value; a null result
            // rejects the JSON instead of clearing the outline.
            auto outline = read_symbol(parser);
            if (!outline)
                Symbol_json::throw_invalid("Invalid JSON. simapleFillSymbol failed to create outline symbol");
            set_outline(std::move(outline));
        } else {
            return false;
        }
        return true;
    });
}

std::string Simple_fill_symbol::write_json() const
{
    Common::JSON_string_writer writer;
    writer.start_object();
    writer.add_member("type", "vexaSFS");
    writer.add_member("style", Symbol_json::table_text(fill_style_texts, std::size(fill_style_texts), style_));
    Symbol_json::write_color(writer, color());
    if (outline())
        Symbol_json::write_nested(writer, "outline", outline()->write_json());
    writer.end_object();
    return writer.get_json_string();
}

std::shared_ptr<Symbol> Simple_fill_symbol::clone() const
{
    return std::make_shared<Simple_fill_symbol>(*this);
}

void Simple_fill_symbol::to_cim_symbol(int index)
{
    // Index 1 serves hit testing, so it is filled solid at alpha 255: a new symbol, which is
    // transparent, or a hatched one can then be hit over its whole area. The outline is appended
    // after the fill, and the symbol is stored last because other threads can load it from then
    // on.
    auto symbol = Cim_rasterizer::Symbol::create();
    if (index == 1)
        add_fill_layer(color().with_alpha(255), *symbol, solid);
    else
        add_fill_layer(color(), *symbol, style_);
    append_outline_layers(*symbol, index);
    store_rasterizer_symbol(index, std::move(symbol));
}

} // namespace Vexa_runtimecore::Map_renderer
