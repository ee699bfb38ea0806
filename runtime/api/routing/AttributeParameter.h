#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Attribute_parameter_impl;

// A parameter of a network attribute with its default value. Immutable; a
// copy is independent of its source.
class AttributeParameter
{
public:
    AttributeParameter();
    AttributeParameter(const QString& name, const QString& defaultValue);
    AttributeParameter(const AttributeParameter& other);
    AttributeParameter& operator=(const AttributeParameter& other);
    virtual ~AttributeParameter();

    QString name() const;
    QString defaultValue() const;

private:
    std::shared_ptr<Attribute_parameter_impl> m_impl;
};

} // namespace VexaRuntimeQt
