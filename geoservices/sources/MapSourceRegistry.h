#pragma once

#include "sources/MapSource.h"

#include <QGeoRectangle>
#include <QJsonObject>
#include <QList>
#include <QVariantMap>
#include <optional>

class NetworkMapSource;

// The map sources of one mapping engine: turns map-source records into map
// sources (online services, tile packages, portal item files, folders of
// them) and gives each a map id that survives restarts, kept in
// "cacheinfo.json" of the tile cache folder. Owns its sources: tile-package
// replies keep plain pointers to them, so the registry lives as long as the
// engine.
class MapSourceRegistry
{
public:
    // Which sources are taken: online ones, offline ones, and only those
    // meeting the extent (when it is valid).
    struct Filter
    {
        bool onlineSourcesAllowed = true;
        bool offlineSourcesAllowed = true;
        QGeoRectangle extent;
    };

    MapSourceRegistry() = default;
    ~MapSourceRegistry();
    MapSourceRegistry(const MapSourceRegistry&) = delete;
    MapSourceRegistry& operator=(const MapSourceRegistry&) = delete;

    // Settled before the first source is added.
    void setDebug(bool debug) { m_debug = debug; }
    void setCacheFolder(const QString& folder) { m_cacheFolder = folder; }
    void setFilter(const Filter& filter) { m_filter = filter; }
    // Portal items that need a token are only taken when one was given.
    void setTokenAvailable(bool available) { m_tokenAvailable = available; }

    bool debug() const { return m_debug; }
    QString cacheFolder() const { return m_cacheFolder; }
    const Filter& filter() const { return m_filter; }

    MapSource* mapSource(int mapId) const;
    MapSource* mapSourceByUrl(const QString& url) const;
    const QList<MapSource*>& mapSources() const { return m_mapSources; }

    void addInternalMapSources();
    void addMapSources(const QVariantList& records);
    bool addMapSource(const QVariantMap& record);
    void addFolder(QGeoMapType::MapStyle style, const QVariantMap& record);
    void addLocalMaps(QGeoMapType::MapStyle style, const QString& path, const QStringList& nameFilters, bool recursive);
    void addLocalMap(QGeoMapType::MapStyle style, const QString& filePath);
    void addTilePackage(QGeoMapType::MapStyle style, const QString& filePath);
    NetworkMapSource* portalItemMapSource(QGeoMapType::MapStyle style, const QString& filePath);

    // Between these, map ids are kept in memory and "cacheinfo.json" is
    // written once at the end, only when an id was added.
    void beginMapIdBatch();
    void endMapIdBatch();
    int mapIdForUrl(const QString& url);
    void addMapId(const MapSource& source);
    QJsonObject readCacheInfo() const;
    void writeCacheInfo(QJsonObject info) const;
    // Removes the cached tiles when "cacheinfo.json" cannot be read.
    void discardStaleCache() const;

    static bool isPortalItem(const QString& url);
    static QString mapIdKey(const QJsonObject& mapIds, int mapId);
    // Removes this provider's tiles and "cacheinfo.json" from a cache folder.
    static void removeProviderCacheFiles(const QString& folder);

private:
    // Appends a source that passed every check, or deletes it with a warning.
    void registerMapSource(MapSource* source);
    void appendMapSource(MapSource* source);
    bool explicitMapIdTaken(int mapId, const QString& url) const;

    QList<MapSource*> m_mapSources;
    bool m_debug = false;
    bool m_tokenAvailable = false;
    Filter m_filter;
    QString m_cacheFolder;
    std::optional<QJsonObject> m_pendingMapIds;
    bool m_pendingMapIdsChanged = false;
};
