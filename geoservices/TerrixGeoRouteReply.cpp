#include "TerrixGeoRouteReply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

TerrixGeoRouteReply::TerrixGeoRouteReply(QNetworkReply* reply, const QGeoRouteRequest& request, QObject* parent)
    : QGeoRouteReply(request, parent)
    , m_reply(reply)
{
    connect(m_reply, &QNetworkReply::finished, this, &TerrixGeoRouteReply::networkReplyFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &TerrixGeoRouteReply::networkReplyError);
}

TerrixGeoRouteReply::~TerrixGeoRouteReply()
{
    release();
}

void TerrixGeoRouteReply::abort()
{
    if (!m_reply)
        return;
    m_reply->abort();
    release();
}

void TerrixGeoRouteReply::release()
{
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
}

void TerrixGeoRouteReply::networkReplyError()
{
    if (!m_reply)
        return;
    setError(CommunicationError, m_reply->errorString());
    release();
}

void TerrixGeoRouteReply::networkReplyFinished()
{
    if (!m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        setError(CommunicationError, m_reply->errorString());
        release();
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(m_reply->readAll());
    release();
    if (!document.isObject()) {
        setError(ParseError, QStringLiteral("Error"));
        return;
    }
    // The service reports its own failures inside a JSON object.
    const QJsonObject answer = document.object();
    if (answer.contains(QLatin1String("error"))) {
        const QString message
            = answer.value(QLatin1String("error")).toObject().value(QLatin1String("message")).toString();
        setError(UnknownError, message.isEmpty() ? QStringLiteral("Error") : message);
        return;
    }
    setRoutes({});
    setFinished(true);
}
