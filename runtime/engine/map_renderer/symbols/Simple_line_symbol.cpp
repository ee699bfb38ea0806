/*
 * Keeps a line symbol's style beside the colour and width of its base, and converts them to and
 * from JSON and into rasterizer symbols. Changes made through set_style also move the aux flag,
 * which tells the null style from the drawn ones. Hit testing gets a plain opaque line, while
 * drawing gets the chosen style or a specially named line for null.
 */
#include "map_renderer/symbols/Simple_line_symbol.h"

#include "cim_rasterizer/model/Symbol.h"
#include "common/json/JSON_string_writer.h"
#include "map_renderer/symbols/simple_cim_builders.h"
#include "map_renderer/symbols/symbol_json.h"

#include <iterator>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;

namespace {

// Positions are the codes of the Style enum, so both must change together: "vexaSLSNull" is at
// position 4, the value of null.
constexpr std::string_view line_style_texts[] = {
    "vexaSLSDash",
    "vexaSLSDashDot",
    "vexaSLSDashDotDot",
    "vexaSLSDot",
    "vexaSLSNull",
    "vexaSLSSolid",
};

// The canvas item queue draws a line of this name in its null-line mode.
constexpr const char* null_line_name = "__slss_null__";

} // namespace

Simple_line_symbol::Simple_line_symbol()
    : Simple_line_symbol(opaque_red, 1.0f, solid)
{ }

Simple_line_symbol::Simple_line_symbol(Color color, float width, int style)
    : Line_symbol(Symbol_type::simple_line, color, width)
    , style_(style)
{
    // The base leaves this flag false; without the call a new solid line would carry the value
    // that set_style gives to the null style.
    set_aux_flag(true);
}

Simple_line_symbol::Simple_line_symbol(const Simple_line_symbol& other) = default;

void Simple_line_symbol::assign(const Symbol& other)
{
    const auto* line = dynamic_cast<const Simple_line_symbol*>(&other);
    if (line == nullptr)
        return;
    // The base copy brings the source's aux flag along with its aux value, so the flag needs no
    // separate step here. It has to come before set_aux_value, or the source's value would replace
    // the 1.0.
    Symbol::assign(*line);
    set_width(line->width());
    style_ = line->style_;
    set_aux_value(1.0);
}

void Simple_line_symbol::set_style(int style)
{
    if (style == style_)
        return;
    style_ = style;
    set_aux_flag(style != null);
    invalidate();
}

void Simple_line_symbol::read_json(Common::JSON_parser& parser)
{
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "style"sv) {
            const int code = Symbol_json::table_code(
                line_style_texts, std::size(line_style_texts), Symbol_json::read_text(parser));
            if (code < 0)
                Symbol_json::throw_invalid("Invalid JSON. simpleLineSymbol type unknown");
            // Goes through set_style rather than writing style_, so that the aux flag follows the
            // style that was read.
            set_style(code);
        } else if (key == "width"sv) {
            // A width that yields the same pixel tenths as the current one is dropped, so
            // write_json then still gives the old width.
            float asked = width();
            if (Symbol_json::read_finite_float(parser, asked)
                && line_pixel_width_tenths(asked) != pixel_width_tenths()) {
                set_width(asked);
                invalidate();
            }
        } else if (key == "color"sv) {
            set_color(Symbol_json::read_color(parser, opaque_black));
        } else {
            return false;
        }
        return true;
    });
}

std::string Simple_line_symbol::write_json() const
{
    Common::JSON_string_writer writer;
    writer.start_object();
    writer.add_member("type", "vexaSLS");
    writer.add_member("style", Symbol_json::table_text(line_style_texts, std::size(line_style_texts), style_));
    Symbol_json::write_color(writer, color());
    Symbol_json::write_optional_number(writer, "width", width());
    writer.end_object();
    return writer.get_json_string();
}

std::shared_ptr<Symbol> Simple_line_symbol::clone() const
{
    return std::make_shared<Simple_line_symbol>(*this);
}

void Simple_line_symbol::to_cim_symbol(int index)
{
    auto symbol = Cim_rasterizer::Symbol::create();
    // The hit-testing line is solid and opaque, so the gaps of a dashed line and a null line can
    // be hit too.
    if (index == 1) {
        add_line_layer(color().with_alpha(255), *symbol, solid, width());
    } else if (style_ == null) {
        // The null style is not passed to add_line_layer: the layer is built as solid and only the
        // name marks it. The name is set before the symbol is stored and shared.
        add_line_layer(color(), *symbol, solid, width());
        symbol->name = null_line_name;
    } else {
        add_line_layer(color(), *symbol, style_, width());
    }
    store_rasterizer_symbol(index, std::move(symbol));
}

} // namespace Vexa_runtimecore::Map_renderer
