#include "tasks/GP_parameter_impl.h"

#include <QtGlobal>

namespace VexaRuntimeQt {

GP_parameter_impl::GP_parameter_impl(const QString& data_type, QObject* parent)
    : Object_impl(parent)
    , data_type_(data_type)
{ }

GP_parameter_impl::~GP_parameter_impl() = default;

void GP_parameter_impl::fromJson(const QString&)
{
    qWarning("WARNING: GPParameter::fromJson() called.");
}

QVariantMap GP_parameter_impl::generateRequestParams() const
{
    return { { QStringLiteral("paramName"), param_name_ }, { QStringLiteral("dataType"), data_type_ },
        { QStringLiteral("value"), generateValueParams() } };
}

QVariant GP_parameter_impl::generateValueParams() const
{
    qWarning("WARNING: GPParameter::generateValueParams() called.");
    return QVariant();
}

GP_parameter_impl* GP_parameter_impl::clone() const
{
    auto* copy = new GP_parameter_impl(data_type_);
    copy_common_to(*copy);
    return copy;
}

} // namespace VexaRuntimeQt
