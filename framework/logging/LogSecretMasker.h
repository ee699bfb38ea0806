#pragma once

#include <QString>

// Hides credentials in a log message before it is written or sent: the values
// of keys ending in "token", "password", "passwd" or "secret" (URL and form
// parameters "access_token=…", JSON members "password": "…", labels
// "token: …"), the credentials of an "Authorization" header and any
// "Bearer …" token. Each hidden value becomes "********".
class LogSecretMasker
{
public:
    static QString mask(const QString& text);
};
