/*
 * Feeds lists of source records to the mapping engine and checks which of them become map sources,
 * in what order, under which names and with which map ids. Each test gets its own EngineFixture,
 * whose folder holds the packages, portal items and cache files that the engine reads. Ids live on
 * in cacheinfo.json inside the cache folder, so files written there before an engine is created
 * act like the remains of an earlier run. Refusals leave no source behind, and the tests recognise
 * several of them by their log message, for which the LogCapture has to be set up before the
 * engine.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "sources/NetworkMapSource.h"
#include "support/Utility.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// The sources are registered under this address, and no test requests a tile from it. The same
// address is spelled out in the JSON texts of the cache tests below, so a change here has to be
// made there too, or the stored ids no longer match.
const QString base = QStringLiteral("http://127.0.0.1:9/");

QVariantMap record(const QString& url, const QVariantMap& extra = {})
{
    QVariantMap result = extra;
    // Inserted last, so the url argument replaces a url that extra may contain.
    result.insert(QStringLiteral("url"), url);
    return result;
}

QString fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

QStringList sourceNames(const TerrixGeoTiledMappingManagerEngine& engine)
{
    // The names keep the order of the engine's list, because the folder test compares order as
    // well as content.
    QStringList result;
    for (const MapSource* source : engine.mapSources())
        result << source->name();
    return result;
}
} // namespace

TEST(MapSourceRegistry, RecordsWithoutUrlOrDuplicateUrlsAreRefused)
{
    EngineFixture fixture;
    LogCapture log;
    // The first record has a name but no url. The other two differ in upper and lower case alone
    // and count as one url, which leaves a single source.
    const auto engine = fixture.engine(QVariantList { QVariantMap { { QStringLiteral("name"), QStringLiteral("x") } },
        record(base + QStringLiteral("Tiles/MapServer")), record(base + QStringLiteral("tiles/mapserver")) });
    EXPECT_TRUE(log.contains(QStringLiteral("No url:")));
    EXPECT_TRUE(log.contains(QStringLiteral("Duplicate source:")));
    ASSERT_EQ(engine->mapSources().size(), 1);
    EXPECT_EQ(engine->addMapSource(QVariantMap {}), false);
    // A url that is already registered gives true, a record without one gives false. The result
    // therefore tells whether the record was acceptable, not whether the list grew.
    EXPECT_EQ(engine->addMapSource(record(base + QStringLiteral("Tiles/MapServer"))), true);
}

TEST(MapSourceRegistry, PackagesInResourcesOrOtherProjectionsAreRefused)
{
    EngineFixture fixture;
    const struct
    {
        QString wkid;
        bool accepted;
    } cases[] = { { QStringLiteral("4326"), false }, { QStringLiteral("3857"), true },
        { QStringLiteral("102100"), true }, { QStringLiteral("102113"), true } };
    for (const auto& c : cases) {
        // A new capture for each case keeps the refusal of 4326, which comes first, out of the
        // checks of the accepted ones.
        LogCapture log;
        // The wkid also names the file, so each case has its own package and url within the shared
        // fixture.
        const QString package = fixture.writeTilePackage(c.wkid + QStringLiteral(".tpk"), c.wkid);
        const auto engine = fixture.engine(QVariantList { record(fileUrl(package)) });
        EXPECT_EQ(engine->mapSources().size(), c.accepted ? 1 : 0) << c.wkid.toStdString();
        // The message must appear exactly when the package is refused, so a needless warning fails
        // here as well.
        EXPECT_EQ(log.contains(QStringLiteral("Wkid not supported:")), !c.accepted);
    }
    LogCapture log;
    const auto engine = fixture.engine(QVariantList { record(QStringLiteral("qrc:/Terrix/NullTile.png")) });
    EXPECT_TRUE(engine->mapSources().isEmpty());
}

TEST(MapSourceRegistry, FoldersGiveFilesByNameThenSubFolders)
{
    EngineFixture fixture;
    // Files and sub folders are created out of order, b before a and sub2 before sub1, so that
    // creation order cannot pass for sorting by name.
    fixture.writeTilePackage(QStringLiteral("maps/b.tpk"));
    fixture.writeTilePackage(QStringLiteral("maps/a.tpk"));
    fixture.writeTilePackage(QStringLiteral("maps/sub2/d.tpk"));
    fixture.writeTilePackage(QStringLiteral("maps/sub1/c.tpk"));
    // The item has no title and is listed as e, its file name without the suffix.
    fixture.writePortalItem(QStringLiteral("maps/e.pitem"),
        { { QStringLiteral("type"), QStringLiteral("Map Service") },
            { QStringLiteral("url"), base + QStringLiteral("E/MapServer") } });
    const QVariantMap folder { { QStringLiteral("url"), fileUrl(fixture.path(QStringLiteral("maps"))) },
        { QStringLiteral("recursive"), true } };
    EXPECT_EQ(sourceNames(*fixture.engine(QVariantList { folder })),
        (QStringList { QStringLiteral("a.tpk"), QStringLiteral("b.tpk"), QStringLiteral("e"), QStringLiteral("c.tpk"),
            QStringLiteral("d.tpk") }));

    // Despite the variable's name this engine keeps online sources: the four packages are local
    // files and drop out, and the portal item stays because its url is remote.
    const auto offline = fixture.engine(
        QVariantMap { { QStringLiteral("Terrix.mapping.mapTypes.mapSources"), QVariantList { folder } },
            { QStringLiteral("Terrix.mapping.mapTypes.filter.mode"), QStringLiteral("online") } });
    EXPECT_EQ(sourceNames(*offline), QStringList { QStringLiteral("e") });

    LogCapture log;
    // A relative url is not resolved against the fixture folder or the working directory. It
    // yields an empty path, which is what the quotes in the message show.
    const auto relative = fixture.engine(QVariantList { record(QStringLiteral("maps")) });
    EXPECT_TRUE(relative->mapSources().isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Not a folder: \"\"")));
}

TEST(MapSourceRegistry, PortalItems)
{
    EngineFixture fixture;
    // Access other than public makes the service depend on a token.
    const QString privateItem = fixture.writePortalItem(QStringLiteral("private.pitem"),
        { { QStringLiteral("type"), QStringLiteral("Map Service") },
            { QStringLiteral("title"), QStringLiteral("Private") },
            { QStringLiteral("url"), base + QStringLiteral("Private/MapServer") },
            { QStringLiteral("access"), QStringLiteral("org") } });
    // Here the keyword in typeKeywords asks for the token. The extent holds two corners as
    // longitude, latitude: south west first, then north east.
    const QString subscription = fixture.writePortalItem(QStringLiteral("wmts.pitem"),
        { { QStringLiteral("type"), QStringLiteral("WMTS") },
            { QStringLiteral("url"),
                base
                    + QStringLiteral("wmts?layer=roads&TileMatrixSet=GoogleMapsCompatible&TileMatrix={level}&TileRow={"
                                     "row}&TileCol={col}") },
            { QStringLiteral("typeKeywords"), QStringList { QStringLiteral("Requires Subscription") } },
            { QStringLiteral("extent"), QVariantList { QVariantList { -10, 40 }, QVariantList { 5, 50 } } } });
    // The first corner has one number instead of two, which must spoil the extent but not the
    // whole item.
    const QString brokenExtent = fixture.writePortalItem(QStringLiteral("broken.pitem"),
        { { QStringLiteral("type"), QStringLiteral("Map Service") },
            { QStringLiteral("url"), base + QStringLiteral("Broken/MapServer") },
            { QStringLiteral("extent"), QVariantList { QVariantList { -10 }, QVariantList { 5, 50 } } } });

    {
        LogCapture log;
        // This engine has no token, so the item is refused when it is registered, before any tile
        // could be asked for.
        const auto engine = fixture.engine(QVariantList { record(fileUrl(privateItem)) });
        EXPECT_TRUE(engine->mapSources().isEmpty());
        EXPECT_TRUE(log.contains(QStringLiteral("Service requires token:")));
    }

    const auto engine = fixture.engine(QVariantMap { { QStringLiteral("Terrix.token"), QStringLiteral("T") },
        { QStringLiteral("Terrix.mapping.mapTypes.mapSources"),
            QVariantList {
                record(fileUrl(privateItem),
                    { { QStringLiteral("name"), QStringLiteral("Renamed") }, { QStringLiteral("mapId"), 5 } }),
                record(fileUrl(subscription)), record(fileUrl(brokenExtent)) } } });
    ASSERT_EQ(engine->mapSources().size(), 3);
    const MapSource* first = engine->mapSources().at(0);
    // The name in the record wins over the title in the item, which is Private.
    EXPECT_EQ(first->name(), QStringLiteral("Renamed"));
    // The source holds the marker, not the token T itself; the value is filled in when a tile url
    // is built.
    EXPECT_EQ(first->source(), base + QStringLiteral("Private/MapServer/tile/${z}/${y}/${x}?token=${token}"));
    // Unlike the name, the mapId 5 of the record is not taken over for a portal item, which gets a
    // number from the engine's own range.
    EXPECT_GE(first->mapId(), 10000);
    const MapSource* wmts = engine->mapSources().at(1);
    // The {level} placeholder becomes the name of the matrix set, a colon and the zoom marker.
    EXPECT_TRUE(wmts->source().contains(QStringLiteral("TileMatrix=GoogleMapsCompatible:${z}")));
    EXPECT_TRUE(wmts->source().endsWith(QStringLiteral("?token=${token}")));
    // The corners are regrouped: latitude 50 comes from the second pair and longitude -10 from the
    // first, because QGeoRectangle wants top left and bottom right.
    EXPECT_DOUBLE_EQ(wmts->extent().topLeft().latitude(), 50);
    EXPECT_DOUBLE_EQ(wmts->extent().topLeft().longitude(), -10);
    EXPECT_DOUBLE_EQ(wmts->extent().bottomRight().latitude(), 40);
    EXPECT_DOUBLE_EQ(wmts->extent().bottomRight().longitude(), 5);
    EXPECT_FALSE(engine->mapSources().at(2)->extent().isValid());

    // The filter spans latitudes 0 to 10 and longitudes 0 to 10, the service latitudes 40 to 50
    // and longitudes -10 to 5. The longitudes overlap but the latitudes do not, so the source is
    // left out.
    const auto filtered = fixture.engine(QVariantMap { { QStringLiteral("Terrix.token"), QStringLiteral("T") },
        { QStringLiteral("Terrix.mapping.mapTypes.filter.extent"),
            QVariant::fromValue(QGeoShape(QGeoRectangle(QGeoCoordinate(10, 0), QGeoCoordinate(0, 10)))) },
        { QStringLiteral("Terrix.mapping.mapTypes.mapSources"), QVariantList { record(fileUrl(subscription)) } } });
    EXPECT_TRUE(filtered->mapSources().isEmpty());
}

TEST(MapSourceRegistry, MapIdsComeFromCacheInfo)
{
    EngineFixture fixture;
    const QString cacheInfo = QDir(fixture.cacheFolder()).filePath(QStringLiteral("cacheinfo.json"));
    // Written before the engine exists, since the engine reads the ids while it registers its
    // sources.
    Utility::writeFile(cacheInfo,
        R"({"version": 1, "mapIds": {"http://127.0.0.1:9/x/MapServer": 10002, "http://127.0.0.1:9/y/MapServer": 10005}})");
    const auto engine = fixture.engine(
        QVariantList { record(base + QStringLiteral("new/MapServer")), record(base + QStringLiteral("y/MapServer")) });
    ASSERT_EQ(engine->mapSources().size(), 2);
    // The new source comes first in the list, yet must not take an id that the file reserves for
    // another url. Its number agrees with counting from 10000 plus the two known ids and stepping
    // over 10002, which belongs to x.
    EXPECT_EQ(engine->mapSources().at(0)->mapId(), 10003);
    EXPECT_EQ(engine->mapSources().at(1)->mapId(), 10005);
    EXPECT_EQ(fixture.cacheInfo().value(QStringLiteral("version")).toInt(), 1);
    // The entry of x stays although no record names it now, so its cached tiles still belong to it
    // if it returns.
    EXPECT_EQ(fixture.cacheInfo().value(QStringLiteral("mapIds")).toObject().size(), 3);
    EXPECT_TRUE(Utility::readFile(cacheInfo).contains("\n    \"mapIds\""));
}

TEST(MapSourceRegistry, ForeignCacheInfoResetsIdsAndDropsOwnTilesOnly)
{
    EngineFixture fixture;
    const QDir cache(fixture.cacheFolder());
    // A version other than 1 makes the whole file foreign, and its ids are not used.
    Utility::writeFile(cache.filePath(QStringLiteral("cacheinfo.json")),
        R"({"version": 2, "mapIds": {"http://127.0.0.1:9/x/MapServer": 10000}})");
    // Numbering starts again at 10000, so this old tile would be shown as one of the new source if
    // it were left in the cache.
    Utility::writeFile(cache.filePath(QStringLiteral("makerloft-10000-3-1-2.png")), "tile");
    Utility::writeFile(cache.filePath(QStringLiteral("notes.txt")), "keep");
    const auto engine = fixture.engine(QVariantList { record(base + QStringLiteral("other/MapServer")) });
    ASSERT_EQ(engine->mapSources().size(), 1);
    EXPECT_EQ(engine->mapSources().at(0)->mapId(), 10000);
    EXPECT_FALSE(cache.exists(QStringLiteral("makerloft-10000-3-1-2.png")));
    EXPECT_TRUE(cache.exists(QStringLiteral("notes.txt")));
    const QJsonObject mapIds = fixture.cacheInfo().value(QStringLiteral("mapIds")).toObject();
    // The url from the foreign file must be gone, and the new one is the sole entry.
    EXPECT_EQ(mapIds.keys(), QStringList { base + QStringLiteral("other/MapServer") });
}

TEST(MapSourceRegistry, CacheClearRemovesOnlyTheProvidersFiles)
{
    EngineFixture fixture;
    const QDir cache(fixture.cacheFolder());
    // This engine stands for an earlier run: it leaves an id for a/MapServer in the cache folder.
    fixture.engine(QVariantList { record(base + QStringLiteral("a/MapServer")) });
    Utility::writeFile(cache.filePath(QStringLiteral("makerloft-10000-3-1-2.png")), "tile");
    Utility::writeFile(cache.filePath(QStringLiteral("holiday-photo.jpg")), "keep");
    // Dashes alone do not make a file one of the provider's tiles.
    Utility::writeFile(cache.filePath(QStringLiteral("a-b-c-d.txt")), "keep");
    const auto engine = fixture.engine(QVariantMap { { QStringLiteral("Terrix.mapping.cache.clear"), true },
        { QStringLiteral("Terrix.mapping.mapTypes.mapSources"),
            QVariantList { record(base + QStringLiteral("b/MapServer")) } } });
    EXPECT_FALSE(cache.exists(QStringLiteral("makerloft-10000-3-1-2.png")));
    EXPECT_TRUE(cache.exists(QStringLiteral("holiday-photo.jpg")));
    EXPECT_TRUE(cache.exists(QStringLiteral("a-b-c-d.txt")));
    // Had the id of the first run survived the clearing, b would get 10001; 10000 shows that the
    // ids were dropped together with the tiles.
    EXPECT_EQ(engine->mapSources().at(0)->mapId(), 10000);
}

TEST(MapSourceRegistry, ExplicitMapIdsAreKeptButNeverShared)
{
    EngineFixture fixture;
    LogCapture log;
    // The first source to claim id 5 keeps it, and the second is refused rather than renumbered.
    // Two sources with one id would share their cached tiles.
    const auto engine = fixture.engine(
        QVariantList { record(base + QStringLiteral("a/MapServer"), { { QStringLiteral("mapId"), 5 } }),
            record(base + QStringLiteral("b/MapServer"), { { QStringLiteral("mapId"), 5 } }),
            record(base + QStringLiteral("c/MapServer")) });
    ASSERT_EQ(engine->mapSources().size(), 2);
    EXPECT_EQ(engine->mapSource(5)->source(), base + QStringLiteral("a/MapServer"));
    EXPECT_TRUE(log.contains(QStringLiteral("Duplicate mapId:")));
    // An id given in the record is stored in cacheinfo.json just like an assigned one.
    EXPECT_EQ(fixture.cacheInfo()
                  .value(QStringLiteral("mapIds"))
                  .toObject()
                  .value(base + QStringLiteral("a/MapServer"))
                  .toInt(),
        5);
    // One id is known by now, the 5, so counting begins at 10000 + 1. The refused source has not
    // used up a number.
    EXPECT_EQ(engine->mapSources().at(1)->mapId(), 10001);
}
