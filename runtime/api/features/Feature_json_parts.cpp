/*
 * Splits one feature object into its members in a single pass: "attributes", "geometry" and
 * "symbol" are kept as raw text spans, the drawing members as scalar values. The text overload
 * starts a parser, moves it to the first token and hands over to the parser overload, which a
 * caller already inside a larger text can use directly.
 */
#include "features/Feature_json_parts.h"

#include "features/json_object_members.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

namespace {

// An array, string or null gives nothing, which also clears the span an earlier duplicate key
// left.
std::optional<std::string> object_span(JSON_parser& parser, JSON_token token)
{
    if (token != JSON_token::start_object)
        return std::nullopt;
    return parser.current_value_text();
}

} // namespace

bool Feature_json_parts::read(JSON_parser& parser)
{
    return for_each_json_member(parser, [this, &parser](const std::string& key, JSON_token token) {
        // Counted before the key is compared, so unknown and repeated keys count too.
        ++member_count;
        if (key == "attributes") {
            attributes = object_span(parser, token);
        } else if (key == "geometry") {
            geometry = object_span(parser, token);
        } else if (key == "symbol") {
            // Reset first, so a repeated key whose last value is empty or no object leaves no
            // earlier symbol behind.
            symbol.reset();
            const std::optional<std::string> span = object_span(parser, token);
            // "{}" and blanks only: an empty object is no symbol.
            if (span && span->find('"') != std::string::npos)
                symbol = QString::fromUtf8(span->data(), static_cast<int>(span->size()));
        } else if (key == "drawOrder") {
            draw_order = json_scalar(parser, token);
        } else if (key == "visible") {
            visible = json_scalar(parser, token);
        } else if (key == "selected") {
            selected = json_scalar(parser, token);
        }
    });
}

bool Feature_json_parts::read(const QString& json)
{
    try {
        JSON_parser parser(json_utf8(json));
        // The parser overload expects the object's start token to be current already.
        parser.next_token();
        return read(parser);
    } catch (...) {
        return false;
    }
}

} // namespace VexaRuntimeQt
