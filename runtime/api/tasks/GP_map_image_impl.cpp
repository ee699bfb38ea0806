#include "tasks/GP_map_image_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_json.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

GP_map_image_impl::GP_map_image_impl(QObject* parent)
    : Object_impl(parent)
{ }

GP_map_image_impl::~GP_map_image_impl() = default;

void GP_map_image_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    href = QUrl(map.value(QStringLiteral("href")).toString(), QUrl::TolerantMode);
    width = variant_to_int32(map.value(QStringLiteral("width")));
    height = variant_to_int32(map.value(QStringLiteral("height")));
    scale = map.value(QStringLiteral("scale")).toDouble();
    const QVariant extent_member = map.value(QStringLiteral("extent"));
    extent = extent_member.type() == QVariant::Map ? envelope_from_json(variant_map_to_json(extent_member.toMap()))
                                                   : Envelope();
    spatial_reference = extent.spatialReference();
}

GP_map_image_impl* GP_map_image_impl::copy(QObject* parent) const
{
    auto* other = new GP_map_image_impl(parent);
    other->href = href;
    other->width = width;
    other->height = height;
    other->extent = extent;
    other->scale = scale;
    other->spatial_reference = spatial_reference;
    return other;
}

} // namespace VexaRuntimeQt
