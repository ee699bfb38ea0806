#include "tasks/Result_element.h"

#include "core/json_to_variant.h"
#include "features/json_object_members.h"
#include "query/online_task.h"

#include <QVariantList>
#include <QVariantMap>

#include <stdexcept>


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

std::optional<std::string> object_span(JSON_parser& parser, JSON_token token)
{
    if (token != JSON_token::start_object)
        return std::nullopt;
    return parser.current_value_text();
}

} // namespace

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
        parser.next_token();
        read(parser);
    } catch (...) {
        // No object: no members.
    }
}

ServiceError too_many_results_error()
{
    return ServiceError(-1,
        QStringLiteral("The reply holds more than %1 results.").arg(static_cast<qulonglong>(max_result_elements)),
        QString());
}

namespace {

// The "results" array whose first token is current, into `reply`; past the
// limit the rest of the array is only skipped.
void read_results(JSON_parser& parser, JSON_token token, std::size_t limit, Result_reply& reply)
{
    reply.elements.clear();
    if (token != JSON_token::start_array)
        return;
    std::vector<Result_element> read;
    for (token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        if (reply.over_limit) {
            parser.skip_children();
            continue;
        }
        if (token == JSON_token::value_null)
            continue;
        if (read.size() == limit) {
            reply.over_limit = true;
            read = {};
            parser.skip_children();
            continue;
        }
        Result_element element;
        if (token != JSON_token::start_object)
            json_scalar(parser, token);
        else if (!element.read(parser))
            // Ends the walk: an array that does not close gives none.
            throw std::runtime_error("malformed result element");
        read.push_back(std::move(element));
    }
    if (!reply.over_limit)
        reply.elements = std::move(read);
}

} // namespace

Result_reply read_result_reply(const QString& reply, std::size_t limit)
{
    Result_reply read;
    std::string error_text;
    bool closed = false;
    try {
        JSON_parser parser(json_utf8(reply));
        closed = parser.next_token() == JSON_token::start_object
            && for_each_json_member(parser, [&](const std::string& key, JSON_token token) {
                   if (key == "error" && token == JSON_token::start_object)
                       error_text = parser.current_value_text();
                   else if (key == "results" && !read.over_limit)
                       read_results(parser, token, limit, read);
               });
    } catch (...) {
        // Malformed text before the first token.
    }
    read.error = online_task_reply_error(error_text, closed);
    return read;
}

std::vector<Result_element> read_result_elements(const QString& reply, std::size_t limit, bool* over_limit)
{
    Result_reply read = read_result_reply(reply, limit);
    if (over_limit)
        *over_limit = read.over_limit;
    return std::move(read.elements);
}

} // namespace VexaRuntimeQt
