#include "tasks/GP_linear_unit_impl.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

GP_linear_unit_impl::GP_linear_unit_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPLinearUnit"), parent)
{ }

GP_linear_unit_impl::~GP_linear_unit_impl() = default;

void GP_linear_unit_impl::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    bool ok = false;
    const double distance = map.value(QStringLiteral("distance")).toDouble(&ok);
    distance_ = ok ? distance : 0.0;
    units_ = map.value(QStringLiteral("units")).toString();
}

QVariant GP_linear_unit_impl::generateValueParams() const
{
    return QVariantMap { { QStringLiteral("distance"), distance_ }, { QStringLiteral("units"), units_ } };
}

GP_parameter_impl* GP_linear_unit_impl::clone() const
{
    auto* copy = new GP_linear_unit_impl;
    copy_common_to(*copy);
    copy->distance_ = distance_;
    copy->units_ = units_;
    return copy;
}

} // namespace VexaRuntimeQt
