#include "network/token_answer.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "vocabulary/latin1_literal.h"
#include "vocabulary/portal_http_texts.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String answer_token_key { "token"_latin1 };
constexpr QLatin1String answer_expires_key { "expires"_latin1 };
constexpr QLatin1String answer_ssl_key { "ssl"_latin1 };
constexpr QLatin1String answer_device_key { "device"_latin1 };
constexpr QLatin1String answer_device_id_key { "deviceId"_latin1 };
constexpr QLatin1String answer_device_token_key { "deviceToken"_latin1 };
constexpr QLatin1String answer_access_token_key { "access_token"_latin1 };
constexpr QLatin1String answer_refresh_token_key { "refresh_token"_latin1 };
constexpr QLatin1String answer_username_key { "username"_latin1 };
constexpr QLatin1String answer_expires_in_key { "expires_in"_latin1 };

// The text without its CR LF pairs, also those that meet once the pair
// between them is gone ("\r\r\n\n"), in one pass.
QString without_line_breaks(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') && kept.endsWith(QLatin1Char('\r')))
            kept.chop(1);
        else
            kept.append(c);
    }
    return kept;
}

} // namespace

Token_answer read_token_answer(const QByteArray& body, bool oauth, const QString& client_id)
{
    Token_answer answer;
    answer.referer = runtime_referer();
    QVariantMap reply;
    json_to_variant_map(reply, QString::fromUtf8(body));
    if (reply.isEmpty()) {
        answer.token = without_line_breaks(QString::fromUtf8(body).trimmed());
        return answer;
    }
    if (!oauth) {
        answer.token = reply.value(answer_token_key).toString();
        if (reply.contains(answer_expires_key))
            answer.expiry = QDateTime::fromMSecsSinceEpoch(variant_to_int64(reply.value(answer_expires_key)), Qt::UTC);
    } else {
        answer.referer = client_id;
        if (reply.contains(answer_device_key))
            answer.device_id = reply.value(answer_device_key).toMap().value(answer_device_id_key).toString();
        if (reply.contains(answer_device_token_key))
            reply = reply.value(answer_device_token_key).toMap();
        answer.token = reply.value(answer_access_token_key).toString();
        answer.refresh_token = reply.value(answer_refresh_token_key).toString();
        answer.user_name = reply.value(answer_username_key).toString();
        answer.expiry = QDateTime::currentDateTimeUtc().addSecs(variant_to_int64(reply.value(answer_expires_in_key)));
    }
    if (reply.contains(answer_ssl_key))
        answer.ssl_required = reply.value(answer_ssl_key).toBool();
    return answer;
}

} // namespace VexaRuntimeQt
