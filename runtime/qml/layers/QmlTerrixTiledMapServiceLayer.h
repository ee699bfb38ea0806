#pragma once

#include "layers/QmlTiledMapServiceLayer.h"

// The tiles of a tiled map service read from its url: the tiling scheme,
// the full extent and the spatial reference come from the service, so here
// they are read-only.
class QmlTerrixTiledMapServiceLayer : public QmlTiledMapServiceLayer
{
    Q_OBJECT
    Q_PROPERTY(QmlTileInfo* tileInfo READ tileInfo CONSTANT)
    Q_PROPERTY(QmlEnvelope* fullExtent READ fullExtent CONSTANT)
    Q_PROPERTY(QmlSpatialReference* defaultSpatialReference READ defaultSpatialReference CONSTANT)

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlTerrixTiledMapServiceLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlTerrixTiledMapServiceLayer(QObject* rtObject, QObject* parent);
    ~QmlTerrixTiledMapServiceLayer() override;
};
