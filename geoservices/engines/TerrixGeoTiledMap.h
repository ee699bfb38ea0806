#pragma once

#include <QtLocation/private/qgeotiledmap_p.h>

class MapSourceRegistry;

// A map on screen: narrows the zoom range to the active map type's source
// and announces the attribution of the source whose tiles are shown.
class TerrixGeoTiledMap : public QGeoTiledMap
{
    Q_OBJECT

public:
    TerrixGeoTiledMap(QGeoTiledMappingManagerEngine* engine, const MapSourceRegistry& sources, bool copyrightVisible,
        QObject* parent = nullptr);

signals:
    // The zoom range belongs to the engine: every map of it takes the range
    // asked for last.
    void zoomRangeChanged(double minimumZoomLevel, double maximumZoomLevel);

public slots:
    void onActiveMapTypeChanged();

protected:
    void evaluateCopyrights(const QSet<QGeoTileSpec>& visibleTiles) override;

private:
    QGeoTiledMappingManagerEngine* m_engine;
    const MapSourceRegistry& m_sources;
    bool m_copyrightVisible;
    int m_attributionMapId = -1;
};
