/*
 * Walks the JSON text once and builds one record per style object, handing each member of a style
 * to the reader of its section. read_directions_styles owns the result list, read_styles adds a
 * record for an object, and read_style fills that record while the parser moves forward. The
 * section readers write to separate fields, so the members of a style may come in any order.
 */
#include "network_analyst/directions/config/Directions_style_reader.h"

#include "network_analyst/directions/config/Style_section_readers.h"

namespace Vexa_runtimecore::Network_analyst {

using namespace Directions_json;

namespace {

void read_style(JSON_parser& parser, Directions_style_config& style)
{
    // Repeated list sections add up, unlike tokens: two facts members of 2 and 3 entries leave 5
    // facts.
    read_members(parser, [&](std::string_view member) {
        if (member == "id")
            read_string(parser, style.id);
        else if (member == "default") {
            // Only the text "yes": "Yes" and true leave the flag down.
            std::string flag;
            read_string(parser, flag);
            style.is_default = flag == "yes";
        } else if (member == "facts")
            Style_reading::read_facts(parser, style.facts);
        else if (member == "recognition")
            Style_reading::read_recognizers(parser, style.recognizers);
        else if (member == "conflictResolver")
            Style_reading::read_conflict_rules(parser, style.conflict_rules);
        else if (member == "evaluators")
            Style_reading::read_evaluators(parser, style.evaluators);
        else if (member == "tokens" && parser.current_token() == JSON_token::start_array) {
            // A second tokens section replaces the first.
            Tokens_config tokens;
            // read_tokens appends, so a fresh local is what keeps the earlier section's tokens out
            // of the new one.
            Style_reading::read_tokens(parser, tokens);
            style.tokens = std::move(tokens);
        } else if (member == "formatting")
            Style_reading::read_formatting(parser, style.formatting);
        else if (member == "network")
            Style_reading::read_network(parser, style.network);
        else if (member == "landmarks")
            Style_reading::read_landmarks(parser, style.landmarks);
        else
            skip_value(parser);
    });
}

void read_styles(JSON_parser& parser, std::vector<std::unique_ptr<Directions_style_config>>& styles)
{
    read_array_value(parser, [&] {
        // An array [{}, 5, {}] gives two records: the 5 is skipped, while an empty object still
        // counts as a style with default fields.
        if (parser.current_token() != JSON_token::start_object) {
            skip_value(parser);
            return;
        }
        // The record joins the list before it is filled; if a reader throws, the list and the
        // half-read record are freed together.
        styles.push_back(std::make_unique<Directions_style_config>());
        read_style(parser, *styles.back());
    });
}

} // namespace

std::vector<std::unique_ptr<Directions_style_config>> read_directions_styles(const std::string& text)
{
    JSON_parser parser;
    parser.set_text(text);
    std::vector<std::unique_ptr<Directions_style_config>> styles;
    read_directions_settings(parser, [&] {
        read_object_value(parser, [&](std::string_view member) {
            if (member == "styles")
                read_styles(parser, styles);
            else
                skip_value(parser);
        });
    });
    return styles;
}

} // namespace Vexa_runtimecore::Network_analyst
