#include "tasks/GP_boolean_impl.h"

#include "tasks/gp_value_members.h"

namespace VexaRuntimeQt {

GP_boolean_impl::GP_boolean_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPBoolean"), parent)
{ }

GP_boolean_impl::~GP_boolean_impl() = default;

void GP_boolean_impl::fromJson(const QString& json)
{
    const QVariant v = first_member_of_type(json, qMetaTypeId<bool>());
    if (v.isValid())
        value_ = v.toBool();
}

QVariant GP_boolean_impl::generateValueParams() const
{
    return QVariant(value_);
}

GP_parameter_impl* GP_boolean_impl::clone() const
{
    auto* copy = new GP_boolean_impl;
    copy_common_to(*copy);
    copy->value_ = value_;
    return copy;
}

} // namespace VexaRuntimeQt
