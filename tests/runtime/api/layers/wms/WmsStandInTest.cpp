// The WMS and image service layers against the stand-in services: the
// capabilities and GetMap requests as the stand-in records them, real
// engine requests from a public map, the CRS chosen for the map's spatial
// reference, and GDAL's WMS driver reading the same documents.

#include "Attached_map.h"
#include "Wms_service.h"

#include "layers/TerrixDynamicMapServiceLayer.h"
#include "layers/TerrixImageServiceLayer.h"
#include "layers/WmsDynamicMapServiceLayer.h"
#include "layers/WmsLayerInfo.h"
#include "layers/Wms_capabilities_reader.h"
#include "layers/Wms_layer_info_internal_impl.h"

#include "map/LayerType.h"
#include "network/Dispatcher_thread.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "WaitUntil.h"

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/tiles/Service_image_layer.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace VexaRuntimeQt;

namespace {

QJsonObject control(const TestPortalServer& server, const QJsonObject& command = QJsonObject())
{
    const QByteArray reply = StandInControl::send(server.httpUrl(QStringLiteral("/_server/wms")),
        command.isEmpty() ? "GET" : "POST", command.isEmpty() ? QByteArray() : QJsonDocument(command).toJson());
    return QJsonDocument::fromJson(reply).object();
}

// The text travels as a JSON string, so the bytes are decoded as UTF-8 on the way. The reply is
// dropped: a document that was not taken over shows up later, when a layer fails to initialize
// from it.
void serve_document(const TestPortalServer& server, const QString& name, const QByteArray& text)
{
    control(
        server, QJsonObject { { "document", QJsonObject { { "name", name }, { "text", QString::fromUtf8(text) } } } });
}

// Each use fetches a fresh snapshot, so a wait condition that calls it sees requests recorded
// since the last poll.
QJsonArray calls(const TestPortalServer& server)
{
    return control(server).value("calls").toArray();
}

// The recorded calls whose query asks for that WMS request.
QList<QJsonObject> wms_calls(const TestPortalServer& server, const QString& request)
{
    QList<QJsonObject> found;
    for (const QJsonValue& call : calls(server)) {
        const QJsonObject query = call.toObject().value("query").toObject();
        // The key and the value are matched case by case as written, in upper-case WMS spelling.
        // Calls without a REQUEST item, such as exportImage, give an empty string and drop out.
        if (query.value("REQUEST").toString() == request)
            found.append(call.toObject());
    }
    return found;
}

using test_support::wait_until;

// Without a query the URL has no question mark at all; with "map=a" it ends in "/wms/world?map=a",
// which leaves the layer to join its own items to existing ones.
QString wms_url(const TestPortalServer& server, const QString& name, const QString& query = QString())
{
    QUrl url = server.httpUrl(QStringLiteral("/wms/") + name);
    if (!query.isEmpty())
        url.setQuery(query);
    return url.toString();
}

// True for failure as well as success, so that a wait ends early when a layer fails. The tests
// therefore check for LayerStatusInitialized right after it.
bool settled(const Layer& layer)
{
    return layer.status() != LayerStatusInitializing && layer.status() != LayerStatusUninitialized;
}

} // namespace

TEST(WmsStandInTest, CapabilitiesAndGetMapKeepTheUrlsOwnItemsFirst)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    serve_document(server, "world", test::wms_document("v130_epsg4326_latitude_first"));
    // The test never deletes the implementation it hands to the layer; it keeps the pointer to
    // call the engine's entry points directly and to look at the results.
    auto* impl = new test::Wms_impl();
    WmsDynamicMapServiceLayer layer(impl, nullptr);
    layer.setUrl(wms_url(server, "world", "map=a"));
    layer.initialize();
    ASSERT_TRUE(wait_until([&] { return settled(layer); }));
    ASSERT_EQ(layer.status(), LayerStatusInitialized);
    const QList<QJsonObject> capabilities = wms_calls(server, "GetCapabilities");
    ASSERT_EQ(capabilities.size(), 1);
    // The raw query is compared because the parsed one is a JSON object, which does not keep the
    // order of the items.
    EXPECT_EQ(
        capabilities.first().value("rawQuery").toString(), "map=a&VERSION=1.3.0&SERVICE=WMS&REQUEST=GetCapabilities");

    // The spy has to exist before the request is made, since it counts only signals emitted after
    // its construction.
    QSignalSpy answers(impl->dispatcher(), &Dispatcher_thread::signal_tile_response);
    // The arguments are width, height, then the extent as x and y minimum, x and y maximum. 30
    // degrees over 300 pixels and 20 over 200 are both 0.1 degree a pixel, so the extent already
    // has the picture's proportions.
    impl->on_request_image(300, 200, -10, 40, 20, 60);
    // The recorded call shows that the request went out, the signal that its answer came back.
    // Events still queued on this thread then run, and the background work is waited for, before
    // the image layer is looked at.
    ASSERT_TRUE(wait_until([&] { return !wms_calls(server, "GetMap").isEmpty() && answers.size() >= 1; }));
    QCoreApplication::processEvents();
    impl->background_work().wait_for_finished();
    const QJsonObject get_map = wms_calls(server, "GetMap").first();
    EXPECT_TRUE(get_map.value("rawQuery").toString().startsWith("map=a&"));
    const QJsonObject query = get_map.value("query").toObject();
    EXPECT_EQ(query.value("CRS").toString(), "EPSG:4326");
    // WMS 1.3.0 puts latitude first for EPSG:4326, so the extent x -10 to 20, y 40 to 60 is sent
    // as 40,-10,60,20. Any swap must stay in the request: the envelope checked below is still in
    // x/y order.
    EXPECT_EQ(query.value("BBOX").toString(), "40.000000,-10.000000,60.000000,20.000000");
    EXPECT_EQ(query.value("WIDTH").toString(), "300");
    EXPECT_EQ(query.value("HEIGHT").toString(), "200");
    EXPECT_EQ(query.value("LAYERS").toString(), "europe");
    EXPECT_EQ(query.value("STYLES").toString(), "");
    EXPECT_EQ(query.value("FORMAT").toString(), "image/png");
    EXPECT_EQ(query.value("TRANSPARENT").toString(), "TRUE");
    EXPECT_EQ(query.value("map").toString(), "a");
    // The picture is placed at the map's longitude/latitude extent.
    const Vexa_runtimecore::Geometry::Envelope_2D shown(-10, 40, 20, 60);
    // compare_view takes the units per pixel, here 30 / 300 = 0.1, and the extent; 0 is the result
    // expected for the same view.
    EXPECT_EQ(impl->image_layer()->compare_view(30.0 / 300, shown), 0);
}

// The map's spatial reference picks the service's own spelling of it, or
// "EPSG:" and its id when the service does not list it.
TEST(WmsStandInTest, CrsFollowsTheMapsSpatialReference)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    // The service lists Web Mercator only under its older id 900913 and does not list 2056 at all,
    // so the two cases below take the two different paths. EPSG:4326 comes first and is the CRS
    // the layer starts with.
    const QByteArray listed = R"(<WMS_Capabilities version="1.3.0"><Capability><Layer><Name>a</Name>
        <CRS>EPSG:4326</CRS><CRS>EPSG:900913</CRS><EX_GeographicBoundingBox>
        <westBoundLongitude>-10</westBoundLongitude><eastBoundLongitude>20</eastBoundLongitude>
        <southBoundLatitude>40</southBoundLatitude><northBoundLatitude>60</northBoundLatitude>
        </EX_GeographicBoundingBox></Layer></Capability></WMS_Capabilities>)";
    serve_document(server, "listed", listed);
    const QJsonObject swiss { { "service",
        QJsonObject { { "name", "Swiss" },
            { "description",
                QJsonObject { { "mapName", "Swiss" }, { "spatialReference", QJsonObject { { "wkid", 2056 } } },
                    { "fullExtent",
                        QJsonObject { { "xmin", 2480000 }, { "ymin", 1070000 }, { "xmax", 2840000 },
                            { "ymax", 1300000 }, { "spatialReference", QJsonObject { { "wkid", 2056 } } } } },
                    { "initialExtent",
                        QJsonObject { { "xmin", 2480000 }, { "ymin", 1070000 }, { "xmax", 2840000 },
                            { "ymax", 1300000 }, { "spatialReference", QJsonObject { { "wkid", 2056 } } } } },
                    { "layers", QJsonArray() } } } } } };
    StandInControl::send(server.httpUrl(QStringLiteral("/_server/mapservice")), "POST", QJsonDocument(swiss).toJson());

    // Mercator has to give the spelling found in the service's list, while Swiss has to fall back
    // to the prefix and the map's id.
    const std::vector<std::pair<const char*, const char*>> cases { { "Mercator", "EPSG:900913" },
        { "Swiss", "EPSG:2056" } };
    // The server and its recorded calls are shared by both rounds. The expected CRS differs
    // between them, so a GetMap left from the first round cannot satisfy the second.
    for (const auto& [base_name, expected_crs] : cases) {
        const QString crs = QString::fromUtf8(expected_crs);
        // The base layer is added and settled before the WMS layer, so that the map has its
        // spatial reference from the base and the WMS layer has to follow it.
        test::Attached_map map;
        TerrixDynamicMapServiceLayer base;
        base.setUrl(
            server.httpUrl(QStringLiteral("/terrix/server/rest/services/%1/MapServer").arg(base_name)).toString());
        ASSERT_TRUE(map.map.addLayer(&base));
        ASSERT_TRUE(wait_until([&] { return settled(base); }));
        ASSERT_EQ(base.status(), LayerStatusInitialized) << base_name;
        auto* impl = new test::Wms_impl();
        WmsDynamicMapServiceLayer layer(impl, nullptr);
        layer.setUrl(wms_url(server, "listed"));
        ASSERT_TRUE(map.map.addLayer(&layer));
        ASSERT_TRUE(wait_until([&] { return settled(layer); }));
        ASSERT_EQ(layer.status(), LayerStatusInitialized) << base_name;
        // The map has not been stepped yet, so the layer still has the CRS it chose from the
        // capabilities alone. This fixes the starting point for the change awaited next.
        EXPECT_EQ(impl->crs(), "EPSG:4326");
        // The engine reports status 2 once the layer's reference meets the
        // map's; the next GetMap carries the map's CRS.
        ASSERT_TRUE(wait_until([&] { return impl->crs() != QLatin1String("EPSG:4326"); }, [&] { map.step(); }))
            << base_name;
        // The wait above ends at any change away from EPSG:4326; this line checks that it was the
        // right one.
        EXPECT_EQ(impl->crs(), crs);
        ASSERT_TRUE(wait_until(
            [&] {
                // All recorded GetMap calls are searched, not just the first, because earlier ones
                // may still carry EPSG:4326.
                for (const QJsonObject& call : wms_calls(server, "GetMap"))
                    if (call.value("query").toObject().value("CRS").toString() == crs)
                        return true;
                return false;
            },
            [&] { map.step(); }))
            << base_name;
        // Both layers are locals declared after the map and are destroyed before it, so they are
        // taken out while all three still exist.
        map.map.removeLayer(&layer);
        map.map.removeLayer(&base);
    }
}

TEST(WmsStandInTest, ImageServiceDrawsThroughExportImage)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    const QJsonObject description { { "name", "elevation" },
        { "extent",
            QJsonObject { { "xmin", -10 }, { "ymin", 40 }, { "xmax", 20 }, { "ymax", 60 },
                { "spatialReference", QJsonObject { { "wkid", 4326 } } } } },
        { "bandCount", 1 }, { "pixelType", "U8" } };
    // The image service is set up through the same control address as the WMS documents, under its
    // own key.
    control(server,
        QJsonObject { { "imageService", QJsonObject { { "name", "elevation" }, { "description", description } } } });
    auto* impl = new test::Image_impl();
    TerrixImageServiceLayer layer(impl, nullptr);
    layer.setUrl(server.httpUrl(QStringLiteral("/terrix/server/rest/services/elevation/ImageServer")).toString());
    layer.initialize();
    ASSERT_TRUE(wait_until([&] { return settled(layer); }));
    ASSERT_EQ(layer.status(), LayerStatusInitialized);
    QSignalSpy answers(impl->dispatcher(), &Dispatcher_thread::signal_tile_response);
    // The request is 30 by 30 degrees on 512 by 512 pixels and reaches to y 70, past the service's
    // own top at 60. The check at the end expects the whole requested extent, not one cut to the
    // service.
    impl->on_request_image(512, 512, -10, 40, 20, 70);
    ASSERT_TRUE(wait_until([&] { return answers.size() >= 1; }));
    QCoreApplication::processEvents();
    impl->background_work().wait_for_finished();
    QJsonObject exported;
    // The last matching call wins. If there was none, the object stays empty and the comparison of
    // the keys fails.
    for (const QJsonValue& call : calls(server))
        if (call.toObject().value("path").toString().endsWith("/exportImage"))
            exported = call.toObject().value("query").toObject();
    QStringList keys = exported.keys();
    keys.sort();
    // The comparison is for the exact set of items, so an added parameter fails the test just as a
    // missing one does.
    EXPECT_EQ(keys, QStringList({ "bbox", "bboxSR", "dpi", "f", "imageSR", "size" }));
    EXPECT_EQ(exported.value("size").toString(), "512,512");
    const Vexa_runtimecore::Geometry::Envelope_2D shown(-10, 40, 20, 70);
    EXPECT_EQ(impl->image_layer()->compare_view(30.0 / 512, shown), 0);
}

// Generated capabilities: trees of Layers of varied shape, named or not,
// each with one box for CRS:84 or EPSG:4326, with the GetMap section GDAL
// needs; 1.1.1 and 1.3.0 in turn.
struct Generated_document
{
    QByteArray text;
    // Kept beside the text because the request to GDAL and the name of the CRS item in its answer
    // both depend on it.
    QString version;
};

// The result depends only on the two arguments, so a failure reported for "generated7" can be
// repeated with seed 7. Odd seeds give 1.1.1 with SRS, even ones 1.3.0 with CRS and the WMS
// namespace.
Generated_document generated_document(int seed, const QString& get_map_url)
{
    // Unsigned arithmetic wraps modulo 2^32 by definition, which the generator relies on. Seed 0
    // starts from state 1.
    quint32 state = quint32(seed) * 2654435761U + 1;
    // A linear congruential generator. The result is taken from the upper 16 bits because the
    // lowest bits of such a sequence repeat after a few steps. From state 1 the next state is
    // 1015568748, whose upper half is 15496, so next(2) gives 0. The bound must be greater than
    // zero.
    const auto next = [&state](int bound) {
        state = state * 1664525U + 1013904223U;
        return int((state >> 16) % quint32(bound));
    };
    const QString version = seed % 2 ? QStringLiteral("1.1.1") : QStringLiteral("1.3.0");
    const QString crs_key = seed % 2 ? QStringLiteral("SRS") : QStringLiteral("CRS");
    int counter = 0;
    // A std::function, because the lambda has to call itself by name through its capture.
    std::function<QString(int)> layer = [&](int depth) {
        // The id is taken before any child is built, so ids count up in pre-order, the same order
        // in which the named layers are compared later.
        const int id = counter++;
        // The root is always named, so every document has at least one layer to compare, and it
        // draws no number for this. Other layers are named three times out of four.
        const bool named = id == 0 || next(4) != 0;
        const QString crs = next(2) ? QStringLiteral("CRS:84") : QStringLiteral("EPSG:4326");
        // With the sizes added below, x stays within -170 to 138 and y within -80 to 73.5. Width
        // is at least 1 and height at least 0.5, so no box is degenerate.
        const double x = -170 + next(300);
        const double y = -80 + next(150);
        QString xml = QStringLiteral("<Layer>");
        if (named)
            xml += QStringLiteral("<Name>n%1_%2</Name>").arg(seed).arg(id);
        xml += QStringLiteral("<Title>t%1</Title><%2>%3</%2>").arg(id).arg(crs_key, crs);
        // In C++17 the chained calls are evaluated from left to right, so the width is drawn
        // before the height and the sequence stays repeatable.
        xml += QStringLiteral("<BoundingBox %1=\"%2\" minx=\"%3\" miny=\"%4\" maxx=\"%5\" maxy=\"%6\"/>")
                   .arg(crs_key, crs)
                   .arg(x)
                   .arg(y)
                   .arg(x + 1 + next(9))
                   .arg(y + 0.5 + next(5));
        // Up to three children at depths 0 to 2 and none at depth 3, which limits a document to 1
        // + 3 + 9 + 27 = 40 layers.
        const int children = depth < 3 ? next(4) : 0;
        for (int i = 0; i < children; ++i)
            xml += layer(depth + 1);
        return xml + QStringLiteral("</Layer>");
    };
    const QString root = seed % 2 ? QStringLiteral("WMT_MS_Capabilities") : QStringLiteral("WMS_Capabilities");
    const QString name_space = seed % 2 ? QString() : QStringLiteral(" xmlns=\"http://www.opengis.net/wms\"");
    // All five strings go into one arg call, which replaces them in a single pass; a percent sign
    // inside the URL or the nested layers is then not taken for a place marker.
    const QString text = QStringLiteral("<%1 version=\"%2\"%3 xmlns:xlink=\"http://www.w3.org/1999/xlink\"><Capability>"
                                        "<Request><GetMap><Format>image/png</Format><DCPType><HTTP><Get>"
                                        "<OnlineResource xlink:href=\"%4\"/></Get></HTTP></DCPType></GetMap></Request>"
                                        "%5</Capability></%1>")
                             .arg(root, version, name_space, get_map_url.toHtmlEscaped(), layer(0));
    return { text.toUtf8(), version };
}

// The named records in pre-order, with their one box.
void named_records(
    const std::shared_ptr<Wms_layer_info_internal_impl>& record, QList<const Wms_layer_info_internal_impl*>& out)
{
    // A document without a root gives a null record, which adds nothing.
    if (!record)
        return;
    // An unnamed record is left out, but its children are still visited. The pointers collected do
    // not keep the records alive, so the tree has to outlive the list.
    if (!record->name().isEmpty())
        out.append(record.get());
    for (const auto& child : record->sub_layers())
        named_records(child, out);
}

// GDAL's WMS driver, reading the same capabilities from the stand-in, names
// the named layers in the order of the infos' pre-order walk and gives the
// same CRS:84 and EPSG:4326 boxes.
TEST(WmsStandInTest, GdalReadsTheSameLayersAndBoxes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gdalinfo")).isEmpty())
        GTEST_SKIP() << "gdalinfo is not installed";
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    int compared_layers = 0;
    // The seeds alternate between the two versions, six documents for each.
    for (int seed = 0; seed < 12; ++seed) {
        const QString name = QStringLiteral("generated%1").arg(seed);
        // The trailing question mark lets GDAL append its GetMap items directly to the address
        // given in the document.
        const Generated_document document = generated_document(seed, wms_url(server, name) + QLatin1Char('?'));
        serve_document(server, name, document.text);

        auto* impl = new test::Wms_impl();
        WmsDynamicMapServiceLayer layer(impl, nullptr);
        impl->set_url(wms_url(server, name));
        // The reply is fed in by hand and handled within this call, so the status can be checked
        // at once without waiting.
        test::answer(impl, document.text);
        ASSERT_EQ(layer.status(), LayerStatusInitialized);
        QStringList ours;
        std::function<void(const QList<WmsLayerInfo*>&)> walk = [&](const QList<WmsLayerInfo*>& infos) {
            for (const WmsLayerInfo* info : infos) {
                if (!info->name().isEmpty())
                    ours << info->name();
                walk(info->subLayers());
            }
        };
        // The names come from the layer's infos, the boxes from a second reading into records.
        // Both walks are in pre-order and skip unnamed layers, so one index means the same layer
        // in both.
        walk(impl->layer_infos());
        Wms_capabilities_reader reader;
        reader.read(QString::fromUtf8(document.text));
        QList<const Wms_layer_info_internal_impl*> records;
        named_records(reader.capabilities().root(), records);

        QProcess gdal;
        gdal.start(QStringLiteral("gdalinfo"),
            { QStringLiteral("WMS:")
                + wms_url(server, name,
                    QStringLiteral("SERVICE=WMS&VERSION=%1&REQUEST=GetCapabilities").arg(document.version)) });
        ASSERT_TRUE(gdal.waitForFinished(60000)) << qPrintable(name);
        const QString output = QString::fromUtf8(gdal.readAllStandardOutput());
        QStringList theirs;
        QList<QStringList> their_boxes;
        // Only the NAME lines match, not the DESC lines beside them. The capture runs to the next
        // white space and is a complete GetMap URL, whose items are then read one by one.
        const QRegularExpression subdataset(QStringLiteral("SUBDATASET_\\d+_NAME=WMS:(\\S+)"));
        for (auto it = subdataset.globalMatch(output); it.hasNext();) {
            const QUrlQuery items(QUrl(it.next().captured(1)));
            theirs << items.queryItemValue(QStringLiteral("LAYERS"), QUrl::FullyDecoded);
            their_boxes << QStringList { items.queryItemValue(
                                             document.version == QLatin1String("1.3.0") ? "CRS" : "SRS"),
                items.queryItemValue(QStringLiteral("BBOX")) };
        }
        // Assertions rather than expectations, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(theirs, ours) << qPrintable(name) << "\n" << qPrintable(output);
        ASSERT_EQ(records.size(), their_boxes.size());
        for (int i = 0; i < records.size(); ++i) {
            // Each generated layer was written with one box, so a second would mean that one was
            // taken over from a parent.
            ASSERT_EQ(records.at(i)->bounding_boxes().size(), 1);
            const Wms_bounding_box& box = records.at(i)->bounding_boxes().first();
            EXPECT_EQ(their_boxes.at(i).at(0), box.crs) << qPrintable(name);
            const QStringList bounds = their_boxes.at(i).at(1).split(',');
            ASSERT_EQ(bounds.size(), 4);
            // The order is that of GDAL's BBOX value: minx, miny, maxx, maxy. No axes are swapped
            // here, even for EPSG:4326 in 1.3.0.
            const double ours_bounds[4] { box.envelope.xMin(), box.envelope.yMin(), box.envelope.xMax(),
                box.envelope.yMax() };
            for (int b = 0; b < 4; ++b)
                EXPECT_NEAR(bounds.at(b).toDouble(), ours_bounds[b], 1e-9) << qPrintable(name) << " " << i;
            ++compared_layers;
        }
    }
    // The twelve roots alone would give 12, so this also proves that nested layers were compared.
    EXPECT_GT(compared_layers, 20);
}
