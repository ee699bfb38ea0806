// The export parameters' request map, its JSON and its reading back.

#include "tasks/ExportTileCacheParameters.h"
#include "core/variant_to_json.h"
#include "geometry/Envelope.h"
#include "geometry/Polygon.h"
#include "geometry/SpatialReference.h"
#include "tasks/ExportTileCacheStatus.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QVariantList>

#include <cmath>

using namespace VexaRuntimeQt;

namespace {

// Each call reads into a new object, so nothing carries over between cases. A test that needs two
// reads into one object calls fromJson itself.
ExportTileCacheParameters parameters_of(const QString& json)
{
    ExportTileCacheParameters parameters;
    parameters.fromJson(json);
    return parameters;
}

} // namespace

TEST(ExportTileCacheParametersTest, Defaults)
{
    const ExportTileCacheParameters parameters;
    // Being empty does not mean an empty request: the map checked at the end of this test still
    // holds two booleans.
    EXPECT_TRUE(parameters.isEmpty());
    EXPECT_TRUE(parameters.createAsTilePackage());
    EXPECT_FALSE(parameters.recompressTileCache());
    EXPECT_EQ(parameters.recompressionQuality(), 0);
    // Unset scales are NaN, which is unequal even to itself, hence isnan rather than EXPECT_EQ.
    // Unset levels are -1, since 0 is a real level.
    EXPECT_TRUE(std::isnan(parameters.minScale()) && std::isnan(parameters.maxScale()));
    EXPECT_EQ(parameters.minLevelOfDetail(), -1);
    EXPECT_EQ(parameters.maxLevelOfDetail(), -1);
    EXPECT_TRUE(parameters.extent().isEmpty());
    // Comparing the whole map also proves that no key is written for an unset range, quality or
    // area.
    EXPECT_EQ(parameters.requestMap(), (QVariantMap { { "tile_package", true }, { "optimizeTilesForSize", false } }));
}

TEST(ExportTileCacheParametersTest, RangesInTheRequestMap)
{
    // Null levels and export_by mean that the request must not have those keys.
    struct Case
    {
        const char* json;
        const char* levels;
        const char* export_by;
    };
    // Scales are written with six significant digits, smaller first: 1128.497176 gives "1128.5"
    // and 591657527.591555 gives "5.91658e+08". Levels are ordered too, so "4;2" gives "2;4", and
    // "lod" is written as "levelId". An empty part is skipped, a part that is no number reads as
    // 0, and an unknown "exportBy" or an empty range leaves both keys out.
    const Case cases[] = {
        { R"({"levels":"591657527.591555;1128.497176","exportBy":"scale"})", "1128.5;5.91658e+08", "scale" },
        { R"({"levels":"4;2","exportBy":"lod"})", "2;4", "levelId" },
        { R"({"levels":"2;;4","exportBy":"levelId"})", "2;4", "levelId" },
        { R"({"levels":"x;3","exportBy":"lod"})", "0;3", "levelId" },
        { R"({"levels":"2;4","exportBy":"tiles"})", nullptr, nullptr },
        { R"({"levels":"","exportBy":"scale"})", nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const QVariantMap map = parameters_of(QString::fromUtf8(c.json)).requestMap();
        EXPECT_EQ(map.value(QStringLiteral("levels")).toString(), c.levels ? QString::fromUtf8(c.levels) : QString());
        EXPECT_EQ(
            map.value(QStringLiteral("exportBy")).toString(), c.export_by ? QString::fromUtf8(c.export_by) : QString());
        // A missing key and an empty text both read as an empty string above; this check tells
        // them apart.
        EXPECT_EQ(map.contains(QStringLiteral("levels")), c.levels != nullptr);
    }
    // Both ranges: the levels replace the scales.
    ExportTileCacheParameters both = parameters_of(QStringLiteral(R"({"levels":"1000;2000","exportBy":"scale"})"));
    // This read goes into the object that already took the scales 1000 and 2000, so both ranges
    // are set when the map is built.
    both.fromJson(QStringLiteral(R"({"levels":"1;3","exportBy":"lod"})"));
    EXPECT_EQ(both.requestMap().value(QStringLiteral("levels")), QVariant(QStringLiteral("1;3")));
    EXPECT_EQ(both.requestMap().value(QStringLiteral("exportBy")), QVariant(QStringLiteral("levelId")));
    // Out of range level numbers are bounded, not undefined.
    EXPECT_EQ(parameters_of(QStringLiteral(R"({"levels":"1e300;-1e300","exportBy":"lod"})")).maxLevelOfDetail(),
        std::numeric_limits<int>::max());
}

TEST(ExportTileCacheParametersTest, RecompressionAndArea)
{
    // The quality is the number 75 in the JSON read here, but the text "75" in the request.
    const ExportTileCacheParameters quality = parameters_of(
        QStringLiteral(R"({"optimizeTilesForSize":true,"compressionQuality":75,"tile_package":false})"));
    EXPECT_FALSE(quality.isEmpty());
    EXPECT_EQ(quality.requestMap().value(QStringLiteral("compressionQuality")), QVariant(QStringLiteral("75")));
    EXPECT_EQ(quality.requestMap().value(QStringLiteral("tile_package")), QVariant(false));
    // Without "optimizeTilesForSize", which defaults to false, the quality stays out of the
    // request.
    EXPECT_FALSE(
        parameters_of(QStringLiteral(R"({"compressionQuality":75})")).requestMap().contains("compressionQuality"));

    // An envelope in Web Mercator: its four corners, in wkid 4326.
    const ExportTileCacheParameters area = parameters_of(QStringLiteral(
        R"({"area_of_interest":{"xmin":0,"ymin":0,"xmax":1113194.9079327357,"ymax":1118889.9748579594,"spatialReference":{"wkid":3857}}})"));
    EXPECT_FALSE(area.isEmpty());
    const QVariantMap aoi = area.requestMap().value(QStringLiteral("area_of_interest")).toMap();
    EXPECT_EQ(aoi.value(QStringLiteral("spatialReference")), QVariant(QVariantMap { { "wkid", 4326 } }));
    EXPECT_EQ(aoi.value(QStringLiteral("geometryType")), QVariant(QStringLiteral("vexaGeometryPolygon")));
    // The ASSERT on the size guards features[0] below. Further down, value(0) on an empty list
    // gives an empty value, so a missing ring fails the size check instead of reading out of
    // bounds.
    const QVariantList features = aoi.value(QStringLiteral("features")).toList();
    ASSERT_EQ(features.size(), 1);
    const QVariantList ring = features[0].toMap().value("geometry").toMap().value("rings").toList().value(0).toList();
    ASSERT_GE(ring.size(), 4);
    // Taking the largest coordinates makes the test independent of the ring's start, its direction
    // and any extra vertices along the edges.
    double xmax = -1e9, ymax = -1e9;
    for (const QVariant& vertex : ring) {
        xmax = std::max(xmax, vertex.toList().value(0).toDouble());
        ymax = std::max(ymax, vertex.toList().value(1).toDouble());
    }
    // 1113194.9079 m over the radius 6378137 m is 0.174533 radians, or 10 degrees. The larger y,
    // 1118889.97 m, is also 10 degrees once the Mercator stretching of latitude is undone.
    EXPECT_NEAR(xmax, 10.0, 1e-6);
    EXPECT_NEAR(ymax, 10.0, 1e-6);

    // toJson reads back to the same request.
    const ExportTileCacheParameters again = parameters_of(area.toJson());
    // The JSON written holds the area as a set of features in wkid 4326, not as the envelope first
    // read, so the reader must take that form too and a second pass must not change it.
    EXPECT_EQ(again.toJson(), area.toJson());
    EXPECT_EQ(again.requestHash(), area.requestHash());
}

// An area a metre high reaching out to the horizon of a transverse Mercator
// (184 bytes of JSON) took 12 million vertices, 26 s and 3.4 GB: its request
// keeps a bounded ring, still a metre high, in wkid 4326.
TEST(ExportTileCacheParametersTest, AThinAreaToTheHorizonStaysBounded)
{
    const ExportTileCacheParameters thin = parameters_of(QStringLiteral(
        R"({"area_of_interest":{"rings":[[[0,0],[0,1],[2.2e19,1],[2.2e19,0],[0,0]]],"spatialReference":{"wkid":5367}}})"));
    const QVariantMap aoi = thin.requestMap().value(QStringLiteral("area_of_interest")).toMap();
    const QVariantList features = aoi.value(QStringLiteral("features")).toList();
    ASSERT_EQ(features.size(), 1);
    const QVariantList ring = features[0].toMap().value("geometry").toMap().value("rings").toList().value(0).toList();
    ASSERT_GE(ring.size(), 4);
    // ASSERT_GE above rejects a collapsed ring, and this bound rejects one cut into too many
    // vertices on its way to wkid 4326.
    EXPECT_LE(ring.size(), 20010);
    double ymin = 1e9, ymax = -1e9;
    for (const QVariant& vertex : ring) {
        ymin = std::min(ymin, vertex.toList().value(1).toDouble());
        ymax = std::max(ymax, vertex.toList().value(1).toDouble());
    }
    // A metre is about 9e-6 degrees of latitude.
    EXPECT_NEAR(ymin, 0.0, 1e-7);
    // Near the equator a degree of latitude is about 110.6 km, so one metre is 1 / 110600 =
    // 9.04e-6 degrees. The tolerance of 1e-7 degrees is about a centimetre, so the ring may
    // neither flatten to a line nor spread.
    EXPECT_NEAR(ymax, 9.04e-6, 1e-7);
}

// Areas out to the ends of the double range, in systems whose horizon is a
// box (3857) and one that is not (5367), clipped to it on the way to wkid
// 4326. The working tolerance grows with the coordinates: an area 1e20 wide
// reaches the request as the longitudes of the horizon (the world's, or 45
// degrees either side of the central meridian -84); from 1e100 on, the horizon
// is smaller than the tolerance and the area vanishes, as one wider than the
// largest double does too. Each request reads back as itself.
TEST(ExportTileCacheParametersTest, AreasOutToTheEndsOfTheDoubleRange)
{
    struct Case
    {
        // Kept as text so that the JSON gets the number exactly as spelled here, with a minus sign
        // put before it for the lower bounds.
        const char* bound;
        bool kept;
    };
    // The width is twice the bound. For 8e307 it is 1.6e308, which a double still holds; for 1e308
    // it would be 2e308, above the largest double of about 1.8e308.
    const Case cases[] = {
        { "1e20", true },
        { "1e300", false },
        { "8e307", false },
        { "1e308", false },
        { "1.7976931348623157e308", false },
    };
    for (const Case& c : cases) {
        for (const int wkid : { 3857, 5367 }) {
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(QLatin1String(c.bound)).arg(wkid).toStdString());
            const ExportTileCacheParameters area = parameters_of(QStringLiteral(
                R"({"area_of_interest":{"xmin":-%1,"ymin":-%1,"xmax":%1,"ymax":%1,"spatialReference":{"wkid":%2}}})")
                                                                     .arg(QLatin1String(c.bound))
                                                                     .arg(wkid));
            // The parameters count as not empty because an area was given, even where nothing of
            // it is left in the request.
            EXPECT_FALSE(area.isEmpty());
            const QVariantList features = area.requestMap()
                                              .value(QStringLiteral("area_of_interest"))
                                              .toMap()
                                              .value(QStringLiteral("features"))
                                              .toList();
            // An area that vanished gives no feature at all, rather than a feature with an empty
            // ring.
            ASSERT_EQ(features.size(), c.kept ? 1 : 0);
            if (c.kept) {
                double west = 1e9, east = -1e9;
                for (const QVariant& vertex :
                    features[0].toMap().value("geometry").toMap().value("rings").toList().value(0).toList()) {
                    west = std::min(west, vertex.toList().value(0).toDouble());
                    east = std::max(east, vertex.toList().value(0).toDouble());
                }
                // For 5367 the limits are -84 - 45 = -129 and -84 + 45 = -39 degrees.
                EXPECT_NEAR(west, wkid == 3857 ? -180.0 : -129.0, 0.01);
                EXPECT_NEAR(east, wkid == 3857 ? 180.0 : -39.0, 0.01);
            }
            EXPECT_EQ(parameters_of(area.toJson()).toJson(), area.toJson());
        }
    }
}

TEST(ExportTileCacheParametersTest, HashAndCopies)
{
    ExportTileCacheParameters parameters = parameters_of(QStringLiteral(R"({"levels":"2;4","exportBy":"lod"})"));
    // The seed is fixed at 0, so the hash is the same in every process for the same request. The
    // export task's job folder is named by it, and a later process has to find that folder again.
    EXPECT_EQ(parameters.requestHash(), qHash(variant_map_to_json(parameters.requestMap()), 0));
    EXPECT_EQ(parameters.toJson(), variant_map_to_json(parameters.requestMap()));
    ExportTileCacheParameters copy(parameters);
    // Reading into the copy must leave the original's range of 2 to 4 as it was, which the next
    // two checks show through the level and the hash.
    copy.fromJson(QStringLiteral(R"({"levels":"1;5","exportBy":"lod"})"));
    EXPECT_EQ(parameters.maxLevelOfDetail(), 4);
    EXPECT_NE(copy.requestHash(), parameters.requestHash());
    ExportTileCacheParameters moved(std::move(copy));
    EXPECT_EQ(moved.maxLevelOfDetail(), 5);
}

TEST(ExportTileCacheStatusTest, StoredIdAndPage)
{
    // A status made from an id and an address reads as Submitted before any job page has been
    // seen.
    ExportTileCacheStatus status(QStringLiteral("j1"), QStringLiteral("http://127.0.0.1/s/MapServer"));
    EXPECT_EQ(status.status(), JobStatus::JobStatusSubmitted);
    // The id and the address are written but not the state, so a status read back says which job
    // to follow, not how far it got.
    EXPECT_EQ(status.toJson(), QStringLiteral(R"({"jobID":"j1","serviceUrl":"http://127.0.0.1/s/MapServer"})"));
    ExportTileCacheStatus read;
    EXPECT_TRUE(read.isEmpty());
    read.fromJson(status.toJson());
    EXPECT_EQ(read.jobId(), QStringLiteral("j1"));
    EXPECT_EQ(read.url(), status.url());

    GPJobResource page;
    page.fromJson(QStringLiteral(R"({"jobId":"j2","jobStatus":"vexaJobExecuting"})"));
    const ExportTileCacheStatus from_page(page, QStringLiteral("u"));
    EXPECT_EQ(from_page.jobId(), QStringLiteral("j2"));
    EXPECT_EQ(from_page.status(), JobStatus::JobStatusExecuting);
    // The id from a job page is reported by jobId(), but the JSON's "jobID" stays empty: toJson
    // writes the stored id, which this constructor was not given.
    EXPECT_EQ(from_page.toJson(), QStringLiteral(R"({"jobID":"","serviceUrl":"u"})"));
}
