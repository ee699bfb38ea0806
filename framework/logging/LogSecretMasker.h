#pragma once

#include <QString>

// Hides credentials in a log message before it is written or sent: the values
// of keys ending in "token", "password", "passwd", "secret" or "apikey", and
// of the keys "key" and "sig" (URL and form parameters "access_token=…", also
// with percent-encoded names and inside a percent-encoded address such as a
// redirect target, "%3Ftoken%3D…"), JSON members "password": "…", labels
// "token: …", and Qt's debug form of a variant map ("token",
// QVariant(QString, "…"))), the password of a URL "scheme://user:…@host",
// the credentials of an "Authorization" header, any "Bearer …" token and the
// value of a URL or form parameter "code=…" (a one-time authorization code).
// Each hidden value becomes "********".
class LogSecretMasker
{
public:
    static QString mask(const QString& text);
};
