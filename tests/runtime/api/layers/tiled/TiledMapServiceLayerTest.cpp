// The application-fed tiled layer over the engine's service tile layer in a
// public map: the engine's own requests reach the application, answers from
// files, the stand-in and empty URLs reach the engine, progress, cancels,
// image adjustments, the tiling scheme and the scratch tile store.

#include "layers/TiledMapServiceLayer.h"
#include "layers/Tiled_map_service_layer_impl.h"
#include "map/LayerType.h"
#include "vocabulary/portal_http_texts.h"

#include "Tile_fixtures.h"
#include "Tiled_map.h"

#include "map_renderer/tiles/Service_tile_layer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace tiled_map_service_layer_test {

using Tile = std::tuple<int, int, int>;

// A map of 768 x 256 pixels showing an application-fed layer over the
// three-tile scheme, with the engine's requests recorded.
struct Fed_map
{
    // Only configures the layer; show_top_row() puts it in the map. The lambdas capture this, so a
    // Fed_map has to stay where it was built.
    Fed_map()
        : tiled(768, 256)
    {
        // The scheme has to be set before the layer enters the map: adding it initialises it, and
        // a setTileInfo() after that is ignored.
        layer.setTileInfo(scheme());
        layer.setDefaultSpatialReference(SpatialReference(3857));
        layer.setFullExtent(scheme_extent());
        // Tuples keep the signal's order (level, column, row), which is also the argument order of
        // setTile(); the tile URLs of the service put the row before the column.
        QObject::connect(&layer, &TiledMapServiceLayer::requestTile, &layer,
            [this](int level, int col, int row) { requests.append({ level, col, row }); });
        QObject::connect(&layer, &TiledMapServiceLayer::cancelTile, &layer,
            [this](int level, int col, int row) { cancels.append({ level, col, row }); });
        QObject::connect(&layer, &Layer::layerProgress, &layer, [this](int value) { progress.append(value); });
    }
    // Runs while the lists are still alive, so a signal emitted during the removal has somewhere
    // to land. After it the members go in reverse order: the lists, the layer, and the map last.
    ~Fed_map() { tiled.map.removeLayer(&layer); }

    // In the map, showing the top row; true once the engine asked for its
    // three tiles.
    bool show_top_row()
    {
        if (!tiled.map.addLayer(&layer))
            return false;
        if (!tiled.step_until([this] { return tiled.map.isMapReady(); }))
            return false;
        // The extent waits for the map to be ready. 768 pixels over 768 map units is resolution 1,
        // so level 0 is shown and its top row needs 768 / 256 = 3 tiles.
        tiled.map.setExtent(top_row());
        return tiled.step_until([this] { return requests.size() >= 3; });
    }
    Tiled_map_service_layer_impl& impl() const
    {
        return *static_cast<Tiled_map_service_layer_impl*>(layer.implementation());
    }
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Service_tile_layer> engine() const
    {
        // Use this while the layer is in its map: once removed, the implementation no longer holds
        // an engine layer.
        return impl().service_tile_layer();
    }
    bool loaded(int level, int col, int row) const
    {
        // The local copy keeps begin() and end() on one container. Keys are filled as the engine
        // is stepped, so tests wait for this through step_until().
        const auto keys = engine()->loaded_keys();
        return std::any_of(keys.begin(), keys.end(), [&](const auto& key) {
            return key.level == level && key.column == col && key.row == row;
        });
    }

    // Declared first, so the map is built before the layer and destroyed after it.
    Tiled_map tiled;
    TiledMapServiceLayer layer;
    QList<Tile> requests;
    QList<Tile> cancels;
    QList<int> progress;
};

// Names the file after its colour in hex, so different colours never share a file: qRgb(200, 0, 0)
// gives ffc80000.png. The QFile closes on return, so the bytes are written out before a caller
// hands the path to the layer. The file lasts as long as the folder object.
QString tile_file(const QTemporaryDir& folder, QRgb colour)
{
    const QString path = folder.filePath(QString::number(colour, 16) + QStringLiteral(".png"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(png_bytes(colour));
    return path;
}

TEST(TiledMapServiceLayer, InitializesAtOnceWithoutRequestAndOnlyOnce)
{
    TiledMapServiceLayer layer;
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
    ASSERT_TRUE(layer.implementation()->get_layer()) << "the engine layer exists from construction";
    EXPECT_EQ(layer.layerType(), LayerTypeTerrixTiledMapService);
    // The spies are attached before initialize() because the signal is emitted within that call:
    // the count is checked right after it with no event processing.
    QSignalSpy complete(&layer, &Layer::layerCreateComplete);
    QSignalSpy errors(&layer, &Layer::layerCreateError);
    QSignalSpy requests(&layer, &TiledMapServiceLayer::requestTile);
    layer.initialize();
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_EQ(complete.size(), 1);
    // A second call is answered with layerCreateError alone; the status stays initialised and no
    // second completion is emitted.
    layer.initialize();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("Layer already initialized"));
    EXPECT_EQ(complete.size(), 1);
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_TRUE(requests.isEmpty());
}

// Without tile info or without spatial reference the layer still
// initialises, but the engine refuses the scheme and asks for nothing.
TEST(TiledMapServiceLayer, WithoutSchemeOrSpatialReferenceTheEngineAsksNothing)
{
    // The first pass sets only the spatial reference, the second only the scheme. The scheme's
    // JSON names wkid 3857 itself, yet that does not stand in for the layer's default spatial
    // reference.
    for (const bool with_info : { false, true }) {
        SCOPED_TRACE(with_info);
        Tiled_map tiled(768, 256);
        TiledMapServiceLayer layer;
        if (with_info)
            layer.setTileInfo(scheme());
        else
            layer.setDefaultSpatialReference(SpatialReference(3857));
        layer.setFullExtent(scheme_extent());
        QSignalSpy complete(&layer, &Layer::layerCreateComplete);
        QSignalSpy requests(&layer, &TiledMapServiceLayer::requestTile);
        tiled.map.addLayer(&layer);
        EXPECT_EQ(layer.status(), LayerStatusInitialized);
        EXPECT_EQ(complete.size(), 1);
        auto* impl = static_cast<Tiled_map_service_layer_impl*>(layer.implementation());
        EXPECT_FALSE(impl->service_tile_layer()->initialized());
        // An absence has no condition to wait for, so the engine gets a fixed 20 steps in which it
        // could ask, and the events are run once afterwards for anything queued.
        for (int step = 0; step < 20; ++step)
            tiled.engine().pulse();
        QCoreApplication::processEvents();
        EXPECT_TRUE(requests.isEmpty());
        tiled.map.removeLayer(&layer);
    }
}

TEST(TiledMapServiceLayer, TileInfoIsTakenOnlyBeforeInitialization)
{
    TiledMapServiceLayer layer;
    layer.setTileInfo(scheme());
    EXPECT_EQ(layer.tileInfo().lods().size(), 2);
    layer.initialize();
    // An empty TileInfo would leave no levels if it were taken; the 2 still read are levels 0 and
    // 1 of the scheme.
    layer.setTileInfo(TileInfo());
    EXPECT_EQ(layer.tileInfo().lods().size(), 2) << "ignored once initialised";
}

TEST(TiledMapServiceLayer, ImageAdjustmentsReadTheEngineAndKeepTheirBounds)
{
    TiledMapServiceLayer layer;
    auto* impl = static_cast<Tiled_map_service_layer_impl*>(layer.implementation());
    const auto engine = impl->service_tile_layer();
    EXPECT_EQ(layer.brightness(), engine->brightness());
    EXPECT_EQ(layer.contrast(), engine->contrast());
    EXPECT_EQ(layer.gamma(), engine->gamma());
    layer.setBrightness(100.0F);
    EXPECT_EQ(engine->brightness(), 100.0F);
    // Both ends, 100 and -100, are accepted; 100.5 leaves the engine at 100.
    layer.setBrightness(100.5F);
    EXPECT_EQ(engine->brightness(), 100.0F);
    layer.setBrightness(-100.0F);
    EXPECT_EQ(engine->brightness(), -100.0F);
    // A value below the range is dropped, not moved to the nearest bound: contrast ends at 0, not
    // at -100.
    layer.setContrast(-100.5F);
    layer.setGamma(55.5F);
    EXPECT_EQ(engine->contrast(), 0.0F);
    EXPECT_EQ(engine->gamma(), 55.5F);
    // Without engine layer (it goes when the layer leaves its map).
    Tiled_map tiled;
    tiled.map.addLayer(&layer);
    tiled.map.removeLayer(&layer);
    // The local engine pointer still shares ownership of the old engine layer, so this is about
    // the implementation having let go of its own reference.
    ASSERT_FALSE(impl->get_layer());
    EXPECT_EQ(layer.brightness(), -1.0F);
    EXPECT_EQ(layer.contrast(), 0.0F);
    EXPECT_EQ(layer.gamma(), 0.0F);
    // With no engine layer the value is not kept for later either: brightness still reads -1, its
    // answer for "no engine", where contrast and gamma answer 0.
    layer.setBrightness(10.0F);
    EXPECT_EQ(layer.brightness(), -1.0F);
}

TEST(TiledMapServiceLayer, EngineRequestsAnsweredFromFilesGiveProgressToOneHundred)
{
    QTemporaryDir folder;
    Fed_map fed;
    ASSERT_TRUE(fed.show_top_row());
    // The engine asks for the three tiles of the view, once each.
    std::sort(fed.requests.begin(), fed.requests.end());
    // Sorted first because the order of the engine's requests is not part of the contract.
    // Comparing whole lists also catches a tile asked for twice.
    EXPECT_EQ(fed.requests, (QList<Tile> { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 2, 0 } }));
    const QRgb colours[] = { qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200) };
    for (int i = 0; i < 3; ++i) {
        const auto [level, col, row] = fed.requests.at(i);
        fed.layer.setTile(level, col, row, QUrl::fromLocalFile(tile_file(folder, colours[i])));
        // Waiting after each answer fixes the order of the progress values. wait_until() does not
        // step the engine, so progress has to come from the answer itself and not from a later
        // engine step.
        ASSERT_TRUE(Tiled_map::wait_until([&] { return fed.progress.size() == i + 1; }));
    }
    // Percentages are cut down to whole numbers: 1 of 3 is 33, 2 of 3 is 66, 3 of 3 is 100. With
    // the last answer both counters return to 0, ready for a new round.
    EXPECT_EQ(fed.progress, (QList<int> { 33, 66, 100 }));
    EXPECT_EQ(fed.impl().tiles_requested(), 0.0);
    EXPECT_EQ(fed.impl().tiles_done(), 0.0);
    ASSERT_TRUE(fed.tiled.step_until([&] { return fed.loaded(0, 0, 0) && fed.loaded(0, 1, 0) && fed.loaded(0, 2, 0); }));
}

// An empty URL tells the engine there is no tile and counts it; so do a
// file that is not there and a download that fails, each logged without
// the URL's query.
TEST(TiledMapServiceLayer, EmptyMissingAndFailedTilesAreAnsweredWithNoTile)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    Log_capture log;
    Fed_map fed;
    ASSERT_TRUE(fed.show_top_row());
    // Copied out before any answer is given, so the keys do not depend on the list staying
    // unchanged.
    const auto [l0, c0, r0] = fed.requests.at(0);
    const auto [l1, c1, r1] = fed.requests.at(1);
    const auto [l2, c2, r2] = fed.requests.at(2);
    fed.layer.setTile(l0, c0, r0, QUrl());
    fed.layer.setTile(l1, c1, r1, QUrl(QStringLiteral("file:///nowhere/tile.png?secret=one")));
    fed.layer.setTile(l2, c2, r2, server.httpUrl(QStringLiteral("/status/404?secret=two")));
    // Waits for the value 100 and not for a count, since the 404 arrives only through the event
    // loop. Three entries in all mean that no answer was counted twice.
    ASSERT_TRUE(Tiled_map::wait_until([&] { return fed.progress.contains(100); }));
    EXPECT_EQ(fed.progress.size(), 3);
    EXPECT_EQ(fed.impl().tiles_requested(), 0.0);
    EXPECT_EQ(fed.impl().pending_download_count(), 0);
    // Progress counts answers, not images: it reaches 100 although the engine holds no tile.
    EXPECT_TRUE(fed.engine()->loaded_keys().empty());
    const QString text = Log_capture::text();
    EXPECT_TRUE(text.contains(QStringLiteral("/nowhere/tile.png"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("/status/404"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("secret"))) << text.toStdString();
}

TEST(TiledMapServiceLayer, DownloadedTileReachesTheEngine)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    const QString url = add_tiled_service(server, QStringLiteral("Fed"), tiled_description(), QJsonObject {});
    Fed_map fed;
    ASSERT_TRUE(fed.show_top_row());
    // The URL takes level/row/column while setTile() takes level, column, row: the request (0, 2,
    // 0) is fetched from /tile/0/0/2.
    for (const auto& [level, col, row] : fed.requests)
        fed.layer.setTile(level, col, row,
            QUrl(url + QStringLiteral("/tile/%1/%2/%3").arg(level).arg(row).arg(col)));
    ASSERT_TRUE(Tiled_map::wait_until([&] { return fed.progress.contains(100); }));
    ASSERT_TRUE(fed.tiled.step_until([&] { return fed.loaded(0, 0, 0) && fed.loaded(0, 1, 0) && fed.loaded(0, 2, 0); }));
    // Sent with the runtime's user agent.
    const auto requests = server.requests();
    const auto tile = std::find_if(requests.begin(), requests.end(),
        [](const RecordedRequest& request) { return request.path.contains(QLatin1String("/tile/0/0/0")); });
    // Guards the dereference below; the iterator points into the local copy of the recorded
    // requests.
    ASSERT_NE(tile, requests.end());
    EXPECT_EQ(tile->header("User-Agent"), runtime_user_agent().toUtf8());
}

// The engine cancels the tiles that left the view: the download is
// aborted and nothing is delivered for it.
TEST(TiledMapServiceLayer, EngineCancelAbortsTheDownload)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    Fed_map fed;
    ASSERT_TRUE(fed.show_top_row());
    for (const auto& [level, col, row] : fed.requests)
        fed.layer.setTile(level, col, row, server.httpUrl(QStringLiteral("/endless")));
    // All three downloads must be under way before the view moves, otherwise there would be
    // nothing to abort.
    ASSERT_TRUE(Tiled_map::wait_until([&] { return fed.impl().pending_download_count() == 3; }));
    // Far away at the finer level: the top row leaves the view.
    fed.tiled.map.setExtent(Envelope(0, 0, 384, 128, SpatialReference(3857)));
    // 384 map units over 768 pixels is resolution 0.5, which is level 1, and y from 0 to 128 does
    // not touch the top row at 512 to 768.
    ASSERT_TRUE(fed.tiled.step_until([&] { return fed.cancels.size() >= 3; }));
    // Checked without running events in between: the entries are already gone when the cancels
    // have been recorded.
    EXPECT_EQ(fed.impl().pending_download_count(), 0);
    ASSERT_TRUE(Tiled_map::wait_until([&] {
        // Without a running event loop, processEvents() does not carry out deleteLater(), so the
        // deferred deletes are sent by hand; otherwise finished replies would stay children of the
        // implementation and the wait would time out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return fed.impl().findChildren<QNetworkReply*>().isEmpty();
    }));
    EXPECT_FALSE(fed.progress.contains(100)) << "nothing was delivered for the cancelled tiles";
    EXPECT_FALSE(fed.loaded(0, 0, 0));
}

// Two answers for one tile: the first download to finish delivers it, the
// other nothing.
TEST(TiledMapServiceLayer, TwoAnswersForOneTileDeliverOnce)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    const QString url = add_tiled_service(server, QStringLiteral("Twice"), tiled_description(), QJsonObject {});
    Fed_map fed;
    ASSERT_TRUE(fed.show_top_row());
    // Armed before the answers are given. The delay applies to the service's tile 0/0/1 alone, so
    // the two URLs, both given for the same requested tile, finish in a known order.
    arm_tile(server, QJsonObject { { "mode", "slow" }, { "delay", 1.0 }, { "tile", QJsonArray { 0, 0, 1 } } });
    const auto [level, col, row] = fed.requests.at(0);
    // The first is quick, the second slow: the quick one finds the key.
    fed.layer.setTile(level, col, row, QUrl(url + QStringLiteral("/tile/0/0/0")));
    fed.layer.setTile(level, col, row, QUrl(url + QStringLiteral("/tile/0/0/1")));
    ASSERT_TRUE(Tiled_map::wait_until([&] { return !fed.progress.isEmpty(); }));
    // Progress already arrived with the quick answer. Waiting until no reply is left makes sure
    // the slow one has ended too, so a second delivery would show in the list below.
    ASSERT_TRUE(Tiled_map::wait_until([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return fed.impl().findChildren<QNetworkReply*>().isEmpty();
    }));
    QCoreApplication::processEvents();
    // One tile of three is 33; a second delivery would have added another entry.
    EXPECT_EQ(fed.progress, (QList<int> { 33 }));
}

TEST(TiledMapServiceLayer, ScratchStoreLivesInAPrivateFolderAndGoesWithTheLayer)
{
    QString store;
    QString folder;
    {
        Fed_map fed;
        ASSERT_TRUE(fed.show_top_row());
        // The path is read while the layer is in the map, as the engine layer that knows it is
        // gone after the removal.
        store = QString::fromStdString(fed.engine()->store_path());
        folder = QFileInfo(store).absolutePath();
        EXPECT_NE(QDir(folder), QDir(QDir::tempPath()));
        EXPECT_TRUE(QFileInfo(store).exists());
        // The mask picks the read and write bits of group and others; none of them may be set.
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                        | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
        // ~Fed_map() removes the layer again at the end of the block, so removing one that has
        // already left the map has to be harmless.
        fed.tiled.map.removeLayer(&fed.layer);
    }
    // Checked outside the block, after the layer is destroyed: the folder has to go as well as the
    // store in it.
    EXPECT_FALSE(QFileInfo::exists(store));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(TiledMapServiceLayer, LayerPropertiesAreAppliedTogether)
{
    TiledMapServiceLayer layer;
    // Works on a layer that is neither initialised nor in a map, and the values are readable at
    // once.
    layer.implementation()->apply_layer_properties(false, QVariantList { 1, 2 }, QStringLiteral("Tiles"), 0.25);
    EXPECT_FALSE(layer.isVisible());
    EXPECT_EQ(layer.name(), QStringLiteral("Tiles"));
    EXPECT_DOUBLE_EQ(layer.opacity(), 0.25);
}

} // namespace tiled_map_service_layer_test
