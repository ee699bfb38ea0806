#include "JsonSettingsFormat.h"

#include "base/JsonUtility.h"
#include "base/VelkitLogging.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

QJsonValue toJson(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QJsonValue::Null;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& item : value.toList())
            array.append(toJson(item));
        return array;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), toJson(it.value()));
        return object;
    }
    default: {
        const QString text = value.toString();
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    }
    }
}

bool isBlank(const QByteArray& bytes)
{
    return bytes.trimmed().isEmpty();
}

} // namespace

bool JsonSettingsFormat::read(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray bytes = device.readAll();
    map.clear();
    if (isBlank(bytes))
        return true;

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString reason
            = error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a JSON object");
        const auto* file = qobject_cast<QFile*>(&device);
        const QString fileName = file ? file->fileName() : QString();
        const QString keptAs = fileName.isEmpty() ? QString() : keepAside(fileName);
        if (keptAs.isEmpty())
            qCCritical(velkitFileCategory)
                << Q_FUNC_INFO << "Unreadable settings file could not be kept aside:" << fileName << reason << "Offset"
                << error.offset;
        else
            qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Unreadable settings file" << fileName << reason << "Offset"
                                          << error.offset << "kept as:" << keptAs;
        // The store goes on with empty settings either way.
        return true;
    }

    // Nulls reach scripts as null; the walk runs only when one can be there.
    QVariantMap members = document.object().toVariantMap();
    if (bytes.toLower().contains("null"))
        members = JsonUtility::nullsToScript(members).toMap();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        map.insert(it.key(), it.value());
    return true;
}

bool JsonSettingsFormat::write(QIODevice& device, const QSettings::SettingsMap& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), toJson(it.value()));
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return device.write(bytes) == bytes.size();
}

QString JsonSettingsFormat::keepAside(const QString& fileName)
{
    const QString base = fileName + QStringLiteral(".unreadable");
    QString target = base;
    for (int n = 1; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    return QFile::rename(fileName, target) ? target : QString();
}
