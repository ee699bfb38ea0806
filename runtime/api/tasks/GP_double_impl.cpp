#include "tasks/GP_double_impl.h"

#include "tasks/gp_value_members.h"

namespace VexaRuntimeQt {

GP_double_impl::GP_double_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPDouble"), parent)
{ }

GP_double_impl::~GP_double_impl() = default;

void GP_double_impl::fromJson(const QString& json)
{
    const QVariant v = first_member_of_type(json, qMetaTypeId<double>());
    if (v.isValid())
        value_ = v.toDouble();
}

QVariant GP_double_impl::generateValueParams() const
{
    return QVariant(value_);
}

GP_parameter_impl* GP_double_impl::clone() const
{
    auto* copy = new GP_double_impl;
    copy_common_to(*copy);
    copy->value_ = value_;
    return copy;
}

} // namespace VexaRuntimeQt
