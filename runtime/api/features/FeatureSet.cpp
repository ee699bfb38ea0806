#include "features/FeatureSet.h"

#include "features/Feature_set_impl.h"

namespace VexaRuntimeQt {

FeatureSet::FeatureSet(QObject* parent)
    : Object(parent)
    , m_impl(new Feature_set_impl(this))
{ }

FeatureSet::~FeatureSet() = default;

QList<Graphic*> FeatureSet::features() const
{
    return m_impl->features();
}

void FeatureSet::setFeatures(const QList<Graphic*>& features)
{
    m_impl->set_features(features);
}

QList<Field> FeatureSet::fields() const
{
    return m_impl->fields();
}

void FeatureSet::setFields(const QList<Field>& fields)
{
    m_impl->set_fields(fields);
}

QVariantMap FeatureSet::fieldAliases() const
{
    return m_impl->field_aliases();
}

QList<qint64> FeatureSet::objectIds() const
{
    return m_impl->object_ids();
}

QString FeatureSet::objectIdFieldName() const
{
    return m_impl->object_id_field_name();
}

QString FeatureSet::displayFieldName() const
{
    return m_impl->display_field_name();
}

int FeatureSet::geometryType() const
{
    return m_impl->geometry_type();
}

SpatialReference FeatureSet::spatialReference() const
{
    return m_impl->spatial_reference();
}

void FeatureSet::setJson(const QString& json, const int& maxFeatures)
{
    m_impl->from_json(json, maxFeatures);
}

QString FeatureSet::toJson() const
{
    return m_impl->to_json_text();
}

QString FeatureSet::toString() const
{
    return m_impl->to_string();
}

} // namespace VexaRuntimeQt
