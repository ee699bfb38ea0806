#include "tasks/GPBoolean.h"

#include "tasks/GP_boolean_impl.h"

namespace VexaRuntimeQt {

GPBoolean::GPBoolean(const QString& paramName, QObject* parent)
    : GPBoolean(new GP_boolean_impl, parent)
{
    setParamName(paramName);
}

GPBoolean::GPBoolean(GP_boolean_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPBoolean::~GPBoolean() = default;

GP_boolean_impl* GPBoolean::kind_impl() const
{
    return static_cast<GP_boolean_impl*>(get_impl());
}

bool GPBoolean::value() const
{
    return kind_impl()->value();
}

void GPBoolean::setValue(bool value)
{
    kind_impl()->set_value(value);
}

} // namespace VexaRuntimeQt
