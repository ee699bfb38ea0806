#include "routing/QmlNetworkDescription.h"

#include "core/QmlJsonUtility.h"
#include "routing/QmlCostAttribute.h"
#include "routing/QmlRestrictionAttribute.h"
#include "routing/QmlValueListProperty.h"

QmlNetworkDescription::QmlNetworkDescription(QObject* parent)
    : QmlObject(parent)
{ }

QmlNetworkDescription::QmlNetworkDescription(const VexaRuntimeQt::NetworkDescription& description, QObject* parent)
    : QmlObject(parent)
    , m_description(description)
{ }

QmlNetworkDescription::~QmlNetworkDescription() = default;

void QmlNetworkDescription::setJson(const QVariantMap& json)
{
    m_description.fromJson(QmlJsonUtility::toJsonString(json));
    m_costAttributes.clear();
    m_restrictionAttributes.clear();
}

QString QmlNetworkDescription::name() const
{
    return m_description.name();
}

QQmlListProperty<QmlCostAttribute> QmlNetworkDescription::costAttributes()
{
    if (m_costAttributes.isEmpty())
        m_costAttributes = m_description.costAttributes();
    return QmlValueListProperty<QmlCostAttribute, VexaRuntimeQt::CostAttribute>::make(this, &m_costAttributes);
}

QQmlListProperty<QmlRestrictionAttribute> QmlNetworkDescription::restrictionAttributes()
{
    if (m_restrictionAttributes.isEmpty())
        m_restrictionAttributes = m_description.restrictionAttributes();
    return QmlValueListProperty<QmlRestrictionAttribute, VexaRuntimeQt::RestrictionAttribute>::make(
        this, &m_restrictionAttributes);
}

QStringList QmlNetworkDescription::supportedDirectionsLanguages() const
{
    return m_description.supportedDirectionsLanguages();
}

QStringList QmlNetworkDescription::supportedDirectionsStyles() const
{
    return m_description.supportedDirectionsStyles();
}

QStringList QmlNetworkDescription::restrictionUsageParameterValues()
{
    if (m_restrictionUsageValues.isEmpty())
        m_restrictionUsageValues = VexaRuntimeQt::NetworkDescription::restrictionUsageParameterValues();
    return m_restrictionUsageValues;
}
