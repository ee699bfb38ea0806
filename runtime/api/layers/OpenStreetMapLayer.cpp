#include "layers/OpenStreetMapLayer.h"

#include "layers/Open_street_map_layer_impl.h"

namespace VexaRuntimeQt {

OpenStreetMapLayer::OpenStreetMapLayer(QObject* parent)
    : TiledMapServiceLayer(new Open_street_map_layer_impl, parent)
{ }

Open_street_map_layer_impl* OpenStreetMapLayer::osm_impl() const
{
    return static_cast<Open_street_map_layer_impl*>(implementation());
}

SpatialReference OpenStreetMapLayer::defaultSpatialReference() const
{
    return osm_impl()->spatial_reference();
}

LayerLegendInfoCollection OpenStreetMapLayer::legend() const
{
    return osm_impl()->legend_infos();
}

QString OpenStreetMapLayer::url() const
{
    return QString();
}

void OpenStreetMapLayer::setUrl(const QString&) { }

QStringList OpenStreetMapLayer::tileServerUrls() const
{
    return osm_impl()->tile_server_urls();
}

int OpenStreetMapLayer::minZoomLevel() const
{
    return osm_impl()->min_zoom_level();
}

int OpenStreetMapLayer::maxZoomLevel() const
{
    return osm_impl()->max_zoom_level();
}

QString OpenStreetMapLayer::attributionText() const
{
    return osm_impl()->attribution_text();
}

void OpenStreetMapLayer::setTileServerInfo(
    const QStringList& tileServerUrls, int minZoomLevel, int maxZoomLevel, const QString& attributionText)
{
    osm_impl()->set_tile_server_info(tileServerUrls, minZoomLevel, maxZoomLevel, attributionText);
}

void OpenStreetMapLayer::setKey(const QString& key)
{
    osm_impl()->set_key(key);
}

void OpenStreetMapLayer::refresh()
{
    osm_impl()->refresh();
}

} // namespace VexaRuntimeQt
