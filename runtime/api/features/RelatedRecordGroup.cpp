#include "features/RelatedRecordGroup.h"

#include "features/Related_record_group_impl.h"

namespace VexaRuntimeQt {

RelatedRecordGroup::RelatedRecordGroup()
    : m_impl(std::make_unique<Related_record_group_impl>())
{ }

RelatedRecordGroup::RelatedRecordGroup(const RelatedRecordGroup& other)
    : m_impl(other.m_impl->clone())
{ }

RelatedRecordGroup& RelatedRecordGroup::operator=(const RelatedRecordGroup& other)
{
    if (this != &other)
        m_impl.reset(other.m_impl->clone());
    return *this;
}

RelatedRecordGroup::~RelatedRecordGroup() = default;

qint64 RelatedRecordGroup::objectId() const
{
    return m_impl->object_id;
}

QList<Graphic*> RelatedRecordGroup::graphics() const
{
    return m_impl->records;
}

void RelatedRecordGroup::setJson(const QString& json)
{
    m_impl->read_json(json);
}

bool RelatedRecordGroup::isEmpty() const
{
    return !m_impl || (m_impl->object_id == -1 && m_impl->records.isEmpty());
}

} // namespace VexaRuntimeQt
