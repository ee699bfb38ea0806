#include "features/Related_record_group_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Graphic.h"
#include "features/Graphic_impl.h"
#include "map/service_json_members.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

Related_record_group_impl::~Related_record_group_impl()
{
    delete_owned_records();
}

Related_record_group_impl* Related_record_group_impl::clone() const
{
    auto* copy = new Related_record_group_impl();
    copy->object_id = object_id;
    copy->records.reserve(records.size());
    for (const Graphic* record : records)
        copy->records.append(static_cast<Graphic*>(record->createInstance(nullptr)));
    return copy;
}

void Related_record_group_impl::read_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // A group without "objectId" keeps -1, so one without records as well is
    // empty and a record set drops it.
    if (map.contains(QStringLiteral("objectId")))
        object_id = member_int64(map, QStringLiteral("objectId"));
    delete_owned_records();
    const QVariantList elements = map.value(QStringLiteral("relatedRecords")).toList();
    records.reserve(elements.size());
    for (const QVariant& element : elements) {
        auto* record = new Graphic(nullptr);
        record->setJson(variant_map_to_json(element.toMap()));
        records.append(record);
    }
}

void Related_record_group_impl::delete_owned_records()
{
    for (Graphic* record : qAsConst(records)) {
        if (!record->parent() && !record->get_graphic_impl()->layer())
            delete record;
    }
    records.clear();
}

} // namespace VexaRuntimeQt
