#include "tasks/GP_raster_data_impl.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

GP_raster_data_impl::GP_raster_data_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPRasterData"), parent)
{ }

GP_raster_data_impl::~GP_raster_data_impl() = default;

void GP_raster_data_impl::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const QString url = map.value(QStringLiteral("url")).toString();
    if (!url.isEmpty())
        set_url(url);
    format_ = map.value(QStringLiteral("format")).toString();
}

QVariant GP_raster_data_impl::generateValueParams() const
{
    return QVariantMap { { QStringLiteral("url"), url_.toString() }, { QStringLiteral("format"), format_ } };
}

GP_parameter_impl* GP_raster_data_impl::clone() const
{
    auto* copy = new GP_raster_data_impl;
    copy_common_to(*copy);
    copy->url_ = url_;
    copy->format_ = format_;
    return copy;
}

} // namespace VexaRuntimeQt
