/*
 * Sends a route request as a form to the routing service and relays the reply's signals as its
 * own. The constructor reads the user agent, token and service root once, and calculateRoute()
 * uses them for each request. A request is refused before anything is sent if its token would be
 * exposed on the way. Otherwise the waypoints become the "stops" field, and a TerrixGeoRouteReply,
 * a child of the engine, takes over the network reply.
 */
#include "engines/TerrixGeoRoutingManagerEngine.h"

#include "engines/TerrixGeoCodingManagerEngine.h"
#include "replies/TerrixGeoRouteReply.h"
#include "support/FormQuery.h"
#include "support/ProviderParameters.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
const QString solvePath = QStringLiteral("/terrix/rest/services/World/Route/NAServer/Route_World/solve");
} // namespace

TerrixGeoRoutingManagerEngine::TerrixGeoRoutingManagerEngine(
    const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString)
    : QGeoRoutingManagerEngine(parameters)
    , m_networkAccessManager(new QNetworkAccessManager(this))
    , m_userAgent(ProviderParameters::userAgent(parameters))
    , m_token(ProviderParameters::value(parameters, QStringLiteral("token")).toString())
    , m_serviceRoot(ProviderParameters::serviceRoot(parameters, QStringLiteral("routing")))
{
    if (error)
        *error = QGeoServiceProvider::NoError;
    if (errorString)
        errorString->clear();
}

// A POST, so the token travels in the body and never in an address that
// proxies and server logs keep.
QGeoRouteReply* TerrixGeoRoutingManagerEngine::calculateRoute(const QGeoRouteRequest& request)
{
    QUrl url = m_serviceRoot;
    url.setPath(solvePath);
    // The check comes ahead of building the body, so a refused request causes no network traffic.
    // The error reply is already finished when it is returned and is not connected to the slots
    // below, so the engine emits no signal for it: the caller has to look at the reply itself.
    // Without a token there is nothing to protect, and the request goes out whatever the scheme.
    if (!m_token.isEmpty() && ProviderParameters::exposesToken(url))
        return new QGeoRouteReply(QGeoRouteReply::CommunicationError,
            QStringLiteral("Token not sent over plain http: %1").arg(url.host()), this);

    FormQuery fields;
    fields.add(QStringLiteral("stops"), stopsText(request.waypoints()));
    // An empty token is left out altogether rather than sent as an empty field.
    if (!m_token.isEmpty())
        fields.add(QStringLiteral("token"), m_token);
    fields.add(QStringLiteral("f"), QStringLiteral("json"));

    QNetworkRequest networkRequest(url);
    networkRequest.setRawHeader(QByteArrayLiteral("User-Agent"), m_userAgent);
    // The body has the same encoding as a query string, and this header tells the service to read
    // it as form fields.
    networkRequest.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    auto* reply
        = new TerrixGeoRouteReply(m_networkAccessManager->post(networkRequest, fields.encoded()), request, this);
    connect(reply, &QGeoRouteReply::finished, this, &TerrixGeoRoutingManagerEngine::replyFinished);
    connect(reply, qOverload<QGeoRouteReply::Error, const QString&>(&QGeoRouteReply::error), this,
        &TerrixGeoRoutingManagerEngine::replyError);
    return reply;
}

QString TerrixGeoRoutingManagerEngine::stopsText(const QList<QGeoCoordinate>& waypoints)
{
    QStringList stops;
    // Joining afterwards puts separators between stops alone: one waypoint gives no "; ", and an
    // empty list gives an empty string.
    for (const QGeoCoordinate& waypoint : waypoints)
        stops.append(TerrixGeoCodingManagerEngine::coordinateText(waypoint.latitude()) + QLatin1Char(',')
            + TerrixGeoCodingManagerEngine::coordinateText(waypoint.longitude()));
    return stops.join(QStringLiteral("; "));
}

void TerrixGeoRoutingManagerEngine::replyFinished()
{
    if (auto* reply = qobject_cast<QGeoRouteReply*>(sender()))
        emit finished(reply);
}

void TerrixGeoRoutingManagerEngine::replyError(QGeoRouteReply::Error error, const QString& errorString)
{
    // sender() identifies the reply, since the signal carries just the error and its text.
    if (auto* reply = qobject_cast<QGeoRouteReply*>(sender()))
        emit this->error(reply, error, errorString);
}
