/*
 * Writes a text symbol as JSON and reads it back through the symbol's setters. Both directions use
 * the same alignment tables, in which a text's position is its code. The reader handles the text
 * members itself, hands "font" to a nested reader and passes other keys to read_placement_member,
 * whose answer tells the member loop whether to skip the value. A member that is absent or null
 * calls no setter, so reading changes the symbol it is given and does not reset it first.
 */
#include "common/json/JSON_exception.h"
#include "common/json/JSON_string_writer.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/symbols/symbol_json.h"

#include <cmath>
#include <iterator>
#include <string_view>

// The "vexaTS" JSON of text symbols.
namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;
using Common::JSON_token;

namespace {

// The order is the meaning: "top" is code 2 because it stands at index 2. Moving an entry would
// change what stored codes are written as.
constexpr std::string_view vertical_texts[] = { "bottom", "middle", "top", "baseline" };
constexpr std::string_view horizontal_texts[] = { "left", "center", "right", "justify" };

// Lengths go out with every digit a float holds, as they came in.
constexpr int length_digits = 17;

bool is_integer(JSON_token token)
{
    return token == JSON_token::value_int32 || token == JSON_token::value_int64;
}

// Exactly four integers, red, green, blue and alpha; anything else in
// their place is the parser's invalid-token refusal.
Color read_strict_color(Common::JSON_parser& parser)
{
    if (parser.current_token() != JSON_token::start_array)
        throw Common::JSON_parser_invalid_token_exception();
    int parts[4] = {};
    for (int& part : parts) {
        // Stricter than Symbol_json::read_color: [255, 0, 0] is refused at its end token and [255,
        // 0, 0, 1.5] at the double, which the other reader accepts.
        if (!is_integer(parser.next_token()))
            throw Common::JSON_parser_invalid_token_exception();
        part = parser.current_int32();
    }
    // Elements after the alpha are stepped over. A text that ends before the array does is caught
    // by the test for no token, without which the loop would not end.
    for (auto token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        if (token == JSON_token::none)
            Symbol_json::throw_invalid("Invalid JSON. Unexpected end of data");
        parser.skip_children();
    }
    return Color(parts[0], parts[1], parts[2], parts[3]);
}

// The range test guards the index, as the code comes from a plain integer property. The views are
// made from literals, so data() is null-terminated and stays valid after the return.
const char* alignment_text(const std::string_view (&texts)[4], std::int32_t code, const char* refusal)
{
    if (code < 0 || code > 3)
        Symbol_json::throw_invalid(refusal);
    return texts[code].data();
}

std::int32_t alignment_code(const std::string_view (&texts)[4], const std::string& text, const char* refusal)
{
    const int code = Symbol_json::table_code(texts, std::size(texts), text);
    // The comparison is exact, so "Top" is as unknown as "upper" and throws.
    if (code < 0)
        Symbol_json::throw_invalid(refusal);
    return code;
}

} // namespace

std::string Text_symbol::write_json() const
{
    Common::JSON_string_writer writer;
    writer.start_object();
    writer.add_member("type", "vexaTS");
    Symbol_json::write_color(writer, "color", Color(properties_.text_color));
    Symbol_json::write_color(writer, "backgroundColor", Color(properties_.background_color));
    writer.add_field_name("borderLineSize");
    writer.add_double(properties_.border_line_size, length_digits);
    Symbol_json::write_color(writer, "borderLineColor", Color(properties_.border_line_color));
    // A code outside the table throws here, halfway through the object; the writer is local, so
    // the caller gets no partial text.
    writer.add_member("verticalAlignment",
        alignment_text(vertical_texts, properties_.vertical_alignment, "Invalid JSON. verticalAlignment unknown"));
    writer.add_member("horizontalAlignment",
        alignment_text(
            horizontal_texts, properties_.horizontal_alignment, "Invalid JSON. horizontalAlignment unknown"));
    writer.add_member("rightToLeft", properties_.right_to_left);
    Symbol_json::write_optional_number(writer, "angle", angle());
    Symbol_json::write_optional_number(writer, "xoffset", xoffset());
    Symbol_json::write_optional_number(writer, "yoffset", yoffset());
    writer.add_field_name("font");
    writer.start_object();
    if (!font_.family.empty())
        writer.add_member("family", font_.family);
    // A NaN size cannot be written as a JSON number, so the member is left out.
    if (!std::isnan(font_.size)) {
        writer.add_field_name("size");
        writer.add_double(font_.size, length_digits);
    }
    const std::int32_t flags = font_.style_flags;
    writer.add_member("style", (flags & Font_description::italic) != 0 ? "italic" : "normal");
    writer.add_member("weight", (flags & Font_description::bold) != 0 ? "bold" : "normal");
    // One word stands for two flags: with both set, underline is tested first and strikethrough is
    // not written.
    writer.add_member("decoration",
        (flags & Font_description::underline) != 0           ? "underline"
            : (flags & Font_description::strikethrough) != 0 ? "line-through"
                                                             : "none");
    writer.end_object();
    if (!text_.empty())
        writer.add_member("text", text_);
    writer.end_object();
    return writer.get_json_string();
}

void Text_symbol::read_json(Common::JSON_parser& parser)
{
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "color"sv) {
            // A value that is no array, or whose first element is no integer, sets opaque white,
            // not the colour the symbol had.
            set_text_color(Symbol_json::read_color(parser, opaque_white));
        } else if (key == "backgroundColor"sv) {
            set_background_color(read_strict_color(parser));
        } else if (key == "borderLineColor"sv) {
            set_border_line_color(read_strict_color(parser));
        } else if (key == "borderLineSize"sv) {
            // For a number like 1e300 the setter is not called and the symbol keeps its size; a
            // value that is no number throws.
            float size = properties_.border_line_size;
            if (Symbol_json::read_finite_float(parser, size))
                set_border_line_size(size);
        } else if (key == "verticalAlignment"sv) {
            set_vertical_alignment(alignment_code(
                vertical_texts, Symbol_json::read_text(parser), "Invalid JSON. textSymbol verticalAlignment unknown"));
        } else if (key == "horizontalAlignment"sv) {
            set_horizontal_alignment(alignment_code(horizontal_texts, Symbol_json::read_text(parser),
                "Invalid JSON. textSymbol horizontalAlignment unknown"));
        } else if (key == "rightToLeft"sv) {
            // The setter is called for true and false alone; a number or a string leaves the
            // direction as it was.
            const JSON_token token = parser.current_token();
            if (token == JSON_token::value_true || token == JSON_token::value_false)
                set_right_to_left(token == JSON_token::value_true);
        } else if (key == "font"sv) {
            // Leaves the parser on the font object's end token, so the outer loop goes on with the
            // member after "font". A font that is not an object throws.
            read_font(parser);
        } else if (key == "text"sv) {
            set_text(Symbol_json::read_text(parser));
        } else {
            // "kerning" among them: accepted and ignored.
            return read_placement_member(parser, key);
        }
        return true;
    });
}

void Text_symbol::read_font(Common::JSON_parser& parser)
{
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "family"sv) {
            set_font_family(Symbol_json::read_text(parser));
        } else if (key == "size"sv) {
            float size = font_.size;
            if (Symbol_json::read_finite_float(parser, size))
                set_font_size(size);
        } else if (key == "style"sv) {
            // Texts other than "italic" clear the flag, so "oblique" gives upright text.
            set_italic(Symbol_json::read_text(parser) == "italic"sv);
        } else if (key == "weight"sv) {
            const std::string weight = Symbol_json::read_text(parser);
            // "bolder" counts as bold; other weights, "700" as a string among them, clear the
            // flag.
            set_bold(weight == "bold"sv || weight == "bolder"sv);
        } else if (key == "decoration"sv) {
            // A decoration can set a flag but not clear one: "none" and unknown words change
            // nothing.
            const std::string decoration = Symbol_json::read_text(parser);
            if (decoration == "line-through"sv)
                set_strike_through(true);
            else if (decoration == "underline"sv)
                set_underline(true);
        } else {
            // Tells the member loop to skip the value whole, so an unknown object or array does
            // not upset the reading.
            return false;
        }
        return true;
    });
}

} // namespace Vexa_runtimecore::Map_renderer
