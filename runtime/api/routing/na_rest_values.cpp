/*
 * Converts between JSON or variant values and the plain forms the routing requests use. The
 * readers accept unexpected input without reporting it: a wrong type or unreadable text ends as an
 * empty result or false.
 */
#include "routing/na_rest_values.h"

#include "core/json_to_variant.h"
#include "routing/NAFeatures.h"

#include <QVariantList>

namespace VexaRuntimeQt {

QVariant rest_features_value(const NAFeatures& features)
{
    const QString text = features.json();
    QVariantMap object;
    // "{}" parses but has no members, so it goes out as text too.
    if (json_to_variant_map(object, text) && !object.isEmpty())
        return object;
    return text;
}

QString rest_flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString rest_fixed_14(double value)
{
    return QString::number(value, 'f', 14);
}

QVariantMap description_object(const QString& json)
{
    QVariantMap object;
    if (!json_to_variant_map(object, json))
        object.clear();
    return object;
}

bool description_flag(const QVariant& value)
{
    // The stored type decides, not convertibility: 0.5 gives true and "TRUE" gives true, but the
    // text "1" gives false, as does a null value.
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString:
        return value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

QStringList description_texts(const QVariant& array)
{
    QStringList texts;
    // Only a QVariantList counts as an array; a lone text is not taken as a list of one.
    if (array.userType() != QMetaType::QVariantList)
        return texts;
    const QVariantList elements = array.toList();
    for (const QVariant& element : elements) {
        // Objects and arrays have no text form and are skipped.
        const QString text = element.canConvert<QString>() ? element.toString() : QString();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

} // namespace VexaRuntimeQt
