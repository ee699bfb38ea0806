#pragma once

// The addresses a connect request finds its token service by: the service's
// information page, the token service of a server without one named there,
// and the OAuth authorize page the application is sent to.

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class OAuthClientInfo;

// The service URL's scheme and host (with its port), the path up to and
// including its first "rest" segment followed by "/info" (the whole path and
// "/info" without one), and "f" = "json". With switch_scheme an http URL asks
// over https; an https one never falls back to http, which would send what
// follows in the clear.
QUrl information_page_url(const QUrl& service_url, bool switch_scheme);

// The token service of a server whose information page names none: scheme
// and host of the service URL, its first path segment and "/tokens"
// ("https://h/inst/tokens" for "https://h/inst/rest/services/S"); empty
// without a path segment. The scheme is the request's own: a password is
// never posted over http because the server did not say where to post it.
QUrl derived_token_url(const QUrl& service_url);

// The token service URL over https, its last path segment "token" (the
// OAuth token endpoint) made "authorize" (a host or folder named after
// tokens stays as it is), with "client_id", "response_type" = "code" and
// "redirect_uri" of the client information; fully encoded.
QString authorize_url(const QString& token_service_url, const OAuthClientInfo& client);

} // namespace VexaRuntimeQt
