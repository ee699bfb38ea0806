/*
 * Tests Layer, the public wrapper, over the test implementation Service_layer_impl. Some tests
 * make the engine layer by hand, calling initialize_native_layer and then setup_native_layer;
 * others let initialize() do it, with a local HTTP server answering. Values set before the engine
 * layer exists are either kept until setup or dropped, and afterwards the engine layer answers.
 * Replies, deferred deletions and reports from other threads arrive through the Qt event loop, so
 * those tests have to run it before they look at the result.
 */
#include "features/DynamicLayerInfo.h"
#include "map/Layer.h"
#include "map/LayerType.h"
#include "map/Layer_impl.h"
#include "map/Layer_spatial_reference_status_callback.h"
#include "map/MapServiceInfo.h"
#include "map/MapServiceLayerInfo.h"
#include "network/Dispatcher_thread.h"
#include "network/UserCredentials.h"

#include "Service_layer.h"
#include "TestHttpServer.h"

#include "map_renderer/map/Layer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace VexaRuntimeQt;
using test::Service_layer_impl;

namespace {

const char* const service_path = "/terrix/server/rest/services/Roads/MapServer";

// Answers with status 200 whatever the body is. The error reply used below is sent this way too,
// so the failure is told by the JSON alone.
QVariantMap json_route(const QString& path, const QVariant& json)
{
    return { { "method", "GET" }, { "path", path }, { "status", 200 }, { "json", json } };
}

// The sublayer's id 4 comes back below as the ending /4 of its URL.
QVariantMap service_json()
{
    return { { "mapName", "Layers" }, { "copyrightText", "(c) Roads" }, { "description", "All roads" },
        { "serviceDescription", "Roads of the county" },
        { "layers", QVariantList { QVariantMap { { "id", 4 }, { "name", "Bridges" } } } } };
}

// Waits on the event loop until the signal came or a generous time passed.
bool wait_for(QSignalSpy& spy)
{
    // The count is checked first because QSignalSpy::wait only returns true for a new emission. A
    // signal that came earlier would otherwise cost the full 30 seconds and then count as missing.
    return spy.count() > 0 || spy.wait(30000);
}

// Every getter must cope with a null implementation. Some answers differ from those of a new layer
// in the next test: not visible instead of visible, and -1 instead of 0 for resolution and
// progress.
TEST(LayerCore, WithoutImplementationAnswersTheDefaults)
{
    Layer layer(nullptr);
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
    EXPECT_EQ(layer.layerType(), LayerTypeNoType);
    EXPECT_EQ(layer.layerId(), -1);
    EXPECT_EQ(layer.opacity(), 1.0);
    EXPECT_FALSE(layer.isVisible());
    EXPECT_EQ(layer.resolution(), -1.0);
    EXPECT_EQ(layer.progress(), -1);
    EXPECT_EQ(layer.minScale(), 0.0);
    EXPECT_EQ(layer.maxScale(), 0.0);
    EXPECT_TRUE(layer.description().isEmpty());
    EXPECT_TRUE(layer.url().isEmpty());
    EXPECT_TRUE(layer.image().isNull());
    EXPECT_TRUE(layer.legend().isEmpty());
    EXPECT_EQ(layer.credentials(), nullptr);
}

TEST(LayerCore, NewLayerBeforeItsEngineLayer)
{
    Layer first(new Service_layer_impl(QString()));
    Layer second(new Service_layer_impl(QString()));
    // Ids are handed out in sequence, so the two differ by one as long as no other layer is made
    // between them.
    EXPECT_EQ(second.layerId(), first.layerId() + 1);
    EXPECT_EQ(first.status(), LayerStatusUninitialized);
    EXPECT_EQ(first.opacity(), 1.0);
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.minScale(), 0.0);
    EXPECT_EQ(first.resolution(), 0.0);
    EXPECT_EQ(first.progress(), 0);
    EXPECT_EQ(first.layerType(), LayerTypeGraphics);
    EXPECT_NE(first.credentials(), nullptr);
    // Kept only by the engine layer, which does not exist yet.
    first.setName(QStringLiteral("Lost"));
    EXPECT_TRUE(first.name().isEmpty());
    // The initial extent is not held back for later either, unlike the opacity, visibility and
    // scales of the next test.
    first.setInitialExtent(Envelope(0, 0, 10, 10));
    EXPECT_TRUE(first.initialExtent().isEmpty());
}

TEST(LayerCore, PendingValuesReachTheEngineLayer)
{
    auto* impl = new Service_layer_impl(QString());
    Layer layer(impl);
    layer.setOpacity(0.5);
    layer.setVisible(false);
    layer.setMinScale(20000);
    EXPECT_EQ(layer.opacity(), 0.5);
    EXPECT_FALSE(layer.isVisible());
    EXPECT_EQ(layer.minScale(), 20000.0);
    // The order matters: the first call makes the engine layer, the second passes on the values
    // set so far, and only then does the service offer its own range. get_layer() is not
    // dereferenced before this.
    impl->initialize_native_layer();
    impl->setup_native_layer();
    impl->apply_scale_range(90000, 500);
    impl->set_status(LayerStatusInitialized);
    const auto& engine = *impl->get_layer();
    EXPECT_FLOAT_EQ(engine.opacity(), 0.5f);
    EXPECT_FALSE(engine.visible());
    // The application's minimum wins; the service's maximum fills the gap.
    EXPECT_EQ(engine.min_scale(), 20000.0);
    EXPECT_EQ(engine.max_scale(), 500.0);
    EXPECT_GT(engine.dpi(), 0.0f);
    // Afterwards straight to the engine, clamped there.
    layer.setOpacity(3.0);
    EXPECT_EQ(layer.opacity(), 1.0);
    layer.setMaxScale(800);
    // Both the engine layer and the wrapper are asked, so that a value left over from before the
    // setup would show.
    EXPECT_EQ(engine.max_scale(), 800.0);
    EXPECT_EQ(layer.maxScale(), 800.0);
}

// An opacity of 1.0 is the default and counts as nothing to pass on, so setting it early does not
// overwrite what the engine layer has.
TEST(LayerCore, OpacityOneBeforeTheEngineLayerIsNeverPassed)
{
    auto* impl = new Service_layer_impl(QString());
    Layer layer(impl);
    layer.setOpacity(1.0);
    impl->initialize_native_layer();
    // Planted between making the layer and setting it up: if the pending 1.0 were passed on, it
    // would replace this 0.25.
    impl->get_layer()->set_opacity(0.25f);
    impl->setup_native_layer();
    EXPECT_FLOAT_EQ(impl->get_layer()->opacity(), 0.25f);
}

TEST(LayerCore, ExtentsImageAndSpatialReferenceFollowTheEngineLayer)
{
    auto* impl = new Service_layer_impl(QString());
    Layer layer(impl);
    EXPECT_TRUE(layer.spatialReference().isEmpty());
    EXPECT_TRUE(layer.fullExtent().isEmpty());
    impl->initialize_native_layer();
    EXPECT_EQ(layer.spatialReference().wkid(), 3857);
    EXPECT_EQ(layer.fullExtent().xMax(), 1000.0);
    EXPECT_EQ(layer.initialExtent().yMax(), 500.0);
    // The corners are given in reverse and must come back in order: 40 and 20 become xMin 20 and
    // xMax 40.
    layer.setInitialExtent(Envelope(40, 30, 20, 10));
    EXPECT_EQ(layer.initialExtent().xMin(), 20.0);
    EXPECT_EQ(layer.initialExtent().xMax(), 40.0);
    // The extent is kept as given, although the layer is in 3857. Projected, 3 degrees would have
    // become about 333958 metres.
    layer.setFullExtent(Envelope(1, 2, 3, 4, SpatialReference(4326)));
    EXPECT_EQ(layer.fullExtent().xMax(), 3.0);

    // Unequal sides and one odd pixel away from the centre make swapped axes, a flip or a shift
    // visible. The fill's green of 100 stays below its alpha of 200, as the premultiplied format
    // requires.
    QImage picture(5, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgba(0, 100, 0, 200));
    picture.setPixel(1, 2, qRgba(10, 20, 30, 255));
    layer.setImage(picture);
    const QImage back = layer.image();
    ASSERT_EQ(back.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(back, picture);
}

TEST(LayerCore, CreatesThroughItsDispatcherAndTakesTheServiceTexts)
{
    TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    server.addRoute(json_route(service_path, service_json()));
    auto* impl = new Service_layer_impl(server.httpUrl(service_path).toString());
    Layer layer(impl);
    Layer second_wrapper(nullptr);
    QSignalSpy complete(&layer, &Layer::layerCreateComplete);
    // Set before the engine layer exists and therefore dropped; the name expected below is the
    // service's.
    layer.setName(QStringLiteral("Mine"));
    layer.initialize();
    // The status changes within the call itself, while the outcome arrives later through the event
    // loop.
    EXPECT_EQ(layer.status(), LayerStatusInitializing);
    ASSERT_TRUE(wait_for(complete));
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_EQ(layer.name(), QStringLiteral("Layers"));
    EXPECT_EQ(layer.copyrightText(), QStringLiteral("(c) Roads"));
    EXPECT_EQ(layer.description(), QStringLiteral("All roads"));
    EXPECT_EQ(layer.serviceDescription(), QStringLiteral("Roads of the county"));
    // The whole description read under the layer's URL, handed out as a copy.
    const MapServiceInfo info = impl->map_service_info();
    EXPECT_EQ(info.url(), impl->url());
    EXPECT_EQ(info.mapName(), QStringLiteral("Layers"));
    ASSERT_EQ(info.layers().size(), 1);
    EXPECT_EQ(info.layers().at(0)->name(), QStringLiteral("Bridges"));
    EXPECT_EQ(info.layers().at(0)->url(), impl->url() + QStringLiteral("/4"));
    // Each call gives new sublayer objects, so a caller who changes one does not touch what the
    // layer keeps.
    EXPECT_NE(impl->map_service_info().layers().at(0), info.layers().at(0));
    // Initialised: neither new credentials nor a second run.
    UserCredentials other;
    // An initialised layer ignores new credentials without an error, and the second initialize()
    // below asks the service nothing.
    layer.setCredentials(&other);
    EXPECT_NE(layer.credentials(), &other);
    layer.initialize(&other);
    EXPECT_EQ(impl->responses, 1);
    int service_requests = 0;
    // Counts only requests for the service description, so that other requests to the server do
    // not disturb the result.
    for (const auto& request : server.requests())
        service_requests += request.path == QLatin1String(service_path);
    EXPECT_EQ(service_requests, 1);
}

TEST(LayerCore, ErrorReplyErrsAndInitialisingAgainRetries)
{
    TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    const QVariantMap error { { "error", QVariantMap { { "code", 498 }, { "description", "Invalid token" } } } };
    server.addRoute(json_route(service_path, error));
    auto* impl = new Service_layer_impl(server.httpUrl(service_path).toString());
    Layer layer(impl);
    QSignalSpy failed(&layer, &Layer::layerCreateError);
    layer.initialize();
    ASSERT_TRUE(wait_for(failed));
    EXPECT_EQ(failed.count(), 1);
    // The signal carries the description from the error object in the reply.
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Invalid token"));
    EXPECT_EQ(layer.status(), LayerStatusErrored);
    UserCredentials credentials;
    // An errored layer takes new credentials, unlike an initialised one, so that a retry can use
    // them.
    layer.setCredentials(&credentials);
    EXPECT_EQ(layer.credentials(), &credentials);
    // The service now answers properly, so the same layer can go from errored to initialised.
    server.addRoute(json_route(service_path, service_json()));
    QSignalSpy complete(&layer, &Layer::layerCreateComplete);
    layer.initialize(&credentials);
    ASSERT_TRUE(wait_for(complete));
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
}

// Both wrappers listen to one implementation. The second must pass the signal on exactly once,
// however many other wrappers there are.
TEST(LayerCore, EachWrapperRepeatsTheSignalsOnce)
{
    auto* impl = new Service_layer_impl(QString());
    Layer first(impl);
    Layer second(impl);
    QSignalSpy from_second(&second, &Layer::layerCreateComplete);
    emit impl->layer_create_complete();
    EXPECT_EQ(from_second.count(), 1);
}

TEST(LayerCore, LegendIsFetchedOnceAndHandedOutAsCopies)
{
    TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    const QString legend_path = QString::fromLatin1(service_path) + QStringLiteral("/legend");
    const QVariantList items { QVariantMap { { "label", "Main" } } };
    const QVariantList layers { QVariantMap { { "layerId", 0 }, { "legend", items } },
        QVariantMap { { "layerId", 1 }, { "legend", items } } };
    server.addRoute(json_route(legend_path, QVariantMap { { "layers", layers } }));
    auto* impl = new Service_layer_impl(QString());
    Layer layer(impl);
    const QString url = server.httpUrl(service_path).toString();
    LayerLegendInfoCollection legend = impl->query_legend(url, {});
    ASSERT_EQ(legend.layerLegendInfos().size(), 2);
    // Clears the copy returned by the call; the layer must still have its two entries.
    legend.fromJson(QStringLiteral("{}"), QString());
    EXPECT_EQ(layer.legend().layerLegendInfos().size(), 2);
    // The same URL without dynamic layers is answered from what was kept. The call with a dynamic
    // layer further down does go out, which makes two requests in all.
    impl->query_legend(url, {});
    DynamicLayerInfo info;
    info.fromJson(QStringLiteral("{\"id\":3}"));
    impl->query_legend(url, { &info });
    QStringList targets;
    for (const auto& request : server.requests()) {
        if (request.path == legend_path)
            targets << request.query;
    }
    ASSERT_EQ(targets.size(), 2);
    const QUrlQuery query(targets.at(1));
    // The array holds strings and not objects: each layer's JSON is quoted once more, which is why
    // its inner quotes are escaped. The query has to be fully decoded before the comparison.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("dynamicLayers"), QUrl::FullyDecoded),
        QStringLiteral("[\"{\\\"id\\\":3}\"]"));
}

TEST(LayerCore, LegendFetchSurvivesTheLayersDeletionWhileWaiting)
{
    TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    const QString legend_path = QString::fromLatin1(service_path) + QStringLiteral("/legend");
    server.addRoute(json_route(legend_path, QVariantMap { { "layers", QVariantList { QVariantMap {} } } }));
    auto* layer = new Layer(new Service_layer_impl(QString()));
    // Becomes null by itself when the implementation is destroyed, which a plain pointer would not
    // show.
    QPointer<Layer_impl> impl = layer->implementation();
    // Runs inside the fetch's own event loop.
    layer->deleteLater();
    QTimer::singleShot(0, [] { });
    const LayerLegendInfoCollection legend
        = impl->query_legend(server.httpUrl(service_path).toString(), {});
    // The layer and its implementation died while the call was waiting, so the fetched legend has
    // no owner to be stored in, and the call answers an empty one.
    EXPECT_TRUE(impl.isNull());
    EXPECT_TRUE(legend.isEmpty());
}

TEST(LayerCore, DestroysItsRunningDispatcher)
{
    // No server is needed at this address, since the layer is destroyed without waiting for an
    // answer.
    auto* impl = new Service_layer_impl(QStringLiteral("http://127.0.0.1:9/none"));
    auto layer = std::make_unique<Layer>(impl);
    layer->initialize();
    ASSERT_NE(impl->dispatcher(), nullptr);
    EXPECT_TRUE(impl->dispatcher()->isRunning());
    // The dispatcher was still running a moment ago, so the destructor must deal with it; the test
    // passes if this returns.
    layer.reset();
}

// A feature layer's labels follow its visibility by a switch off and on.
class Labelled_layer_impl : public Service_layer_impl
{
public:
    Labelled_layer_impl()
        : Service_layer_impl(QString(), LayerTypeFeature)
    { }
    bool labels_enabled() const override { return true; }
    // Only records the calls, so that the test can check their order and number.
    void set_labels_enabled(bool enabled) override { switches << enabled; }
    QList<bool> switches;
};

TEST(LayerCore, FeatureLayerLabelsFollowItsVisibility)
{
    auto* impl = new Labelled_layer_impl;
    Layer layer(impl);
    layer.setVisible(false);
    // Without an engine layer there is nothing to switch; the change is made up for during setup.
    EXPECT_TRUE(impl->switches.isEmpty());
    impl->initialize_native_layer();
    impl->setup_native_layer();
    // The labels already count as enabled, so both steps are expected, off first and then on, even
    // though the layer itself stays hidden.
    EXPECT_EQ(impl->switches, (QList<bool> { false, true }));
    EXPECT_FALSE(impl->get_layer()->visible());
}

TEST(LayerCore, EngineSpatialReferenceReportArrivesOnTheLayersThread)
{
    auto* impl = new Service_layer_impl(QString());
    Layer layer(impl);
    const auto callback = impl->make_spatial_reference_status_callback();
    std::thread engine_thread([&callback] { callback->spatial_reference_status_settled(3); });
    // After the join the report has certainly been made, yet the list is still empty: the callback
    // queued it and did not touch the layer from the engine's thread. The join also keeps the
    // captured reference valid.
    engine_thread.join();
    EXPECT_TRUE(impl->spatial_reference_statuses.isEmpty());
    // Delivers the queued report on this thread, the one the layer belongs to.
    QCoreApplication::processEvents();
    EXPECT_EQ(impl->spatial_reference_statuses, QList<int> { 3 });
    EXPECT_TRUE(impl->on_layer_thread);
}

} // namespace

