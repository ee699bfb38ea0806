#include "tasks/Find_result_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/json_object_members.h"
#include "tasks/Result_element.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

namespace {

bool is_json_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether the text parses as a JSON object. An object's first token after
// "{" is a key or its end: any other character (the digits of a GUID) tells
// at once, without a parse that would fail by an exception.
bool is_object_text(const std::string& text)
{
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        return false;
    std::size_t next = 1;
    while (next < text.size() && is_json_space(text[next]))
        ++next;
    const char first = text[next];
    if (first != '"' && first != '}' && first != '/')
        return false;
    QVariantMap object;
    return json_to_variant_map(object, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

// Whether some string of the attributes' text may begin with a JSON
// object's text, before a parse tells: its first character a brace followed
// by what starts an object's first member or its end, or written as an
// escape. A braced GUID ("{8D5C…}", the common braced value) rules itself
// out at its first digit. Every quote is looked at, so no string's opening
// one is missed.
bool may_hold_object_text(const std::string& attributes)
{
    const std::size_t size = attributes.size();
    for (std::size_t quote = attributes.find('"'); quote != std::string::npos;
         quote = attributes.find('"', quote + 1)) {
        std::size_t next = quote + 1;
        if (next < size && attributes[next] == '\\')
            return true;
        if (next >= size || attributes[next] != '{')
            continue;
        ++next;
        while (next < size && is_json_space(attributes[next]))
            ++next;
        if (next >= size)
            return true;
        const char first = attributes[next];
        if (first == '"' || first == '}' || first == '/' || first == '\\')
            return true;
    }
    return false;
}

// Whether a text member of the attributes object holds a JSON object.
bool holds_object_text(const std::string& attributes)
{
    if (!may_hold_object_text(attributes))
        return false;
    bool found = false;
    try {
        JSON_parser parser(attributes);
        parser.next_token();
        std::string text;
        for_each_json_member(parser, [&](const std::string&, JSON_token token) {
            if (found || token != JSON_token::value_string)
                return;
            text.clear();
            parser.append_current_string(text);
            found = is_object_text(text);
        });
    } catch (...) {
        return false;
    }
    return found;
}

// A text "{…}" that parses as a JSON object becomes that object; any other
// value, a GUID such as "{8D5C…}" included, stays as sent.
QVariant find_attribute_value(const QVariant& value)
{
    if (value.userType() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (!text.startsWith(QLatin1Char('{')) || !text.endsWith(QLatin1Char('}')))
        return value;
    QVariantMap object;
    return json_to_variant_map(object, text) ? QVariant(object) : value;
}

// The attributes with each text holding a JSON object read as that object;
// rare, so only then are they parsed and written again.
void read_object_texts(std::optional<std::string>& attributes)
{
    if (!attributes || !holds_object_text(*attributes))
        return;
    QVariantMap map;
    json_to_variant_map(map, QString::fromUtf8(attributes->data(), static_cast<int>(attributes->size())));
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        entry.value() = find_attribute_value(entry.value());
    const QByteArray written = variant_map_to_json(map).toUtf8();
    attributes = std::string(written.constData(), static_cast<std::size_t>(written.size()));
}

} // namespace

Find_result_impl::Find_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

Find_result_impl::~Find_result_impl() = default;

void Find_result_impl::from_json(const QString& json)
{
    Result_element element;
    element.read(json);
    read_element(element);
}

void Find_result_impl::read_element(Result_element& element)
{
    layer_id = variant_to_int32(element.layer_id);
    layer_name = element.layer_name.toString();
    value = element.value.toString();
    display_field_name = element.display_field_name.toString();
    found_field_name = element.found_field_name.toString();
    read_object_texts(element.attributes);
    feature_.take(element);
}

} // namespace VexaRuntimeQt
