#include "features/json_object_members.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

namespace {

bool is_container(JSON_token token)
{
    return token == JSON_token::start_object || token == JSON_token::start_array;
}

} // namespace

std::shared_ptr<std::string> json_utf8(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::make_shared<std::string>(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

bool for_each_json_member(
    JSON_parser& parser, const std::function<void(const std::string& key, JSON_token token)>& member)
{
    try {
        if (parser.current_token() != JSON_token::start_object)
            return false;
        for (;;) {
            JSON_token token = parser.next_token();
            if (token == JSON_token::end_object)
                return true;
            if (token != JSON_token::field_name)
                return false;
            const std::string key = parser.current_string();
            token = parser.next_token();
            const std::size_t before = parser.current_offset();
            member(key, token);
            if (is_container(token) && parser.current_offset() == before)
                parser.skip_children();
        }
    } catch (...) {
        // Syntax errors, bad escapes, an unexpected end, exhausted memory.
        return false;
    }
}

QVariant json_scalar(JSON_parser& parser, JSON_token token)
{
    switch (token) {
    case JSON_token::value_string:
        return json_text(parser);
    case JSON_token::value_double:
        return parser.current_double();
    case JSON_token::value_int32:
        return static_cast<int>(parser.current_int32());
    case JSON_token::value_int64:
        return static_cast<qlonglong>(parser.current_int64());
    case JSON_token::value_true:
        return true;
    case JSON_token::value_false:
        return false;
    case JSON_token::start_object:
        parser.skip_children();
        return QVariantMap();
    case JSON_token::start_array:
        parser.skip_children();
        return QVariantList();
    default:
        return QVariant();
    }
}

QString json_text(const JSON_parser& parser)
{
    std::string text;
    parser.append_current_string(text);
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QString json_member_object_text(const QString& json, const char* key)
{
    QString found;
    try {
        JSON_parser parser(json_utf8(json));
        parser.next_token();
        for_each_json_member(parser, [&](const std::string& name, JSON_token token) {
            // A repeated key keeps its last value, as a parsed map would.
            if (name != key)
                return;
            found.clear();
            if (token == JSON_token::start_object) {
                const std::string text = parser.current_value_text();
                found = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
            }
        });
    } catch (...) {
        return QString();
    }
    return found;
}

} // namespace VexaRuntimeQt
