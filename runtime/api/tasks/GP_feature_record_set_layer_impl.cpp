#include "tasks/GP_feature_record_set_layer_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Graphic.h"
#include "geometry/geometry_type_names.h"
#include "tasks/GPMapImage.h"
#include "tasks/GP_map_image_impl.h"
#include "tasks/gp_graphics.h"

namespace VexaRuntimeQt {

GP_feature_record_set_layer_impl::GP_feature_record_set_layer_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPFeatureRecordSetLayer"), parent)
{ }

GP_feature_record_set_layer_impl::GP_feature_record_set_layer_impl(const QString& data_type, QObject* parent)
    : GP_parameter_impl(data_type, parent)
{ }

GP_feature_record_set_layer_impl::~GP_feature_record_set_layer_impl() = default;

void GP_feature_record_set_layer_impl::add_graphic(Graphic* graphic)
{
    if (!graphic)
        return;
    graphics_.append(graphic);
    if (spatial_reference_.isEmpty())
        spatial_reference_ = graphic->spatialReference();
}

void GP_feature_record_set_layer_impl::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const QVariant sr_member = map.value(QStringLiteral("spatialReference"));
    if (sr_member.type() == QVariant::Map && !sr_member.toMap().isEmpty())
        spatial_reference_ = spatial_reference_member(sr_member);
    graphics_ = graphics_from_features(map.value(QStringLiteral("features")), spatial_reference_, this);
    const QString type = map.value(QStringLiteral("geometryType")).toString();
    if (!type.isEmpty())
        geometry_type_ = geometry_type_from_string(type);
    const QVariant image = map.value(QStringLiteral("mapImage"));
    if (image.type() == QVariant::Map && !image.toMap().isEmpty()) {
        map_image_ = new GPMapImage(this);
        map_image_->fromJson(variant_map_to_json(image.toMap()));
    }
    exceeded_transfer_limit_ = map.value(QStringLiteral("exceededTransferLimit")).toBool();
}

QVariantMap GP_feature_record_set_layer_impl::generateRequestParams() const
{
    QVariantMap params = GP_parameter_impl::generateRequestParams();
    params.insert(QStringLiteral("exceededTransferLimit"), exceeded_transfer_limit_);
    return params;
}

QVariant GP_feature_record_set_layer_impl::generateValueParams() const
{
    QVariantMap value = features_value(graphics_);
    if (int(geometry_type_) != 0)
        value.insert(QStringLiteral("geometryType"), geometry_type_to_string(int(geometry_type_)));
    if (!spatial_reference_.isEmpty())
        value.insert(QStringLiteral("spatialReference"), QVariantMap { { QStringLiteral("wkid"), spatial_reference_.wkid() } });
    return value;
}

GP_parameter_impl* GP_feature_record_set_layer_impl::clone() const
{
    auto* copy = new GP_feature_record_set_layer_impl(data_type(), nullptr);
    copy_common_to(*copy);
    copy->graphics_ = copies_of_graphics(graphics_, copy);
    copy->geometry_type_ = geometry_type_;
    copy->spatial_reference_ = spatial_reference_;
    // The clone's own image: the source's dies with the source.
    if (map_image_)
        copy->map_image_ = new GPMapImage(map_image_->get_impl()->copy(nullptr), copy);
    copy->exceeded_transfer_limit_ = exceeded_transfer_limit_;
    return copy;
}

} // namespace VexaRuntimeQt
