/*
 * Reads the name and default from the held parameter; a wrapper made without one reads them from a
 * default-constructed parameter.
 */
#include "routing/QmlAttributeParameter.h"

QmlAttributeParameter::QmlAttributeParameter(QObject* parent)
    : QmlObject(parent)
{ }

QmlAttributeParameter::QmlAttributeParameter(const VexaRuntimeQt::AttributeParameter& parameter, QObject* parent)
    : QmlObject(parent)
    , m_parameter(parameter)
{ }

QmlAttributeParameter::~QmlAttributeParameter() = default;

QString QmlAttributeParameter::name() const
{
    return m_parameter.name();
}

QString QmlAttributeParameter::defaultValue() const
{
    return m_parameter.defaultValue();
}
