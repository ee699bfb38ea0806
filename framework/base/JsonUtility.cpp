/*
 * Converts between JSON bytes and Qt's variant maps and lists through QJsonDocument. Parsing logs
 * a failure and gives an empty map, so callers cannot tell bad input from an empty object by the
 * result. When nulls are to be kept, nullsToScript rebuilds the parsed tree in a second pass.
 */
#include "JsonUtility.h"

#include "VelkitLogging.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

constexpr int kPayloadPrefixLength = 24;

// Tests the type and not QVariant::isNull, so a null QString is left as text. Accepting a null
// pointer too makes a second nullsToScript pass harmless.
bool isJsonNull(const QVariant& value)
{
    return !value.isValid() || value.userType() == QMetaType::Nullptr;
}

// What a log line may show of a payload that failed to parse: replies carry
// tokens and personal data, so only the length and a short prefix.
QString payloadSummary(const QByteArray& json)
{
    // The cut counts bytes, so a multi-byte character may be split at the end and decode to a
    // replacement character.
    QString prefix = QString::fromUtf8(json.left(kPayloadPrefixLength));
    prefix.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // 24 bytes are shown whole, 25 give the first 24 and "...". Passing the last two arguments
    // together fills both places in one pass, so a "%3" inside the payload is not taken for a
    // marker.
    return QStringLiteral("%1 bytes beginning %2%3")
        .arg(json.size())
        .arg(prefix, json.size() > kPayloadPrefixLength ? QStringLiteral("...") : QString());
}

} // namespace

QVariant JsonUtility::toVariant(const QByteArray& json, bool keepNulls)
{
    if (json.isEmpty())
        return QVariantMap();

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(runtimeUtilityCategory) << Q_FUNC_INFO << "Error:" << error.error << error.errorString()
                                        << "Offset:" << error.offset << "json:" << payloadSummary(json);
        return QVariantMap();
    }

    const QVariant value
        = document.isArray() ? QVariant(document.array().toVariantList()) : QVariant(document.object().toVariantMap());
    return keepNulls ? nullsToScript(value) : value;
}

QVariantMap JsonUtility::toVariantMap(const QByteArray& json, bool keepNulls)
{
    if (json.isEmpty())
        return {};

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // An array document parses without an error, so the object check is needed as well; it logs
    // error code 0 with its own text.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString text
            = error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a JSON object");
        qCDebug(runtimeUtilityCategory) << Q_FUNC_INFO << "Error" << error.error << "Offset" << error.offset << text;
        return {};
    }

    const QVariantMap map = document.object().toVariantMap();
    return keepNulls ? nullsToScript(map).toMap() : map;
}

QVariantMap JsonUtility::textToVariantMap(const QString& text)
{
    if (text.isEmpty())
        return {};
    // The letters may occur anywhere: {"a":"nullable"} also starts the walk, which then changes
    // nothing.
    return toVariantMap(text.toUtf8(), text.contains(QLatin1String("null"), Qt::CaseInsensitive));
}

QVariant JsonUtility::nullsToScript(const QVariant& value)
{
    // Containers are copied, their items replaced recursively and the copy returned; the variant
    // passed in stays as it was.
    switch (value.userType()) {
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = nullsToScript(it.value());
        return map;
    }
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& item : list)
            item = nullsToScript(item);
        return list;
    }
    default:
        return isJsonNull(value) ? QVariant::fromValue(nullptr) : value;
    }
}

QByteArray JsonUtility::toJsonData(const QVariantMap& map)
{
    return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Indented);
}

QString JsonUtility::toJsonString(const QVariantMap& map)
{
    return QString::fromUtf8(toJsonData(map));
}
