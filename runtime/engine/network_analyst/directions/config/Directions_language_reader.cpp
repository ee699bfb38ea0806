/*
 * Turns a language document into one resources object, nesting a member callback for each level of
 * the JSON. Control runs from the settings array through a style entry to its language, strings
 * and lookups, all on one parser that moves only forwards. Each callback must therefore consume
 * its value, by reading or skipping it, before the next member is fetched. Required ids are
 * checked once their object has been read, since members may come in any order.
 */
#include "network_analyst/directions/config/Directions_language_reader.h"

#include "network_analyst/directions/config/Directions_json_reading.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

using namespace Directions_json;

namespace {

void read_strings(JSON_parser& parser, std::vector<Language_string>& strings)
{
    // The entry is added before its members are read, so strings.back() is the element being
    // filled throughout. An id that is missing, empty or not a string leaves the text empty and
    // ends the whole read with an exception.
    read_object_elements(
        parser, [&] { strings.emplace_back(); },
        [&](std::string_view member) {
            if (member == "id")
                read_string(parser, strings.back().id);
            else if (member == "rule")
                read_string(parser, strings.back().rule);
            else
                skip_value(parser);
        },
        [&] {
            if (strings.back().id.empty())
                throw_required_item_empty("strings.id");
        });
}

// Every object element adds a pair, empty texts standing for missing ones; a
// "defaultValue" sets the mapping's default, the last one winning.
void read_pairs(JSON_parser& parser, Lookup_mapping& lookup)
{
    read_object_elements(
        parser, [&] { lookup.pairs.emplace_back(); },
        [&](std::string_view member) {
            // The default belongs to the mapping, not to the pair: an element {"defaultValue":"x"}
            // sets it and still leaves a pair of two empty texts.
            if (member == "key")
                read_string(parser, lookup.pairs.back().first);
            else if (member == "value")
                read_string(parser, lookup.pairs.back().second);
            else if (member == "defaultValue")
                read_string(parser, lookup.default_value);
            else
                skip_value(parser);
        },
        [] {});
}

// Every element adds a mapping, one that is no object staying empty.
void read_lookups(JSON_parser& parser, std::vector<std::unique_ptr<Lookup_mapping>>& lookups)
{
    read_array_value(parser, [&] {
        lookups.push_back(std::make_unique<Lookup_mapping>());
        // The reference stays valid while the members are read, because nothing is added to
        // lookups until the next element.
        Lookup_mapping& lookup = *lookups.back();
        if (parser.current_token() != JSON_token::start_object) {
            skip_value(parser);
            return;
        }
        read_members(parser, [&](std::string_view member) {
            if (member == "id")
                read_string(parser, lookup.id);
            else if (member == "value")
                read_pairs(parser, lookup);
            else
                skip_value(parser);
        });
    });
}

void read_language(JSON_parser& parser, Directions_language_resources& language)
{
    // This return comes before the id check, so a language that is not an object is passed over
    // without an error, while an empty object throws.
    if (parser.current_token() != JSON_token::start_object) {
        skip_value(parser);
        return;
    }
    read_members(parser, [&](std::string_view member) {
        if (member == "id")
            read_string(parser, language.language_id);
        else if (member == "description")
            read_string(parser, language.description);
        else if (member == "strings")
            read_strings(parser, language.strings);
        else if (member == "lookupMapping")
            read_lookups(parser, language.lookups);
        else
            skip_value(parser);
    });
    if (language.language_id.empty())
        throw_required_item_empty("language.id");
}

// A style entry with a non-empty id replaces the result so far.
void read_style_entry(JSON_parser& parser, std::unique_ptr<Directions_language_resources>& result)
{
    // Each style entry fills a fresh object, so strings and lookups of an earlier style never mix
    // with those of a later one.
    auto language = std::make_unique<Directions_language_resources>();
    std::string style_id;
    read_object_value(parser, [&](std::string_view member) {
        if (member == "id")
            read_string(parser, style_id);
        else if (member == "language")
            read_language(parser, *language);
        else
            skip_value(parser);
    });
    // The language has been read by now, so its missing id throws even when the style has no id
    // and would be dropped here.
    if (style_id.empty())
        return;
    language->style_id = std::move(style_id);
    result = std::move(language);
}

} // namespace

std::unique_ptr<Directions_language_resources> read_directions_language(const std::string& text)
{
    JSON_parser parser;
    parser.set_text(text);
    // Lives outside the callbacks so that it carries over from one settings element to the next:
    // style ids "a", "b" and "" in turn leave the result of "b".
    std::unique_ptr<Directions_language_resources> result;
    read_directions_settings(parser, [&] {
        read_array_value(parser, [&] {
            read_object_value(parser, [&](std::string_view member) {
                if (member == "style")
                    read_style_entry(parser, result);
                else
                    skip_value(parser);
            });
        });
    });
    return result;
}

} // namespace Vexa_runtimecore::Network_analyst
