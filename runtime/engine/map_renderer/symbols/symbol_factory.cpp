/*
 * Makes symbols from a type code or from a JSON object. Reading goes over the object twice: the
 * first pass looks for the "type" member alone, the parser then returns to the object's start, and
 * the new symbol reads the whole object itself. A count kept per thread rises with each object
 * being read, which bounds the recursion when a symbol's reader comes back here for a nested
 * symbol.
 */
#include "map_renderer/symbols/symbol_factory.h"

#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/CIM_symbol.h"
#include "map_renderer/symbols/Picture_fill_symbol.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "map_renderer/symbols/symbol_json.h"

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;

namespace {

using Common::JSON_token;

// Symbols nest through outlines; a service's document nested deeper than
// this is refused rather than read on the native stack.
constexpr int max_symbol_depth = 64;
thread_local int symbol_depth = 0;

// Holds one level of depth for as long as one object is read. The destructor also runs when a
// reader throws, so a refused document leaves the thread's count where it was.
struct Symbol_depth_guard
{
    Symbol_depth_guard() { ++symbol_depth; }
    ~Symbol_depth_guard() { --symbol_depth; }
    Symbol_depth_guard(const Symbol_depth_guard&) = delete;
    Symbol_depth_guard& operator=(const Symbol_depth_guard&) = delete;
};

int type_code_of(const std::string& text)
{
    if (text == "vexaSMS"sv)
        return Symbol_type::simple_marker;
    if (text == "vexaSLS"sv)
        return Symbol_type::simple_line;
    if (text == "vexaSFS"sv)
        return Symbol_type::simple_fill;
    if (text == "vexaPMS"sv)
        return Symbol_type::picture_marker;
    if (text == "vexaPFS"sv)
        return Symbol_type::picture_fill;
    if (text == "vexaTS"sv)
        return Symbol_type::text;
    // A part of the text is enough and case matters: "myCIMpart" gives the CIM code, "Cim" gives
    // 0.
    if (text == "vexaMultiPartCIMSymbol"sv || text.find("CIM") != std::string::npos
        || text.find("cim") != std::string::npos)
        return Symbol_type::cim;
    return 0;
}

// The code the object's "type" names, 0 for none; the members before it
// are skipped whole.
int find_type_code(Common::JSON_parser& parser)
{
    for (auto token = parser.next_token(); token == JSON_token::field_name; token = parser.next_token()) {
        const bool is_type = parser.current_string() == "type"sv;
        const auto value = parser.next_token();
        // A null "type" does not end the search; a later one can still name the kind.
        if (value == JSON_token::value_null)
            continue;
        if (is_type)
            return value == JSON_token::value_string ? type_code_of(parser.current_string()) : 0;
        // Steps over a nested object or array, so that the "type" of an outline is not taken for
        // that of the outer symbol.
        parser.skip_children();
    }
    return 0;
}

} // namespace

std::shared_ptr<Symbol> create_symbol(int type_code)
{
    switch (type_code) {
    case Symbol_type::simple_marker:
        return std::make_shared<Simple_marker_symbol>();
    case Symbol_type::simple_line:
        return std::make_shared<Simple_line_symbol>();
    case Symbol_type::simple_fill:
        return std::make_shared<Simple_fill_symbol>();
    case Symbol_type::picture_marker:
        return std::make_shared<Picture_marker_symbol>();
    case Symbol_type::picture_fill:
        return std::make_shared<Picture_fill_symbol>();
    case Symbol_type::cim:
        return create_cim_symbol(CIM_symbol::standard);
    case Symbol_type::text:
    case Symbol_type::texture_font:
        return Texture_font_symbol::make();
    default:
        return nullptr;
    }
}

std::shared_ptr<Symbol> read_symbol(Common::JSON_parser& parser)
{
    return Symbol_json::reading_json([&]() -> std::shared_ptr<Symbol> {
        if (parser.current_token() == JSON_token::none)
            parser.next_token();
        if (parser.current_token() != JSON_token::start_object)
            return nullptr;
        const Symbol_depth_guard guard;
        // The guard has already counted this object, so the 64th level is still read and the 65th
        // gives null.
        if (symbol_depth > max_symbol_depth)
            return nullptr;
        // The search moves the parser forward, and the symbol's reader needs it on the start
        // object again.
        parser.save_state();
        const int code = find_type_code(parser);
        parser.restore_state();
        auto symbol = code != 0 ? create_symbol(code) : nullptr;
        if (symbol)
            symbol->read_json(parser);
        return symbol;
    });
}

} // namespace Vexa_runtimecore::Map_renderer
