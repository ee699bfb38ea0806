/*
 * Carries the id, name and related table id of one relationship as a value type, each object with
 * an implementation of its own. There are no single setters: the fields change together through
 * setJson or assignment, and toJson writes the same members back.
 */
#include "features/LayerRelationship.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Layer_relationship_impl.h"
#include "map/service_json_members.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

LayerRelationship::LayerRelationship()
    : m_impl(std::make_shared<Layer_relationship_impl>())
{ }

// Copies what the pointer refers to; copying the shared_ptr itself would let setJson on one object
// change the other.
LayerRelationship::LayerRelationship(const LayerRelationship& other)
    : m_impl(std::make_shared<Layer_relationship_impl>(*other.m_impl))
{ }

LayerRelationship& LayerRelationship::operator=(const LayerRelationship& other)
{
    // Spares a pointless allocation on self-assignment. Otherwise the new copy is complete before
    // the old implementation is released.
    if (this != &other)
        m_impl = std::make_shared<Layer_relationship_impl>(*other.m_impl);
    return *this;
}

LayerRelationship::~LayerRelationship() = default;

int LayerRelationship::layerId() const
{
    return m_impl->id;
}

QString LayerRelationship::name() const
{
    return m_impl->name;
}

int LayerRelationship::relatedTableId() const
{
    return m_impl->related_table_id;
}

void LayerRelationship::setJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // All three fields are overwritten, even by a partial object: {"id":3} gives id 3 and related
    // table id 0, not the initial -1.
    m_impl->id = member_int32(map, QStringLiteral("id"));
    m_impl->name = member_text(map, QStringLiteral("name"));
    m_impl->related_table_id = member_int32(map, QStringLiteral("relatedTableId"));
}

QString LayerRelationship::toJson() const
{
    return variant_map_to_json(QVariantMap { { QStringLiteral("id"), m_impl->id },
        { QStringLiteral("name"), m_impl->name }, { QStringLiteral("relatedTableId"), m_impl->related_table_id } });
}

} // namespace VexaRuntimeQt
