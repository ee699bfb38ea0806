// The OpenStreetMap layer: its defaults and its 24 published levels (a data
// file), the zoom range, server rotation and keys against the stand-in's
// "/osm/<server>/..." tile servers, the engine's requests in a map, refresh,
// and an empty server list.

#include "layers/OpenStreetMapLayer.h"
#include "layers/Open_street_map_layer_impl.h"
#include "layers/open_street_map_levels.h"
#include "map/LayerType.h"
#include "network/UserCredentials.h"
#include "vocabulary/portal_http_texts.h"

#include "Tile_fixtures.h"
#include "Tiled_map.h"

#include "map_renderer/tiles/Service_tile_layer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace open_street_map_layer_test {

// The downcast is unchecked: it holds only as long as an OpenStreetMapLayer creates this
// implementation class. The tests go through it to call the request slots directly and to read the
// engine layer without a map.
Open_street_map_layer_impl& impl_of(const OpenStreetMapLayer& layer)
{
    return *static_cast<Open_street_map_layer_impl*>(layer.implementation());
}

// Keeps the order of the names, because the rotation test predicts which server gets which request
// from it. The name "first" gives a base address ending in /osm/first, to which the layer adds
// zoom, column and row.
QStringList servers(const TestPortalServer& server, const QStringList& names)
{
    QStringList urls;
    for (const QString& name : names)
        urls << server.httpUrl(QStringLiteral("/osm/") + name).toString();
    return urls;
}

TEST(OpenStreetMapLayer, Defaults)
{
    OpenStreetMapLayer layer;
    EXPECT_EQ(layer.minZoomLevel(), 0);
    EXPECT_EQ(layer.maxZoomLevel(), 18);
    EXPECT_EQ(layer.attributionText(), QStringLiteral("\u00a9 OpenStreetMap contributors"));
    EXPECT_EQ(layer.defaultSpatialReference(), SpatialReference(102100));
    EXPECT_EQ(layer.layerType(), LayerTypeOpenStreetMap);
    const Envelope extent = layer.fullExtent();
    EXPECT_EQ(extent.xMin(), -20037508.34278);
    EXPECT_EQ(extent.yMin(), -20037508.34278);
    EXPECT_EQ(extent.xMax(), 20037508.34278);
    EXPECT_EQ(extent.yMax(), 20037508.34278);
    ASSERT_EQ(layer.tileServerUrls().size(), 3);
    for (const QString& url : layer.tileServerUrls())
        EXPECT_TRUE(url.startsWith(QLatin1String("https://"))) << url.toStdString();
    EXPECT_TRUE(layer.url().isEmpty());
    // This layer takes its tiles from the server list, so a URL set from outside is ignored and
    // url() stays empty.
    layer.setUrl(QStringLiteral("http://127.0.0.1:1/somewhere"));
    EXPECT_TRUE(layer.url().isEmpty());
    EXPECT_TRUE(layer.legend().layerLegendInfos().isEmpty());
    // Needs no map and no waiting: the status is checked right after the call, so initialisation
    // has to finish inside it.
    layer.initialize();
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    const auto engine = impl_of(layer).service_tile_layer();
    ASSERT_TRUE(engine->initialized());
    // The table is indexed by zoom, so entry 18 is the last of the 19 default levels although the
    // table goes on past it.
    EXPECT_EQ(engine->finest_level_resolution(), open_street_map_resolutions[18]) << "19 levels, zoom 0 to 18";
}

// Compares the compiled-in tables with a text file whose lines hold zoom, resolution and scale,
// separated by single spaces. Blank lines and lines starting with # are passed over.
TEST(OpenStreetMapLayer, LevelsAreThePublishedOnes)
{
    QFile file(QStringLiteral(TF_SOURCE_DIR "/tests/data/runtime/api/layers/open_street_map_levels.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream lines(&file);
    int count = 0;
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '));
        // Fatal on purpose: fields[1] and fields[2] are read below and must exist.
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        const int zoom = fields[0].toInt();
        // The zoom must equal the number of lines read so far, so a gap, a repeat or a swapped
        // pair in the file stops the test here.
        ASSERT_EQ(zoom, count);
        // Exact equality is meant: the same decimal text must give the same double in the table
        // and in the file.
        EXPECT_EQ(open_street_map_resolutions[zoom], fields[1].toDouble()) << zoom;
        EXPECT_EQ(open_street_map_scales[zoom], fields[2].toDouble()) << zoom;
        // Each within its published rounding of the formula.
        EXPECT_NEAR(open_street_map_resolutions[zoom] / (156543.0339279998 / std::ldexp(1.0, zoom)), 1.0, 1e-8);
        // Dividing by the expected value makes the tolerance relative, so one bound suits large
        // and small scales alike. ldexp(1.0, zoom) is 2^zoom: at zoom 2 the scale is compared with
        // 591657527.591555 / 4, about 147914381.9.
        EXPECT_NEAR(open_street_map_scales[zoom] / (591657527.591555 / std::ldexp(1.0, zoom)), 1.0, 1e-8);
        ++count;
    }
    // Catches a file that ends early, which the checks made line by line cannot notice.
    EXPECT_EQ(count, open_street_map_level_count);
}

TEST(OpenStreetMapLayer, ZoomRangeIsClampedAndKeptOnceInitialized)
{
    const QStringList urls { QStringLiteral("http://127.0.0.1:1/osm/a") };
    // A bound outside 0 to 23 falls back to its default, 0 for the minimum and 18 for the maximum,
    // and is not pulled to the nearest limit: 30 becomes 18, not 23. The pair is put in order
    // after that. So { 20, 24 } first becomes 20 and 18, then 18 and 20, while { 5, 3 } is only
    // swapped.
    const struct
    {
        int min;
        int max;
        int expected_min;
        int expected_max;
    } cases[] = { { 5, 3, 3, 5 }, { -1, 30, 0, 18 }, { 23, 23, 23, 23 }, { 24, -2, 0, 18 }, { 20, 24, 18, 20 } };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.min << " " << entry.max);
        OpenStreetMapLayer layer;
        layer.setTileServerInfo(urls, entry.min, entry.max, QStringLiteral("t"));
        EXPECT_EQ(layer.minZoomLevel(), entry.expected_min);
        EXPECT_EQ(layer.maxZoomLevel(), entry.expected_max);
        EXPECT_EQ(layer.tileServerUrls(), urls);
        EXPECT_EQ(layer.attributionText(), QStringLiteral("t"));
    }
    OpenStreetMapLayer layer;
    layer.setTileServerInfo(urls, 2, 4, QStringLiteral("t"));
    layer.initialize();
    // The finest level is that of zoom 4, the maximum just set, not the default 18.
    EXPECT_EQ(impl_of(layer).service_tile_layer()->finest_level_resolution(), open_street_map_resolutions[4]);
    // Once the layer is initialised the call changes nothing, not even the server list, so the
    // zoom range and servers stay those the engine's levels were built for.
    layer.setTileServerInfo({}, 7, 9, QStringLiteral("u"));
    EXPECT_EQ(layer.minZoomLevel(), 2);
    EXPECT_EQ(layer.tileServerUrls(), urls);
}

TEST(OpenStreetMapLayer, KeyIsReplacedOnceForGood)
{
    OpenStreetMapLayer layer;
    layer.setTileServerInfo({ QStringLiteral("http://127.0.0.1:1/{KEY}/a/{KEY}"), QStringLiteral("http://127.0.0.1:1/b") },
        0, 18, QString());
    // Both placeholders in the first address are filled, and an address without one stays as it
    // is. After this no {KEY} is left in the list, so the second key below finds nothing to
    // replace.
    layer.setKey(QStringLiteral("k1"));
    EXPECT_EQ(layer.tileServerUrls(),
        (QStringList { QStringLiteral("http://127.0.0.1:1/k1/a/k1"), QStringLiteral("http://127.0.0.1:1/b") }));
    layer.setKey(QStringLiteral("k2"));
    EXPECT_EQ(layer.tileServerUrls().at(0), QStringLiteral("http://127.0.0.1:1/k1/a/k1"));
}

// With minimum zoom 3, engine level 0 is zoom 3; the servers take turns.
TEST(OpenStreetMapLayer, TilesGoToTheServersInTurnWithTheirZoom)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    OpenStreetMapLayer layer;
    layer.setTileServerInfo(servers(server, { "first", "second", "third" }), 3, 5, QString());
    layer.initialize();
    QList<int> progress;
    QObject::connect(&layer, &Layer::layerProgress, [&](int value) { progress << value; });
    QList<Tile_request_message> sent;
    QObject::connect(&impl_of(layer), &Layer_impl::signal_tile_request,
        [&](const Tile_request_message& message) { sent << message; });
    auto& impl = impl_of(layer);
    impl.on_request_tile(0, 2, 1);
    // Waiting for each message before the next request fixes the order of sending, and with it the
    // server each tile is expected from.
    ASSERT_TRUE(Tiled_map::wait_until([&] { return sent.size() == 1; }));
    impl.on_request_tile(0, 2, 2);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return sent.size() == 2; }));
    impl.on_request_tile(0, 3, 1);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return sent.size() == 3; }));
    // Engine level 1 is zoom 3 + 1 = 4, and the fourth request wraps round to the first of three
    // servers, hence "first/4/5/6" below.
    impl.on_request_tile(1, 5, 6);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return progress.contains(100); }));
    QStringList tiles = recorded_osm_tiles(server);
    // The servers may record the requests in another order than they were sent, so only the set of
    // tiles is compared.
    tiles.sort();
    EXPECT_EQ(tiles, (QStringList { "first/3/2/1", "first/4/5/6", "second/3/2/2", "third/3/3/1" }));
    EXPECT_EQ(sent.at(0).url, server.httpUrl(QStringLiteral("/osm/first/3/2/1.png")).toString());
    EXPECT_EQ(sent.at(0).kind, 2);
    EXPECT_EQ(sent.at(0).state, 1);
    EXPECT_EQ(sent.at(0).credentials, nullptr);
    // Sent with the runtime's user agent.
    for (const RecordedRequest& request : server.requests()) {
        if (request.path.startsWith(QLatin1String("/osm/"))) {
            EXPECT_EQ(request.header("User-Agent"), runtime_user_agent().toUtf8());
        }
    }
}

TEST(OpenStreetMapLayer, CancelAndDuplicateRequests)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    OpenStreetMapLayer layer;
    layer.setTileServerInfo(servers(server, { "a" }), 0, 18, QString());
    layer.initialize();
    QList<int> progress;
    QObject::connect(&layer, &Layer::layerProgress, [&](int value) { progress << value; });
    QList<Tile_request_message> sent;
    QObject::connect(&impl_of(layer), &Layer_impl::signal_tile_request,
        [&](const Tile_request_message& message) { sent << message; });
    auto& impl = impl_of(layer);
    impl.on_request_tile(1, 1, 1);
    // Asked again while the first request is still open: the second joins it, so one message goes
    // out and one answer serves both.
    impl.on_request_tile(1, 1, 1);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return progress.contains(100); }));
    EXPECT_EQ(sent.size(), 1);
    // Without clearing, the 100 left from the previous step would satisfy the next wait at once.
    progress.clear();
    sent.clear();
    impl.on_request_tile(1, 0, 1);
    // The request must be on its way before it is cancelled, so that the cancel has a message to
    // follow.
    ASSERT_TRUE(Tiled_map::wait_until([&] { return sent.size() == 1; }));
    impl.on_cancel_request(1, 0, 1);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return sent.size() == 2 && progress.contains(100); }));
    // A request goes out with state 1 and its cancel with state 5. The cancel carries no address,
    // and the tile counts as done without its picture.
    EXPECT_EQ(sent.at(1).state, 5);
    EXPECT_EQ(sent.at(1).kind, 2);
    EXPECT_TRUE(sent.at(1).url.isEmpty());
    // Outside the scheme (a level past zoom 18, cells past the world's
    // 2^zoom, negative ones): answered at once, nothing sent.
    progress.clear();
    sent.clear();
    // The minimum zoom is 0 here, so engine level and zoom are the same. Zoom 1 has 2 x 2 cells,
    // which makes column 2 the first one outside. For the largest int, 2^level fits no integer
    // type, so the level has to be judged before the cell.
    impl.on_request_tile(19, 0, 0);
    impl.on_request_tile(-1, 0, 0);
    impl.on_request_tile(1, 2, 0);
    impl.on_request_tile(1, 0, -1);
    impl.on_request_tile(0x7fffffff, 0x7fffffff, 0x7fffffff);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return progress.contains(100); }));
    EXPECT_TRUE(sent.isEmpty());
}

// No server to ask: each tile is answered "no tile" and nothing goes out.
TEST(OpenStreetMapLayer, EmptyServerListAnswersNoTile)
{
    OpenStreetMapLayer layer;
    layer.setTileServerInfo({}, 0, 18, QString());
    layer.initialize();
    QList<int> progress;
    QObject::connect(&layer, &Layer::layerProgress, [&](int value) { progress << value; });
    QList<Tile_request_message> sent;
    QObject::connect(&impl_of(layer), &Layer_impl::signal_tile_request,
        [&](const Tile_request_message& message) { sent << message; });
    impl_of(layer).on_request_tile(0, 0, 0);
    // Column 2, row 1 lies well inside the 8 x 8 cells of zoom 3, so the tile is refused for want
    // of a server and not for its place.
    impl_of(layer).on_request_tile(3, 2, 1);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return progress.contains(100); }));
    EXPECT_TRUE(sent.isEmpty());
}

// A server that refuses the connection (port 1 of this machine).
TEST(OpenStreetMapLayer, FailedTilesAreLoggedWithoutTheKey)
{
    Log_capture log;
    OpenStreetMapLayer layer;
    layer.setTileServerInfo({ QStringLiteral("http://127.0.0.1:1/none/{KEY}") }, 0, 18, QString());
    layer.setKey(QStringLiteral("s3cr3t"));
    layer.initialize();
    QList<int> progress;
    QObject::connect(&layer, &Layer::layerProgress, [&](int value) { progress << value; });
    impl_of(layer).on_request_tile(0, 0, 0);
    // A refused connection still counts as an answer; otherwise progress would stay below 100 and
    // the wait would run out.
    ASSERT_TRUE(Tiled_map::wait_until([&] { return progress.contains(100); }));
    const QString text = Log_capture::text();
    // Both checks are needed: on an empty log the second would pass without proving anything.
    EXPECT_TRUE(text.contains(QStringLiteral("/none/"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("s3cr3t"))) << text.toStdString();
}

// In a map, the engine's own requests reach the servers; refresh drops the
// tiles and asks for them again.
TEST(OpenStreetMapLayer, MapDrawsTheWorldAndRefreshAsksAgain)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    Tiled_map tiled(256, 256);
    OpenStreetMapLayer layer;
    layer.setTileServerInfo(servers(server, { "a", "b" }), 0, 18, QString());
    QList<int> progress;
    // Connected before the layer joins the map, because joining starts it and progress may be
    // reported from then on.
    QObject::connect(&layer, &Layer::layerProgress, [&](int value) { progress << value; });
    ASSERT_TRUE(tiled.map.addLayer(&layer));
    ASSERT_TRUE(tiled.step_until([&] { return tiled.map.isMapReady(); }));
    // The whole world on 256 pixels is 40075016.68556 / 256, about 156543.03 units a pixel, which
    // is the resolution of zoom 0.
    tiled.map.setExtent(Envelope(-20037508.34278, -20037508.34278, 20037508.34278, 20037508.34278,
        SpatialReference(102100)));
    const auto engine = impl_of(layer).service_tile_layer();
    // A loaded key shows that the engine took a tile, and 100 shows that no request is open, so
    // the count read next is settled.
    ASSERT_TRUE(tiled.step_until([&] { return !engine->loaded_keys().empty() && progress.contains(100); }));
    const int first = recorded_osm_tiles(server).size();
    EXPECT_GT(first, 0);
    layer.refresh();
    // The view has not changed, so refreshing needs at least as many tiles again: a first count of
    // 1 must grow to 2 or more.
    ASSERT_TRUE(tiled.step_until([&] { return recorded_osm_tiles(server).size() >= 2 * first; }));
    // The layer is declared after the map and so destroyed before it; the map has to let go of it
    // first.
    tiled.map.removeLayer(&layer);
}

} // namespace open_street_map_layer_test
