/*
 * Reads the fill patterns of CIM symbols, and the colour substitution lists that tiled patterns
 * and picture markers share. read_pattern looks at the type ahead of the read and hands the
 * parser, still at the same object, to the reader of that class. Each class reader fills a new
 * pattern member by member, skips keys it does not know, and gives null as soon as a known member
 * fails. Line and marker symbols inside a pattern go back through read_symbol, so these reads can
 * nest.
 */
#include "cim_rasterizer/json/Cim_json_reader.h"

#include "cim_rasterizer/json/Cim_literal_table.h"
#include "cim_rasterizer/json/cim_json_value_reading.h"
#include "cim_rasterizer/model/Gradient_pattern.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_pattern.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Tiled_pattern.h"
#include "common/json/JSON_parser.h"

#include <string_view>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

using namespace std::string_view_literals;

using Common::JSON_token;
using Tables = Cim_literal_tables;

std::shared_ptr<Pattern> Cim_json_reader::read_pattern(Common::JSON_parser& parser)
{
    // Held until the function returns, so it spans the symbols and patterns that are read inside
    // this one.
    const Depth_guard guard(*this);
    const std::string type = look_ahead_type(parser);
    if (type == "CIMSolidPattern"sv)
        return read_solid_pattern(parser);
    if (type == "CIMGradientPattern"sv)
        return read_gradient_pattern(parser);
    if (type == "CIMHatchPattern"sv)
        return read_hatch_pattern(parser);
    if (type == "CIMMarkerPattern"sv)
        return read_marker_pattern(parser);
    if (type == "CIMTiledPattern"sv)
        return read_tiled_pattern(parser);
    // An unknown type gives null without a skip here, so the caller has to move the parser past
    // the object.
    return nullptr;
}

std::shared_ptr<Pattern> Cim_json_reader::read_solid_pattern(Common::JSON_parser& parser)
{
    auto pattern = std::make_shared<Solid_pattern>();
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "color"sv)
            return read_cim_color(parser, pattern->color);
        // An unknown key may hold an object or array; passing over its children brings the parser
        // to the end of the value, ready for the next member.
        parser.skip_children();
        return true;
    });
    // The partly filled pattern is dropped on failure, so callers see either a pattern whose
    // members were all accepted or null.
    return read ? pattern : nullptr;
}

std::shared_ptr<Pattern> Cim_json_reader::read_hatch_pattern(Common::JSON_parser& parser)
{
    auto pattern = std::make_shared<Hatch_pattern>();
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "lineSymbol"sv) {
            auto symbol = read_symbol(parser);
            // A line symbol that is present but unreadable fails the pattern, whereas a missing
            // key leaves the pattern without a call to set_line_symbol and is accepted.
            if (!symbol)
                return false;
            pattern->set_line_symbol(std::move(symbol));
            return true;
        }
        using Hatch = Hatch_pattern;
        static constexpr std::pair<std::string_view, double Hatch::*> numbers[]
            = { { "separation", &Hatch::separation }, { "rotation", &Hatch::rotation }, { "offsetX", &Hatch::offsetX },
                  { "offsetY", &Hatch::offsetY } };
        // A filled result ends the search even when it holds false; only a key outside the list
        // goes on to be skipped.
        if (const auto read = read_listed_number(parser, key, *pattern, numbers))
            return *read;
        parser.skip_children();
        return true;
    });
    return read ? pattern : nullptr;
}

std::shared_ptr<Pattern> Cim_json_reader::read_gradient_pattern(Common::JSON_parser& parser)
{
    auto pattern = std::make_shared<Gradient_pattern>();
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        using Gradient = Gradient_pattern;
        static constexpr std::pair<std::string_view, double Gradient::*> numbers[]
            = { { "angle", &Gradient::angle }, { "gradientSize", &Gradient::gradientSize } };
        if (const auto read = read_listed_number(parser, key, *pattern, numbers))
            return *read;
        // This takes the reading table, whose spellings differ from the written ones:
        // "Rectangular" stands for 1 and "Buffered" for 3.
        if (key == "gradientMethod"sv)
            return read_cim_enum(parser, Tables::gradient_method_read, pattern->gradientMethod);
        if (key == "gradientSizeUnits"sv)
            return read_cim_enum(parser, Tables::size_units, pattern->gradientSizeUnits);
        if (key == "gradientType"sv)
            return read_cim_enum(parser, Tables::gradient_type, pattern->gradientType);
        if (key == "interval"sv)
            return read_cim_int(parser, pattern->interval);
        parser.skip_children();
        return true;
    });
    return read ? pattern : nullptr;
}

std::shared_ptr<Pattern> Cim_json_reader::read_tiled_pattern(Common::JSON_parser& parser)
{
    auto pattern = std::make_shared<Tiled_pattern>();
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "url"sv)
            return read_cim_string(parser, pattern->url);
        using Tiled = Tiled_pattern;
        // The pairs tie each JSON key to a double member, so another plain number needs only one
        // more entry. Members of other types cannot join the list and have their own tests around
        // it.
        static constexpr std::pair<std::string_view, double Tiled::*> numbers[]
            = { { "rotation", &Tiled::rotation }, { "offsetX", &Tiled::offsetX }, { "offsetY", &Tiled::offsetY },
                  { "scaleX", &Tiled::scaleX }, { "height", &Tiled::height }, { "shearX", &Tiled::shearX },
                  { "shearY", &Tiled::shearY }, { "textureColorMixRatio", &Tiled::textureColorMixRatio } };
        if (const auto read = read_listed_number(parser, key, *pattern, numbers))
            return *read;
        if (key == "textureFilter"sv)
            return read_cim_enum(parser, Tables::texture_filter, pattern->textureFilter);
        // Both directions use one table, so a literal such as "Clamp" means the same value, 1, for
        // wrapX and wrapY.
        if (key == "wrapX"sv)
            return read_cim_enum(parser, Tables::wrap, pattern->wrapX);
        if (key == "wrapY"sv)
            return read_cim_enum(parser, Tables::wrap, pattern->wrapY);
        if (key == "tintColor"sv)
            return read_cim_color(parser, pattern->tintColor);
        if (key == "colorSubstitutions"sv)
            return read_color_substitutions(parser, pattern->colorSubstitutions);
        parser.skip_children();
        return true;
    });
    return read ? pattern : nullptr;
}

std::shared_ptr<Pattern> Cim_json_reader::read_marker_pattern(Common::JSON_parser& parser)
{
    auto pattern = std::make_shared<Marker_pattern>();
    const bool read = for_each_cim_member(parser, [&](const std::string& key) {
        if (key == "symbol"sv) {
            auto symbol = read_symbol(parser);
            if (!symbol)
                return false;
            pattern->set_symbol(std::move(symbol));
            return true;
        }
        if (key == "markerPlacement"sv) {
            // No null test is needed, as read_marker_placement returns an object even for a class
            // it does not know.
            pattern->set_marker_placement(read_marker_placement(parser));
            return true;
        }
        parser.skip_children();
        return true;
    });
    return read ? pattern : nullptr;
}

// Reads an array of old and new colours as pairs, in the order of the JSON and with duplicates
// kept. The result is false for a value that is not an array, an element of another type or a
// colour that fails. Success replaces what the list held, so an empty array empties it.
bool Cim_json_reader::read_color_substitutions(
    Common::JSON_parser& parser, std::vector<std::pair<std::uint32_t, std::uint32_t>>& list)
{
    if (parser.current_token() != JSON_token::start_array)
        return false;
    // Collected apart from the target, so that a failure at the third element does not leave the
    // first two in the caller's list.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        if (look_ahead_type(parser) != "CIMColorSubstitution"sv)
            return false;
        // Fresh zeros for each element keep a missing colour from taking the value of the element
        // before: with only oldColor given, the second half stays 0.
        std::pair<std::uint32_t, std::uint32_t> pair { 0, 0 };
        const bool read = for_each_cim_member(parser, [&](const std::string& key) {
            if (key == "oldColor"sv)
                return read_cim_color(parser, pair.first);
            if (key == "newColor"sv)
                return read_cim_color(parser, pair.second);
            parser.skip_children();
            return true;
        });
        if (!read)
            return false;
        pairs.push_back(pair);
    }
    list = std::move(pairs);
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
