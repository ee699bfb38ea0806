#include "tasks/GP_record_set_impl.h"

#include "core/json_to_variant.h"
#include "features/Graphic.h"
#include "tasks/gp_graphics.h"

namespace VexaRuntimeQt {

GP_record_set_impl::GP_record_set_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPRecordSet"), parent)
{ }

GP_record_set_impl::~GP_record_set_impl() = default;

void GP_record_set_impl::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const SpatialReference sr = spatial_reference_member(map.value(QStringLiteral("spatialReference")));
    graphics_ = graphics_from_features(map.value(QStringLiteral("features")), sr, this);
    exceeded_transfer_limit_ = map.value(QStringLiteral("exceededTransferLimit")).toBool();
}

QVariantMap GP_record_set_impl::generateRequestParams() const
{
    QVariantMap params = GP_parameter_impl::generateRequestParams();
    params.insert(QStringLiteral("exceededTransferLimit"),
        exceeded_transfer_limit_ ? QStringLiteral("true") : QStringLiteral("false"));
    return params;
}

QVariant GP_record_set_impl::generateValueParams() const
{
    return features_value(graphics_);
}

GP_parameter_impl* GP_record_set_impl::clone() const
{
    auto* copy = new GP_record_set_impl;
    copy_common_to(*copy);
    copy->graphics_ = copies_of_graphics(graphics_, copy);
    copy->exceeded_transfer_limit_ = exceeded_transfer_limit_;
    return copy;
}

} // namespace VexaRuntimeQt
