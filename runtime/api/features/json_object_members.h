#pragma once

// The members of a JSON object read straight from the engine's token reader,
// for the readers that hand a member's own text span on (feature attributes,
// geometries, domains) instead of writing a parsed map back to text.

#include "common/json/JSON_parser.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>

namespace VexaRuntimeQt {

// The text as the engine reader takes it.
std::shared_ptr<std::string> json_utf8(const QString& text);

// Walks the object whose start token is current: `member` gets each key and
// the reader on the member's first token. What it leaves of a container
// value unread (it did not move the reader) is skipped. True when the object
// closes; false for another current token or malformed text, after the
// members read before. Never throws.
bool for_each_json_member(Vexa_runtimecore::Common::JSON_parser& parser,
    const std::function<void(const std::string& key, Vexa_runtimecore::Common::JSON_token token)>& member);

// The current scalar as json_to_variant_map gives it (a null as an invalid
// variant); a container is read as an empty map or list and skipped.
QVariant json_scalar(Vexa_runtimecore::Common::JSON_parser& parser, Vexa_runtimecore::Common::JSON_token token);

// The current string token decoded.
QString json_text(const Vexa_runtimecore::Common::JSON_parser& parser);

// The text as a JSON string member: a null QString would be written as null.
inline QString json_string(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The raw text of the object member `key` of the JSON object text; empty
// when absent, not an object or malformed.
QString json_member_object_text(const QString& json, const char* key);

} // namespace VexaRuntimeQt
