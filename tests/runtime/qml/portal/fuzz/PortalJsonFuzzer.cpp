// Fuzz target of the portal values and request results: any text, read as
// a map, is assigned to a PortalItemInfo's json and every property is read,
// through an item view too; then it becomes the response of a search and of
// the downloads with results, and every result property and list element is
// read. Nothing may crash or throw; the wrappers handed out are released.

#include "portal/QmlPortalDownloadInfo.h"
#include "portal/QmlPortalDownloadResources.h"
#include "portal/QmlPortalDownloadUserContent.h"
#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalPublishItem.h"
#include "portal/QmlPortalSearchGroups.h"
#include "portal/QmlPortalSearchItems.h"
#include "portal/QmlPortalSearchUsers.h"
#include "portal/QmlPortalServiceInfo.h"

#include "../../support/Fuzz_json_map.h"

#include <QMetaProperty>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Every property of the object but its lists.
void readAll(QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QByteArray(property.typeName()).startsWith("QQmlListProperty<"))
            continue;
        const QVariant value = property.read(object);
        if (QObject* made = value.value<QObject*>()) {
            if (!made->parent() && made != object)
                delete made;
        }
    }
}

// Every element (at most 64), read twice: the second read comes from the
// list converted once per response.
template <typename T>
void readList(QQmlListProperty<T> list)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (int e = 0, count = list.count(&list); e < count && e < 64; ++e) {
            T* element = list.at(&list, e);
            if (!element)
                std::abort();
            readAll(element);
            delete element;
        }
    }
}

template <typename T, typename Lists>
void asResponse(const QVariantMap& map, Lists lists)
{
    T task;
    task.setJson(map);
    readAll(&task);
    lists(task);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QVariantMap map = fuzzJsonMap(data, size);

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

    asResponse<QmlPortalSearchItems>(map, [](auto& task) { readList(task.results()); });
    asResponse<QmlPortalSearchGroups>(map, [](auto& task) { readList(task.results()); });
    asResponse<QmlPortalSearchUsers>(map, [](auto& task) { readList(task.results()); });
    asResponse<QmlPortalDownloadResources>(map, [](auto& task) { readList(task.resources()); });
    asResponse<QmlPortalDownloadUserContent>(map, [](auto& task) {
        readList(task.folders());
        readList(task.items());
    });
    asResponse<QmlPortalDownloadInfo>(map, [](auto&) {});
    asResponse<QmlPortalPublishItem>(map, [](auto& task) { readList(task.services()); });
    return 0;
}
