#include "query/RelatedRecordSet.h"

#include "query/Related_record_set_impl.h"

namespace VexaRuntimeQt {

RelatedRecordSet::RelatedRecordSet(QObject* parent)
    : Object(parent)
    , m_impl(new Related_record_set_impl(this))
{ }

RelatedRecordSet::~RelatedRecordSet() = default;

QList<Field> RelatedRecordSet::fields() const
{
    return m_impl->fields;
}

QList<RelatedRecordGroup> RelatedRecordSet::relatedRecordGroups() const
{
    return m_impl->related_record_groups;
}

SpatialReference RelatedRecordSet::spatialReference() const
{
    return m_impl->spatial_reference;
}

QString RelatedRecordSet::geometryType() const
{
    return m_impl->geometry_type;
}

void RelatedRecordSet::setJson(const QString& json)
{
    m_impl->read_json(json);
}

} // namespace VexaRuntimeQt
