/*
 * Builds the mapping side of the provider from the plugin parameters: tile cache, map sources,
 * tile fetcher, map types and zoom range. The registry is the shared state: the parameters fill it
 * during construction, and the fetcher and each map then look up their sources in it by map id.
 * That id also goes into the offered map types, which is how a chosen type finds its way back to
 * its source. After construction, the zoom range follows the requests of the maps.
 */
#include "engines/TerrixGeoTiledMappingManagerEngine.h"

#include "engines/TerrixGeoTileFetcher.h"
#include "engines/TerrixGeoTiledMap.h"
#include "support/ProviderParameters.h"

#include <QDebug>
#include <QDir>
#include <QGeoCircle>
#include <QGeoShape>
#include <QtLocation/private/qgeocameracapabilities_p.h>
#include <QtLocation/private/qgeofiletilecache_p.h>
#include <QtMath>
#include <algorithm>

namespace {
using Parameters = ProviderParameters;

QString token(const QVariantMap& parameters)
{
    return Parameters::plain(parameters.value(QStringLiteral("Terrix.token"))).toString();
}

// Everything but the zoom range keeps the default of a new QGeoCameraCapabilities.
QGeoCameraCapabilities zoomCapabilities(double minimum, double maximum)
{
    QGeoCameraCapabilities capabilities;
    capabilities.setMinimumZoomLevel(minimum);
    capabilities.setMaximumZoomLevel(maximum);
    return capabilities;
}
} // namespace

TerrixGeoTiledMappingManagerEngine::TerrixGeoTiledMappingManagerEngine(
    const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString)
{
    m_debug = Parameters::boolValue(parameters, QStringLiteral("Terrix.debug"), false);
    if (m_debug)
        qDebug() << Q_FUNC_INFO << "parameters:" << Parameters::masked(parameters);
    m_copyrightVisible = Parameters::boolValue(parameters, QStringLiteral("Terrix.mapping.copyrightVisible"), true);
    m_registry.setDebug(m_debug);

    // The order matters. The registry needs its cache folder before sources are added, and the map
    // types and the zoom range are both computed from the finished list of sources.
    initializeTileCache(parameters);
    initializeMapSources(parameters);
    initializeTileFetcher(parameters);
    initializeMapTypes(parameters);
    initializeCameraCapabilities(parameters);

    if (error)
        *error = QGeoServiceProvider::NoError;
    if (errorString)
        errorString->clear();
}

// Tile-package replies keep a plain pointer to their source, so the sources
// (held by the registry, a member) go only with the engine.
TerrixGeoTiledMappingManagerEngine::~TerrixGeoTiledMappingManagerEngine() = default;

// A map asks for its map type's zoom range; every map of the engine takes it.
QGeoMap* TerrixGeoTiledMappingManagerEngine::createMap()
{
    // Created without a parent, so the map belongs to the caller.
    auto* map = new TerrixGeoTiledMap(this, m_registry, m_copyrightVisible);
    connect(map, &TerrixGeoTiledMap::zoomRangeChanged, this, &TerrixGeoTiledMappingManagerEngine::setZoomRange);
    return map;
}

void TerrixGeoTiledMappingManagerEngine::setZoomRange(double minimumZoomLevel, double maximumZoomLevel)
{
    // Changes the current capabilities instead of building new ones, so settings other than zoom
    // survive.
    QGeoCameraCapabilities capabilities = cameraCapabilities();
    capabilities.setMinimumZoomLevel(minimumZoomLevel);
    capabilities.setMaximumZoomLevel(maximumZoomLevel);
    setCameraCapabilities(capabilities);
}

void TerrixGeoTiledMappingManagerEngine::initializeTileCache(const QVariantMap& parameters)
{
    const QString baseFolder = QAbstractGeoTileCache::baseCacheDirectory();
    // Works on the base directory, not on a configured cache path; a cache folder elsewhere is
    // cleared through the separate parameter below.
    if (Parameters::boolValue(parameters, QStringLiteral("Terrix.mapping.cache.clearAll"), false)
        && QDir(baseFolder).exists()) {
        qDebug() << Q_FUNC_INFO << "Clearing all tile caches:" << baseFolder;
        MapSourceRegistry::removeProviderCacheFiles(baseFolder);
    }

    const QString cacheFolder = parameters.contains(QStringLiteral("Terrix.mapping.cache.path"))
        ? Parameters::plain(parameters.value(QStringLiteral("Terrix.mapping.cache.path"))).toString()
        : QDir(baseFolder).filePath(QStringLiteral("Terrix"));
    m_registry.setCacheFolder(cacheFolder);

    if (Parameters::boolValue(parameters, QStringLiteral("Terrix.mapping.cache.clear"), false)
        && QDir(cacheFolder).exists()) {
        qDebug() << Q_FUNC_INFO << "Clearing tile cache:" << cacheFolder;
        MapSourceRegistry::removeProviderCacheFiles(cacheFolder);
    }

    // Clearing and discarding come before the cache object is created, so it starts on a folder
    // that is already tidied.
    m_registry.discardStaleCache();
    auto* cache = new QGeoFileTileCache(cacheFolder);
    // Gives 0 for a value that is not a number, is zero or is negative, and the tests below then
    // leave the cache's own setting alone. Larger values are cut to what an int can hold:
    // 3000000000 becomes 2147483647 instead of turning negative.
    const auto limit = [&parameters](const char* key) {
        bool ok = false;
        const qlonglong value = Parameters::plain(parameters.value(QLatin1String(key))).toLongLong(&ok);
        return ok && value > 0 ? int(qMin<qlonglong>(value, INT_MAX)) : 0;
    };
    if (const int value = limit("Terrix.mapping.cache.maxDiskUsage"))
        cache->setMaxDiskUsage(value);
    if (const int value = limit("Terrix.mapping.cache.maxMemoryUsage"))
        cache->setMaxMemoryUsage(value);
    if (const int value = limit("Terrix.mapping.cache.minTextureUsage"))
        cache->setMinTextureUsage(value);
    if (const int value = limit("Terrix.mapping.cache.maxTextureUsage"))
        cache->setExtraTextureUsage(value);
    // The limits are set by now, so the engine receives a cache that is fully configured.
    setTileCache(cache);

    if (m_debug) {
        qDebug() << Q_FUNC_INFO << "\n\tcachePath:" << cacheFolder << "\n\tcacheHint:" << cacheHint()
                 << "\n\tmaxDiskUsage (Kb):" << cache->maxDiskUsage() / 1024
                 << "\n\tmaxMemoryUsage (Kb):" << cache->maxMemoryUsage() / 1024
                 << "\n\tminTextureUsage (Kb):" << cache->minTextureUsage() / 1024
                 << "\n\tmaxTextureUsage (Kb):" << cache->maxTextureUsage() / 1024;
    }
}

// A circle becomes the rectangle around it; a degree of latitude is 111120 m,
// and a degree of longitude shrinks with the cosine of the latitude.
QGeoRectangle TerrixGeoTiledMappingManagerEngine::filterExtentFromShape(const QVariant& value)
{
    const QVariant shapeValue = Parameters::plain(value);
    QGeoShape shape;
    if (shapeValue.canConvert<QGeoShape>())
        shape = shapeValue.value<QGeoShape>();
    // A missing or unusable value leaves the shape invalid and ends here. The default rectangle
    // returned is itself invalid, which callers can test with isValid().
    if (!shape.isValid() || shape.isEmpty())
        return QGeoRectangle();
    if (shape.type() == QGeoShape::RectangleType)
        return QGeoRectangle(shape);
    if (shape.type() == QGeoShape::CircleType) {
        const QGeoCircle circle(shape);
        const double height = circle.radius() / 111120.0;
        // At latitude 60 the cosine is 0.5, so the width in degrees is twice the height. At a pole
        // it is practically zero and the division would run away, so the width becomes the full
        // 360 degrees, which is also the upper limit elsewhere.
        const double cosine = qCos(qDegreesToRadians(circle.center().latitude()));
        const double width = cosine > 1e-9 ? qMin(360.0, height / cosine) : 360.0;
        return QGeoRectangle(circle.center(), width, height);
    }
    // Polygons and paths are not converted; they give the same invalid rectangle as a missing
    // shape.
    qDebug() << Q_FUNC_INFO << "Unknown filter extent type:" << shape;
    return QGeoRectangle();
}

void TerrixGeoTiledMappingManagerEngine::initializeMapSources(const QVariantMap& parameters)
{
    const QString mode = parameters.contains(QStringLiteral("Terrix.mapping.mapTypes.filter.mode"))
        ? Parameters::plain(parameters.value(QStringLiteral("Terrix.mapping.mapTypes.filter.mode"))).toString()
        : QStringLiteral("any");
    // The words are searched for inside the text, regardless of case, so "OnlineOffline" allows
    // both kinds. "offline" does not contain "online", so each word switches on just its own kind.
    // A text with none of the three words allows neither.
    const bool any = mode.contains(QLatin1String("any"), Qt::CaseInsensitive);
    MapSourceRegistry::Filter filter;
    filter.offlineSourcesAllowed = any || mode.contains(QLatin1String("offline"), Qt::CaseInsensitive);
    filter.onlineSourcesAllowed = any || mode.contains(QLatin1String("online"), Qt::CaseInsensitive);
    filter.extent = filterExtentFromShape(parameters.value(QStringLiteral("Terrix.mapping.mapTypes.filter.extent")));
    if (m_debug) {
        qDebug() << Q_FUNC_INFO << "filterExtent:" << filter.extent.toString() << "valid:" << filter.extent.isValid()
                 << "empty:" << filter.extent.isEmpty();
    }
    // The filter and the token flag must be set before the first source is added, so that they are
    // in place for every addition. The registry learns just whether a token exists; the token
    // itself goes to the fetcher.
    m_registry.setFilter(filter);
    m_registry.setTokenAvailable(!token(parameters).isEmpty());

    const QVariantList records
        = Parameters::plain(parameters.value(QStringLiteral("Terrix.mapping.mapTypes.mapSources"))).toList();
    // Both groups of sources are added inside one batch of map ids, which has to be closed after
    // the last addition. Built-in sources go first, and setting the append parameter to false
    // leaves just the configured records.
    m_registry.beginMapIdBatch();
    if (Parameters::boolValue(parameters, QStringLiteral("Terrix.mapping.mapTypes.append"), true))
        m_registry.addInternalMapSources();
    m_registry.addMapSources(records);
    m_registry.endMapIdBatch();
}

// The fetcher is handed the map sources it fetches from.
void TerrixGeoTiledMappingManagerEngine::initializeTileFetcher(const QVariantMap& parameters)
{
    setTileSize(QSize(256, 256));
    m_fetcher = new TerrixGeoTileFetcher(m_registry, this);
    // User agent and token are set before the engine receives the fetcher, so no tile is requested
    // without them.
    m_fetcher->setUserAgent(Parameters::userAgent(parameters));
    m_fetcher->setToken(token(parameters));
    setTileFetcher(m_fetcher);
    if (m_debug)
        qDebug() << Q_FUNC_INFO << "tileSize:" << tileSize();
}

void TerrixGeoTiledMappingManagerEngine::initializeMapTypes(const QVariantMap& parameters)
{
    QList<QGeoMapType> mapTypes;
    const QByteArray pluginName = QByteArrayLiteral("Makerloft");
    for (const MapSource* source : m_registry.mapSources()) {
        // The map id is the link back: a map reads it from its active type, and the fetcher reads
        // it from a tile, to find this source in the registry. Sorting below reorders just the
        // offered list, and since each type carries its id, lookups are not affected.
        mapTypes.append(
            QGeoMapType(source->style(), source->name(), source->description(), source->mobile(), source->night(),
                source->mapId(), pluginName, zoomCapabilities(source->minimumZoomLevel(), source->maximumZoomLevel())));
    }
    // Stable, so types of equal names keep their registration order run after run.
    if (Parameters::boolValue(parameters, QStringLiteral("Terrix.mapping.mapTypes.sort"), false))
        std::stable_sort(mapTypes.begin(), mapTypes.end(), MapSource::lessThanByName);
    setSupportedMapTypes(mapTypes);
}

void TerrixGeoTiledMappingManagerEngine::initializeCameraCapabilities(const QVariantMap& parameters)
{
    // The start values lie outside any usual zoom range, so the first source replaces both.
    double low = 9999;
    double high = -1;
    for (const MapSource* source : m_registry.mapSources()) {
        // Takes in both ends of each source, so one whose minimum and maximum are swapped still
        // widens the range correctly. Sources of 0 to 19 and 3 to 23 together give 0 to 23.
        low = qMin(low, qMin(source->minimumZoomLevel(), source->maximumZoomLevel()));
        high = qMax(high, qMax(source->minimumZoomLevel(), source->maximumZoomLevel()));
    }
    // A parameter replaces the computed limit, even if it is narrower than the sources. Text that
    // is not a number converts to 0.
    double minimum = parameters.contains(QStringLiteral("Terrix.mapping.minimumZoomLevel"))
        ? Parameters::plain(parameters.value(QStringLiteral("Terrix.mapping.minimumZoomLevel"))).toDouble()
        : low;
    double maximum = parameters.contains(QStringLiteral("Terrix.mapping.maximumZoomLevel"))
        ? Parameters::plain(parameters.value(QStringLiteral("Terrix.mapping.maximumZoomLevel"))).toDouble()
        : high;
    // The minimum is corrected first because the maximum is then measured against it: -3 and -1
    // become 0 and 0, while 5 and 2 become 5 and 5. The range therefore cannot be reversed.
    if (minimum < 0)
        minimum = 0;
    if (maximum < minimum)
        maximum = minimum;
    setCameraCapabilities(zoomCapabilities(minimum, maximum));

    if (m_debug) {
        const QGeoCameraCapabilities capabilities = cameraCapabilities();
        qDebug() << Q_FUNC_INFO << "\n\tminimumZoomLevel:" << capabilities.minimumZoomLevel()
                 << "\n\tmaximumZoomLevel:" << capabilities.maximumZoomLevel()
                 << "\n\tsupportsTilting:" << capabilities.supportsTilting()
                 << "\n\tminimumTilt:" << capabilities.minimumTilt() << "\n\tmaximumTilt:" << capabilities.maximumTilt()
                 << "\n\tsupportsBearing:" << capabilities.supportsBearing()
                 << "\n\tsupportsRolling:" << capabilities.supportsRolling();
    }
}
