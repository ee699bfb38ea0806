#pragma once

#include "sources/MapSourceRegistry.h"

#include <QGeoRectangle>
#include <QGeoServiceProvider>
#include <QList>
#include <QVariantMap>
#include <QtLocation/private/qgeotiledmappingmanagerengine_p.h>

class TerrixGeoTileFetcher;

// The provider's mapping engine. Everything it offers is settled in the
// constructor: the tile cache, the map sources (kept by its registry), the
// fetcher that is handed them, and the zoom range.
class TerrixGeoTiledMappingManagerEngine : public QGeoTiledMappingManagerEngine
{
    Q_OBJECT

public:
    TerrixGeoTiledMappingManagerEngine(
        const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString);
    ~TerrixGeoTiledMappingManagerEngine() override;

    QGeoMap* createMap() override;

    const MapSourceRegistry& registry() const { return m_registry; }
    MapSource* mapSource(int mapId) const { return m_registry.mapSource(mapId); }
    const QList<MapSource*>& mapSources() const { return m_registry.mapSources(); }
    bool addMapSource(const QVariantMap& record) { return m_registry.addMapSource(record); }
    bool debug() const { return m_debug; }
    bool copyrightVisible() const { return m_copyrightVisible; }
    TerrixGeoTileFetcher* fetcher() const { return m_fetcher; }

    static QGeoRectangle filterExtentFromShape(const QVariant& value);

public slots:
    // Gives every map of the engine a new zoom range.
    void setZoomRange(double minimumZoomLevel, double maximumZoomLevel);

private:
    void initializeTileCache(const QVariantMap& parameters);
    void initializeMapSources(const QVariantMap& parameters);
    void initializeTileFetcher(const QVariantMap& parameters);
    void initializeMapTypes(const QVariantMap& parameters);
    void initializeCameraCapabilities(const QVariantMap& parameters);

    MapSourceRegistry m_registry;
    bool m_debug = false;
    bool m_copyrightVisible = true;
    TerrixGeoTileFetcher* m_fetcher = nullptr;
};
