#pragma once

#include <QtLocation/private/qgeotiledmap_p.h>

class TerrixGeoTiledMappingManagerEngine;

// A map on screen: narrows the zoom range to the active map type's source
// and announces the attribution of the source whose tiles are shown.
class TerrixGeoTiledMap : public QGeoTiledMap
{
    Q_OBJECT

public:
    explicit TerrixGeoTiledMap(TerrixGeoTiledMappingManagerEngine* engine, QObject* parent = nullptr);

public slots:
    void onActiveMapTypeChanged();

protected:
    void evaluateCopyrights(const QSet<QGeoTileSpec>& visibleTiles) override;

private:
    TerrixGeoTiledMappingManagerEngine* m_engine;
    int m_attributionMapId = -1;
};
