#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// Which redirects a transfer follows and what the next request sends.
class HttpRedirectPolicy
{
public:
    // Redirects followed in a row before the transfer fails.
    static constexpr int kMaxRedirects = 10;

    // What following one redirect decides.
    struct Step
    {
        bool follow = false;
        int errorCode = 0; // when not followed for a reason that fails the transfer
        QString errorText;
        QUrl target;
        bool toGet = false; // the method becomes GET and the body is dropped
    };

    static bool isRedirect(int status);

    // The step for a reply with this status and Location, to a request sent
    // with method from `from` after `redirects` redirects in a row.
    static Step next(int status, const QUrl& from, const QUrl& location, const QByteArray& method, int redirects);

    // The headers of the next request: without a body's headers when it
    // becomes a GET, and without credentials set as headers when it leaves
    // the origin (scheme, host and port) they were meant for.
    static void adaptHeaders(QVariantMap& headers, const Step& step, const QUrl& origin);

    // Whether two addresses share scheme, host and port (a missing port is
    // the scheme's own).
    static bool sameOrigin(const QUrl& a, const QUrl& b);
};
