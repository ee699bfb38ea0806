#pragma once

// The identity manager's cache keys: the services of one server instance,
// and a portal with its sharing paths, share one key, whatever the scheme,
// a leading "www." or the letter case.

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

// A path of exactly one segment: the whole URL text (query included)
// without its user name and password. Otherwise the scheme,
// "://" and the host (an IPv6 address in brackets) with ":" and the port when
// the URL names one; then, unless the path holds "/sharing/rest/" (any case),
// "/" and the first segment when a segment is "services", or when the second
// is "rest" and the first is not "sharing" (any case): the server instance.
QString server_root(const QUrl& url);

// The text in lower case without its "https://" and "http://" and without
// the "www." that starts the host. Only the host's first label is dropped: a
// "www." further in names another server ("victim.www.example" is not
// "victim.example").
QString credential_key(const QString& text);

} // namespace VexaRuntimeQt
