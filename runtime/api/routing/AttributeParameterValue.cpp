/*
 * Forwards the accessors and the JSON reading to the implementation object, which holds the three
 * texts.
 */
#include "routing/AttributeParameterValue.h"

#include "routing/Attribute_parameter_value_impl.h"

namespace VexaRuntimeQt {

// The implementation gets this object as its Qt parent, which ties its lifetime to it: m_impl is a
// plain pointer and the destructor has no delete of its own.
AttributeParameterValue::AttributeParameterValue(QObject* parent)
    : Object(parent)
    , m_impl(new Attribute_parameter_value_impl(this))
{ }

AttributeParameterValue::~AttributeParameterValue() = default;

QString AttributeParameterValue::attributeName() const
{
    return m_impl->attribute_name;
}

void AttributeParameterValue::setAttributeName(const QString& attributeName)
{
    m_impl->attribute_name = attributeName;
}

QString AttributeParameterValue::parameterName() const
{
    return m_impl->parameter_name;
}

void AttributeParameterValue::setParameterName(const QString& parameterName)
{
    m_impl->parameter_name = parameterName;
}

QString AttributeParameterValue::value() const
{
    return m_impl->value;
}

void AttributeParameterValue::setValue(const QString& value)
{
    m_impl->value = value;
}

// Replaces all three texts, so values set earlier are lost even where the JSON lacks the member.
void AttributeParameterValue::fromJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt
