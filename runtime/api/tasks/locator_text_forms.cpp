#include "tasks/locator_text_forms.h"

namespace VexaRuntimeQt {

QString locator_number_text(double value)
{
    return QString::number(value, 'g', 6);
}

QString locator_pairs_text(const QMap<QString, QString>& pairs)
{
    QString text = QStringLiteral("[");
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        text += QLatin1Char('(') + it.key() + QLatin1Char(',') + it.value() + QLatin1Char(')');
    return text + QLatin1Char(']');
}

QString locator_point_text(const Point& point)
{
    if (point.isEmpty())
        return QString();
    return locator_number_text(point.x()) + QStringLiteral(", ") + locator_number_text(point.y());
}

QMap<QString, QString> text_map_of(const QVariant& object)
{
    QMap<QString, QString> texts;
    const QVariantMap map = object.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    return texts;
}

} // namespace VexaRuntimeQt
