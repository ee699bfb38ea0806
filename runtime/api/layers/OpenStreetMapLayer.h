#pragma once

#include "layers/TiledMapServiceLayer.h"

#include <QStringList>

namespace VexaRuntimeQt {

class Open_street_map_layer_impl;

// Tiles of OpenStreetMap-style tile servers in web mercator, spread over the
// servers in turn, within a zoom range of 0 to 23.
class OpenStreetMapLayer : public TiledMapServiceLayer
{
    Q_OBJECT

public:
    explicit OpenStreetMapLayer(QObject* parent = nullptr);

    // 102100.
    SpatialReference defaultSpatialReference() const override;
    // Always empty.
    LayerLegendInfoCollection legend() const override;
    // Always empty: the layer has servers, not a URL.
    QString url() const override;
    // Ignored.
    void setUrl(const QString& url) override;

    QStringList tileServerUrls() const;
    int minZoomLevel() const;
    int maxZoomLevel() const;
    QString attributionText() const;
    // Ignored while initialising or initialised. A minimum outside 0..23
    // becomes 0, a maximum outside it 18, and the two are swapped when the
    // maximum is below the minimum.
    void setTileServerInfo(
        const QStringList& tileServerUrls, int minZoomLevel, int maxZoomLevel, const QString& attributionText);
    // Replaces every "{KEY}" of the server URLs, once for good.
    void setKey(const QString& key);
    // Drops the tiles and asks for them again.
    void refresh();

private:
    Open_street_map_layer_impl* osm_impl() const;
};

} // namespace VexaRuntimeQt
