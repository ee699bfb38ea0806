/*
 * A value class over a heap-held implementation that each object has to itself: both copy
 * operations clone the implementation instead of sharing the pointer.
 */
#include "routing/AttributeParameter.h"

#include "routing/Attribute_parameter_impl.h"

namespace VexaRuntimeQt {

AttributeParameter::AttributeParameter()
    : m_impl(std::make_shared<Attribute_parameter_impl>())
{ }

AttributeParameter::AttributeParameter(const QString& name, const QString& defaultValue)
    : m_impl(std::make_shared<Attribute_parameter_impl>())
{
    m_impl->name = name;
    m_impl->defaultValue = defaultValue;
}

// With copy operations declared and no move ones, a move also copies. The source thus keeps its
// implementation, and the getters can dereference m_impl without a test.
AttributeParameter::AttributeParameter(const AttributeParameter& other)
    : m_impl(std::make_shared<Attribute_parameter_impl>(*other.m_impl))
{ }

AttributeParameter& AttributeParameter::operator=(const AttributeParameter& other)
{
    if (this != &other)
        m_impl = std::make_shared<Attribute_parameter_impl>(*other.m_impl);
    return *this;
}

AttributeParameter::~AttributeParameter() = default;

QString AttributeParameter::name() const
{
    return m_impl->name;
}

QString AttributeParameter::defaultValue() const
{
    return m_impl->defaultValue;
}

} // namespace VexaRuntimeQt
