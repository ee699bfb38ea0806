/*
 * Parses JSON text into a variant map and writes a map back as compact JSON; bad input is logged
 * and comes back as an empty map, so callers cannot tell it from an empty object.
 */
#include "core/QmlJsonUtility.h"

#include "core/QmlLogging.h"
#include "core/QmlRuntimeUtility.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

QVariantMap QmlJsonUtility::toVariantMap(const QString& text)
{
    if (text.isEmpty())
        return {};

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Valid JSON such as [1,2] lands here too: it parses without an error but has no members to
    // map.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString reason
            = error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a JSON object");
        qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << "Error" << error.error << "Offset" << error.offset << reason;
        return {};
    }

    QVariantMap map = document.object().toVariantMap();
    // This scan is only a cheap filter. A text like {"name":"Nullarbor"} triggers the pass for
    // nothing, but the pass changes invalid values alone.
    if (text.contains(QLatin1String("null"), Qt::CaseInsensitive))
        QmlRuntimeUtility::nullifyInvalidValues(map);
    return map;
}

QString QmlJsonUtility::toJsonString(const QVariantMap& map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}
