#pragma once

#include "MapSource.h"

#include <QGeoRectangle>
#include <QGeoServiceProvider>
#include <QJsonObject>
#include <QList>
#include <QVariantMap>
#include <QtLocation/private/qgeotiledmappingmanagerengine_p.h>
#include <optional>

class TerrixGeoTileFetcher;
class NetworkMapSource;

// The provider's mapping engine. Everything it offers is settled in the
// constructor: the fetcher, the tile cache, the map sources (gathered by the
// registry half of this class, TerrixGeoTiledMappingManagerEngineRegistry.cpp)
// and the zoom range.
class TerrixGeoTiledMappingManagerEngine : public QGeoTiledMappingManagerEngine
{
    Q_OBJECT

public:
    TerrixGeoTiledMappingManagerEngine(
        const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString);
    ~TerrixGeoTiledMappingManagerEngine() override;

    QGeoMap* createMap() override;

    MapSource* mapSource(int mapId) const;
    MapSource* mapSourceByUrl(const QString& url) const;
    const QList<MapSource*>& mapSources() const { return m_mapSources; }
    bool debug() const { return m_debug; }
    bool copyrightVisible() const { return m_copyrightVisible; }
    bool onlineSourcesAllowed() const { return m_onlineSourcesAllowed; }
    bool offlineSourcesAllowed() const { return m_offlineSourcesAllowed; }
    QGeoRectangle filterExtent() const { return m_filterExtent; }
    QString cacheFolder() const { return m_cacheFolder; }
    TerrixGeoTileFetcher* fetcher() const { return m_fetcher; }

    // Gives every map of the engine a new zoom range.
    void setZoomRange(double minimumZoomLevel, double maximumZoomLevel);

    static bool isPortalItem(const QString& url);
    static QString mapIdKey(const QJsonObject& mapIds, int mapId);
    static QGeoRectangle filterExtentFromShape(const QVariant& value);

    // Registry operations (TerrixGeoTiledMappingManagerEngineRegistry.cpp).
    void addInternalMapSources();
    void addMapSources(const QVariantList& records);
    bool addMapSource(const QVariantMap& record);
    void addFolder(QGeoMapType::MapStyle style, const QVariantMap& record);
    void addLocalMaps(QGeoMapType::MapStyle style, const QString& path, const QStringList& nameFilters, bool recursive);
    void addLocalMap(QGeoMapType::MapStyle style, const QString& filePath);
    void addTilePackage(QGeoMapType::MapStyle style, const QString& filePath);
    NetworkMapSource* portalItemMapSource(QGeoMapType::MapStyle style, const QString& filePath);
    void addMapId(const MapSource& source);
    // Between these, map ids are kept in memory and "cacheinfo.json" is
    // written once at the end, only when an id was added.
    void beginMapIdBatch();
    void endMapIdBatch();
    int mapIdForUrl(const QString& url);
    QJsonObject readCacheInfo() const;
    void writeCacheInfo(QJsonObject info) const;

private:
    void initializeTileFetcher(const QVariantMap& parameters);
    void initializeTileCache(const QVariantMap& parameters);
    void initializeMapTypes(const QVariantMap& parameters);
    void initializeCameraCapabilities(const QVariantMap& parameters);

    // Appends a source that passed every check, or deletes it with a warning.
    void registerMapSource(MapSource* source);
    void appendMapSource(MapSource* source);
    bool explicitMapIdTaken(int mapId, const QString& url) const;
    void removeProviderCacheFiles(const QString& folder) const;
    void discardStaleCache();

    QList<MapSource*> m_mapSources;
    bool m_debug = false;
    bool m_copyrightVisible = true;
    bool m_onlineSourcesAllowed = true;
    bool m_offlineSourcesAllowed = true;
    QGeoRectangle m_filterExtent;
    QString m_cacheFolder;
    TerrixGeoTileFetcher* m_fetcher = nullptr;
    std::optional<QJsonObject> m_pendingMapIds;
    bool m_pendingMapIdsChanged = false;
};
