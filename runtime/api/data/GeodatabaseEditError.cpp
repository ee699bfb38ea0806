#include "data/GeodatabaseEditError.h"

#include "data/Geodatabase_edit_error_impl.h"

namespace VexaRuntimeQt {

GeodatabaseEditError::GeodatabaseEditError()
    : m_impl(std::make_unique<Geodatabase_edit_error_impl>())
{ }

GeodatabaseEditError::GeodatabaseEditError(std::unique_ptr<Geodatabase_edit_error_impl> impl)
    : m_impl(std::move(impl))
{ }

GeodatabaseEditError::GeodatabaseEditError(const GeodatabaseEditError& other)
    : m_impl(other.m_impl->clone())
{ }

GeodatabaseEditError& GeodatabaseEditError::operator=(const GeodatabaseEditError& other)
{
    if (this != &other)
        m_impl = other.m_impl->clone();
    return *this;
}

GeodatabaseEditError::~GeodatabaseEditError() = default;

bool GeodatabaseEditError::isEmpty() const
{
    return m_impl->is_empty();
}

void GeodatabaseEditError::clear()
{
    m_impl->clear();
}

qint64 GeodatabaseEditError::objectId() const
{
    return m_impl->object_id;
}

QString GeodatabaseEditError::globalId() const
{
    return m_impl->global_id;
}

qint64 GeodatabaseEditError::attachmentObjectId() const
{
    return m_impl->attachment_object_id;
}

QString GeodatabaseEditError::attachmentGlobalId() const
{
    return m_impl->attachment_global_id;
}

FeatureEditError GeodatabaseEditError::error() const
{
    return m_impl->error;
}

int GeodatabaseEditError::editOperation() const
{
    return m_impl->edit_operation;
}

QString GeodatabaseEditError::editOperationString() const
{
    return m_impl->edit_operation_name();
}

bool GeodatabaseEditError::isAttachment() const
{
    return m_impl->is_attachment;
}

int GeodatabaseEditError::layerId() const
{
    return m_impl->layer_id;
}

QString GeodatabaseEditError::toString() const
{
    return m_impl->to_string();
}

GeodatabaseEditError GeodatabaseEditError::from_engine(const Vexa_runtimecore::Geodatabase::Sync_edit_error& record)
{
    GeodatabaseEditError error;
    error.m_impl->fill_from_engine(record);
    return error;
}

} // namespace VexaRuntimeQt
