/*
 * Reads the elements of an identify or find reply from JSON tokens. Each element is filled member
 * by member: scalars become variants, while attributes and geometry stay as raw text for later
 * reading. Whole replies go through a Result_reply_reader, which calls the token form of read for
 * each object in the results array.
 */
#include "tasks/Result_element.h"

#include "core/json_to_variant.h"
#include "features/json_object_members.h"
#include "tasks/Result_reply_reader.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

namespace {

QString span_text(const std::string& span)
{
    return QString::fromUtf8(span.data(), static_cast<int>(span.size()));
}

// The current value as json_to_variant_map gives it; a container (rare in a
// result's scalar members) is read from its own span.
QVariant json_value(JSON_parser& parser, JSON_token token)
{
    if (token == JSON_token::start_object) {
        QVariantMap map;
        json_to_variant_map(map, span_text(parser.current_value_text()));
        return map;
    }
    if (token == JSON_token::start_array) {
        QVariantList list;
        json_array_to_variant_list(list, QString(), span_text(parser.current_value_text()));
        return list;
    }
    return json_scalar(parser, token);
}

// A value of another kind gives nullopt, so a later "attributes": null clears the span an earlier
// object left.
std::optional<std::string> object_span(JSON_parser& parser, JSON_token token)
{
    if (token != JSON_token::start_object)
        return std::nullopt;
    return parser.current_value_text();
}

} // namespace

// Sets only the members whose keys occur and resets none, so it expects a fresh element. Values
// under other keys are not consumed here; moving past them is up to for_each_json_member.
bool Result_element::read(JSON_parser& parser)
{
    return for_each_json_member(parser, [this, &parser](const std::string& key, JSON_token token) {
        if (key == "layerId")
            layer_id = json_value(parser, token);
        else if (key == "layerName")
            layer_name = json_value(parser, token);
        else if (key == "value")
            value = json_value(parser, token);
        else if (key == "displayFieldName")
            display_field_name = json_value(parser, token);
        else if (key == "foundFieldName")
            found_field_name = json_value(parser, token);
        else if (key == "attributes")
            attributes = object_span(parser, token);
        else if (key == "geometry")
            geometry = object_span(parser, token);
    });
}

void Result_element::read(const QString& json)
{
    try {
        JSON_parser parser(json_utf8(json));
        // Makes the first token current, as the token form of read expects.
        parser.next_token();
        read(parser);
    } catch (...) {
        // No object: no members.
    }
}

ServiceError too_many_results_error()
{
    // The cast gives QString::arg one exact overload, whatever type size_t is on the platform.
    return ServiceError(-1,
        QStringLiteral("The reply holds more than %1 results.").arg(static_cast<qulonglong>(max_result_elements)),
        QString());
}

Result_reply read_result_reply(const QString& reply, std::size_t limit)
{
    return Result_reply_reader(limit).take_text(reply);
}

// Passes on the elements and the limit flag but not the reply's error; callers that need it use
// read_result_reply.
std::vector<Result_element> read_result_elements(const QString& reply, std::size_t limit, bool* over_limit)
{
    Result_reply read = read_result_reply(reply, limit);
    if (over_limit)
        *over_limit = read.over_limit;
    // The move is spelled out because a member of a local variable would otherwise be copied on
    // return.
    return std::move(read.elements);
}

} // namespace VexaRuntimeQt
