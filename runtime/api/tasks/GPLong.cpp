#include "tasks/GPLong.h"

#include "tasks/GP_long_impl.h"

namespace VexaRuntimeQt {

GPLong::GPLong(const QString& paramName, QObject* parent)
    : GPLong(new GP_long_impl, parent)
{
    setParamName(paramName);
}

GPLong::GPLong(GP_long_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPLong::~GPLong() = default;

GP_long_impl* GPLong::kind_impl() const
{
    return static_cast<GP_long_impl*>(get_impl());
}

qint64 GPLong::value() const
{
    return kind_impl()->value();
}

void GPLong::setValue(qint64 value)
{
    kind_impl()->set_value(value);
}

} // namespace VexaRuntimeQt
