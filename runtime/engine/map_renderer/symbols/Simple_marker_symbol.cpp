/*
 * Keeps a point symbol's shape, colour, size and optional outline, and converts them to and from
 * JSON and into a rasterizer symbol. The outline is a full Simple_line_symbol, which reads and
 * writes its own nested JSON object. Copying and assigning clone it, whereas set_outline keeps the
 * pointer it is given. Drawing flattens marker and outline into a single rasterizer symbol that
 * serves both indices.
 */
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include "common/json/JSON_string_writer.h"
#include "map_renderer/symbols/simple_cim_builders.h"
#include "map_renderer/symbols/symbol_json.h"

#include <iterator>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;

namespace {

// A text's position is its Style code, for example 3 for "vexaSMSSquare" and square, so the table
// and the enum must keep the same order.
constexpr std::string_view marker_style_texts[] = {
    "vexaSMSCircle",
    "vexaSMSCross",
    "vexaSMSDiamond",
    "vexaSMSSquare",
    "vexaSMSX",
    "vexaSMSTriangle",
};

constexpr float default_marker_size = 8.0f;

// Gives the copy an outline object of its own, so that a later change to one marker's outline does
// not show in the other. A null line stays null, meaning no outline.
std::shared_ptr<Simple_line_symbol> cloned_line(const std::shared_ptr<Simple_line_symbol>& line)
{
    return line ? std::dynamic_pointer_cast<Simple_line_symbol>(line->clone()) : nullptr;
}

} // namespace

Simple_marker_symbol::Simple_marker_symbol()
    : Simple_marker_symbol(circle, default_marker_size, opaque_red)
{ }

Simple_marker_symbol::Simple_marker_symbol(int style, float size, Color color)
    : Marker_symbol(Symbol_type::simple_marker, color, size)
    , style_(style)
{ }

Simple_marker_symbol::Simple_marker_symbol(const Simple_marker_symbol& other)
    : Marker_symbol(other)
    , style_(other.style_)
    , outline_(cloned_line(other.outline_))
{ }

void Simple_marker_symbol::assign(const Symbol& other)
{
    const auto* marker = dynamic_cast<const Simple_marker_symbol*>(&other);
    if (marker == nullptr)
        return;
    // The outline is replaced even when the source has none, which removes the one held here.
    // Since style_ and outline_ are written directly, the closing invalidate is what drops symbols
    // built from the old values.
    assign_marker(*marker);
    style_ = marker->style_;
    outline_ = cloned_line(marker->outline_);
    invalidate();
}

void Simple_marker_symbol::set_style(int style)
{
    if (style == style_)
        return;
    style_ = style;
    invalidate();
}

void Simple_marker_symbol::set_outline(std::shared_ptr<Simple_line_symbol> outline)
{
    // Null removes the outline. The line does not know its marker, so changing it later through
    // outline() does not drop the marker's cached symbols; call invalidate on the marker or set
    // the outline again.
    outline_ = std::move(outline);
    invalidate();
}

void Simple_marker_symbol::read_json(Common::JSON_parser& parser)
{
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "style"sv) {
            const int code = Symbol_json::table_code(
                marker_style_texts, std::size(marker_style_texts), Symbol_json::read_text(parser));
            if (code < 0)
                Symbol_json::throw_invalid("Invalid JSON. simpleMarkerSymbol type unknown");
            style_ = code;
        } else if (key == "size"sv) {
            // One JSON number sets both width and height; when no finite number is read, both keep
            // their values.
            float size = width();
            if (Symbol_json::read_finite_float(parser, size)) {
                set_width(size);
                set_height(size);
            }
        } else if (key == "color"sv) {
            set_color(Symbol_json::read_color(parser, opaque_white));
        } else if (key == "outline"sv) {
            // Always a line, whatever "type" the value names.
            auto line = std::make_shared<Simple_line_symbol>();
            line->read_json(parser);
            set_outline(std::move(line));
        } else {
            return read_placement_member(parser, key);
        }
        return true;
    });
}

std::string Simple_marker_symbol::write_json() const
{
    Common::JSON_string_writer writer;
    writer.start_object();
    writer.add_member("type", "vexaSMS");
    writer.add_member("style", Symbol_json::table_text(marker_style_texts, std::size(marker_style_texts), style_));
    Symbol_json::write_color(writer, color());
    // The width alone stands for the size, as read_json sets the height to the same number.
    Symbol_json::write_optional_number(writer, "size", width());
    Symbol_json::write_optional_number(writer, "angle", angle());
    Symbol_json::write_optional_number(writer, "xoffset", xoffset());
    Symbol_json::write_optional_number(writer, "yoffset", yoffset());
    if (outline_)
        Symbol_json::write_nested(writer, "outline", outline_->write_json());
    writer.end_object();
    return writer.get_json_string();
}

std::shared_ptr<Symbol> Simple_marker_symbol::clone() const
{
    return std::make_shared<Simple_marker_symbol>(*this);
}

void Simple_marker_symbol::to_cim_symbol(int)
{
    const bool has_outline = outline_ != nullptr;
    // Without an outline, the null style, a default colour and width 0 are passed in its place.
    // The index is ignored because drawing and hit testing share the result.
    auto symbol = simple_marker_to_cim(style_, width(), color(),
        has_outline ? outline_->style() : Simple_line_symbol::null, has_outline ? outline_->color() : Color(),
        has_outline ? outline_->width() : 0.0, angle(), xoffset(), yoffset());
    // The first call copies the pointer and the second moves it; moving first would store null
    // under the other index.
    store_rasterizer_symbol(0, symbol);
    store_rasterizer_symbol(1, std::move(symbol));
}

} // namespace Vexa_runtimecore::Map_renderer
