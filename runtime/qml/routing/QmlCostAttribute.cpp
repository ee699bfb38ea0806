#include "routing/QmlCostAttribute.h"

#include "routing/QmlAttributeParameter.h"
#include "routing/QmlValueListProperty.h"

#include "routing/AttributeUnits.h"

QmlCostAttribute::QmlCostAttribute(QObject* parent)
    : QmlObject(parent)
{ }

QmlCostAttribute::QmlCostAttribute(const VexaRuntimeQt::CostAttribute& attribute, QObject* parent)
    : QmlObject(parent)
    , m_attribute(attribute)
{ }

QmlCostAttribute::~QmlCostAttribute() = default;

QString QmlCostAttribute::name() const
{
    return m_attribute.name();
}

QmlEnums::AttributeUnits QmlCostAttribute::units() const
{
    return static_cast<QmlEnums::AttributeUnits>(m_attribute.units());
}

QString QmlCostAttribute::unitsString() const
{
    return VexaRuntimeQt::attribute_units_to_rest_string(m_attribute.units());
}

QQmlListProperty<QmlAttributeParameter> QmlCostAttribute::parameters()
{
    if (m_parameters.isEmpty())
        m_parameters = m_attribute.parameters();
    return QmlValueListProperty<QmlAttributeParameter, VexaRuntimeQt::AttributeParameter>::make(this, &m_parameters);
}
