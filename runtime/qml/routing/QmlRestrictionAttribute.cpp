#include "routing/QmlRestrictionAttribute.h"

#include "routing/QmlAttributeParameter.h"
#include "routing/QmlValueListProperty.h"

QmlRestrictionAttribute::QmlRestrictionAttribute(QObject* parent)
    : QmlObject(parent)
{ }

QmlRestrictionAttribute::QmlRestrictionAttribute(const VexaRuntimeQt::RestrictionAttribute& attribute, QObject* parent)
    : QmlObject(parent)
    , m_attribute(attribute)
{ }

QmlRestrictionAttribute::~QmlRestrictionAttribute() = default;

QString QmlRestrictionAttribute::name() const
{
    return m_attribute.name();
}

QString QmlRestrictionAttribute::restrictionUsageName() const
{
    return m_attribute.restrictionUsageName();
}

QQmlListProperty<QmlAttributeParameter> QmlRestrictionAttribute::parameters()
{
    if (m_parameters.isEmpty())
        m_parameters = m_attribute.parameters();
    return QmlValueListProperty<QmlAttributeParameter, VexaRuntimeQt::AttributeParameter>::make(this, &m_parameters);
}
