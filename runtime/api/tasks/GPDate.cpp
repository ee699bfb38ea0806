#include "tasks/GPDate.h"

#include "tasks/GP_date_impl.h"

namespace VexaRuntimeQt {

GPDate::GPDate(const QString& paramName, QObject* parent)
    : GPDate(new GP_date_impl, parent)
{
    setParamName(paramName);
}

GPDate::GPDate(GP_date_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPDate::~GPDate() = default;

GP_date_impl* GPDate::kind_impl() const
{
    return static_cast<GP_date_impl*>(get_impl());
}

QDateTime GPDate::value() const
{
    return kind_impl()->value();
}

void GPDate::setValue(const QDateTime& value)
{
    kind_impl()->set_value(value);
}

} // namespace VexaRuntimeQt
