#include "replies/ServiceReply.h"

#include <QNetworkReply>

ServiceReply::ServiceReply(QNetworkReply* reply)
    : m_reply(reply)
{ }

ServiceReply::~ServiceReply()
{
    release();
}

void ServiceReply::abort()
{
    if (!m_reply)
        return;
    m_reply->abort();
    release();
}

void ServiceReply::release()
{
    if (!m_reply)
        return;
    m_reply->disconnect();
    m_reply->deleteLater();
    m_reply = nullptr;
}

QString ServiceReply::errorText(const QJsonObject& answer)
{
    if (!answer.contains(QLatin1String("error")))
        return QString();
    const QString message = answer.value(QLatin1String("error")).toObject().value(QLatin1String("message")).toString();
    return message.isEmpty() ? QStringLiteral("Error") : message;
}
