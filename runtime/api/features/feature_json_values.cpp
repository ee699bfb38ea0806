#include "features/feature_json_values.h"

#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_json.h"

#include <QStringList>

namespace VexaRuntimeQt {

bool json_flag(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    default:
        return false;
    }
}

QString text_value(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString ids_text(const QList<qint64>& ids)
{
    QString text;
    text.reserve(ids.size() * 8);
    for (int i = 0; i < ids.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QString::number(ids.at(i));
    }
    return text;
}

QList<qint64> ids_from_text(const QString& text)
{
    QList<qint64> ids;
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(','));
    ids.reserve(parts.size());
    for (const QStringRef& part : parts)
        ids.append(part.toLongLong(nullptr, 10));
    return ids;
}

SpatialReference spatial_reference_from_member(const QVariant& value)
{
    SpatialReference spatial_reference;
    if (value.userType() == QMetaType::QVariantMap) {
        const QVariantMap object = value.toMap();
        if (!object.isEmpty())
            spatial_reference.fromJson(variant_map_to_json(object));
        return spatial_reference;
    }
    int wkid = 0;
    switch (value.userType()) {
    case QMetaType::QString:
        wkid = value.toString().trimmed().toInt(nullptr, 10);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        wkid = variant_to_int32(value);
        break;
    default:
        break;
    }
    return wkid > 0 ? SpatialReference(wkid) : spatial_reference;
}

Geometry geometry_from_member(const QVariant& value)
{
    if (value.userType() == QMetaType::QVariantMap) {
        const QVariantMap object = value.toMap();
        return object.isEmpty() ? Geometry() : geometry_from_json(variant_map_to_json(object));
    }
    if (value.userType() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1Char('{')))
            return geometry_from_json(text);
    }
    return Geometry();
}

} // namespace VexaRuntimeQt
