// Fuzz target of the XML to JSON conversion: whatever the text, it returns,
// and every child name listed in "#nodes" points at a value of the map, a
// repeated one ("name[i]") at a list long enough to hold its position.

#include "base/XmlUtility.h"

#include <QRegularExpression>
#include <QVariantList>

#include <cstdint>
#include <cstdlib>

namespace {

void checkShape(const QVariant& value)
{
    if (value.userType() == QMetaType::QVariantList) {
        for (const QVariant& item : value.toList())
            checkShape(item);
        return;
    }
    if (value.userType() != QMetaType::QVariantMap)
        return;
    static const QRegularExpression indexed(QStringLiteral("^(.*)\\[(\\d+)\\]$"));
    const QVariantMap map = value.toMap();
    for (const QString& node : map.value(QStringLiteral("#nodes")).toStringList()) {
        const QRegularExpressionMatch match = indexed.match(node);
        if (match.hasMatch() && map.value(match.captured(1)).userType() == QMetaType::QVariantList) {
            if (map.value(match.captured(1)).toList().size() <= match.captured(2).toInt())
                std::abort();
        } else if (!map.contains(node)) {
            std::abort();
        }
    }
    for (const QVariant& child : map)
        checkShape(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString xml = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    checkShape(XmlUtility::toVariantMap(xml));
    return 0;
}
