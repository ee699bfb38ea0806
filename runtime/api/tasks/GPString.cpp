#include "tasks/GPString.h"

#include "tasks/GP_string_impl.h"

namespace VexaRuntimeQt {

GPString::GPString(const QString& paramName, QObject* parent)
    : GPString(new GP_string_impl, parent)
{
    setParamName(paramName);
}

GPString::GPString(GP_string_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPString::~GPString() = default;

GP_string_impl* GPString::kind_impl() const
{
    return static_cast<GP_string_impl*>(get_impl());
}

QString GPString::value() const
{
    return kind_impl()->value();
}

void GPString::setValue(const QString& value)
{
    kind_impl()->set_value(value);
}

} // namespace VexaRuntimeQt
