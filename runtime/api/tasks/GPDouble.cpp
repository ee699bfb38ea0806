#include "tasks/GPDouble.h"

#include "tasks/GP_double_impl.h"

namespace VexaRuntimeQt {

GPDouble::GPDouble(const QString& paramName, QObject* parent)
    : GPDouble(new GP_double_impl, parent)
{
    setParamName(paramName);
}

GPDouble::GPDouble(GP_double_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPDouble::~GPDouble() = default;

GP_double_impl* GPDouble::kind_impl() const
{
    return static_cast<GP_double_impl*>(get_impl());
}

double GPDouble::value() const
{
    return kind_impl()->value();
}

void GPDouble::setValue(double value)
{
    kind_impl()->set_value(value);
}

} // namespace VexaRuntimeQt
