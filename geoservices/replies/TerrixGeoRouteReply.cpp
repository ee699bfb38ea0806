#include "replies/TerrixGeoRouteReply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

TerrixGeoRouteReply::TerrixGeoRouteReply(QNetworkReply* reply, const QGeoRouteRequest& request, QObject* parent)
    : QGeoRouteReply(request, parent)
    , m_reply(reply)
{
    connect(reply, &QNetworkReply::finished, this, &TerrixGeoRouteReply::networkReplyFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &TerrixGeoRouteReply::networkReplyError);
}

void TerrixGeoRouteReply::abort()
{
    m_reply.abort();
}

void TerrixGeoRouteReply::networkReplyError()
{
    if (!m_reply.get())
        return;
    setError(CommunicationError, m_reply.get()->errorString());
    m_reply.release();
}

void TerrixGeoRouteReply::networkReplyFinished()
{
    if (!m_reply.get())
        return;
    if (m_reply.get()->error() != QNetworkReply::NoError) {
        networkReplyError();
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(m_reply.get()->readAll());
    m_reply.release();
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
