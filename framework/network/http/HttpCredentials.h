#pragma once

#include <QString>

class QAuthenticator;
class QUrl;

// The user, password and realm a transfer answers a server's challenge with,
// and the rule for when it may.
struct HttpCredentials
{
    QString user;
    QString password;
    QString realm;

    bool isEmpty() const { return user.isEmpty() && password.isEmpty() && realm.isEmpty(); }

    // Only the host that was asked for, and only over an encrypted
    // connection, ever sees the credentials; and only once per reply, since
    // a second challenge means the server refused them.
    static bool mayOffer(
        const QUrl& replyUrl, const QString& originHost, bool alreadyOffered, const QAuthenticator& authenticator);

    void fill(QAuthenticator& authenticator) const;
};
