#include "data/GeodatabaseFeatureTableEditErrors.h"

#include "data/Geodatabase_feature_table_edit_errors_impl.h"

namespace VexaRuntimeQt {

GeodatabaseFeatureTableEditErrors::GeodatabaseFeatureTableEditErrors(QObject* parent)
    : Object(parent)
    , m_impl(new Geodatabase_feature_table_edit_errors_impl(this))
{ }

GeodatabaseFeatureTableEditErrors::~GeodatabaseFeatureTableEditErrors() = default;

QList<GeodatabaseEditError> GeodatabaseFeatureTableEditErrors::featureEditErrors() const
{
    return m_impl->feature_errors();
}

QList<GeodatabaseEditError> GeodatabaseFeatureTableEditErrors::attachmentEditErrors() const
{
    return m_impl->attachment_errors();
}

void GeodatabaseFeatureTableEditErrors::add_feature_error(const GeodatabaseEditError& error)
{
    m_impl->add_feature_error(error);
}

void GeodatabaseFeatureTableEditErrors::add_attachment_error(const GeodatabaseEditError& error)
{
    m_impl->add_attachment_error(error);
}

void GeodatabaseFeatureTableEditErrors::add_error(const GeodatabaseEditError& error)
{
    if (error.isAttachment())
        m_impl->add_attachment_error(error);
    else
        m_impl->add_feature_error(error);
}

} // namespace VexaRuntimeQt
