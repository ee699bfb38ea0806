#pragma once

// A token service's answer as the connection state machine reads it.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace VexaRuntimeQt {

struct Token_answer
{
    QString token;
    // Null when the service gave none.
    QDateTime expiry;
    QString referer;
    bool ssl_required = false;
    // Of an OAuth answer only.
    QString refresh_token;
    QString user_name;
    QString device_id;
};

// A generated token's answer: "token", "expires" (milliseconds since the
// epoch) and "ssl", with the runtime's referer. An OAuth answer (oauth set):
// "access_token", "refresh_token", "username", "expires_in" (seconds from
// now) and "ssl", read from inside "deviceToken" when there is one, the
// device id from "device", and the client id as referer. An answer that is
// no JSON object is the token itself, trimmed, without its CR LF pairs.
Token_answer read_token_answer(const QByteArray& body, bool oauth, const QString& client_id);

} // namespace VexaRuntimeQt
