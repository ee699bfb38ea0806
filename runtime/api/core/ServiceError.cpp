/*
 * Turns a service's error reply into a code, a message and a details text, and writes the same
 * three back as JSON. Reading starts from the default value and fills in only what the reply
 * holds, so whatever is missing keeps its default, which isEmpty() then recognises.
 */
#include "core/ServiceError.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "vocabulary/latin1_literal.h"

#include <QStringList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// Reading and writing share these keys, so text made by toJson() can be read by fromJson().
constexpr QLatin1String error_key { "error"_latin1 };
constexpr QLatin1String code_key { "code"_latin1 };
constexpr QLatin1String message_key { "message"_latin1 };
constexpr QLatin1String description_key { "description"_latin1 };
constexpr QLatin1String details_key { "details"_latin1 };

} // namespace

ServiceError::ServiceError() = default;

ServiceError::ServiceError(const int& code, const QString& message, const QString& details)
    : m_code(code)
    , m_message(message)
    , m_details(details)
{ }

bool ServiceError::isEmpty() const
{
    return m_code == -1 && m_message.isEmpty() && m_details.isEmpty();
}

void ServiceError::fromJson(const QString& json)
{
    *this = ServiceError();
    // Stays empty if nothing could be read, and the test for the error key then ends the call with
    // the defaults in place.
    QVariantMap reply;
    // A broken reply still gives what it held before the fault.
    json_to_variant_map(reply, json);
    if (!reply.contains(error_key))
        return;
    // An "error" that is not an object becomes an empty map, which leaves code -1 and empty texts.
    const QVariantMap error = reply.value(error_key).toMap();
    // Without this test an absent code would read as 0 instead of staying -1.
    if (error.contains(code_key))
        m_code = variant_to_int32(error.value(code_key));
    // The presence of "message" decides, not its content: an empty message still keeps
    // "description" from being used.
    if (error.contains(message_key))
        m_message = error.value(message_key).toString();
    else if (error.contains(description_key))
        m_message = error.value(description_key).toString();
    // A single text converts to a list of one and comes through unchanged, while ["a", "b"]
    // becomes "a b"; toJson() writes that joined text, not the list.
    if (error.contains(details_key))
        m_details = error.value(details_key).toStringList().join(QLatin1Char(' '));
}

QString ServiceError::toJson() const
{
    const QVariantMap error {
        { code_key, m_code },
        { message_key, m_message },
        { details_key, m_details },
    };
    return variant_map_to_json(QVariantMap { { error_key, error } });
}

} // namespace VexaRuntimeQt
