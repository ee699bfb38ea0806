#include "features/FeatureType.h"

#include "features/Feature_type_impl.h"

namespace VexaRuntimeQt {

FeatureType::FeatureType()
    : m_impl(std::make_unique<Feature_type_impl>())
{ }

FeatureType::FeatureType(const FeatureType& other)
    : m_impl(other.m_impl->clone())
{ }

FeatureType& FeatureType::operator=(const FeatureType& other)
{
    if (this != &other)
        m_impl.reset(other.m_impl->clone());
    return *this;
}

FeatureType::~FeatureType() = default;

QString FeatureType::featureTypeId() const
{
    return m_impl->id;
}

QString FeatureType::name() const
{
    return m_impl->name;
}

QMap<QString, Domain*> FeatureType::domains() const
{
    return m_impl->domains;
}

QList<FeatureTemplate> FeatureType::templates() const
{
    return m_impl->templates;
}

QString FeatureType::toJson() const
{
    return m_impl->to_json();
}

void FeatureType::setJson(const QString& json)
{
    m_impl->read_json(json);
}

} // namespace VexaRuntimeQt
