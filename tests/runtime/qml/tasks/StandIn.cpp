#include "StandIn.h"

#include "StandInControl.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QUrl>

QString StandIn::url() const
{
    return qEnvironmentVariable("TF_PORTAL_URL");
}

QString StandIn::untrustedUrl() const
{
    return qEnvironmentVariable("TF_UNTRUSTED_URL");
}

QVariant StandIn::control(const QString& method, const QString& path, const QVariant& body)
{
    // Script objects arrive as script values.
    const QVariant value = body.userType() == qMetaTypeId<QJSValue>() ? body.value<QJSValue>().toVariant() : body;
    const QByteArray sent
        = value.isValid() ? QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact) : QByteArray();
    const QByteArray reply = StandInControl::send(QUrl(url() + path), method.toLatin1(), sent);
    return QJsonDocument::fromJson(reply).toVariant();
}

QVariantList StandIn::requests(const QString& fragment)
{
    QVariantList found;
    const QVariantList all = control(QStringLiteral("GET"), QStringLiteral("/_server/requests")).toList();
    for (const QVariant& record : all) {
        const QVariantMap map = record.toMap();
        if (fragment.isEmpty() || map.value(QStringLiteral("path")).toString().contains(fragment))
            found << map;
    }
    return found;
}

void StandIn::clearRequests()
{
    control(QStringLiteral("DELETE"), QStringLiteral("/_server/requests"));
}
