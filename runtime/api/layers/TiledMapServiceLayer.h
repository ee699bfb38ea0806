#pragma once

#include "map/Layer.h"
#include "map/TileInfo.h"

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class Tiled_map_service_layer_impl;

// A tiled layer that the application feeds: for every tile the map needs it
// emits requestTile, and the application answers with setTile and the
// tile's URL (http(s), file or qrc; an empty URL for no tile). The tiling
// scheme is the tile info set before initialisation, in the layer's default
// spatial reference.
class TiledMapServiceLayer : public Layer
{
    Q_OBJECT

public:
    explicit TiledMapServiceLayer(QObject* parent = nullptr);

    // Only while uninitialised.
    virtual void setUrl(const QString& url);
    // -1 without engine layer.
    virtual float brightness() const;
    // Each setter ignores values outside [-100, 100].
    virtual void setBrightness(const float& brightness);
    // 0 without engine layer, as the gamma.
    virtual float contrast() const;
    virtual void setContrast(const float& contrast);
    virtual float gamma() const;
    virtual void setGamma(const float& gamma);

    void setTile(int level, int col, int row, const QUrl& url);
    // Has the engine layer, when there is one, drop its tiles and ask again.
    void clearTiles();
    // Only while uninitialised or errored.
    void setTileInfo(const TileInfo& tileInfo);
    TileInfo tileInfo() const;

signals:
    void requestTile(int level, int col, int row);
    void cancelTile(int level, int col, int row);

protected:
    // For the service-backed subclasses, with their implementation.
    TiledMapServiceLayer(Tiled_map_service_layer_impl* impl, QObject* parent);
    Tiled_map_service_layer_impl* tiled_impl() const;
};

} // namespace VexaRuntimeQt
