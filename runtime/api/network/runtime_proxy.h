#pragma once

// The runtime's one network proxy for the process. Every network manager
// copies it when it is initialised and answers proxy authentication with its
// user name and password. Set and read from any thread: readers get copies.

#include <QNetworkProxy>
#include <QString>

namespace VexaRuntimeQt {

class UserCredentials;

// A copy: default type, no host, port 0 and no user until set up.
QNetworkProxy runtimeProxy();

// Host and port from "scheme://host:port" or "host:port" (a port that is
// not a number is 0; without ":" the whole rest is the host), with the type;
// the user name and password from the credentials, kept as they were
// without them.
void setupProxy(const QString& url, QNetworkProxy::ProxyType type, UserCredentials* credentials);

} // namespace VexaRuntimeQt
