#pragma once

#include "core/Object.h"

#include <QString>

namespace VexaRuntimeQt {

class Attribute_parameter_value_impl;

// The value a solve gives one parameter of one network attribute. Qt sees it
// as an Object: it declares no meta-object of its own.
class AttributeParameterValue : public Object
{
public:
    explicit AttributeParameterValue(QObject* parent = nullptr);
    ~AttributeParameterValue() override;

    QString attributeName() const;
    void setAttributeName(const QString& attributeName);
    QString parameterName() const;
    void setParameterName(const QString& parameterName);
    QString value() const;
    void setValue(const QString& value);

    // {"attributeName", "parameterName", "value"}: each member as text, a
    // missing one empty.
    void fromJson(const QString& json);

private:
    Attribute_parameter_value_impl* m_impl;
};

} // namespace VexaRuntimeQt
