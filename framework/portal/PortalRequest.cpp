#include "PortalRequest.h"

#include "base/VelkitError.h"
#include "base/VelkitLogging.h"

PortalRequest::PortalRequest(QObject* parent)
    : NetworkRequest(parent)
{
    connect(this, &NetworkRequest::readyStateChanged, this, &PortalRequest::onReadyStateChanged);
}

void PortalRequest::onReadyStateChanged()
{
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << readyState();
    if (readyState() != ReadyStateComplete)
        return;

    if (status() != StatusCodeOK) {
        qCCritical(velkitManagerCategory) << Q_FUNC_INFO << "statusCode" << status() << statusText();
        // Every failed call ends in an error, so its owner never waits for a
        // reply that will not come.
        if (status() == 0)
            emitError(errorCode(), errorText(), url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        else
            emitError(status(), QStringLiteral("HTTP status %1 %2").arg(status()).arg(statusText()).trimmed(),
                url().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        return;
    }

    if (responseType().compare(QLatin1String("json"), Qt::CaseInsensitive) != 0) {
        emit completed();
        return;
    }

    const QVariantMap map = response().toMap();
    // Only the shape of the reply: portal replies can hold personal data.
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "response keys" << map.keys() << "length" << responseText().size();
    if (map.contains(QStringLiteral("error"))) {
        qCCritical(velkitManagerCategory) << Q_FUNC_INFO << "error" << map;
        const QVariantMap portalError = map.value(QStringLiteral("error")).toMap();
        emitError(0, portalError.value(QStringLiteral("message")).toString(), QString());
        return;
    }
    emit completed(map);
}

void PortalRequest::emitError(int code, const QString& message, const QString& details)
{
    auto* error = new VelkitError(message, details, this);
    error->setCode(code);
    emit this->error(error);
    error->deleteLater();
}
