/*
 * Sorts map-source records by url into tile packages, online services, portal item files or
 * folders to scan, builds the matching source and keeps it in one owning list. The checks run
 * before the append, so a source that misses the extent filter or repeats a url is deleted
 * instead. mapIdForUrl merely computes an id; addMapId records it once the source is appended, so
 * a rejected source uses up no number. The id table lives in memory during a batch and otherwise
 * in the cache folder's JSON file.
 */
#include "sources/MapSourceRegistry.h"

#include "sources/NetworkMapSource.h"
#include "sources/TilePackageMapSource.h"
#include "support/ProviderParameters.h"
#include "support/Utility.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUrlQuery>
#include <QtLocation/private/qgeofiletilecache_p.h>

namespace {
const QString cacheInfoName = QStringLiteral("cacheinfo.json");

// JSON x is longitude and y is latitude, while QGeoCoordinate takes latitude first. With xmin -10,
// ymin 40, xmax 5, ymax 50 the bottom left is (40, -10) and the top right is (50, 5). A single
// corner leaves the rectangle invalid, which callers treat as "no extent given".
QGeoRectangle recordExtent(const QVariantMap& record)
{
    const QVariantMap extent = ProviderParameters::plain(record.value(QStringLiteral("extent"))).toMap();
    QGeoRectangle rectangle;
    if (extent.contains(QStringLiteral("xmin")) && extent.contains(QStringLiteral("ymin")))
        rectangle.setBottomLeft(QGeoCoordinate(
            extent.value(QStringLiteral("ymin")).toDouble(), extent.value(QStringLiteral("xmin")).toDouble()));
    if (extent.contains(QStringLiteral("xmax")) && extent.contains(QStringLiteral("ymax")))
        rectangle.setTopRight(QGeoCoordinate(
            extent.value(QStringLiteral("ymax")).toDouble(), extent.value(QStringLiteral("xmax")).toDouble()));
    return rectangle;
}

// Gives -1 for a missing key. The portal item branch of addMapSource relies on this to tell "not
// set" from a real level 0.
double zoomLevel(const QVariantMap& record, const char* key)
{
    const QVariant value = record.value(QLatin1String(key));
    return value.isValid() ? value.toDouble() : -1;
}
} // namespace

MapSourceRegistry::~MapSourceRegistry()
{
    qDeleteAll(m_mapSources);
}

MapSource* MapSourceRegistry::mapSource(int mapId) const
{
    for (MapSource* source : m_mapSources) {
        if (source->mapId() == mapId)
            return source;
    }
    return nullptr;
}

// Ignores case, so two urls that differ just in letter case count as the same source. The stored
// id table is keyed by the exact spelling.
MapSource* MapSourceRegistry::mapSourceByUrl(const QString& url) const
{
    for (MapSource* source : m_mapSources) {
        if (source->source().compare(url, Qt::CaseInsensitive) == 0)
            return source;
    }
    return nullptr;
}

void MapSourceRegistry::addInternalMapSources()
{
    // This path is a resource of a static library, so GeoServicesResources::initialize must have
    // run before it can be read.
    const QVariantMap config = Utility::readJsonFile(QStringLiteral(":/Terrix/config.json"));
    if (config.isEmpty()) {
        qCritical() << Q_FUNC_INFO << "Empty configuration";
        return;
    }
    // A missing level in this chain turns into an empty map or list, and then nothing is added.
    addMapSources(config.value(QStringLiteral("mapping"))
                      .toMap()
                      .value(QStringLiteral("mapTypes"))
                      .toMap()
                      .value(QStringLiteral("mapSources"))
                      .toList());
}

void MapSourceRegistry::addMapSources(const QVariantList& records)
{
    // Records coming from QML may be wrapped in a QJSValue, which plain() unwraps. They are added
    // in list order, so of two records with the same url the first one wins.
    for (const QVariant& record : records)
        addMapSource(ProviderParameters::plain(record).toMap());
}

bool MapSourceRegistry::explicitMapIdTaken(int mapId, const QString& url) const
{
    if (!mapSource(mapId))
        return false;
    qWarning() << Q_FUNC_INFO << "Duplicate mapId:" << mapId << ProviderParameters::maskedUrl(url);
    return true;
}

// Takes ownership and makes no checks. Callers must have dealt with duplicates, the extent filter
// and the projection first.
void MapSourceRegistry::appendMapSource(MapSource* source)
{
    source->setDebug(m_debug);
    m_mapSources.append(source);
    addMapId(*source);
    if (m_debug)
        qDebug() << Q_FUNC_INFO << source;
}

// Takes ownership in each case. The source may already be deleted on return, so the caller must
// not touch the pointer afterwards.
void MapSourceRegistry::registerMapSource(MapSource* source)
{
    if (mapSourceByUrl(source->source())) {
        qWarning() << Q_FUNC_INFO << "Duplicate source:" << ProviderParameters::maskedUrl(source->source());
        delete source;
    } else if (!source->intersects(m_filter.extent)) {
        qWarning() << Q_FUNC_INFO << "Doesn't intersect filter:" << m_filter.extent;
        delete source;
    } else {
        appendMapSource(source);
    }
}

// Returns false just for a record without a url. True means the record was handled, not that a
// source was added: rejected sources are logged or skipped and still give true.
bool MapSourceRegistry::addMapSource(const QVariantMap& record)
{
    if (!record.contains(QStringLiteral("url"))) {
        qWarning() << Q_FUNC_INFO << "No url:" << record;
        return false;
    }
    const QString url = record.value(QStringLiteral("url")).toString();
    const QString name = record.value(QStringLiteral("name")).toString();
    const QString description = record.value(QStringLiteral("description")).toString();
    const QGeoMapType::MapStyle style = record.contains(QStringLiteral("style"))
        ? MapSource::mapStyle(record.value(QStringLiteral("style")).toString())
        : QGeoMapType::CustomMap;
    const bool mobile = record.value(QStringLiteral("mobile"), true).toBool();
    const bool night = record.value(QStringLiteral("night"), false).toBool();
    const double minimumZoomLevel = zoomLevel(record, "minimumZoomLevel");
    const double maximumZoomLevel = zoomLevel(record, "maximumZoomLevel");
    const QGeoRectangle extent = recordExtent(record);
    const QString copyrightText = record.value(QStringLiteral("copyrightText")).toString();
    const QString copyrightImage = record.value(QStringLiteral("copyrightImage")).toString();
    const bool local = MapSource::isLocal(url);

    // A missing or non-numeric mapId reads as 0, so ids from 1 up count as chosen by the record
    // and anything lower asks for a computed one.
    int mapId = record.value(QStringLiteral("mapId")).toInt();
    const bool explicitId = mapId >= 1;
    // Run inside the branches that need it, because folders and portal items get their ids
    // elsewhere. It writes mapId through the reference capture, so it must be called before mapId
    // is passed to a constructor.
    const auto resolveMapId = [&]() {
        if (explicitId)
            return !explicitMapIdTaken(mapId, url);
        mapId = mapIdForUrl(url);
        return true;
    };

    // The order of the branches matters. Testing local first keeps isTilePackage from warning
    // about each online url, and since the next branch takes the online urls, isPortalItem below
    // sees local ones.
    if (m_filter.offlineSourcesAllowed && local && TilePackageMapSource::isTilePackage(url)) {
        if (MapSource::isQrc(QUrl(url, QUrl::TolerantMode))) {
            qWarning() << Q_FUNC_INFO << "Resource packages not supported:" << url;
        } else if (resolveMapId()) {
            auto* source = new TilePackageMapSource(
                style, name, description, mobile, night, mapId, url, copyrightText, copyrightImage, extent);
            // The projection is known only after construction, because the constructor is what
            // opens the package.
            if (!MapSource::isWebMercator(source->package().wkid())) {
                qWarning() << Q_FUNC_INFO << "Wkid not supported:" << source->package().wkid() << url;
                delete source;
            } else {
                registerMapSource(source);
            }
        }
    } else if (m_filter.onlineSourcesAllowed && !local) {
        if (resolveMapId()) {
            registerMapSource(new NetworkMapSource(style, name, description, mobile, night, mapId, url, copyrightText,
                copyrightImage, extent, minimumZoomLevel, maximumZoomLevel));
        }
    } else if (m_filter.onlineSourcesAllowed && isPortalItem(url)) {
        // The item is a temporary that was never put in the list, so the merged source below does
        // not collide with it as a duplicate.
        NetworkMapSource* item = portalItemMapSource(style, MapSource::toLocalFile(QUrl(url, QUrl::TolerantMode)));
        if (item) {
            // Values from the record win and the item fills the gaps. A record that sets just
            // minimumZoomLevel 3 gives the range 3 to 19, as portalItemMapSource builds its items
            // with 0 to 19. The id is the item's, computed from the service url inside the file
            // rather than from the path of the file.
            auto* source = new NetworkMapSource(item->style(), name.isEmpty() ? item->name() : name,
                description.isEmpty() ? item->description() : description, mobile, night, item->mapId(), item->source(),
                copyrightText.isEmpty() ? item->copyrightText() : copyrightText,
                copyrightImage.isEmpty() ? item->copyrightImageSource() : copyrightImage,
                extent.isValid() && !extent.isEmpty() ? extent : item->extent(),
                minimumZoomLevel >= 0 ? minimumZoomLevel : item->minimumZoomLevel(),
                maximumZoomLevel >= 0 ? maximumZoomLevel : item->maximumZoomLevel());
            delete item;
            registerMapSource(source);
        }
    } else if (local) {
        addFolder(style, record);
    }
    return true;
}

void MapSourceRegistry::addFolder(QGeoMapType::MapStyle style, const QVariantMap& record)
{
    // The patterns follow the filter, so a folder scan picks up no packages when offline sources
    // are off and no portal items when online ones are off. With both off there is nothing to scan
    // for.
    QStringList filters;
    if (m_filter.offlineSourcesAllowed)
        filters << QStringLiteral("*.tpk");
    if (m_filter.onlineSourcesAllowed)
        filters << QStringLiteral("*.pitem");
    if (filters.isEmpty())
        return;
    const bool recursive = record.value(QStringLiteral("recursive"), false).toBool();
    const QString path = QUrl(record.value(QStringLiteral("url")).toString(), QUrl::TolerantMode).toLocalFile();
    if (!path.isEmpty() && QFileInfo(path).isDir())
        addLocalMaps(style, path, filters, recursive);
    else
        qWarning() << Q_FUNC_INFO << "Not a folder:" << path;
}

void MapSourceRegistry::addLocalMaps(
    QGeoMapType::MapStyle style, const QString& path, const QStringList& nameFilters, bool recursive)
{
    const QDir dir(path);
    if (!dir.exists()) {
        qWarning() << Q_FUNC_INFO << "Non existent dir:" << path;
        return;
    }
    // Sorting by name makes the order of registration repeatable, and with it the order in which
    // new urls receive their ids. Files of a folder come before those of its subfolders.
    const QFileInfoList files
        = dir.entryInfoList(nameFilters, QDir::Files | QDir::Readable | QDir::CaseSensitive, QDir::Name);
    for (const QFileInfo& file : files)
        addLocalMap(style, file.filePath());
    if (!recursive)
        return;
    const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& folder : folders)
        addLocalMaps(style, folder.filePath(), nameFilters, true);
}

void MapSourceRegistry::addLocalMap(QGeoMapType::MapStyle style, const QString& filePath)
{
    const QString suffix = QFileInfo(filePath).suffix();
    if (suffix.compare(QLatin1String("tpk"), Qt::CaseInsensitive) == 0) {
        addTilePackage(style, filePath);
    } else if (suffix.compare(QLatin1String("pitem"), Qt::CaseInsensitive) == 0) {
        // portalItemMapSource has already tested extent and duplicates, so the source can be
        // appended directly. A null result has nothing left to clean up.
        if (NetworkMapSource* source = portalItemMapSource(style, filePath))
            appendMapSource(source);
    }
}

// Registers a package found on disk without a record, so the names, texts and extent are passed
// empty and the source fills them from the package and its side file.
void MapSourceRegistry::addTilePackage(QGeoMapType::MapStyle style, const QString& filePath)
{
    const QUrl url = MapSource::toUrl(filePath);
    const QString text = url.toString();
    if (!TilePackageMapSource::isTilePackage(text)) {
        qWarning() << Q_FUNC_INFO << "Not a tile package:" << text;
        return;
    }
    if (m_debug)
        qDebug() << Q_FUNC_INFO << "filePath:" << filePath << "url:" << url;
    // The id is computed before the checks below, which costs nothing when one fails: it is not
    // recorded until appendMapSource.
    auto* source = new TilePackageMapSource(
        style, QString(), QString(), true, false, mapIdForUrl(text), text, QString(), QString(), QGeoRectangle());
    if (!source->intersects(m_filter.extent)) {
        delete source;
    } else if (mapSourceByUrl(text)) {
        qWarning() << Q_FUNC_INFO << "Duplicate source:" << text;
        delete source;
    } else if (!MapSource::isWebMercator(source->package().wkid())) {
        qWarning() << Q_FUNC_INFO << "Wkid not supported:" << source->package().wkid() << url;
        delete source;
    } else {
        appendMapSource(source);
    }
}

// Builds a source from a portal item file without registering it; the caller owns the result.
// Returns null when the file, its type or its url is unusable, when a needed token is not
// available, or when the source misses the filter or is a duplicate.
NetworkMapSource* MapSourceRegistry::portalItemMapSource(QGeoMapType::MapStyle style, const QString& filePath)
{
    const QVariantMap item = Utility::readJsonFile(filePath);
    if (item.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Empty JSON:" << filePath;
        return nullptr;
    }
    const QString type = item.value(QStringLiteral("type")).toString();
    const bool wmts = type == QLatin1String("WMTS");
    if (!wmts && type != QLatin1String("Map Service")) {
        qCritical() << Q_FUNC_INFO << "Unsupport type:" << type << "filePath:" << filePath;
        return nullptr;
    }
    QString url = item.value(QStringLiteral("url")).toString();
    if (url.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Empty Url:" << filePath;
        return nullptr;
    }
    // A WMTS url already carries placeholders of its own. They are rewritten to the markers
    // NetworkMapSource fills in, and the "${" they contain also stops its constructor from
    // appending the "/tile/..." path.
    if (wmts) {
        QString tileMatrixSet;
        const QStringList queryItems = url.split(QLatin1Char('&'));
        for (const QString& queryItem : queryItems) {
            // The key ends at the first "=", so a value may contain further ones.
            const int equals = queryItem.indexOf(QLatin1Char('='));
            const QString key = equals < 0 ? queryItem : queryItem.left(equals);
            if (key.compare(QLatin1String("tilematrixset"), Qt::CaseInsensitive) == 0) {
                tileMatrixSet = equals < 0 ? QString() : queryItem.mid(equals + 1);
                break;
            }
        }
        url.replace(QLatin1String("{col}"), QLatin1String("${x}"));
        url.replace(QLatin1String("{row}"), QLatin1String("${y}"));
        // The level is prefixed with the matrix set taken from the same url: with
        // "TILEMATRIXSET=EPSG:3857", "{level}" becomes "EPSG:3857:${z}", and zoom 5 later asks for
        // "EPSG:3857:5".
        url.replace(QLatin1String("{level}"), tileMatrixSet + QLatin1String(":${z}"));
        qDebug() << Q_FUNC_INFO << ProviderParameters::maskedUrl(url);
    }

    // The file name stands in when the title key is absent; a title that is present but empty
    // stays empty here.
    const QString name = item.value(QStringLiteral("title"), QFileInfo(filePath).baseName()).toString();
    const QString description = item.value(QStringLiteral("description")).toString();
    const QString copyrightText = item.value(QStringLiteral("accessInformation")).toString();

    QGeoRectangle extent;
    const QVariantList corners = item.value(QStringLiteral("extent")).toList();
    if (corners.size() == 2) {
        const QVariantList first = corners.at(0).toList();
        const QVariantList second = corners.at(1).toList();
        // A corner with fewer than two numbers gives no extent.
        if (first.size() >= 2 && second.size() >= 2) {
            // The file lists the lower left corner and then the upper right one, each as x, y,
            // while the constructor wants top left and bottom right as latitude, longitude. [[-10,
            // 40], [5, 50]] gives top left (50, -10) and bottom right (40, 5).
            extent = QGeoRectangle(QGeoCoordinate(second.at(1).toDouble(), first.at(0).toDouble()),
                QGeoCoordinate(first.at(1).toDouble(), second.at(0).toDouble()));
        }
    }

    const QString access = item.value(QStringLiteral("access")).toString();
    const bool requiresSubscription
        = item.value(QStringLiteral("typeKeywords")).toStringList().contains(QStringLiteral("Requires Subscription"));
    // An absent access value counts as public, unless the keywords ask for a subscription.
    const bool needsToken = (!access.isEmpty() && access != QLatin1String("public")) || requiresSubscription;
    if (needsToken) {
        if (!m_tokenAvailable) {
            qWarning() << Q_FUNC_INFO << "Service requires token:" << filePath << "access:" << access
                       << "requiresSubscription:" << requiresSubscription << "url:" << url;
            return nullptr;
        }
        // For a map service the tile path has to be added here together with the token: "${token}"
        // alone would make NetworkMapSource take the url for a finished template and leave the
        // path out. The marker is stored, not the token itself, so the url and its map id do not
        // change with the token.
        url += wmts ? QStringLiteral("?token=${token}") : QStringLiteral("/tile/${z}/${y}/${x}?token=${token}");
    }

    auto* source = new NetworkMapSource(
        style, name, description, true, false, mapIdForUrl(url), url, copyrightText, QString(), extent, 0, 19);
    if (!source->intersects(m_filter.extent)) {
        delete source;
        return nullptr;
    }
    // Compared after the rewriting above, because the finished url is what registered sources hold
    // and what the id table is keyed by.
    if (mapSourceByUrl(url)) {
        qWarning() << Q_FUNC_INFO << "Duplicate source:" << url;
        delete source;
        return nullptr;
    }
    return source;
}

bool MapSourceRegistry::isPortalItem(const QString& url)
{
    if (!MapSource::isLocal(url)) {
        qWarning() << Q_FUNC_INFO << "Non local source" << url;
        return false;
    }
    // The file must exist and carry the suffix; its content is not looked at until
    // portalItemMapSource reads it.
    const QFileInfo info(MapSource::toLocalFile(QUrl(url, QUrl::TolerantMode)));
    return info.isFile() && info.suffix().compare(QLatin1String("pitem"), Qt::CaseInsensitive) == 0;
}

void MapSourceRegistry::addMapId(const MapSource& source)
{
    if (m_debug)
        qDebug() << Q_FUNC_INFO << source.mapId() << ProviderParameters::maskedUrl(source.source());
    // During a batch the id goes into the table in memory, where mapIdForUrl finds it at once. A
    // url not yet in the table compares as different and marks the batch as changed.
    if (m_pendingMapIds) {
        if (m_pendingMapIds->value(source.source()) != source.mapId()) {
            m_pendingMapIds->insert(source.source(), source.mapId());
            m_pendingMapIdsChanged = true;
        }
        return;
    }
    // Reads the whole object first so that other keys and the ids of sources not registered in
    // this run are kept.
    QJsonObject info = readCacheInfo();
    QJsonObject mapIds = info.value(QStringLiteral("mapIds")).toObject();
    mapIds.insert(source.source(), source.mapId());
    info.insert(QStringLiteral("mapIds"), mapIds);
    writeCacheInfo(info);
}

// Registering a folder of many packages would otherwise read and rewrite the
// whole file (and wait for it to reach the disk) once per package.
void MapSourceRegistry::beginMapIdBatch()
{
    // Batches do not nest: a second begin would replace the table in memory and lose ids not yet
    // written.
    m_pendingMapIds = readCacheInfo().value(QStringLiteral("mapIds")).toObject();
    m_pendingMapIdsChanged = false;
}

void MapSourceRegistry::endMapIdBatch()
{
    // Must follow a beginMapIdBatch, which fills the optional dereferenced here. The file is read
    // again for its other keys, but its "mapIds" are replaced by the batch's table.
    if (m_pendingMapIdsChanged) {
        QJsonObject info = readCacheInfo();
        info.insert(QStringLiteral("mapIds"), *m_pendingMapIds);
        writeCacheInfo(info);
    }
    // From here on ids are looked up in the file again.
    m_pendingMapIds.reset();
}

// A number is free when neither "cacheinfo.json" nor a registered source holds
// it; the second check keeps ids apart when the file cannot be written.
int MapSourceRegistry::mapIdForUrl(const QString& url)
{
    const QJsonObject mapIds
        = m_pendingMapIds ? *m_pendingMapIds : readCacheInfo().value(QStringLiteral("mapIds")).toObject();
    // A known url keeps its number, which is what lets its cached tiles be found again after a
    // restart.
    if (mapIds.contains(url))
        return mapIds.value(url).toInt();
    // The table size is a first guess that usually skips the numbers in use. With two stored ids,
    // 10000 and 10002, the search starts at 10002, finds it taken and returns 10003.
    int mapId = 10000 + mapIds.size();
    while (!mapIdKey(mapIds, mapId).isEmpty() || mapSource(mapId))
        ++mapId;
    return mapId;
}

// Linear search for the url that holds an id. An empty result means the number is not in the
// table.
QString MapSourceRegistry::mapIdKey(const QJsonObject& mapIds, int mapId)
{
    for (auto it = mapIds.begin(); it != mapIds.end(); ++it) {
        if (it.value().toInt() == mapId)
            return it.key();
    }
    return QString();
}

QJsonObject MapSourceRegistry::readCacheInfo() const
{
    const QString path = QDir(m_cacheFolder).filePath(cacheInfoName);
    if (!QFileInfo::exists(path))
        return QJsonObject();
    const QJsonObject info = Utility::readJsonObjectFile(path);
    // A missing version reads as 0, so a file without one is treated like one of another format
    // and yields no ids.
    return info.value(QStringLiteral("version")).toInt() == 1 ? info : QJsonObject();
}

// Written through a temporary file, so a crash never leaves half a file that
// would hand the cached tiles of one source to another.
void MapSourceRegistry::writeCacheInfo(QJsonObject info) const
{
    info.insert(QStringLiteral("version"), 1);
    QDir().mkpath(m_cacheFolder);
    QSaveFile file(QDir(m_cacheFolder).filePath(cacheInfoName));
    // A failure to open leaves the old file in place and is not reported; ids then last for this
    // run only.
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(info).toJson(QJsonDocument::Indented));
    // Replaces the old file in one step. Without the commit QSaveFile would drop what was written.
    file.commit();
}

// Ids of an unreadable or foreign "cacheinfo.json" are handed out afresh, so
// the tiles cached under the old ids must go first or they would show up in
// another map type.
void MapSourceRegistry::discardStaleCache() const
{
    // Has to run before the first id is written: writeCacheInfo stores version 1, after which the
    // file looks current and the old tiles would stay. The file is checked directly because
    // readCacheInfo gives the same empty object for a missing file and a stale one.
    const QString path = QDir(m_cacheFolder).filePath(cacheInfoName);
    if (!QFileInfo::exists(path))
        return;
    if (Utility::readJsonObjectFile(path).value(QStringLiteral("version")).toInt() == 1)
        return;
    qWarning() << Q_FUNC_INFO << "Discarding tiles of an unreadable map-id file:" << path;
    removeProviderCacheFiles(m_cacheFolder);
}

// Only the provider's own files go: the cache folder may be any folder the
// caller names, and whatever else lies there is not ours to remove.
void MapSourceRegistry::removeProviderCacheFiles(const QString& folder)
{
    const QDir dir(folder);
    // The pattern is a coarse first pass over names shaped like tile files; the plugin name parsed
    // from each decides below.
    const QStringList names
        = dir.entryList({ QStringLiteral("*-*-*-*.*"), cacheInfoName }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        // The id file bypasses the plugin test, as its name holds no tile spec. It goes along with
        // the tiles because its ids describe them.
        if (name != cacheInfoName
            && QGeoFileTileCache::filenameToTileSpecDefault(name).plugin().compare(
                   QLatin1String("makerloft"), Qt::CaseInsensitive)
                != 0)
            continue;
        const QString path = dir.filePath(name);
        // A file that cannot be removed is logged and the rest are still tried.
        if (!QFile::remove(path))
            qWarning() << Q_FUNC_INFO << "Error removing:" << path;
    }
}
