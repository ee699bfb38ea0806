/*
 * Checks how the root JSON of a map service becomes a MapServiceInfo with layers, tables, tiling
 * scheme and extents, and how that object copies, re-reads and prints itself. Most tests pass text
 * and a service URL to fromJson or readJson and compare the getters with literals, with PROJ's
 * projection or with Qt's own JSON parser. Ownership is tested alongside: a copy has its own
 * layers, a second read deletes the old ones, and a layer reparented elsewhere survives. Later
 * tests turn to malformed, generated and very large roots. The tests share just the helpers at the
 * top and no mutable state, so their order does not matter.
 */
#include "map/MapServiceInfo.h"
#include "core/TimeInfo.h"
#include "map/LOD.h"
#include "map/MapServiceLayerInfo.h"
#include "map/TileInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <proj.h>

#include <cmath>
#include <memory>
#include <random>

using namespace VexaRuntimeQt;

namespace {

// Reads the root JSON from the fixture directory, whose path the build supplies as a string
// literal. ASSERT macros cannot be used in a function that returns a value, so a failed open is
// recorded and an empty string goes back to the caller.
QString fixture_root()
{
    QFile file(QStringLiteral(TF_MAP_FIXTURES "/map_service_root.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Has no trailing slash, because the expected layer URLs are formed by appending "/" and the layer
// id, as in service_url + "/2".
const QString service_url = QStringLiteral("http://127.0.0.1:1/rest/services/Base/MapServer");

// The envelope of the four corners and edge points of a lon/lat box as PROJ
// carries them into the target, so the oracle does not rely on the engine's
// own densification: the projected box of a rectangle in 4326 to 3857 is
// spanned by its corners.
std::array<double, 4> proj_box(double xmin, double ymin, double xmax, double ymax, const char* to)
{
    // A private context keeps PROJ's state local to this call. It is destroyed last, after the
    // transformation created in it.
    PJ_CONTEXT* context = proj_context_create();
    // EPSG:4326 defines latitude before longitude, so the raw transformation would expect its
    // input in that order.
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", to, nullptr);
    // Normalizing returns a second object that takes longitude first, matching the x, y order
    // passed below. The raw one is no longer needed and is destroyed separately.
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);
    // The box starts inside out, so the first projected point replaces all four bounds.
    std::array<double, 4> box { INFINITY, INFINITY, -INFINITY, -INFINITY };
    // Visits the four corners: for 10, 50, 11, 51 these are (10,50), (10,51), (11,50) and (11,51).
    for (double x : { xmin, xmax })
        for (double y : { ymin, ymax }) {
            const PJ_COORD p = proj_trans(transformation, PJ_FWD, proj_coord(x, y, 0, 0));
            box[0] = std::min(box[0], p.xy.x);
            box[1] = std::min(box[1], p.xy.y);
            box[2] = std::max(box[2], p.xy.x);
            box[3] = std::max(box[3], p.xy.y);
        }
    proj_destroy(transformation);
    proj_context_destroy(context);
    return box;
}

} // namespace

// One pass over the whole fixture. ASSERT guards each pointer or list size that later lines depend
// on, so a wrong count ends the test instead of reading past a list.
TEST(MapServiceInfoTest, EveryMemberIsReadFromTheRoot)
{
    const MapServiceInfo info = MapServiceInfo::fromJson(fixture_root(), service_url);
    EXPECT_EQ(info.url(), service_url);
    EXPECT_EQ(info.serviceDescription(), "Parcels and roads");
    EXPECT_EQ(info.mapName(), "Layers");
    EXPECT_EQ(info.description(), "County base map");
    EXPECT_EQ(info.copyrightText(), "County GIS");
    EXPECT_EQ(info.units(), "vexaMeters");
    EXPECT_EQ(info.supportedImageFormatTypes(), "PNG32,PNG,JPG");
    EXPECT_EQ(info.capabilities(), "Map,Query,Data");
    EXPECT_TRUE(info.isSingleFusedMapCache());
    EXPECT_TRUE(info.isDynamicLayersSupported());
    EXPECT_TRUE(info.exportTilesAllowed());
    EXPECT_EQ(info.maximumRecordCount(), 1000);
    // The service's own scale keeps its fraction, whereas the scales of single layers are cut to
    // whole numbers in the 32-bit range.
    EXPECT_EQ(info.minScale(), 5000000.5);
    EXPECT_EQ(info.maxScale(), 1000);
    // 100000000000 does not fit in 32 bits, so this fails if the count is ever narrowed to an int.
    EXPECT_EQ(info.maxExportTilesCount(), Q_INT64_C(100000000000));
    EXPECT_EQ(info.spatialReference().wkid(), 3857);
    EXPECT_EQ(info.fullExtent().xMax(), 3000);
    ASSERT_NE(info.timeInfo(), nullptr);
    EXPECT_EQ(info.timeInfo()->startTimeField(), "start");
    ASSERT_EQ(info.tables().size(), 1);
    EXPECT_EQ(info.tables().at(0).id(), 7);
    EXPECT_EQ(info.tables().at(0).name(), "Owners");

    // The list keeps the order of the root and is not indexed by id: position 0 holds the layer
    // with id 2.
    const QList<MapServiceLayerInfo*> layers = info.mapServiceLayerInfos();
    ASSERT_EQ(layers.size(), 3);
    EXPECT_EQ(layers.at(0)->url(), service_url + "/2");
    EXPECT_EQ(layers.at(0)->name(), "Roads");
    EXPECT_EQ(layers.at(0)->minScale(), 1500);
    ASSERT_EQ(layers.at(0)->subLayerInfos().size(), 2);
    EXPECT_EQ(layers.at(0)->subLayerInfos().at(0)->layerId(), 3);
    // Sub-layer URLs hang off the service and not off their parent, so layer 3 under layer 2 is
    // "/3" and not "/2/3".
    EXPECT_EQ(layers.at(0)->subLayerInfos().at(0)->url(), service_url + "/3");
    EXPECT_EQ(layers.at(0)->subLayerInfos().at(1)->url(), service_url + "/4");
    EXPECT_FALSE(layers.at(1)->isVisible());
    EXPECT_TRUE(layers.at(1)->subLayerInfos().isEmpty());
    // Layer 4 names itself as its sub-layer: skipped. Its scales are clamped.
    EXPECT_TRUE(layers.at(2)->subLayerInfos().isEmpty());
    // The kept scales are the two ends of the signed 32-bit range.
    EXPECT_EQ(layers.at(2)->minScale(), 2147483647.0);
    EXPECT_EQ(layers.at(2)->maxScale(), -2147483648.0);

    const TileInfo tiles = info.tileInfo();
    EXPECT_EQ(tiles.rows(), 256);
    EXPECT_EQ(tiles.dpi(), 96);
    EXPECT_EQ(tiles.format(), "PNG32");
    EXPECT_EQ(tiles.spatialReference().wkid(), 3857);
    EXPECT_DOUBLE_EQ(tiles.origin().y(), 20037508.342787);
    ASSERT_EQ(tiles.lods().size(), 2);
    EXPECT_EQ(tiles.lods().at(1).level(), 1);
    EXPECT_DOUBLE_EQ(tiles.lods().at(1).scale(), 295828763.795777);
}

// The fixture gives its initial extent in degrees while the service uses 3857, so the getter has
// to return projected coordinates.
TEST(MapServiceInfoTest, InitialExtentIsProjectedToTheServiceReference)
{
    const MapServiceInfo info = MapServiceInfo::fromJson(fixture_root(), service_url);
    const Envelope projected = info.initialExtent();
    EXPECT_EQ(projected.spatialReference().wkid(), 3857);
    const std::array<double, 4> expected = proj_box(10, 50, 11, 51, "EPSG:3857");
    // The tolerance is a millionth of a metre, which allows for rounding differences between two
    // projection calls and nothing more.
    EXPECT_NEAR(projected.xMin(), expected[0], 1e-6);
    EXPECT_NEAR(projected.yMin(), expected[1], 1e-6);
    EXPECT_NEAR(projected.xMax(), expected[2], 1e-6);
    EXPECT_NEAR(projected.yMax(), expected[3], 1e-6);
    // The text still shows the extent in degrees, as it was read. Projection therefore happens in
    // the getter, and the stored value stays untouched.
    EXPECT_NE(info.toString().indexOf(", initialExtent={10,50,11,51}, fullExtent={-1000,-2000,3000,4000}, "), -1)
        << info.toString().toStdString();
}

// With no spatialReference at the top level, the reference of the full extent, here 32633, becomes
// the target of the projection.
TEST(MapServiceInfoTest, InitialExtentFollowsTheFullExtentWithoutServiceReference)
{
    const MapServiceInfo info = MapServiceInfo::fromJson(
        R"({"fullExtent": {"xmin": 0, "ymin": 0, "xmax": 1, "ymax": 1, "spatialReference": {"wkid": 32633}},
            "initialExtent": {"xmin": 14, "ymin": 45, "xmax": 16, "ymax": 46, "spatialReference": {"wkid": 4326}}})",
        service_url);
    const Envelope projected = info.initialExtent();
    EXPECT_EQ(projected.spatialReference().wkid(), 32633);
    const std::array<double, 4> corners = proj_box(14, 45, 16, 46, "EPSG:32633");
    // A UTM zone bends the box's edges: the engine's envelope holds the
    // corners at least, and no more than the edges' bulge beyond them.
    EXPECT_LE(projected.xMin(), corners[0] + 1e-6);
    // Each comparison points outwards: the engine's box may exceed the corner box on any side but
    // may not cut into it beyond rounding.
    EXPECT_GE(projected.xMax(), corners[2] - 1e-6);
    EXPECT_LE(projected.yMin(), corners[1] + 1e-6);
    EXPECT_GE(projected.yMax(), corners[3] - 1e-6);
    // Zone 33 is centred on 15 degrees east, midway between 14 and 16, so the 45th parallel
    // reaches its lowest northing there, below both corners. The bound keeps that dip under 2 km.
    EXPECT_LT(corners[1] - projected.yMin(), 2000.0);
}

// A second read treats members differently: lists and texts missing from the new root become
// empty, while the export flag and an unusable initial extent keep their earlier values.
TEST(MapServiceInfoTest, ReadingAgainReplacesListsAndKeepsWhatIsMissing)
{
    MapServiceInfo info = MapServiceInfo::fromJson(fixture_root(), service_url);
    // A QPointer turns null when its object is deleted, which lets the test see the deletion
    // without touching freed memory.
    const QPointer<MapServiceLayerInfo> old_layer = info.layers().at(0);
    // Copied before the second read, so that the checks at the end can tell a deep copy from
    // shared layers.
    const MapServiceInfo copy = info;

    // An xmin of "NaN" makes the extent unusable. The export flag, the tables and the description
    // are left out on purpose, to show which of them survive.
    info.readJson(R"({"initialExtent": {"xmin": "NaN", "ymin": 0, "xmax": 1, "ymax": 1},
                      "layers": [{"id": 9, "name": "Only"}],
                      "tileInfo": {"lods": [{"level": 5}, {"level": 6}]}})",
        "v");
    // The old layer was the information's own: deleted, not leaked.
    EXPECT_TRUE(old_layer.isNull());
    ASSERT_EQ(info.layers().size(), 1);
    // The new layer's URL uses the URL given to this read, "v", and not the earlier service URL.
    EXPECT_EQ(info.layers().at(0)->url(), "v/9");
    EXPECT_TRUE(info.exportTilesAllowed());
    // NaN never equals NaN, so this passes only if a real number was kept on both sides.
    EXPECT_EQ(info.initialExtent().xMin(), copy.initialExtent().xMin());
    // Tables and the description are absent from the new root and come back empty, unlike the flag
    // above.
    EXPECT_TRUE(info.tables().isEmpty());
    EXPECT_TRUE(info.serviceDescription().isEmpty());
    // The tiling scheme is replaced as a whole: two levels and not four, and the rows fall from
    // 256 to 0 because the new text gives none.
    ASSERT_EQ(info.tileInfo().lods().size(), 2);
    EXPECT_EQ(info.tileInfo().lods().at(0).level(), 5);
    EXPECT_EQ(info.tileInfo().rows(), 0);

    // The copy made before is untouched and its layers are its own.
    ASSERT_EQ(copy.layers().size(), 3);
    EXPECT_EQ(copy.layers().at(0)->url(), service_url + "/2");
    EXPECT_EQ(copy.layers().at(0)->subLayerIds(), (QList<int> { 3, 4 }));
    EXPECT_EQ(copy.tileInfo().lods().size(), 2);
    EXPECT_EQ(copy.tileInfo().lods().at(0).level(), 0);
    EXPECT_EQ(copy.serviceDescription(), "Parcels and roads");
    ASSERT_NE(copy.timeInfo(), nullptr);
    EXPECT_NE(copy.timeInfo(), info.timeInfo());

    // The flag changes once the root names it, so a missing value and an explicit false are told
    // apart.
    info.readJson(R"({"exportTilesAllowed": false})", "v");
    EXPECT_FALSE(info.exportTilesAllowed());
}

// The information deletes the layers that are still its children. Giving a layer another parent
// moves that duty to the new parent.
TEST(MapServiceInfoTest, LayerGivenAParentElsewhereOutlivesTheInformation)
{
    // Declared first and so destroyed last: it outlives both informations and then deletes the
    // layer it was given.
    QObject holder;
    QPointer<MapServiceLayerInfo> kept;
    QPointer<MapServiceLayerInfo> owned;
    {
        const MapServiceInfo info = MapServiceInfo::fromJson(R"({"layers": [{"id": 1}, {"id": 2}]})", "u");
        kept = info.layers().at(0);
        owned = info.layers().at(1);
        // Must happen before the block ends, since the information's destructor deletes the layers
        // it still owns.
        kept->setParent(&holder);
    }
    EXPECT_FALSE(kept.isNull());
    EXPECT_TRUE(owned.isNull());

    MapServiceInfo info = MapServiceInfo::fromJson(R"({"layers": [{"id": 1}, {"id": 2}]})", "u");
    info.layers().at(0)->setParent(&holder);
    // Deleting a listed layer takes it out of the list, so layers() does not hand out a pointer to
    // a dead object, even though the layer had another parent.
    delete info.layers().at(0);
    EXPECT_EQ(info.layers().size(), 1);
}

// Emptiness means that nothing was ever read. Once a root has been read the object counts as
// filled, even for "{}" with a null URL.
TEST(MapServiceInfoTest, EmptinessAndBadInput)
{
    EXPECT_TRUE(MapServiceInfo().isEmpty());
    const MapServiceInfo read = MapServiceInfo::fromJson("{}", "u");
    EXPECT_FALSE(read.isEmpty());
    // Missing scales read as 0, and not as the NaN that a new LOD reports for its own scale.
    EXPECT_EQ(read.minScale(), 0.0);
    EXPECT_EQ(read.maxScale(), 0.0);
    EXPECT_FALSE(MapServiceInfo::fromJson("{}", QString()).isEmpty());

    // Covers no text, unfinished text, members of the wrong type, array entries that are not
    // objects, and a number too large for its member. Each must give defaults and not a crash.
    for (const char* text : { "", "[", "{\"layers\": 5}", "{\"layers\": [1, \"x\", null, {}]}", "null",
             "{\"tileInfo\": [], \"timeInfo\": 3, \"spatialReference\": \"x\", \"maxRecordCount\": 1e30}" }) {
        const MapServiceInfo info = MapServiceInfo::fromJson(QString::fromUtf8(text), "u");
        // A count of 1e30 reads as 0. It is not clamped to the largest integer, as an oversized
        // layer scale would be.
        EXPECT_EQ(info.maximumRecordCount(), 0) << text;
        EXPECT_TRUE(info.tileInfo().isEmpty()) << text;
        EXPECT_EQ(info.timeInfo(), nullptr) << text;
        // How many bad entries turn into layers is left open. Any layer that does appear must have
        // id 0, which is what a missing id reads as.
        for (const MapServiceLayerInfo* layer : info.layers())
            EXPECT_EQ(layer->layerId(), 0) << text;
    }
    // A root cut short reads as no root at all, not as what came before
    // the cut.
    const MapServiceInfo cut
        = MapServiceInfo::fromJson("{\"mapName\": \"Roads\", \"layers\": [{\"id\": 3}], \"units\": \"vexaMe", "u");
    // The map name was complete before the cut and still must not appear.
    EXPECT_TRUE(cut.mapName().isEmpty());
    EXPECT_TRUE(cut.layers().isEmpty());
    // The URL comes from the argument and not from the text, so it is set even when parsing fails.
    EXPECT_EQ(cut.url(), QStringLiteral("u"));
}

TEST(MapServiceInfoTest, TextsOfLevelsAndTilingScheme)
{
    EXPECT_EQ(LOD().toString(), "LOD [level=-1, resolution=nan, scale=nan]");
    LOD lod;
    lod.fromJson(R"({"level": 3, "resolution": 19567.8792409999, "scale": 73957190.948944})");
    // Numbers print with six significant digits: 19567.8792409999 becomes 19567.9, and
    // 73957190.948944 becomes 7.39572e+07.
    EXPECT_EQ(lod.toString(), "LOD [level=3, resolution=19567.9, scale=7.39572e+07]");

    TileInfo tiles;
    EXPECT_TRUE(tiles.isEmpty());
    const QString json = R"({"rows": 512, "cols": 256, "dpi": 96, "format": "JPEG", "compressionQuality": 75,
        "origin": {"x": -180, "y": 90}, "spatialReference": {"wkid": 4326},
        "lods": [{"level": 0, "resolution": 0.5, "scale": 2e8}, {"level": 1, "resolution": 0.25, "scale": 1e8}]})";
    tiles.fromJson(json);
    // Reading the same text twice must replace the levels. If they were appended, there would be
    // four.
    tiles.fromJson(json);
    EXPECT_EQ(tiles.lods().size(), 2);
    const QString text = tiles.toString();
    // The comparison stops after "4326," and the next one looks at the closing bracket, which
    // leaves the rest of the reference's text open.
    EXPECT_TRUE(text.startsWith("TileInfo [rows=512, cols=256, compressionQuality=75, dpi=96, format=JPEG, "
                                "lods={LOD [level=0, resolution=0.5, scale=2e+08]}"
                                "{LOD [level=1, resolution=0.25, scale=1e+08]}, origin={-180,90}, "
                                "spatialReference={4326,"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("]"));
    EXPECT_FALSE(tiles.isEmpty());

    // Assignment must copy deeply: changing the source afterwards may not reach the assigned
    // object.
    TileInfo assigned;
    assigned = tiles;
    tiles.setRows(1);
    tiles.setLods({});
    EXPECT_EQ(assigned.rows(), 512);
    EXPECT_EQ(assigned.lods().size(), 2);

    const MapServiceInfo info = MapServiceInfo::fromJson("{}", "u");
    // Spells out how unset values print: texts and lists as nothing, coordinates as nan, and a
    // missing reference as {-1,}.
    EXPECT_EQ(info.toString(),
        "MapServiceInfo [serviceDescription=, mapName=, description=, copyrightText=, layers=, tables=, "
        "spatialReference={-1,}, singleFusedMapCache=false, tileInfo=TileInfo [rows=0, cols=0, "
        "compressionQuality=0, dpi=0, format=, lods=, origin={nan,nan}, spatialReference={-1,}], "
        "initialExtent={nan,nan,nan,nan}, fullExtent={nan,nan,nan,nan}, units=, supportedImageFormatTypes=, "
        "timeInfo=, minScale=0, maxScale=0, exportTilesAllowed=false, maxExportTilesCount=0]");
}

// Generated roots read back as QJsonDocument finds them in the same text.
TEST(MapServiceInfoTest, GeneratedRootsAgreeWithQtJson)
{
    // The fixed seed repeats the same random sequence on each run. The distributions are
    // implementation-defined, so another standard library may build different roots from it.
    std::mt19937 random(210);
    const int wkids[] = { 4326, 3857, 32632 };
    for (int round = 0; round < 40; ++round) {
        QJsonObject root;
        QJsonArray layers;
        const int count = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < count; ++i) {
            QJsonObject layer;
            // Up to 30 ids are drawn from -5 to 100, so negative and repeated ids can occur, and a
            // sub-layer id may match no listed layer.
            layer["id"] = std::uniform_int_distribution<int>(-5, 100)(random);
            layer["name"] = QString("layer %1").arg(i);
            layer["defaultVisibility"] = (random() % 2) == 0;
            // The range goes far beyond 32 bits on both sides, so most of these scales exercise
            // the clamp.
            layer["minScale"] = std::uniform_real_distribution<double>(-1e12, 1e12)(random);
            layer["maxScale"] = double(std::uniform_int_distribution<int>(0, 100000)(random));
            QJsonArray subs;
            for (int s = std::uniform_int_distribution<int>(0, 4)(random); s > 0; --s)
                subs.append(std::uniform_int_distribution<int>(-5, 100)(random));
            layer["subLayerIds"] = subs;
            layers.append(layer);
        }
        root["layers"] = layers;
        QJsonArray lods;
        // Counts down and stops above 0, so 1.0 / level never divides by zero and the levels stand
        // in descending order. A reader that sorted them would fail.
        for (int level = std::uniform_int_distribution<int>(0, 24)(random); level > 0; --level)
            lods.append(QJsonObject { { "level", level }, { "resolution", 1.0 / level }, { "scale", 1e3 * level } });
        const int wkid = wkids[round % 3];
        root["tileInfo"] = QJsonObject { { "rows", 256 }, { "lods", lods },
            { "spatialReference", QJsonObject { { "wkid", wkid } } } };
        root["fullExtent"] = QJsonObject { { "xmin", -10.5 }, { "ymin", 1 }, { "xmax", 20.25 }, { "ymax", 30 },
            { "spatialReference", QJsonObject { { "wkid", wkid } } } };
        root["minScale"] = std::uniform_real_distribution<double>(0, 1e9)(random);
        // Both readers get this same text. Comparing with the serialized digits, and not with the
        // values in root, removes rounding by the writer from the comparison.
        const QString text = QString::fromUtf8(QJsonDocument(root).toJson());
        const QString url = QString("http://127.0.0.1/s%1").arg(round);

        const MapServiceInfo info = MapServiceInfo::fromJson(text, url);
        const QJsonObject oracle = QJsonDocument::fromJson(text.toUtf8()).object();
        EXPECT_EQ(info.minScale(), oracle["minScale"].toDouble());
        EXPECT_EQ(info.fullExtent().xMin(), -10.5);
        EXPECT_EQ(info.fullExtent().spatialReference().wkid(), wkid);
        const QJsonArray oracle_layers = oracle["layers"].toArray();
        // The sizes must match before the loop uses one index for both lists.
        ASSERT_EQ(info.layers().size(), oracle_layers.size());
        for (int i = 0; i < oracle_layers.size(); ++i) {
            const QJsonObject expected = oracle_layers.at(i).toObject();
            const MapServiceLayerInfo* layer = info.layers().at(i);
            const int id = expected["id"].toInt();
            EXPECT_EQ(layer->layerId(), id);
            EXPECT_EQ(layer->url(), url + "/" + QString::number(id));
            EXPECT_EQ(layer->name(), expected["name"].toString());
            EXPECT_EQ(layer->isVisible(), expected["defaultVisibility"].toBool());
            // Restates the rule for layer scales: clamp first, then cut towards zero. 5e11 gives
            // 2147483647, and -1234.7 gives -1234.
            const double min_scale
                = std::trunc(std::clamp(expected["minScale"].toDouble(), -2147483648.0, 2147483647.0));
            EXPECT_EQ(layer->minScale(), min_scale);
            // These were generated as whole numbers up to 100000, so the layer keeps them
            // unchanged and no clamp is needed here.
            EXPECT_EQ(layer->maxScale(), expected["maxScale"].toDouble());
            // Only the layer's own id is dropped. Order, repeats and ids without a listed layer
            // stay: for id 4, [4, 7, 7] becomes [7, 7].
            QList<int> sub_ids;
            for (const QJsonValue& sub : expected["subLayerIds"].toArray())
                if (sub.toInt() != id)
                    sub_ids.append(sub.toInt());
            EXPECT_EQ(layer->subLayerIds(), sub_ids);
            for (const MapServiceLayerInfo* sub : layer->subLayerInfos())
                EXPECT_EQ(sub->url(), url + "/" + QString::number(sub->layerId()));
        }
        const QJsonArray oracle_lods = oracle["tileInfo"].toObject()["lods"].toArray();
        const QList<LOD> read_lods = info.tileInfo().lods();
        ASSERT_EQ(read_lods.size(), oracle_lods.size());
        for (int i = 0; i < oracle_lods.size(); ++i) {
            const QJsonObject expected = oracle_lods.at(i).toObject();
            EXPECT_EQ(read_lods.at(i).level(), expected["level"].toInt());
            EXPECT_EQ(read_lods.at(i).resolution(), expected["resolution"].toDouble());
            EXPECT_EQ(read_lods.at(i).scale(), expected["scale"].toDouble());
        }
    }
}

// If sub-layers were expanded recursively, this root would never finish reading, since following
// neighbours leads round the ring back to the start.
TEST(MapServiceInfoTest, LargeRootsAndCyclesStayBounded)
{
    QString text = QStringLiteral("{\"layers\": [");
    const int count = 100000;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += QLatin1Char(',');
        // Each layer names itself and its neighbour: a cycle of sub-layers.
        text += QStringLiteral("{\"id\": %1, \"subLayerIds\": [%1, %2], \"minScale\": 1e12}")
                    .arg(i)
                    .arg((i + 1) % count);
    }
    text += QStringLiteral("]}");
    const MapServiceInfo info = MapServiceInfo::fromJson(text, "u");
    ASSERT_EQ(info.layers().size(), count);
    // The last layer names itself, which is dropped, and (99999 + 1) % 100000, which is 0.
    EXPECT_EQ(info.layers().at(count - 1)->subLayerIds(), QList<int> { 0 });
    EXPECT_EQ(info.layers().at(7)->minScale(), 2147483647.0);
    // Copying has to end on the same ring, too.
    const MapServiceInfo copy = info;
    EXPECT_EQ(copy.layers().size(), count);
}
