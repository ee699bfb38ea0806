#include "map/MapServiceInfo.h"

#include "core/TimeInfo.h"
#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "geometry/GeometryEngine.h"
#include "geometry/geometry_json.h"
#include "map/MapServiceLayerInfo.h"
#include "map/Map_service_info_impl.h"
#include "map/Map_service_layer_info_impl.h"
#include "map/service_json_members.h"

#include <cmath>
#include <utility>

namespace VexaRuntimeQt {

namespace {

QString layer_url(const QString& url, int id)
{
    return QStringLiteral("%1/%2").arg(url, QString::number(id));
}

// A layer of the "layers" array with its direct sub-layers. An id in
// "subLayerIds" naming the layer itself is skipped: readers walking the
// sub-layers would otherwise go round for ever.
MapServiceLayerInfo* read_layer(const QVariantMap& entry, const QString& url)
{
    const int id = member_int32(entry, QStringLiteral("id"));
    auto* impl = new Map_service_layer_info_impl(member_text(entry, QStringLiteral("name")), id,
        member_bool(entry, QStringLiteral("defaultVisibility")), member_double(entry, QStringLiteral("minScale")),
        member_double(entry, QStringLiteral("maxScale")), 0);
    auto* layer = new MapServiceLayerInfo(impl, nullptr);
    for (const QVariant& element : entry.value(QStringLiteral("subLayerIds")).toList()) {
        const int sub_id = variant_to_int32(element);
        if (sub_id == id)
            continue;
        auto* sub
            = new MapServiceLayerInfo(new Map_service_layer_info_impl(QString(), sub_id, true, 0.0, 0.0, 0), nullptr);
        sub->setUrl(layer_url(url, sub_id));
        layer->addSubLayerInfo(sub);
    }
    layer->setUrl(layer_url(url, id));
    return layer;
}

QString envelope_text(const Envelope& envelope)
{
    return QStringLiteral("{%1,%2,%3,%4}")
        .arg(number_text(envelope.xMin()), number_text(envelope.yMin()), number_text(envelope.xMax()),
            number_text(envelope.yMax()));
}

QString spatial_reference_text(const SpatialReference& spatial_reference)
{
    return QStringLiteral("{%1,%2}").arg(QString::number(spatial_reference.wkid()), spatial_reference.wkt());
}

QString bool_text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

MapServiceInfo::MapServiceInfo()
    : m_impl(std::make_shared<Map_service_info_impl>())
{ }

MapServiceInfo::MapServiceInfo(const MapServiceInfo& other)
    : m_impl(other.m_impl->clone())
{ }

MapServiceInfo::MapServiceInfo(MapServiceInfo&& other)
    : m_impl(std::exchange(other.m_impl, std::make_shared<Map_service_info_impl>()))
{ }

MapServiceInfo& MapServiceInfo::operator=(const MapServiceInfo& other)
{
    if (this != &other)
        m_impl.reset(other.m_impl->clone());
    return *this;
}

MapServiceInfo& MapServiceInfo::operator=(MapServiceInfo&& other)
{
    if (this != &other)
        m_impl = std::exchange(other.m_impl, std::make_shared<Map_service_info_impl>());
    return *this;
}

MapServiceInfo::~MapServiceInfo() = default;

MapServiceInfo MapServiceInfo::fromJson(const QString& json, const QString& url)
{
    MapServiceInfo info;
    info.readJson(json, url);
    return info;
}

void MapServiceInfo::readJson(const QString& json, const QString& url)
{
    Map_service_info_impl& impl = *m_impl;
    // A reply cut short is no description at all, not the part before the cut.
    QVariantMap root;
    if (!json_to_variant_map(root, json))
        root.clear();

    impl.url = url;
    impl.service_description = member_text(root, QStringLiteral("serviceDescription"));
    impl.map_name = member_text(root, QStringLiteral("mapName"));
    impl.description = member_text(root, QStringLiteral("description"));
    impl.copyright_text = member_text(root, QStringLiteral("copyrightText"));
    const QString spatial_reference = member_object_json(root, QStringLiteral("spatialReference"));
    if (!spatial_reference.isEmpty())
        impl.spatial_reference.fromJson(spatial_reference);
    impl.single_fused_map_cache = member_bool(root, QStringLiteral("singleFusedMapCache"));
    impl.units = member_text(root, QStringLiteral("units"));
    impl.supported_image_format_types = member_text(root, QStringLiteral("supportedImageFormatTypes"));
    const QString full_extent = member_object_json(root, QStringLiteral("fullExtent"));
    if (!full_extent.isEmpty())
        impl.full_extent = envelope_from_json(full_extent);
    const QString initial_extent = member_object_json(root, QStringLiteral("initialExtent"));
    if (!initial_extent.isEmpty()) {
        Envelope read = envelope_from_json(initial_extent);
        if (!read.isEmpty())
            impl.initial_extent = read;
    }

    QList<MapServiceLayerInfo*> layers;
    for (const QVariant& element : root.value(QStringLiteral("layers")).toList())
        layers.append(read_layer(element.toMap(), url));
    impl.replace_layers(layers);

    impl.tables.clear();
    for (const QVariant& element : root.value(QStringLiteral("tables")).toList()) {
        MapServiceTable table;
        table.fromJson(variant_map_to_json(element.toMap()));
        impl.tables.append(table);
    }

    const QString tile_info = member_object_json(root, QStringLiteral("tileInfo"));
    if (!tile_info.isEmpty())
        impl.tile_info.fromJson(tile_info);
    impl.capabilities = member_text(root, QStringLiteral("capabilities"));
    impl.max_record_count = member_int32(root, QStringLiteral("maxRecordCount"));
    impl.supports_dynamic_layers = member_bool(root, QStringLiteral("supportsDynamicLayers"));
    const QString time_info = member_object_json(root, QStringLiteral("timeInfo"));
    if (!time_info.isEmpty()) {
        auto* info = new TimeInfo();
        info->fromJson(time_info);
        impl.replace_time_info(info);
    }
    impl.min_scale = member_double(root, QStringLiteral("minScale"));
    impl.max_scale = member_double(root, QStringLiteral("maxScale"));
    if (root.contains(QStringLiteral("exportTilesAllowed")))
        impl.export_tiles_allowed = member_bool(root, QStringLiteral("exportTilesAllowed"));
    impl.max_export_tiles_count = member_int64(root, QStringLiteral("maxExportTilesCount"));
}

QString MapServiceInfo::url() const
{
    return m_impl->url;
}
QString MapServiceInfo::serviceDescription() const
{
    return m_impl->service_description;
}
QString MapServiceInfo::mapName() const
{
    return m_impl->map_name;
}
QString MapServiceInfo::description() const
{
    return m_impl->description;
}
QString MapServiceInfo::copyrightText() const
{
    return m_impl->copyright_text;
}
QString MapServiceInfo::units() const
{
    return m_impl->units;
}
QString MapServiceInfo::supportedImageFormatTypes() const
{
    return m_impl->supported_image_format_types;
}
QString MapServiceInfo::capabilities() const
{
    return m_impl->capabilities;
}
bool MapServiceInfo::isSingleFusedMapCache() const
{
    return m_impl->single_fused_map_cache;
}
bool MapServiceInfo::isDynamicLayersSupported() const
{
    return m_impl->supports_dynamic_layers;
}
bool MapServiceInfo::exportTilesAllowed() const
{
    return m_impl->export_tiles_allowed;
}
int MapServiceInfo::maximumRecordCount() const
{
    return m_impl->max_record_count;
}
double MapServiceInfo::minScale() const
{
    return m_impl->min_scale;
}
double MapServiceInfo::maxScale() const
{
    return m_impl->max_scale;
}
qint64 MapServiceInfo::maxExportTilesCount() const
{
    return m_impl->max_export_tiles_count;
}
SpatialReference MapServiceInfo::spatialReference() const
{
    return m_impl->spatial_reference;
}
TileInfo MapServiceInfo::tileInfo() const
{
    return m_impl->tile_info;
}
TimeInfo* MapServiceInfo::timeInfo() const
{
    return m_impl->time_info;
}
QList<MapServiceLayerInfo*> MapServiceInfo::layers() const
{
    return m_impl->layers();
}
QList<MapServiceLayerInfo*> MapServiceInfo::mapServiceLayerInfos() const
{
    return m_impl->layers();
}
QList<MapServiceTable> MapServiceInfo::tables() const
{
    return m_impl->tables;
}
Envelope MapServiceInfo::fullExtent() const
{
    return m_impl->full_extent;
}

Envelope MapServiceInfo::initialExtent() const
{
    Envelope extent = m_impl->initial_extent;
    if (extent.isEmpty())
        return extent;
    const SpatialReference own = extent.spatialReference();
    SpatialReference target;
    if (!m_impl->spatial_reference.isEmpty()) {
        if (!own.isEmpty() && own != m_impl->spatial_reference)
            target = m_impl->spatial_reference;
    } else {
        const SpatialReference full = m_impl->full_extent.spatialReference();
        if (!full.isEmpty() && !own.isEmpty() && own != full)
            target = full;
    }
    if (target.isEmpty())
        return extent;
    return GeometryEngine::project(extent, target).queryEnvelope();
}

bool MapServiceInfo::isEmpty() const
{
    return !m_impl
        || (m_impl->url.isEmpty() && !m_impl->single_fused_map_cache && !m_impl->supports_dynamic_layers
            && m_impl->max_record_count == 0 && std::isnan(m_impl->min_scale) && std::isnan(m_impl->max_scale));
}

QString MapServiceInfo::toString() const
{
    const Map_service_info_impl& impl = *m_impl;
    QString text = QStringLiteral("MapServiceInfo [serviceDescription=%1, mapName=%2, description=%3, "
                                  "copyrightText=%4, layers=")
                       .arg(impl.service_description, impl.map_name, impl.description, impl.copyright_text);
    for (const MapServiceLayerInfo* layer : impl.layers())
        text += QLatin1Char('{') + layer->toString() + QLatin1Char('}');
    text += QStringLiteral(", tables=");
    for (const MapServiceTable& table : impl.tables)
        text += QLatin1Char('{') + table.toString() + QLatin1Char('}');
    text += QStringLiteral(", spatialReference=") + spatial_reference_text(impl.spatial_reference)
        + QStringLiteral(", singleFusedMapCache=") + bool_text(impl.single_fused_map_cache)
        + QStringLiteral(", tileInfo=") + impl.tile_info.toString() + QStringLiteral(", initialExtent=")
        + envelope_text(impl.initial_extent) + QStringLiteral(", fullExtent=") + envelope_text(impl.full_extent)
        + QStringLiteral(", units=") + impl.units + QStringLiteral(", supportedImageFormatTypes=")
        + impl.supported_image_format_types + QStringLiteral(", timeInfo=")
        + (impl.time_info ? impl.time_info->toString() : QString()) + QStringLiteral(", minScale=")
        + number_text(impl.min_scale) + QStringLiteral(", maxScale=") + number_text(impl.max_scale)
        + QStringLiteral(", exportTilesAllowed=") + bool_text(impl.export_tiles_allowed)
        + QStringLiteral(", maxExportTilesCount=") + QString::number(impl.max_export_tiles_count) + QLatin1Char(']');
    return text;
}

} // namespace VexaRuntimeQt
