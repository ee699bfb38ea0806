#include "tasks/GP_long_impl.h"

#include "core/variant_integers.h"
#include "tasks/gp_value_members.h"

namespace VexaRuntimeQt {

GP_long_impl::GP_long_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPLong"), parent)
{ }

GP_long_impl::~GP_long_impl() = default;

void GP_long_impl::fromJson(const QString& json)
{
    const QVariant v = first_member_of_type(json, qMetaTypeId<qlonglong>());
    if (v.isValid())
        value_ = variant_to_int64(v);
}

QVariant GP_long_impl::generateValueParams() const
{
    return QVariant(value_);
}

GP_parameter_impl* GP_long_impl::clone() const
{
    auto* copy = new GP_long_impl;
    copy_common_to(*copy);
    copy->value_ = value_;
    return copy;
}

} // namespace VexaRuntimeQt
