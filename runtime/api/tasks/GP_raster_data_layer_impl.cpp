#include "tasks/GP_raster_data_layer_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "tasks/GPMapImage.h"
#include "tasks/GPRasterData.h"
#include "tasks/GP_map_image_impl.h"
#include "tasks/GP_raster_data_impl.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

GP_raster_data_layer_impl::GP_raster_data_layer_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPRasterDataLayer"), parent)
{ }

GP_raster_data_layer_impl::~GP_raster_data_layer_impl() = default;

GPRasterData* GP_raster_data_layer_impl::own_raster_data()
{
    if (!raster_data_)
        raster_data_ = new GPRasterData(param_name(), this);
    return raster_data_;
}

void GP_raster_data_layer_impl::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const QVariant image = map.value(QStringLiteral("mapImage"));
    if (image.type() == QVariant::Map && !image.toMap().isEmpty()) {
        map_image_ = new GPMapImage(this);
        map_image_->fromJson(variant_map_to_json(image.toMap()));
    }
    const QString url = map.value(QStringLiteral("url")).toString();
    if (!url.isEmpty())
        own_raster_data()->setUrl(url);
    const QString format = map.value(QStringLiteral("format")).toString();
    if (!format.isEmpty())
        own_raster_data()->setFormat(format);
}

QVariant GP_raster_data_layer_impl::generateValueParams() const
{
    return raster_data_ ? raster_data_->generateValueParams() : QVariant();
}

GP_parameter_impl* GP_raster_data_layer_impl::clone() const
{
    auto* copy = new GP_raster_data_layer_impl;
    copy_common_to(*copy);
    // Copies of their own: the source's die with the source.
    if (map_image_)
        copy->map_image_ = new GPMapImage(map_image_->get_impl()->copy(nullptr), copy);
    if (raster_data_)
        copy->raster_data_ = new GPRasterData(static_cast<GP_raster_data_impl*>(raster_data_->get_impl()->clone()), copy);
    return copy;
}

} // namespace VexaRuntimeQt
