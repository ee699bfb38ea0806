// Fuzz target of the item information: any text, read as a map, is assigned
// to a PortalItemInfo's json, and every property is read, through an item
// view too. Nothing may crash or throw; the extent and spatial reference
// wrappers it hands out are released.

#include "core/QmlJsonUtility.h"
#include "portal/QmlPortalItemInfo.h"

#include <QLoggingCategory>
#include <QMetaProperty>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QVariantMap map = QmlJsonUtility::toVariantMap(text);

    QmlPortalItemInfo info;
    info.setJson(map);
    const QMetaObject* meta = info.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QVariant value = meta->property(i).read(&info);
        if (QObject* object = value.value<QObject*>())
            delete object;
    }
    // The type name rule of the table: whatever the text, a known value.
    const int type = info.itemType();
    if (type < -1 || type > 59)
        std::abort();
    std::unique_ptr<QmlPortalRestValue> nested(info.item(QStringLiteral("extent")));
    nested->json();
    nested->toStringValue();
    // A write of what was read keeps the value readable.
    info.setJson(info.json());
    info.toStringValue();
    return 0;
}
