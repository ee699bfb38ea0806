/*
 * Takes URLs apart with QUrl and builds new ones from the wanted pieces, without sending anything.
 * The information page and the derived token service start from the bare server, so a user name,
 * password, query or fragment in the service URL is not carried over.
 */
#include "network/authentication_urls.h"

#include "network/OAuthClientInfo.h"
#include "vocabulary/latin1_literal.h"

#include <QStringList>
#include <QUrlQuery>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String http_scheme { "http"_latin1 };
constexpr QLatin1String https_scheme { "https"_latin1 };

// Scheme and host with port of the URL; no user name or password.
QUrl server_of(const QUrl& url)
{
    QUrl server;
    server.setScheme(url.scheme());
    server.setHost(url.host());
    server.setPort(url.port());
    return server;
}

} // namespace

QUrl information_page_url(const QUrl& service_url, bool switch_scheme)
{
    QUrl info = server_of(service_url);
    if (switch_scheme && service_url.scheme().compare(http_scheme, Qt::CaseInsensitive) == 0)
        info.setScheme(https_scheme);
    // Skipping empty parts makes double and trailing slashes harmless: "/inst//rest/" gives "inst"
    // and "rest".
    const QStringList segments = service_url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList kept;
    for (const QString& segment : segments) {
        kept.append(segment);
        if (segment == QLatin1String("rest"))
            break;
    }
    info.setPath(QLatin1Char('/') + kept.join(QLatin1Char('/')) + QLatin1String("/info"));
    info.setQuery(QStringLiteral("f=json"));
    return info;
}

QUrl derived_token_url(const QUrl& service_url)
{
    const QStringList segments = service_url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (service_url.host().isEmpty() || segments.isEmpty())
        return QUrl();
    QUrl tokens = server_of(service_url);
    tokens.setPath(QLatin1Char('/') + segments.first() + QLatin1String("/tokens"));
    return tokens;
}

QString authorize_url(const QString& token_service_url, const OAuthClientInfo& client)
{
    QUrl url(token_service_url);
    url.setScheme(https_scheme);
    QString path = url.path();
    // The slash in the test keeps "/tokens" and "/mytoken" unchanged. Cutting 5 characters removes
    // "token" but leaves that slash, so "/oauth2/token" becomes "/oauth2/authorize".
    if (path.endsWith(QLatin1String("/token")))
        path = path.left(path.size() - 5) + QLatin1String("authorize");
    url.setPath(path);
    // Starts from the URL's own query, so items already in it are kept ahead of the three added
    // here.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("client_id"), client.clientId());
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("redirect_uri"), client.redirectUri());
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace VexaRuntimeQt
