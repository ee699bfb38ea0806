#include "tasks/GP_date_impl.h"

#include "core/variant_integers.h"
#include "tasks/gp_value_members.h"

namespace VexaRuntimeQt {

GP_date_impl::GP_date_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPDate"), parent)
{ }

GP_date_impl::~GP_date_impl() = default;

void GP_date_impl::fromJson(const QString& json)
{
    const QVariant v = first_member_of_type(json, qMetaTypeId<qlonglong>());
    if (v.isValid())
        value_ = QDateTime::fromMSecsSinceEpoch(variant_to_int64(v), Qt::UTC);
}

QVariant GP_date_impl::generateValueParams() const
{
    return QVariant(qint64(value_.toMSecsSinceEpoch()));
}

GP_parameter_impl* GP_date_impl::clone() const
{
    auto* copy = new GP_date_impl;
    copy_common_to(*copy);
    copy->value_ = value_;
    return copy;
}

} // namespace VexaRuntimeQt
