#include "symbology/QmlSymbolJson.h"

#include "core/QmlJsonUtility.h"
#include "core/variant_integers.h"

#include <QColor>

namespace {

const QString kColor = QStringLiteral("color");
const QString kOutline = QStringLiteral("outline");
const QString kSymbol = QStringLiteral("symbol");

bool isList(const QVariant& value)
{
    return value.type() == QVariant::List || value.type() == QVariant::StringList;
}

QVariantMap withNormalizedColor(QVariantMap map)
{
    const auto member = map.constFind(kColor);
    if (member == map.constEnd())
        return map;
    QColor color;
    if (isList(member.value())) {
        const QVariantList items = member.value().toList();
        const auto item = [&items](int index, int missing) {
            return index < items.size() ? VexaRuntimeQt::bounded_int32(items.at(index)).value_or(missing) : missing;
        };
        color.setRgb(item(0, 0), item(1, 0), item(2, 0), item(3, 255));
    } else {
        color.setNamedColor(member.value().toString());
    }
    map.insert(kColor, QVariantList { color.red(), color.green(), color.blue(), color.alpha() });
    return map;
}

} // namespace

QVariantMap normalizeSymbolColors(const QVariantMap& map)
{
    const bool hasSymbol = map.contains(kSymbol);
    QVariantMap symbol = withNormalizedColor(hasSymbol ? map.value(kSymbol).toMap() : map);
    const QVariantMap outline = symbol.value(kOutline).toMap();
    if (!outline.isEmpty())
        symbol.insert(kOutline, withNormalizedColor(outline));
    if (!hasSymbol)
        return symbol;
    QVariantMap result = map;
    result.insert(kSymbol, symbol);
    return result;
}

QVariantMap symbolJsonMap(const VexaRuntimeQt::Symbol& symbol)
{
    const QString text = symbol.toJson();
    return text.isEmpty() ? QVariantMap() : QmlJsonUtility::toVariantMap(text);
}
