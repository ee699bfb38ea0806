// The tiled map service layer against the portal stand-in's tiled services:
// the description and blank-tile requests on the wire, the failure texts in
// their order, the engine's tiles fetched through the dispatcher thread,
// duplicates, cancels, blank tiles hidden by their ETag, and hostile answers.

#include "layers/TerrixTiledMapServiceLayer.h"
#include "layers/Terrix_tiled_map_service_layer_impl.h"
#include "layers/no_data_tile_rule.h"
#include "map/LayerType.h"
#include "network/Dispatcher_thread.h"
#include "network/UserCredentials.h"

#include "Cache_writer.h"
#include "Tile_fixtures.h"
#include "Tiled_map.h"

#include "map_renderer/tiles/Service_tile_layer.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace terrix_tiled_map_service_layer_test {

// The layer with what the tests look into.
class Probe_impl : public Terrix_tiled_map_service_layer_impl
{
public:
    using Layer_impl::background_work;
    using Layer_impl::dispatcher;
};

// Hands its own Probe_impl to the base constructor, which is what makes the unchecked cast in
// impl() valid. The using-declarations in Probe_impl open the dispatcher and the background work
// to the tests.
class Probe_layer : public TiledMapServiceLayer
{
public:
    Probe_layer()
        : TiledMapServiceLayer(new Probe_impl, nullptr)
    { }
    Probe_impl& impl() const { return *static_cast<Probe_impl*>(implementation()); }
};

// One stand-in for the suite: its services are added per test.
class TerrixTiledMapServiceLayer_ : public testing::Test
{
protected:
    // Runs once before the first test of the suite. Services added by one test are therefore still
    // there in the next, so the tests use different service names.
    static void SetUpTestSuite() { server = new TestPortalServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test waits for a server
        // that never started.
        ASSERT_TRUE(server->isRunning());
        // Drops the tiles and requests recorded by earlier tests, since many checks compare the
        // complete record.
        forget_tiles(*server);
        server->clearRequests();
    }

    // In a map of 768 x 256 pixels; true once created either way.
    static bool add(Tiled_map& tiled, TerrixTiledMapServiceLayer& layer, const QString& url)
    {
        // The URL has to be set first: adding the layer starts reading the service, and an
        // initialised layer keeps the URL it has.
        layer.setUrl(url);
        tiled.map.addLayer(&layer);
        // An errored layer also ends the wait with true, so a test that needs a working layer has
        // to check the status itself. False means that neither state was reached in time.
        return Tiled_map::wait_until([&] {
            return layer.status() == LayerStatusInitialized || layer.status() == LayerStatusErrored;
        });
    }
    static bool loaded(const Terrix_tiled_map_service_layer_impl& impl, int level, int col, int row)
    {
        const auto keys = impl.service_tile_layer()->loaded_keys();
        return std::any_of(keys.begin(), keys.end(), [&](const auto& key) {
            return key.level == level && key.column == col && key.row == row;
        });
    }
    static QStringList description_requests(const QString& name)
    {
        QStringList paths;
        for (const RecordedRequest& request : server->requests()) {
            // The whole path must match, so requests for tiles, which lie below the service's
            // path, are not counted.
            if (request.path == service_path(name))
                paths << request.method + QLatin1Char(' ') + request.path;
        }
        return paths;
    }

    static TestPortalServer* server;
};

// A static data member that is not inline needs this one definition outside its class;
// SetUpTestSuite fills it.
TestPortalServer* TerrixTiledMapServiceLayer_::server = nullptr;

// The description once, then the blank tile, then status 2; the engine's
// tiles of the view are fetched and drawn, progress reaching 100.
TEST_F(TerrixTiledMapServiceLayer_, ReadsTheServiceAsksTheBlankTileAndDrawsTheView)
{
    const QString url = add_tiled_service(*server, QStringLiteral("Tiled"));
    Tiled_map tiled(768, 256);
    TerrixTiledMapServiceLayer layer;
    // The spy must exist before the layer is added, or the signal could be emitted before anyone
    // listens.
    QSignalSpy complete(&layer, &Layer::layerCreateComplete);
    QList<int> progress;
    QObject::connect(&layer, &Layer::layerProgress, [&](int value) { progress << value; });
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
    ASSERT_TRUE(add(tiled, layer, url));
    ASSERT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_EQ(complete.size(), 1);
    EXPECT_EQ(description_requests(QStringLiteral("Tiled")), QStringList { QStringLiteral("GET ") + service_path("Tiled") });
    // No view is set yet, so the blank tile is the only one asked for. Its level, -1, lies outside
    // the service's own levels 0 and 1.
    EXPECT_EQ(recorded_tiles(*server), QStringList { QStringLiteral("-1/0/0") });
    EXPECT_EQ(layer.resolutions(), (QList<double> { 1.0, 0.5 }));
    EXPECT_EQ(layer.defaultSpatialReference().wkid(), 3857);
    EXPECT_EQ(layer.layerType(), LayerTypeTerrixTiledMapService);
    auto& impl = static_cast<Terrix_tiled_map_service_layer_impl&>(*layer.implementation());
    EXPECT_TRUE(impl.no_data_etag().isEmpty()) << "the blank tile of alpha 0x13 sets no ETag";
    ASSERT_TRUE(tiled.step_until([&] { return tiled.map.isMapReady(); }));
    // The map is 768 pixels wide and a tile 256, so the view covers 768 / 256 = 3 tiles: columns 0
    // to 2 of row 0 at level 0.
    tiled.map.setExtent(top_row());
    ASSERT_TRUE(tiled.step_until([&] { return loaded(impl, 0, 0, 0) && loaded(impl, 0, 1, 0) && loaded(impl, 0, 2, 0); }));
    QStringList tiles = recorded_tiles(*server);
    // Answers and requests may overlap, so the order is not fixed. In the sorted list "-1/0/0"
    // comes first because '-' sorts before the digits.
    tiles.sort();
    EXPECT_EQ(tiles, (QStringList { "-1/0/0", "0/0/0", "0/0/1", "0/0/2" }));
    ASSERT_TRUE(Tiled_map::wait_until([&] { return progress.contains(100); }));
    // The count of open requests must be back at zero once progress is 100; a tile answered twice
    // or never would leave it off.
    EXPECT_EQ(impl.tiles_requested(), 0.0);
    tiled.map.removeLayer(&layer);
}

TEST_F(TerrixTiledMapServiceLayer_, FailuresAreReportedInTheirOrderWithTheirTexts)
{
    // Each broken description starts from a good one and loses a single part, so the message can
    // be traced to that part.
    QJsonObject no_reference = tiled_description();
    no_reference.remove(QStringLiteral("spatialReference"));
    QJsonObject no_extent = tiled_description();
    no_extent.remove(QStringLiteral("fullExtent"));
    QJsonObject no_tiles = tiled_description();
    no_tiles.remove(QStringLiteral("tileInfo"));
    // Neither an extent nor a scheme: the extent is named first.
    QJsonObject neither = no_extent;
    neither.remove(QStringLiteral("tileInfo"));
    QJsonObject unreadable = tiled_description();
    // A scheme that is present but whose only level has text and null where numbers belong. It
    // must fail with the same message as a missing scheme, not become a level of zeros.
    QJsonObject scheme = scheme_json();
    scheme.insert(QStringLiteral("lods"),
        QJsonArray { QJsonObject { { "level", "zero" }, { "resolution", "fine" }, { "scale", QJsonValue() } } });
    unreadable.insert(QStringLiteral("tileInfo"), scheme);
    const struct
    {
        const char* name;
        QJsonObject description;
        const char* armed;
        QString message;
        int repeat_levels = 0;
    } cases[] = {
        { "Failing", tiled_description(), "error", QStringLiteral("Map service failed") },
        { "Html", tiled_description(), "html", QStringLiteral("Layer could not obtain service info.") },
        { "NoReference", no_reference, nullptr, QStringLiteral("Layer does not have a valid spatial reference.") },
        { "NoExtent", no_extent, nullptr, QStringLiteral("Layer does not have a valid full extent.") },
        { "Neither", neither, nullptr, QStringLiteral("Layer does not have a valid full extent.") },
        { "NoTiles", no_tiles, nullptr, QStringLiteral("Layer does not have a valid tile information.") },
        { "ManyLevels", tiled_description(), nullptr, QStringLiteral("Layer does not have a valid tile information."),
            100000 },
        { "Unreadable", unreadable, nullptr, QStringLiteral("Layer does not have a valid tile information.") },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // SetUp runs once for the test and not for each case, so the tile record is cleared here;
        // the check for no blank tile depends on it.
        forget_tiles(*server);
        const QString url = add_tiled_service(
            *server, QString::fromLatin1(entry.name), entry.description, QJsonObject(), entry.repeat_levels);
        // Armed after the service is added and before the layer exists, so that the layer's own
        // description request meets the failure.
        if (entry.armed != nullptr)
            map_service_control(*server,
                QJsonObject { { "switch", QJsonObject { { "kind", "service" }, { "mode", entry.armed } } } });
        Tiled_map tiled(768, 256);
        TerrixTiledMapServiceLayer layer;
        QSignalSpy errors(&layer, &Layer::layerCreateError);
        ASSERT_TRUE(add(tiled, layer, url));
        EXPECT_EQ(layer.status(), LayerStatusErrored);
        // Fatal, because the next line reads the first recorded signal.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors.at(0).at(0).toString(), entry.message);
        EXPECT_TRUE(layer.resolutions().isEmpty());
        EXPECT_TRUE(recorded_tiles(*server).isEmpty()) << "no blank tile is asked for";
        tiled.map.removeLayer(&layer);
    }
}

// A failed layer may be initialised again. The service is first published without a scheme, then
// under the same name with one, so the URL stays valid while the answer changes.
TEST_F(TerrixTiledMapServiceLayer_, InitializedAgainAfterAnErrorTakesItsLevelsOnce)
{
    QJsonObject no_tiles = tiled_description();
    no_tiles.remove(QStringLiteral("tileInfo"));
    const QString url = add_tiled_service(*server, QStringLiteral("Later"), no_tiles);
    TerrixTiledMapServiceLayer layer;
    layer.setUrl(url);
    layer.initialize();
    ASSERT_TRUE(Tiled_map::wait_until([&] { return layer.status() == LayerStatusErrored; }));
    add_tiled_service(*server, QStringLiteral("Later"));
    // Uses the overload with credentials, so the retry is covered on that path too, without
    // setting the URL again.
    layer.initialize(new UserCredentials(&layer));
    ASSERT_TRUE(Tiled_map::wait_until([&] { return layer.status() == LayerStatusInitialized; }));
    // Exactly the two levels of the scheme: nothing may be added twice over the two attempts.
    EXPECT_EQ(layer.resolutions(), (QList<double> { 1.0, 0.5 }));
    EXPECT_EQ(layer.url(), url);
    layer.setUrl(QStringLiteral("http://127.0.0.1:1/other"));
    EXPECT_EQ(layer.url(), url) << "the URL is kept once initialised";
}

// The blank-tile rule, on the service's own answers.
TEST_F(TerrixTiledMapServiceLayer_, BlankTileSetsTheNoDataETagByItsPixelsOrBytes)
{
    QImage one_pixel(16, 16, QImage::Format_ARGB32);
    one_pixel.fill(qRgba(0, 0, 0, 0x13));
    // Only the very last pixel of the 16 x 16 image differs, so a scan that stops one row or one
    // column early would take the tile for blank.
    one_pixel.setPixel(15, 15, qRgba(1, 2, 3, 0xff));
    QByteArray one_pixel_png;
    QBuffer buffer(&one_pixel_png);
    // The buffer has to be open for writing before save() can put the PNG into the byte array.
    buffer.open(QIODevice::WriteOnly);
    one_pixel.save(&buffer, "PNG");
    // Pictures are judged by their pixels: alpha 0x13 throughout sets no ETag, one other pixel
    // does. Bytes that are no picture are judged as they are: plain ASCII sets none, a byte of
    // 0x80 does. The space after \x80 ends the hex escape in that literal.
    const struct
    {
        const char* name;
        QByteArray blank;
        bool sets;
    } cases[] = {
        { "AllBlank", png_bytes(qRgba(0, 0, 0, 0x13), 16), false },
        { "OnePixel", one_pixel_png, true },
        { "PlainText", QByteArray("no image here"), false },
        { "HighByte", QByteArray("no image \x80 here"), true },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The blank tile travels inside JSON, which holds text only, hence the base64 form.
        const QString url = add_tiled_service(*server, QString::fromLatin1(entry.name), tiled_description(),
            QJsonObject { { "blankBase64", QString::fromLatin1(entry.blank.toBase64()) } });
        TerrixTiledMapServiceLayer layer;
        layer.setUrl(url);
        layer.initialize();
        ASSERT_TRUE(Tiled_map::wait_until([&] { return layer.status() == LayerStatusInitialized; }));
        auto& impl = static_cast<Terrix_tiled_map_service_layer_impl&>(*layer.implementation());
        EXPECT_EQ(!impl.no_data_etag().isEmpty(), entry.sets);
        // The same bytes go through the rule directly as well, so a mismatch shows whether the
        // rule or the fetching around it changed.
        EXPECT_EQ(marks_no_data_etag(entry.blank), entry.sets);
    }
    EXPECT_FALSE(marks_no_data_etag(QByteArray()));
}

// With the map hiding no-data tiles, tiles whose ETag is the blank tile's
// are dropped; without a blank ETag, tiles without an ETag are drawn.
TEST_F(TerrixTiledMapServiceLayer_, HiddenBlankTilesAndTilesWithoutETag)
{
    QImage marked(256, 256, QImage::Format_ARGB32);
    // Fully transparent, alpha 0 and not 0x13, so by the blank-tile rule this picture does set the
    // no-data ETag. The test needs that, as nothing is hidden without one.
    marked.fill(qRgba(0, 0, 0, 0));
    QByteArray marked_png;
    QBuffer buffer(&marked_png);
    buffer.open(QIODevice::WriteOnly);
    marked.save(&buffer, "PNG");
    // The middle tile is the service's blank. (A list in a list is built
    // by appending: braces would copy the inner list.)
    QJsonArray blank_tiles;
    // The order is level, row, column: { 0, 0, 1 } is the tile checked further down as
    // loaded(impl, 0, 1, 0), the middle one of the three in view.
    blank_tiles.append(QJsonArray { 0, 0, 1 });
    const QString blanks = add_tiled_service(*server, QStringLiteral("Blanks"), tiled_description(),
        QJsonObject { { "blank", blank_tiles },
            { "blankBase64", QString::fromLatin1(marked_png.toBase64()) } });
    {
        // The inner scope ends this map and layer before the second half builds its own against
        // another service.
        Tiled_map tiled(768, 256);
        tiled.map.setHidingNoDataTiles(true);
        TerrixTiledMapServiceLayer layer;
        ASSERT_TRUE(add(tiled, layer, blanks));
        auto& impl = static_cast<Terrix_tiled_map_service_layer_impl&>(*layer.implementation());
        // The switch was set on the map alone; the layer has to pick it up from there when it is
        // added.
        EXPECT_TRUE(impl.hides_no_data_tiles());
        ASSERT_FALSE(impl.no_data_etag().isEmpty());
        QList<int> progress;
        QObject::connect(&layer, &Layer::layerProgress, [&](int value) { progress << value; });
        ASSERT_TRUE(tiled.step_until([&] { return tiled.map.isMapReady(); }));
        tiled.map.setExtent(top_row());
        ASSERT_TRUE(tiled.step_until([&] { return progress.contains(100); }));
        // The result is kept and not asserted at once, so that a failure can first list the loaded
        // tiles, the recorded requests and the ETag.
        const bool drawn = tiled.step_until([&] { return loaded(impl, 0, 0, 0) && loaded(impl, 0, 2, 0); });
        if (!drawn) {
            for (const auto& key : impl.service_tile_layer()->loaded_keys())
                ADD_FAILURE() << "loaded " << key.level << " " << key.row << " " << key.column;
            ADD_FAILURE() << recorded_tiles(*server).join(QLatin1Char(' ')).toStdString() << " etag "
                          << impl.no_data_etag().toStdString();
        }
        ASSERT_TRUE(drawn);
        // Checked only after progress reached 100 and both neighbours are loaded, so a missing
        // tile means it was dropped and not that it is still on its way.
        EXPECT_FALSE(loaded(impl, 0, 1, 0)) << "the blank tile is dropped";
        tiled.map.removeLayer(&layer);
    }
    // A blank tile that sets no ETag, and tiles served without one: drawn.
    forget_tiles(*server);
    const QString plain = add_tiled_service(*server, QStringLiteral("NoETags"));
    arm_tile(*server, QJsonObject { { "mode", "noetag" }, { "times", -1 } });
    Tiled_map tiled(768, 256);
    tiled.map.setHidingNoDataTiles(true);
    TerrixTiledMapServiceLayer layer;
    ASSERT_TRUE(add(tiled, layer, plain));
    auto& impl = static_cast<Terrix_tiled_map_service_layer_impl&>(*layer.implementation());
    // The blank ETag and the tiles' ETags are both empty here. A bare comparison would find them
    // equal and hide every tile, so an empty blank ETag has to switch the hiding off.
    EXPECT_TRUE(impl.no_data_etag().isEmpty());
    ASSERT_TRUE(tiled.step_until([&] { return tiled.map.isMapReady(); }));
    tiled.map.setExtent(top_row());
    ASSERT_TRUE(tiled.step_until([&] { return loaded(impl, 0, 0, 0) && loaded(impl, 0, 1, 0) && loaded(impl, 0, 2, 0); }));
    tiled.map.removeLayer(&layer);
}

// Requests through the layer's engine bridge path (the slots it queues to).
class Initialized_layer
{
public:
    // Brings a layer up without a map, so the only tile requests are those a test makes itself and
    // the recorded messages and progress values can be compared exactly.
    explicit Initialized_layer(const QString& url)
    {
        layer.setUrl(url);
        layer.initialize();
        // The result of the wait is not passed on: a failed start shows only in layer.status().
        Tiled_map::wait_until([&] { return layer.status() == LayerStatusInitialized; });
        // Connected after initialisation, so both lists begin with the test's first tile. The
        // lambdas hold "this", which ties the object to its place in memory.
        QObject::connect(&impl(), &Layer_impl::signal_tile_request,
            [this](const Tile_request_message& message) { sent << message; });
        QObject::connect(&layer, &Layer::layerProgress, [this](int value) { progress << value; });
    }
    Probe_impl& impl() { return layer.impl(); }

    Probe_layer layer;
    QList<Tile_request_message> sent;
    QList<int> progress;
};

TEST_F(TerrixTiledMapServiceLayer_, TwoRequestsForOneTileSendOneAndAnswerBoth)
{
    const QString url = add_tiled_service(*server, QStringLiteral("Twice"));
    Initialized_layer fixture(url);
    ASSERT_EQ(fixture.layer.status(), LayerStatusInitialized);
    // Clears the blank tile's request made during initialisation, leaving only what this test asks
    // for.
    forget_tiles(*server);
    // The half-second delay keeps the first request open while the second comes in; with a quick
    // answer the second could become a request of its own.
    arm_tile(*server, QJsonObject { { "mode", "slow" }, { "delay", 0.5 } });
    fixture.impl().on_request_tile(0, 1, 0);
    fixture.impl().on_request_tile(0, 1, 0);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return fixture.progress.contains(100); }));
    EXPECT_EQ(recorded_tiles(*server), QStringList { QStringLiteral("0/0/1") });
    ASSERT_EQ(fixture.sent.size(), 1);
    EXPECT_EQ(fixture.sent.at(0).state, 1);
    EXPECT_EQ(fixture.sent.at(0).kind, 1);
    // The message carries the service's URL and gives the tile in its level, column and row
    // fields. The OpenStreetMap layer instead puts the finished tile address into the same field.
    EXPECT_EQ(fixture.sent.at(0).url, url);
    EXPECT_EQ(fixture.sent.at(0).level, 0);
    EXPECT_EQ(fixture.sent.at(0).column, 1);
    EXPECT_EQ(fixture.sent.at(0).row, 0);
    EXPECT_FALSE(fixture.sent.at(0).etag_request);
    // Two requests are counted though one was sent. The single answer settles them one after the
    // other: 1 of 2 is 50, 2 of 2 is 100.
    EXPECT_EQ(fixture.progress, (QList<int> { 50, 100 }));
}

// A cancel sends its message, answers the engine at once and counts the
// tile; the late answer is not counted again.
TEST_F(TerrixTiledMapServiceLayer_, CancelAnswersAtOnceAndTheLateAnswerCountsNothing)
{
    const QString url = add_tiled_service(*server, QStringLiteral("Cancelled"));
    Initialized_layer fixture(url);
    auto* dispatcher = fixture.impl().dispatcher();
    ASSERT_NE(dispatcher, nullptr);
    // Watches the dispatcher's own answers, which lets the test tell a tile finished by the cancel
    // from one finished by the service.
    QSignalSpy answers(dispatcher, &Dispatcher_thread::signal_tile_response);
    arm_tile(*server, QJsonObject { { "mode", "slow" }, { "delay", 0.5 } });
    fixture.impl().on_request_tile(0, 2, 0);
    // The request must have gone out before the cancel, or there would be no late answer to
    // observe.
    ASSERT_TRUE(Tiled_map::wait_until([&] { return fixture.sent.size() == 1; }));
    fixture.impl().on_cancel_request(0, 2, 0);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return fixture.sent.size() == 2; }));
    EXPECT_EQ(fixture.sent.at(1).state, 5);
    EXPECT_EQ(fixture.sent.at(1).kind, 1);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return fixture.progress.contains(100); }));
    // Progress is already at 100 while the dispatcher has reported nothing, so the cancel alone
    // finished the tile.
    EXPECT_TRUE(answers.isEmpty()) << "answered before the service did";
    ASSERT_TRUE(Tiled_map::wait_until([&] { return answers.size() == 1; }));
    // The order matters: the first round of events hands the late answer to the layer, the wait
    // lets any background work on it end, and the second round delivers what that work posted.
    // Without these steps the test could end before a wrong second count shows.
    QCoreApplication::processEvents();
    fixture.impl().background_work().wait_for_finished();
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.progress, (QList<int> { 100 }));
}

// Hostile and failed answers: each tile is answered (empty where nothing
// usable came), progress reaches 100, nothing crashes; requests outside the
// scheme are answered without going out.
TEST_F(TerrixTiledMapServiceLayer_, HostileAnswersAndRequestsOutsideTheSchemeAreAnsweredEmpty)
{
    const QString url = add_tiled_service(*server, QStringLiteral("Hostile"));
    Initialized_layer fixture(url);
    const char* const modes[] = { "404", "500", "empty", "noetag", "drop", "huge", "truncated", "hostile" };
    int col = 0;
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        // Each mode has to reach 100 by itself; the value left from the mode before would end the
        // wait early.
        fixture.progress.clear();
        arm_tile(*server, QJsonObject { { "mode", mode } });
        fixture.impl().on_request_tile(0, col++, 0);
        ASSERT_TRUE(Tiled_map::wait_until([&] { return fixture.progress.contains(100); }));
    }
    fixture.progress.clear();
    // Empties the record, so the final check speaks only of the five requests that follow.
    forget_tiles(*server);
    // The levels here are 0 and 1, so -1 and 2 are each one step outside. The blank tile was
    // fetched at level -1, yet a tile request for that level is not sent. The last two requests
    // have a valid level, so there the column alone decides.
    fixture.impl().on_request_tile(-1, 0, 0);
    fixture.impl().on_request_tile(2, 0, 0);
    fixture.impl().on_request_tile(0x7fffffff, -5, 0x7fffffff);
    fixture.impl().on_request_tile(0, -1, 0);
    fixture.impl().on_request_tile(0, 3, 0);
    ASSERT_TRUE(Tiled_map::wait_until([&] { return fixture.progress.contains(100); }));
    EXPECT_TRUE(recorded_tiles(*server).isEmpty());
}

// Tiles from a compact cache written by the engine tests' writer.
TEST_F(TerrixTiledMapServiceLayer_, ServesTilesOfACacheFolder)
{
    // The folder is deleted when this object goes out of scope, so it has to live as long as the
    // service reads tiles from it.
    QTemporaryDir caches;
    ASSERT_TRUE(write_cache(caches.filePath(QStringLiteral("c")), QStringLiteral("full5")));
    // The writer's scheme: 16-pixel tiles, resolutions 2 and 1, origin
    // (0, 8192).
    QJsonObject description = tiled_description();
    QJsonObject scheme = scheme_json();
    // The description must repeat the writer's tile size, origin and levels exactly: the layer
    // works out rows and columns from it, and other values would lead to other tiles of the cache.
    scheme.insert(QStringLiteral("rows"), 16);
    scheme.insert(QStringLiteral("cols"), 16);
    scheme.insert(QStringLiteral("origin"), QJsonObject { { "x", 0 }, { "y", 8192 } });
    scheme.insert(QStringLiteral("lods"),
        QJsonArray { QJsonObject { { "level", 0 }, { "resolution", 2.0 }, { "scale", 7559.04 } },
            QJsonObject { { "level", 1 }, { "resolution", 1.0 }, { "scale", 3779.52 } } });
    description.insert(QStringLiteral("tileInfo"), scheme);
    // At resolution 1 a 16-pixel tile covers 16 units, so this extent spans 8192 / 16 = 512 tiles
    // each way, counted from its top left corner, the origin.
    const QJsonObject extent { { "xmin", 0 }, { "ymin", 0 }, { "xmax", 8192 }, { "ymax", 8192 },
        { "spatialReference", QJsonObject { { "wkid", 3857 } } } };
    description.insert(QStringLiteral("fullExtent"), extent);
    description.insert(QStringLiteral("initialExtent"), extent);
    const QString url = add_tiled_service(*server, QStringLiteral("Cache"), description,
        QJsonObject { { "cache", cache_folder(caches.filePath(QStringLiteral("c"))) } });
    Tiled_map tiled(32, 16);
    TerrixTiledMapServiceLayer layer;
    ASSERT_TRUE(add(tiled, layer, url));
    ASSERT_EQ(layer.status(), LayerStatusInitialized);
    auto& impl = static_cast<Terrix_tiled_map_service_layer_impl&>(*layer.implementation());
    ASSERT_TRUE(tiled.step_until([&] { return tiled.map.isMapReady(); }));
    // 32 x 16 units on 32 x 16 pixels is resolution 1.0, which is level 1. The view starts at the
    // origin and is two tiles of 16 units wide, so it needs columns 0 and 1 of row 0.
    tiled.map.setExtent(Envelope(0, 8192 - 16, 32, 8192, SpatialReference(3857)));
    ASSERT_TRUE(tiled.step_until([&] { return loaded(impl, 1, 0, 0) && loaded(impl, 1, 1, 0); }));
    tiled.map.removeLayer(&layer);
}

} // namespace terrix_tiled_map_service_layer_test
