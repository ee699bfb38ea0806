#include "tasks/GP_string_impl.h"

#include "tasks/gp_value_members.h"

namespace VexaRuntimeQt {

GP_string_impl::GP_string_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPString"), parent)
{ }

GP_string_impl::~GP_string_impl() = default;

void GP_string_impl::fromJson(const QString& json)
{
    const QVariant v = first_member_of_type(json, qMetaTypeId<QString>());
    if (v.isValid())
        value_ = v.toString();
}

QVariant GP_string_impl::generateValueParams() const
{
    return QVariant(value_);
}

GP_parameter_impl* GP_string_impl::clone() const
{
    auto* copy = new GP_string_impl;
    copy_common_to(*copy);
    copy->value_ = value_;
    return copy;
}

} // namespace VexaRuntimeQt
