/*
 * Forwards the public data source calls to an implementation object that it owns as a Qt child.
 */
#include "features/DataSource.h"

#include "features/Data_source_impl.h"
#include "features/source_from_variant_map.h"

namespace VexaRuntimeQt {

DataSource::DataSource(Data_source_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // The parent link deletes the implementation with this object, so the destructor has nothing
    // to free.
    m_impl->setParent(this);
}

DataSource::~DataSource() = default;

DataSource* DataSource::clone(QObject* parent) const
{
    return data_source_around(m_impl->clone(), parent);
}

int DataSource::dataSourceType() const
{
    // Asks the virtual type(), so a subclass that overrides type() changes both answers.
    return type();
}

int DataSource::type() const
{
    return m_impl->type();
}

QString DataSource::toJson() const
{
    return m_impl->to_json();
}

void DataSource::fromJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt
