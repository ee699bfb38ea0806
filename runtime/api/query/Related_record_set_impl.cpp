#include "query/Related_record_set_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Graphic.h"
#include "map/service_json_members.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

Related_record_set_impl::Related_record_set_impl(QObject* parent)
    : Object_impl(parent)
{ }

Related_record_set_impl::~Related_record_set_impl() = default;

void Related_record_set_impl::read_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const QString spatial_reference_json = member_object_json(map, QStringLiteral("spatialReference"));
    if (!spatial_reference_json.isEmpty())
        spatial_reference.fromJson(spatial_reference_json);
    geometry_type = member_text(map, QStringLiteral("geometryType"));
    for (const QVariant& element : map.value(QStringLiteral("fields")).toList()) {
        Field field;
        field.setJson(variant_map_to_json(element.toMap()));
        if (!field.name().isEmpty() || field.fieldType() != 0)
            fields.append(field);
    }
    for (const QVariant& element : map.value(QStringLiteral("relatedRecordGroups")).toList()) {
        RelatedRecordGroup group;
        group.setJson(variant_map_to_json(element.toMap()));
        if (!group.isEmpty())
            related_record_groups.append(group);
    }
}

void Related_record_set_impl::move_records_to_thread(QThread* thread)
{
    for (const RelatedRecordGroup& group : qAsConst(related_record_groups))
        for (Graphic* record : group.graphics())
            if (!record->parent())
                record->moveToThread(thread);
}

} // namespace VexaRuntimeQt
