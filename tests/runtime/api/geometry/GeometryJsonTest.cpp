// Geometry JSON read and written through the engine, the small envelope and
// point readers, the REST type names, and the JSON written beside GDAL's
// reading of it (ogr2ogr).

#include "geometry/GeometryEngine.h"
#include "geometry/geometry_json.h"
#include "geometry/geometry_type_names.h"

#include "geometry_fixtures.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <random>

using namespace VexaRuntimeQt;
using namespace geometry_fixtures;

namespace GeometryJsonTest {

// A projected system known by its text only: no authority, so no id.
const char* const custom_transverse_mercator
    = "PROJCS[\"Custom_Transverse_Mercator\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
      "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
      "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
      "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
      "PARAMETER[\"Central_Meridian\",17.5],PARAMETER[\"Scale_Factor\",0.9996],"
      "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

TEST(GeometryJsonTest, InvalidTextGivesAnEmptyGeometryAndTheMessage)
{
    // Three ways to fail: text that is no JSON, an object cut short, and well-formed JSON whose
    // second ring vertex has only one coordinate.
    for (const char* text : { "not json", "{\"x\":", "{\"rings\":[[[0,0],[1]]]}" }) {
        SCOPED_TRACE(text);
        // Cleared on every pass, so the message found below must come from this text and not from
        // the one before.
        GeometryEngine::clearError();
        const Geometry g = geometry_from_json(QString::fromUtf8(text));
        EXPECT_TRUE(g.isEmpty());
        EXPECT_EQ(g.geometryType(), GeometryTypeGeometry);
        EXPECT_EQ(GeometryEngine::lastError(true), QStringLiteral("The Geometry JSON is invalid."));
    }
    // An object without a geometry is no failure.
    EXPECT_TRUE(geometry_from_json(QStringLiteral("{\"spatialReference\":{\"wkid\":4326}}")).isEmpty());
    // Nothing calls clearError after the loop, so this also requires the last bad text's message
    // to be gone by now.
    EXPECT_TRUE(GeometryEngine::lastError().isEmpty());
    EXPECT_EQ(geometry_to_json(Geometry()), QString());
}

TEST(GeometryJsonTest, EveryKindReadsBackWithItsReference)
{
    // Storing the values as Geometry keeps only the base part of each, so the kind has to survive
    // in the implementation. The last row has an empty reference, which must read back empty.
    const Geometry values[] = {
        Point(1.5, -2.25, SpatialReference(4326)),
        Envelope(1, 2, 3, 4, SpatialReference(3857)),
        multipoint({ { 1, 2 }, { 3, 4 } }),
        polyline({ { 0, 0 }, { 1, 1 }, { 2, 0 } }, SpatialReference(3857)),
        square(0, 0, 2),
        square(0, 0, 2, SpatialReference()),
    };
    for (const Geometry& value : values) {
        const QString json = geometry_to_json(value);
        SCOPED_TRACE(json.toStdString());
        const Geometry read = geometry_from_json(json);
        EXPECT_EQ(read.geometryType(), value.geometryType());
        EXPECT_EQ(read.spatialReference(), value.spatialReference());
        EXPECT_TRUE(read.equals(value));
    }
    // Reads fixed text instead of the writer's output, since a mistake shared by writer and reader
    // would cancel out in the round trip above.
    const Point point(geometry_from_json(QStringLiteral("{\"x\":1,\"y\":2,\"spatialReference\":{\"wkid\":4326}}")));
    EXPECT_EQ(point.spatialReference().wkid(), 4326);
    EXPECT_DOUBLE_EQ(point.y(), 2);
}

// A reference given by its text alone keeps its system: the engine's reference
// is wrapped, not rebuilt from an id it does not have.
TEST(GeometryJsonTest, AReferenceKnownOnlyByItsTextSurvives)
{
    const SpatialReference custom(QString::fromUtf8(custom_transverse_mercator));
    ASSERT_FALSE(custom.isEmpty());
    // A precondition: with a positive id the reference could be rebuilt from that number, and the
    // test would no longer show that the text survives.
    ASSERT_LE(custom.wkid(), 0);
    const Geometry read = geometry_from_json(geometry_to_json(Point(500000, 10, custom)));
    ASSERT_FALSE(read.spatialReference().isEmpty());
    EXPECT_EQ(read.spatialReference(), custom);
    EXPECT_EQ(read.spatialReference().wkt(), custom.wkt());
}

TEST(GeometryJsonTest, EnvelopeAndPointReadersTakeNumbersOrTheirTexts)
{
    // The missing ymax reads as 0 and the envelope is not empty; a missing member is no error for
    // this reader.
    const Envelope no_ymax = envelope_from_json(QStringLiteral("{\"xmin\":1,\"ymin\":-2,\"xmax\":3}"));
    EXPECT_FALSE(no_ymax.isEmpty());
    EXPECT_EQ(no_ymax.yMax(), 0);
    EXPECT_TRUE(no_ymax.spatialReference().isEmpty());

    const Envelope texts = envelope_from_json(QStringLiteral(
        "{\"xmin\":\"1\",\"ymin\":\"2\",\"xmax\":\"30.5\",\"ymax\":4,\"spatialReference\":{\"wkid\":4326}}"));
    EXPECT_TRUE(texts.equals(Envelope(1, 2, 30.5, 4, SpatialReference(4326))));

    // Only the text nan makes the envelope empty. A word that is no number, and even input that is
    // no JSON, still give a non-empty envelope, so callers cannot use isEmpty() to detect bad
    // input.
    const struct
    {
        const char* json;
        bool empty;
    } cases[] = {
        { "{\"xmin\":\"nan\",\"ymin\":0,\"xmax\":1,\"ymax\":1}", true },
        { "{\"xmin\":\"word\",\"ymin\":0,\"xmax\":1,\"ymax\":1}", false },
        { "not json", false },
        { "{\"xmin\":1,\"ymin\":2,\"xmax\":3,\"ymax\":4,\"spatialReference\":{}}", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(envelope_from_json(QString::fromUtf8(c.json)).isEmpty(), c.empty);
    }

    // The point reader follows the same rules: x is taken from its text, the absent y becomes 0,
    // and nan gives an empty point.
    const Point point = point_from_json(QStringLiteral("{\"x\":\"7\",\"spatialReference\":{\"wkid\":3857}}"));
    EXPECT_TRUE(point.equals(Point(7, 0, SpatialReference(3857))));
    EXPECT_TRUE(point_from_json(QStringLiteral("{\"x\":\"nan\",\"y\":1}")).isEmpty());
}

TEST(GeometryJsonTest, TypeNamesAreExactAndCaseSensitive)
{
    const struct
    {
        const char* name;
        int type;
    } names[] = {
        { "vexaGeometryPoint", 1 },
        { "vexaGeometryLine", 2 },
        { "vexaGeometryEnvelope", 3 },
        { "vexaGeometryMultipoint", 4 },
        { "vexaGeometryPolyline", 5 },
        { "vexaGeometryPolygon", 6 },
    };
    // Each name is checked in both directions, so the two functions cannot drift apart for the six
    // types.
    for (const auto& entry : names) {
        EXPECT_EQ(geometry_type_from_string(QLatin1String(entry.name)), entry.type);
        EXPECT_EQ(geometry_type_to_string(entry.type), QLatin1String(entry.name));
    }
    EXPECT_EQ(geometry_type_from_string(QStringLiteral("VEXAGEOMETRYPOLYGON")), 0);
    // Differs from the accepted spelling only in one capital M, the form the C++ type name would
    // suggest.
    EXPECT_EQ(geometry_type_from_string(QStringLiteral("vexaGeometryMultiPoint")), 0);
    EXPECT_EQ(geometry_type_from_string(QString()), 0);
    // 0 and 7 lie just outside the range 1 to 6 and give an empty name.
    EXPECT_EQ(geometry_type_to_string(0), QString());
    EXPECT_EQ(geometry_type_to_string(7), QString());
}

// One generated geometry: its kind's GeoJSON name and the vertices GDAL must
// read, rings closed.
struct Generated
{
    Geometry value;
    QString geojson_type;
    // One entry per point for a multipoint, one list for a path, one closed ring for a polygon,
    // and a single one-vertex list for a point. read_parts returns the same layout, so the two
    // compare directly.
    QList<QList<XY>> parts;
};

// The numbers drawn depend on the order of calls on the shared generator, so adding or moving a
// draw changes every geometry generated after it.
Generated generate(std::mt19937_64& random, int kind)
{
    // Thousandths of a degree: both sides print them exactly.
    std::uniform_int_distribution<int> lon(-179000, 179000), lat(-89000, 89000), count(2, 9);
    // Braced initialisation evaluates left to right, so longitude is always drawn before latitude.
    // A draw of 12345 becomes 12.345.
    const auto xy = [&] { return XY { lon(random) / 1000.0, lat(random) / 1000.0 }; };
    Generated g;
    if (kind == 0) {
        const XY p = xy();
        g = { Point(p.first, p.second, SpatialReference(4326)), QStringLiteral("Point"), { { p } } };
    } else if (kind == 1) {
        std::vector<XY> points;
        // The count is drawn once, when the loop starts, giving 2 to 9 points.
        for (int i = count(random); i > 0; --i)
            points.push_back(xy());
        g = { multipoint(points), QStringLiteral("MultiPoint"), {} };
        for (const XY& p : points)
            g.parts.append({ p });
    } else if (kind == 2) {
        std::vector<XY> path;
        for (int i = count(random); i > 0; --i)
            path.push_back(xy());
        g = { polyline(path), QStringLiteral("LineString"), { QList<XY>(path.begin(), path.end()) } };
    } else {
        // A clockwise triangle or quadrilateral around a centre.
        const XY centre { lon(random) / 1000.0 * 0.9, lat(random) / 1000.0 * 0.9 };
        // Either 3 or 4 corners: a draw of 4 gives 3, a draw of 5 gives 4.
        const int n = 3 + count(random) % 2;
        std::vector<XY> ring;
        for (int i = 0; i < n; ++i) {
            // The negative step makes the ring clockwise: with n = 4 the corners lie east, south,
            // west and north of the centre.
            const double angle = -2 * 3.14159265358979323846 * i / n;
            // Cosine and sine leave long fractions, so the corners are rounded back to thousandths
            // to keep the later comparison exact. The centre stays within 161.1 and 80.1 degrees,
            // so a radius of 1 cannot leave the valid range.
            ring.push_back({ std::round((centre.first + std::cos(angle)) * 1000) / 1000,
                std::round((centre.second + std::sin(angle)) * 1000) / 1000 });
        }
        // The polygon is built from the open ring, while GeoJSON repeats the first vertex at the
        // end, so only the expected list is closed.
        QList<XY> closed(ring.begin(), ring.end());
        closed.append(ring.front());
        g = { polygon(ring), QStringLiteral("Polygon"), { closed } };
    }
    return g;
}

// Flattens the different nesting depths of GeoJSON coordinates into a list of vertex lists. Absent
// JSON members read as empty values in Qt, so malformed output shows up as a mismatch, not a
// crash.
QList<QList<XY>> read_parts(const QJsonObject& geometry)
{
    const QString type = geometry.value(QLatin1String("type")).toString();
    const QJsonValue coordinates = geometry.value(QLatin1String("coordinates"));
    const auto pair = [](const QJsonValue& v) {
        return XY { v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble() };
    };
    const auto list = [&](const QJsonValue& v) {
        QList<XY> out;
        for (const QJsonValue& p : v.toArray())
            out.append(pair(p));
        return out;
    };
    if (type == QLatin1String("Point"))
        return { { pair(coordinates) } };
    // Each point becomes a part of its own, as generate lays them out.
    if (type == QLatin1String("MultiPoint")) {
        QList<QList<XY>> out;
        for (const QJsonValue& p : coordinates.toArray())
            out.append({ pair(p) });
        return out;
    }
    if (type == QLatin1String("LineString"))
        return { list(coordinates) };
    // Every remaining type is read as polygon rings; the caller checks the type name separately,
    // so an unexpected kind is still reported.
    QList<QList<XY>> out;
    for (const QJsonValue& ring : coordinates.toArray())
        out.append(list(ring));
    return out;
}

// The JSON of random points, multipoints, polylines and polygons, as the
// geometries of one feature set, read by GDAL to the same coordinates.
TEST(GeometryJsonTest, GdalReadsTheWrittenGeometriesToTheSameCoordinates)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A fixed seed repeats the same geometries on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(20260203);
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kind);
        QList<Generated> generated;
        QString features;
        for (int i = 0; i < 50; ++i) {
            generated.append(generate(random, kind));
            // Each arg() call fills the lowest-numbered marker left, so the geometry text goes in
            // last and no later call can alter it. The comma is omitted before the first feature.
            features += QStringLiteral("%1{\"attributes\":{\"id\":%2},\"geometry\":%3}")
                            .arg(i ? QStringLiteral(",") : QString())
                            .arg(i)
                            .arg(geometry_to_json(generated.last().value));
        }
        // A feature set GDAL's reader of service JSON recognises by its field
        // aliases; any geometryType text makes it read each geometry by its keys.
        const QString path = folder.filePath(QStringLiteral("set%1.json").arg(kind));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("{\"fieldAliases\":{\"id\":\"id\"},\"geometryType\":\"any\",\"spatialReference\":"
                                  "{\"wkid\":4326},\"features\":[%1]}")
                       .arg(features)
                       .toUtf8());
        // Closing flushes the buffered text, without which the other process could read an
        // incomplete file.
        file.close();

        QProcess ogr2ogr;
        // Writing to /vsistdout/ sends the GeoJSON through the process's standard output, so there
        // is no result file to manage.
        ogr2ogr.start(QStringLiteral(TF_OGR2OGR),
            { QStringLiteral("-f"), QStringLiteral("GeoJSON"), QStringLiteral("/vsistdout/"), path });
        // -1 waits without a time limit; the call returns false if the program could not be
        // started.
        ASSERT_TRUE(ogr2ogr.waitForFinished(-1));
        ASSERT_EQ(ogr2ogr.exitCode(), 0) << ogr2ogr.readAllStandardError().toStdString();
        const QJsonArray read = QJsonDocument::fromJson(ogr2ogr.readAllStandardOutput())
                                    .object()
                                    .value(QLatin1String("features"))
                                    .toArray();
        // Must hold before the loop, which pairs features with generated geometries by position.
        ASSERT_EQ(read.size(), generated.size());
        for (int i = 0; i < read.size(); ++i) {
            const QJsonObject geometry = read.at(i).toObject().value(QLatin1String("geometry")).toObject();
            EXPECT_EQ(geometry.value(QLatin1String("type")).toString(), generated[i].geojson_type);
            // Compares doubles exactly, without a tolerance, which works only because every
            // coordinate was made in whole thousandths.
            EXPECT_EQ(read_parts(geometry), generated[i].parts) << geometry_to_json(generated[i].value).toStdString();
        }
    }
}

} // namespace GeometryJsonTest
