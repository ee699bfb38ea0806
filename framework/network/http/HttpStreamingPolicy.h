#pragma once

#include <QByteArray>

class QNetworkAccessManager;
class QNetworkProxy;
class QUrl;

// Which multipart bodies a transfer sends over a connection of its own
// (HttpStreamingUpload), which the manager's HTTP stack cannot match for
// speed: a large body without credentials, on a direct connection or through
// an HTTP proxy that asks for none. Everything else goes through the manager,
// as does the body again when the proxy asks for credentials to open a
// tunnel. A transfer that asks for a connection of its own (so that giving it
// up resets that connection) gets one for a body of any size, on the same
// terms.
class HttpStreamingPolicy
{
public:
    // Multipart bodies from this size on are streamed over a connection of
    // the transfer's own where that behaves as the manager would.
    static constexpr qint64 kStreamingThreshold = 1024 * 1024;

    // Whether a body of this size to the address is streamed, and through
    // which proxy (NoProxy for a direct connection): a multipart body from
    // the threshold on, any body when ownConnection is asked for. With
    // credentials (given or in the address), and once the proxy has asked
    // for credentials, the manager sends it.
    static bool streams(const QUrl& url, const QByteArray& method, qint64 bodySize, bool hasCredentials,
        bool proxyChallenged, QNetworkAccessManager* manager, QNetworkProxy* proxy, bool ownConnection = false);
};
