/*
 * Builds mapping engines from parameter maps through EngineFixture and checks what each one
 * exposes: the names, order and ids of its map types, the camera's zoom range, the extent made
 * from a filter shape, and the tile cache limits. Parameters take effect while the engine is being
 * built, so a table case builds its own engine and then reads the result through getters. No tile
 * is requested here, so the source URLs serve only as text. The two helpers at the top make source
 * records and turn an engine's map types into a list of names.
 */
#include "EngineFixture.h"
#include "LogCapture.h"

#include <QGeoCircle>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Records differ only in the path, which gives each source its own URL. The name and url are
// inserted after extra has been copied, so they replace entries of the same key in extra. The
// ${z}, ${x} and ${y} parts are plain text to C++ and stay in the URL as placeholders.
QVariantMap online(const QString& name, const QString& path, const QVariantMap& extra = {})
{
    QVariantMap record = extra;
    record.insert(QStringLiteral("name"), name);
    record.insert(
        QStringLiteral("url"), QStringLiteral("http://127.0.0.1:9/") + path + QStringLiteral("/${z}/${x}/${y}.png"));
    return record;
}

// The list keeps the order of supportedMapTypes(), so comparing it checks order and duplicates as
// well as membership.
QStringList names(const TerrixGeoTiledMappingManagerEngine& engine)
{
    QStringList result;
    for (const QGeoMapType& type : engine.supportedMapTypes())
        result << type.name();
    return result;
}
} // namespace

TEST(MappingEngine, FilterModesChooseTheKindsOfSource)
{
    EngineFixture fixture;
    const QString package = QUrl::fromLocalFile(fixture.writeTilePackage(QStringLiteral("a.tpk"))).toString();
    ASSERT_FALSE(package.isEmpty());
    const QVariantList records { online(QStringLiteral("Online"), QStringLiteral("o")),
        QVariantMap { { QStringLiteral("url"), package }, { QStringLiteral("name"), QStringLiteral("Package") } } };
    // One online and one package record are offered to each mode. "Online" with a capital shows
    // that letter case does not matter, and "online,offline" that modes can be combined. "anyway"
    // contains neither word yet lets both records through, while a null string lets none through.
    const struct
    {
        QString mode;
        QStringList expected;
    } cases[] = {
        { QStringLiteral("Online"), { QStringLiteral("Online") } },
        { QStringLiteral("offline"), { QStringLiteral("Package") } },
        { QStringLiteral("online,offline"), { QStringLiteral("Online"), QStringLiteral("Package") } },
        { QStringLiteral("anyway"), { QStringLiteral("Online"), QStringLiteral("Package") } },
        { QString(), {} },
    };
    for (const auto& c : cases) {
        const auto engine
            = fixture.engine(QVariantMap { { QStringLiteral("Terrix.mapping.mapTypes.mapSources"), records },
                { QStringLiteral("Terrix.mapping.mapTypes.filter.mode"), c.mode } });
        // Stops before the dereference on the next line if no engine was made.
        ASSERT_TRUE(engine);
        EXPECT_EQ(names(*engine), c.expected) << c.mode.toStdString();
    }
}

TEST(MappingEngine, MapTypesKeepRegistrationOrderOrSortStably)
{
    EngineFixture fixture;
    const QVariantList records { online(QStringLiteral("b"), QStringLiteral("1")),
        online(QStringLiteral("A"), QStringLiteral("2")), online(QStringLiteral("a"), QStringLiteral("3")),
        online(QStringLiteral("C"), QStringLiteral("4")) };
    // Passing the record list alone leaves sorting off, so the names come back as registered: b,
    // A, a, C.
    EXPECT_EQ(names(*fixture.engine(records)),
        (QStringList { QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("C") }));
    const auto sorted = fixture.engine(QVariantMap { { QStringLiteral("Terrix.mapping.mapTypes.mapSources"), records },
        { QStringLiteral("Terrix.mapping.mapTypes.sort"), true } });
    // "A" and "a" compare as equal and keep their registration order, second before third. A sort
    // that minded letter case would give A, C, a, b instead.
    EXPECT_EQ(names(*sorted),
        (QStringList { QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C") }));
}

TEST(MappingEngine, ZoomRulesAndBuiltInRange)
{
    EngineFixture fixture;
    // With no parameters both ends read 9999. A minimum of -3 is raised to 0 and the maximum of 4
    // stays. With a minimum of 8 and a maximum of 5 the minimum wins and the range becomes 8 to 8.
    // The built-in sources bring their own range, 0 to 19.
    const struct
    {
        QVariantMap parameters;
        double minimum;
        double maximum;
    } cases[] = {
        { {}, 9999, 9999 },
        { { { QStringLiteral("Terrix.mapping.minimumZoomLevel"), -3 },
              { QStringLiteral("Terrix.mapping.maximumZoomLevel"), 4 } },
            0, 4 },
        { { { QStringLiteral("Terrix.mapping.minimumZoomLevel"), 8 },
              { QStringLiteral("Terrix.mapping.maximumZoomLevel"), 5 } },
            8, 8 },
        { { { QStringLiteral("Terrix.mapping.mapTypes.append"), true } }, 0, 19 },
    };
    for (const auto& c : cases) {
        const auto engine = fixture.engine(c.parameters);
        ASSERT_TRUE(engine);
        EXPECT_EQ(engine->cameraCapabilities().minimumZoomLevel(), c.minimum);
        EXPECT_EQ(engine->cameraCapabilities().maximumZoomLevel(), c.maximum);
    }
}

TEST(MappingEngine, BuiltInSourcesAreFifteenWithStableIds)
{
    EngineFixture fixture;
    const auto first = fixture.engine(QVariantMap { { QStringLiteral("Terrix.mapping.mapTypes.append"), true } });
    // The size has to be asserted first, because first(), last() and at() need those elements to
    // exist. Ids are consecutive: 10000 for the first of fifteen, 10014 for the last.
    ASSERT_EQ(first->supportedMapTypes().size(), 15);
    EXPECT_EQ(first->supportedMapTypes().first().mapId(), 10000);
    EXPECT_EQ(first->supportedMapTypes().last().mapId(), 10014);
    EXPECT_EQ(first->supportedMapTypes().at(2).style(), QGeoMapType::TerrainMap);
    // A configured record without a mapId goes behind the built-in sources and takes the next free
    // id, 10015 at index 15. The built-in ids must not move when records are added, so index 14 is
    // still 10014.
    const auto again = fixture.engine(QVariantMap { { QStringLiteral("Terrix.mapping.mapTypes.append"), true },
        { QStringLiteral("Terrix.mapping.mapTypes.mapSources"),
            QVariantList { online(QStringLiteral("New"), QStringLiteral("n")) } } });
    ASSERT_EQ(again->supportedMapTypes().size(), 16);
    EXPECT_EQ(again->supportedMapTypes().at(14).mapId(), 10014);
    EXPECT_EQ(again->supportedMapTypes().at(15).mapId(), 10015);
}

TEST(MappingEngine, CircleFilterWidensLongitudeWithLatitude)
{
    const QGeoRectangle equator = TerrixGeoTiledMappingManagerEngine::filterExtentFromShape(
        QVariant::fromValue(QGeoShape(QGeoCircle(QGeoCoordinate(0, 0), 111120))));
    EXPECT_NEAR(equator.topLeft().longitude(), -0.5, 1e-9);
    EXPECT_NEAR(equator.bottomRight().longitude(), 0.5, 1e-9);
    EXPECT_NEAR(equator.topLeft().latitude(), 0.5, 1e-9);
    // The rectangle is one degree high, as at the equator, but its width is divided by the cosine
    // of the latitude: cos 60° is 0.5, so 1.0 / 0.5 gives 2.0 degrees.
    const QGeoRectangle north = TerrixGeoTiledMappingManagerEngine::filterExtentFromShape(
        QVariant::fromValue(QGeoShape(QGeoCircle(QGeoCoordinate(60, 10), 111120))));
    EXPECT_NEAR(north.width(), 2.0, 1e-6);
    EXPECT_NEAR(north.height(), 1.0, 1e-6);
    // A variant that holds no shape gives an invalid rectangle, which callers can test with
    // isValid().
    EXPECT_FALSE(TerrixGeoTiledMappingManagerEngine::filterExtentFromShape(QVariant(42)).isValid());
}

TEST(MappingEngine, CacheLimitsTakeOnlyPositiveValues)
{
    EngineFixture fixture;
    const auto defaults = fixture.engine(QVariantMap {});
    // Qt's own default is read from an engine without cache parameters, so the test does not
    // depend on its number.
    const int qtDefault = defaults->tileCache()->maxDiskUsage();
    // Zero and negative limits are ignored, which leaves the default in place.
    for (const QVariant& value : { QVariant(0), QVariant(-1) }) {
        const auto engine
            = fixture.engine(QVariantMap { { QStringLiteral("Terrix.mapping.cache.maxDiskUsage"), value } });
        EXPECT_EQ(engine->tileCache()->maxDiskUsage(), qtDefault);
    }
    // Capturing starts before the engine is built, so lines logged while it is set up are
    // included.
    LogCapture log;
    const auto engine = fixture.engine(QVariantMap { { QStringLiteral("Terrix.mapping.cache.maxDiskUsage"), 51200 },
        { QStringLiteral("Terrix.mapping.cache.maxMemoryUsage"), 1 << 20 }, { QStringLiteral("Terrix.debug"), true },
        { QStringLiteral("Terrix.token"), QStringLiteral("secret-token") } });
    EXPECT_EQ(engine->tileCache()->maxDiskUsage(), 51200);
    EXPECT_EQ(engine->tileCache()->maxMemoryUsage(), 1 << 20);
    // The limit is set in bytes but logged in kilobytes: 51200 / 1024 = 50.
    EXPECT_TRUE(log.contains(QStringLiteral("maxDiskUsage (Kb): 50")));
    // Debug output is on and a token is set, so this would catch a log line that prints parameter
    // values as they are.
    EXPECT_FALSE(log.contains(QStringLiteral("secret-token")));
}
