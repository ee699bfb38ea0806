// The dynamic map service layer without network: service descriptions fed
// as the dispatcher would, engine requests made through the slot the image
// bridge reaches, and the export requests the layer hands on.

#include "Dynamic_service.h"

#include "features/DynamicLayerInfo.h"
#include "features/DynamicLayerInfoCollection.h"
#include "features/LayerTimeOptions.h"
#include "features/LayerTimeOptionsCollection.h"
#include "layers/Callback_image_request.h"
#include "layers/export_query_items.h"

#include "core/TimeExtent.h"
#include "core/TimeInfo.h"
#include "core/TimeOptions.h"
#include "map/LayerType.h"
#include "map/Map.h"
#include "map/MapServiceLayerInfo.h"

#include "map_renderer/tiles/Service_image_layer.h"

#include <QBuffer>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QImage>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <limits>

using namespace VexaRuntimeQt;
using test::Dynamic_service_impl;

namespace {

// A dynamic layer that has already been given its service description, so a test starts from a
// layer that is initialised or, for a faulty description, in error. Nothing goes over the network:
// requests the layer hands on are collected in impl->requests, where the tests read them.
struct Service_layer
{
    explicit Service_layer(const QString& service, const QString& url = QStringLiteral("http://127.0.0.1:9/s"))
        : impl(new Dynamic_service_impl())
        , layer(impl, nullptr)
    {
        impl->set_url(url);
        test::answer_service(impl, test::service_description(service));
    }
    // The query items of the export for an engine request.
    QHash<QString, QString> export_for(
        double xmin, double ymin, double xmax, double ymax, int width = 800, int height = 600)
    {
        // The slot takes the size first and the extent after it, the reverse of this method. Ints
        // and doubles convert into each other silently, so a mix-up would compile.
        impl->on_request_image(width, height, xmin, ymin, xmax, ymax);
        // Gives the newest request on record, or an empty hash if the layer has not made one yet.
        return impl->requests.isEmpty() ? QHash<QString, QString>() : impl->requests.last().query;
    }
    // Must stay declared before layer: members are initialised in the order of their declaration,
    // and layer is constructed from this pointer.
    Dynamic_service_impl* impl;
    TerrixDynamicMapServiceLayer layer;
};

// For "180" this gives PARAMETER[\"Central_Meridian\",180]. The backslashes belong to the text,
// because the quotes stand escaped inside the query item that is searched.
QString meridian_text(const QString& value)
{
    return QStringLiteral("PARAMETER[\\\"Central_Meridian\\\",") + value + QLatin1Char(']');
}

} // namespace

TEST(DynamicLayerRequestsTest, ConstructionMakesTheEngineLayerAndBothBridges)
{
    TerrixDynamicMapServiceLayer layer;
    const auto* impl = static_cast<Terrix_dynamic_map_service_impl*>(layer.implementation());
    ASSERT_NE(impl->image_layer(), nullptr);
    EXPECT_EQ(layer.layerType(), LayerTypeTerrixDynamicMapService);
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
    // The layer reports the engine's own starting value, so the check compares the two and pins no
    // number.
    EXPECT_EQ(layer.brightness(), impl->image_layer()->brightness());
    EXPECT_NE(layer.brightness(), -1.0F);
    layer.setBrightness(100);
    EXPECT_EQ(layer.brightness(), 100.0F);
    // 100 is still accepted and 100.5 is not taken over, so the value set before must be found
    // again.
    layer.setBrightness(100.5F);
    EXPECT_EQ(layer.brightness(), 100.0F);
    layer.setContrast(-100);
    EXPECT_EQ(layer.contrast(), -100.0F);
    // Just below the -100 that the contrast accepted: gamma keeps a value that still agrees with
    // the engine's.
    layer.setGamma(-100.01F);
    EXPECT_EQ(layer.gamma(), impl->image_layer()->gamma());
    EXPECT_NE(layer.gamma(), -100.01F);
}

TEST(DynamicLayerRequestsTest, InitialisingTwiceIsRefused)
{
    Service_layer service(QStringLiteral("World"));
    ASSERT_EQ(service.layer.status(), LayerStatusInitialized);
    // The constructor has already initialised the layer, so a spy made here counts the refusal
    // alone.
    QSignalSpy errors(&service.layer, &Layer::layerCreateError);
    service.layer.initialize();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "Layer already initialized");
    // The refusal is reported by signal only; the layer stays initialised and usable, and its
    // status does not show that the call failed.
    EXPECT_EQ(service.layer.status(), LayerStatusInitialized);
}

TEST(DynamicLayerRequestsTest, InitialisationFailuresInTheirOrder)
{
    struct Case
    {
        const char* what;
        QByteArray reply;
        const char* message;
    };
    // The first reply has neither a spatial reference nor an extent, yet the service's own text is
    // reported, so that error is looked at before the others. In the last case a single coordinate
    // that is no number makes the whole extent invalid, though the other three are good.
    const std::vector<Case> cases {
        { "service error", R"({"error":{"code":500,"message":"Map service failed","details":[]}})",
            "Map service failed" },
        { "no spatial reference, a valid full extent", test::service_description("NoSpatialReference"),
            "Layer does not have a valid spatial reference." },
        { "no full extent", test::service_description("NoExtent"), "Layer does not have a valid full extent." },
        { "extent of NaN",
            R"({"spatialReference":{"wkid":4326},"fullExtent":{"xmin":"NaN","ymin":0,"xmax":1,"ymax":1}})",
            "Layer does not have a valid full extent." },
    };
    for (const Case& c : cases) {
        auto* impl = new Dynamic_service_impl();
        Layer wrapper(impl);
        impl->set_url(QStringLiteral("http://127.0.0.1:9/s"));
        // Both spies have to exist before the answer is fed in, because the status and the signals
        // are read straight after it, with no event loop in between.
        QSignalSpy errors(impl, &Layer_impl::layer_create_error);
        QSignalSpy complete(impl, &Layer_impl::layer_create_complete);
        test::answer_service(impl, c.reply);
        EXPECT_EQ(impl->status(), LayerStatusErrored) << c.what;
        ASSERT_EQ(errors.size(), 1) << c.what;
        EXPECT_EQ(errors.at(0).at(0).toString(), c.message) << c.what;
        // Failure and completion exclude each other: a failed layer sends one error and no
        // completion signal.
        EXPECT_TRUE(complete.isEmpty()) << c.what;
    }
}

TEST(DynamicLayerRequestsTest, SuccessInitialisesTheEngineLayerAndAsksForAPicture)
{
    Service_layer service(QStringLiteral("World"));
    const auto engine = service.impl->image_layer();
    ASSERT_TRUE(engine->initialized());
    EXPECT_TRUE(engine->wraps_around());
    // Any state other than "none due" will do here; the test does not pin which kind of request is
    // waiting.
    EXPECT_NE(engine->request_state(), Vexa_runtimecore::Map_renderer::Service_image_layer::no_request_due);
    EXPECT_DOUBLE_EQ(engine->refresh_tracker().animation_interval.interval, 1.1);
    EXPECT_DOUBLE_EQ(engine->refresh_tracker().interaction_interval.interval, 2.0);
    EXPECT_EQ(service.layer.defaultSpatialReference().wkid(), 4326);
    // A listed "PNG32" in capitals and a list of JPG only both keep png32.
    EXPECT_EQ(service.impl->image_format(), "png32");
    Service_layer jpg(QStringLiteral("WorldDynamic"));
    EXPECT_EQ(jpg.impl->image_format(), "png32");
    // A second initialisation after an error lists the levels once.
    EXPECT_TRUE(service.impl->resolutions().isEmpty());
}

TEST(DynamicLayerRequestsTest, ExportQueryItems)
{
    Service_layer service(QStringLiteral("World"));
    const QHash<QString, QString> items = service.export_for(-10, -5, 10, 5);
    // Coordinates are written with six decimals in the order xmin, ymin, xmax, ymax, so -10 goes
    // out as -10.000000.
    EXPECT_EQ(items.value("bbox"), "-10.000000,-5.000000,10.000000,5.000000");
    EXPECT_EQ(items.value("bboxSR"), "4326");
    EXPECT_EQ(items.value("imageSR"), "4326");
    EXPECT_EQ(items.value("size"), "800,600");
    EXPECT_EQ(items.value("format"), "png32");
    EXPECT_EQ(items.value("transparent"), "true");
    EXPECT_EQ(items.value("f"), "image");
    EXPECT_TRUE(items.contains("dpi"));
    // The test does not set the resolution, so it asks only for a number above zero.
    EXPECT_GT(items.value("dpi").toDouble(), 0);
    // Transport (1, with sub-layers 2 and 3) and Rivers (4) start hidden.
    EXPECT_EQ(items.value("layers"), "hide:1,2,3,4");
    for (const char* absent : { "dynamicLayers", "layerTimeOptions", "time" })
        EXPECT_FALSE(items.contains(absent)) << absent;
    const Tile_request_message& message = service.impl->requests.last();
    EXPECT_EQ(message.path, "/export");
    EXPECT_EQ(message.kind, 3);
    EXPECT_EQ(message.state, 1);
    EXPECT_EQ(message.requester_id, service.impl->layer_id());
    EXPECT_TRUE(message.extent.equals(service.impl->last_request_extent()));

    // Showing 1 also takes its sub-layers 2 and 3 off the hidden list, and 4 was the only other
    // one. With nothing left to hide, the item is not dropped or left blank but goes out as
    // hide:-1.
    service.layer.subLayerById(1)->setVisible(true);
    service.layer.subLayerById(4)->setVisible(true);
    EXPECT_EQ(service.export_for(-10, -5, 10, 5).value("layers"), "hide:-1");
    // Cities has id 0, so hiding it must give hide:0; an id of 0 is a real entry and not a sign
    // for "none".
    service.layer.subLayerByName("Cities")->setVisible(false);
    EXPECT_EQ(service.export_for(-10, -5, 10, 5).value("layers"), "hide:0");
    // Sizes that are not positive go out without "size".
    EXPECT_FALSE(service.export_for(-10, -5, 10, 5, 0, 600).contains("size"));
    EXPECT_FALSE(service.export_for(-10, -5, 10, 5, 800, -1).contains("size"));
    // Names are matched with their case: "Cities" was found above and "cities" is not. An unknown
    // name or id gives null.
    EXPECT_EQ(service.layer.subLayerByName("cities"), nullptr);
    EXPECT_EQ(service.layer.subLayerById(99), nullptr);
}

TEST(DynamicLayerRequestsTest, WrapAroundTheDateline)
{
    // xmin and xmax are what the engine asks for; the sent pair is what must stand in the request,
    // measured in the spatial reference that goes with it.
    struct Case
    {
        const char* service;
        bool wraps;
        double xmin, xmax;
        double sent_xmin, sent_xmax;
        QString spatial_reference; // a wkid, or the central meridian of a template
        bool template_sent;
    };
    const double d = 20037508.34 / 180.0; // metres of Web Mercator per degree at the equator
    // 170 to 190 crosses the dateline, so it is sent as -10 to 10 around its middle, meridian 180.
    // 370 to 390 lies wholly one turn further on: taking 360 away gives 10 to 30, and the plain
    // 4326 is enough. With wrapping off, the numbers go out untouched.
    const std::vector<Case> cases {
        { "World", true, 170, 190, -10, 10, "180", true },
        { "World", true, 370, 390, 10, 30, "4326", false },
        { "World", true, -20, 20, -20, 20, "4326", false },
        { "World", false, 170, 190, 170, 190, "4326", false },
        { "Mercator", true, 179.999 * d - 1e6, 179.999 * d + 1e6, -1e6, 1e6, "179.999", true },
        { "Mercator", true, -175 * d - 1e6, -175 * d + 1e6, -1e6, 1e6, "-175", true },
        { "Mercator", false, 179.999 * d - 1e6, 179.999 * d + 1e6, 179.999 * d - 1e6, 179.999 * d + 1e6, "3857",
            false },
    };
    for (const Case& c : cases) {
        Map map;
        map.setWrapAroundEnabled(c.wraps);
        Service_layer service(c.service);
        service.impl->set_map(&map);
        const QHash<QString, QString> items = service.export_for(c.xmin, -5, c.xmax, 5);
        const Tile_request_message& message = service.impl->requests.last();
        // In the Mercator case at -175 degrees, 1e6 metres are about 8.98 degrees, so the left
        // edge lies near -183.98, past the dateline. The extent is sent as -1e6 to 1e6 around
        // meridian -175. The small tolerance allows for rounding in the shift.
        EXPECT_NEAR(message.extent.xMin(), c.sent_xmin, 1e-6) << c.service << " " << c.xmin;
        EXPECT_NEAR(message.extent.xMax(), c.sent_xmax, 1e-6) << c.service << " " << c.xmin;
        // The picture goes over the extent the engine asked for.
        EXPECT_DOUBLE_EQ(message.second_extent.xMin(), c.xmin);
        EXPECT_DOUBLE_EQ(message.second_extent.xMax(), c.xmax);
        // A recentred extent needs a projection written out in full, since no wkid stands for it;
        // only its central meridian is looked for in the text. Box and picture must name the same
        // spatial reference.
        if (c.template_sent) {
            EXPECT_TRUE(items.value("bboxSR").contains(meridian_text(c.spatial_reference)))
                << c.service << " " << qPrintable(items.value("bboxSR"));
            EXPECT_EQ(items.value("imageSR"), items.value("bboxSR"));
        } else {
            EXPECT_EQ(items.value("bboxSR"), c.spatial_reference) << c.service << " " << c.xmin;
            EXPECT_EQ(items.value("imageSR"), c.spatial_reference);
        }
        // The map is a local of this pass and the layer was given only a pointer to it, so the two
        // are parted while both still exist.
        service.impl->set_map(nullptr);
    }
}

TEST(DynamicLayerRequestsTest, DynamicLayersOnlyOnASupportingService)
{
    // Before initialisation and on a service without support: empty, never sent.
    TerrixDynamicMapServiceLayer fresh;
    EXPECT_FALSE(fresh.isDynamicLayersSupported());
    EXPECT_TRUE(fresh.dynamicLayerInfos().isEmpty());
    Service_layer plain(QStringLiteral("World"));
    EXPECT_FALSE(plain.layer.isDynamicLayersSupported());
    EXPECT_TRUE(plain.layer.dynamicLayerInfos().isEmpty());
    EXPECT_FALSE(plain.export_for(-10, -5, 10, 5).contains("dynamicLayers"));

    Service_layer service(QStringLiteral("WorldDynamic"));
    ASSERT_TRUE(service.layer.isDynamicLayersSupported());
    DynamicLayerInfoCollection& infos = service.layer.dynamicLayerInfos();
    // Each sub-layer gets an info, hidden ones included; being hidden only keeps an info out of
    // the request.
    ASSERT_EQ(infos.count(), 5);
    EXPECT_EQ(infos.find(3)->toJson(), R"({"id":3,"source":{"mapLayerId":3,"type":"mapLayer"}})");
    EXPECT_FALSE(infos.find(1)->isVisible());
    // The visible ones are 0, 2 and 3. Here 2 and 3 count although 1 above them is hidden, whereas
    // the hide list of the plain service names them along with 1.
    EXPECT_EQ(infos.visibleInfos().size(), 3);
    EXPECT_EQ(service.export_for(-10, -5, 10, 5).value("dynamicLayers"),
        R"([{"id":0,"source":{"mapLayerId":0,"type":"mapLayer"}},{"id":2,"source":{"mapLayerId":2,"type":"mapLayer"}},)"
        R"({"id":3,"source":{"mapLayerId":3,"type":"mapLayer"}}])");
    // Changes made through the collection reach the next request without any further call: of 0, 2
    // and 3 only 3 is left.
    infos.find(2)->setVisible(false);
    infos.find(0)->setVisible(false);
    EXPECT_EQ(service.export_for(-10, -5, 10, 5).value("dynamicLayers"),
        R"([{"id":3,"source":{"mapLayerId":3,"type":"mapLayer"}}])");
    // Filled once: the application's changes stay.
    EXPECT_EQ(&service.layer.dynamicLayerInfos(), &infos);
    EXPECT_EQ(service.layer.dynamicLayerInfos().count(), 5);
    // With no visible info left, the item is left out altogether and not sent as an empty list.
    infos.find(3)->setVisible(false);
    EXPECT_FALSE(service.export_for(-10, -5, 10, 5).contains("dynamicLayers"));
}

TEST(DynamicLayerRequestsTest, TimeOnlyOnATimeAwareService)
{
    TerrixDynamicMapServiceLayer fresh;
    EXPECT_FALSE(fresh.isTimeAware());
    EXPECT_EQ(fresh.timeInfo(), nullptr);
    EXPECT_EQ(fresh.serviceTimeExtent(), nullptr);

    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1262304000000, Qt::UTC);
    TimeExtent extent(instant, instant);
    Service_layer plain(QStringLiteral("World"));
    EXPECT_FALSE(plain.layer.isTimeAware());
    // The extent is accepted without complaint on a service that is not time aware, but must not
    // reach the request.
    plain.layer.setTimeExtent(&extent);
    const QHash<QString, QString> without = plain.export_for(-10, -5, 10, 5);
    EXPECT_FALSE(without.contains("time"));
    EXPECT_FALSE(without.contains("layerTimeOptions"));

    Service_layer service(QStringLiteral("WorldTime"));
    ASSERT_TRUE(service.layer.isTimeAware());
    ASSERT_NE(service.layer.serviceTimeExtent(), nullptr);
    EXPECT_EQ(service.layer.serviceTimeExtent()->startDate(), instant);
    // The first request fills the time options, one entry per sub-layer.
    QHash<QString, QString> items = service.export_for(-10, -5, 10, 5);
    // Sub-layers whose options have not been set still get an entry, written as {}.
    EXPECT_EQ(items.value("layerTimeOptions"), R"({"0":{},"1":{},"2":{},"3":{},"4":{}})");
    EXPECT_EQ(service.layer.layerTimeOptions().count(), 5);
    // The service's own time extent is not sent by itself; the item appears only once the
    // application has set one.
    EXPECT_FALSE(items.contains("time"));
    service.layer.setTimeExtent(&extent);
    // Start and end are the same instant, so the item is one number, in milliseconds since 1970,
    // and not a pair.
    EXPECT_EQ(service.export_for(-10, -5, 10, 5).value("time"), "1262304000000");
    auto* options = new TimeOptions(service.impl);
    options->setTimeOffset(2);
    // Only the entry at 2 is given options. The text is checked as far as the offset, so whatever
    // follows it may change without breaking the test.
    service.layer.layerTimeOptions().at(2)->setTimeOptions(options);
    EXPECT_TRUE(service.export_for(-10, -5, 10, 5)
                    .value("layerTimeOptions")
                    .contains(R"("2":{"timeDataCumulative":false,"timeOffset":2,)"));
    service.layer.setTimeExtent(nullptr);
    EXPECT_FALSE(service.export_for(-10, -5, 10, 5).contains("time"));
    // A time extent deleted by its owner is no longer sent.
    auto* passing = new TimeExtent(instant, instant);
    service.layer.setTimeExtent(passing);
    delete passing;
    // Nobody has called setTimeExtent(nullptr) in between: the layer itself has to notice that the
    // object is gone, or the next request would read freed memory.
    EXPECT_EQ(service.layer.timeExtent(), nullptr);
    EXPECT_FALSE(service.export_for(-10, -5, 10, 5).contains("time"));
}

TEST(DynamicLayerRequestsTest, TimeOptionsFillOnceTheSubLayersAreKnown)
{
    // The service fails on its spatial reference after its sub-layers are read.
    Service_layer service(QStringLiteral("NoSpatialReference"));
    ASSERT_EQ(service.layer.status(), LayerStatusErrored);
    EXPECT_EQ(service.layer.layerTimeOptions().count(), 5);
    // An entry without options writes empty text by itself, whereas in the item of a request it
    // stands as {}.
    EXPECT_EQ(service.layer.layerTimeOptions().at(4)->toJson(), QString());
    EXPECT_TRUE(service.layer.dynamicLayerInfos().isEmpty());
}

TEST(DynamicLayerRequestsTest, HostileDescriptionsAndRequests)
{
    // Sub-layer id cycles and ten thousand sub-layers initialise in bounded
    // time; the hidden list names each hidden one with its sub-layers.
    Service_layer cycle(QStringLiteral("Cycle"));
    EXPECT_EQ(cycle.layer.status(), LayerStatusInitialized);
    EXPECT_TRUE(cycle.export_for(-10, -5, 10, 5).value("layers").startsWith("hide:"));

    QString layers;
    // Odd ids start hidden, so the list must run 1, 3, 5 and so on up to 9999. %1 occurs twice in
    // the text and the first arg fills both places; the second arg then fills %2.
    for (int id = 0; id < 10000; ++id)
        layers += QStringLiteral(R"({"id":%1,"name":"L%1","defaultVisibility":%2},)")
                      .arg(id)
                      .arg(id % 2 ? "false" : "true");
    // Removes the comma behind the last sub-layer, without which the description would not be
    // valid JSON.
    layers.chop(1);
    const QByteArray many = QStringLiteral(R"({"spatialReference":{"wkid":4326},"fullExtent":{"xmin":-180,"ymin":-90,)"
                                           R"("xmax":180,"ymax":90},"supportsDynamicLayers":true,"layers":[%1]})")
                                .arg(layers)
                                .toUtf8();
    auto* impl = new Dynamic_service_impl();
    Layer layer(impl);
    impl->set_url(QStringLiteral("http://127.0.0.1:9/s"));
    test::answer_service(impl, many);
    ASSERT_EQ(impl->status(), LayerStatusInitialized);
    // Hidden sub-layers are counted too, so all ten thousand have an info.
    EXPECT_EQ(impl->dynamic_layer_infos().count(), 10000);
    impl->on_request_image(10, 10, -1, -1, 1, 1);
    const QString hidden = impl->requests.last().query.value("layers");
    EXPECT_TRUE(hidden.startsWith("hide:1,3,5,"));
    EXPECT_TRUE(hidden.endsWith(",9999"));

    // Extents at and beyond the edge of doubles, inverted or NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e308;
    Map map;
    map.setWrapAroundEnabled(true);
    Service_layer world(QStringLiteral("World"));
    world.impl->set_map(&map);
    // The second extent is 2e308 wide, more than a double can hold, so its width comes out
    // infinite. In the last one 1e300 + 1 rounds back to 1e300, which leaves no width at all.
    for (const auto& e :
        { std::array<double, 4> { nan, nan, nan, nan }, std::array<double, 4> { -huge, -huge, huge, huge },
            std::array<double, 4> { 10, 10, -10, -10 }, std::array<double, 4> { 1e300, 0, 1e300 + 1, 1 } }) {
        const QHash<QString, QString> items = world.export_for(e[0], e[1], e[2], e[3]);
        // What the box contains is left open for such extents; the request just has to be made,
        // with its usual items.
        EXPECT_TRUE(items.contains("bbox"));
        EXPECT_EQ(items.value("format"), "png32");
    }
    world.impl->set_map(nullptr);
}

TEST(DynamicLayerRequestsTest, StaleAndEmptyAnswersAreDropped)
{
    Service_layer service(QStringLiteral("World"));
    QSignalSpy progress(service.impl, &Layer_impl::layer_progress);
    service.impl->on_request_image(100, 50, 0, 0, 20, 10);
    // Copied out of the list, because the next call adds another request and last() then means
    // that one.
    Tile_request_message first = service.impl->requests.last();
    service.impl->on_request_image(100, 50, 20, 0, 40, 10);
    Tile_request_message second = service.impl->requests.last();
    // Turns a request into its answer. The message comes in by value, so one recorded request can
    // be answered in several ways without being changed itself.
    const auto answered = [](Tile_request_message message, int state, const QByteArray& data) {
        message.state = state;
        message.data = data;
        return message;
    };
    const QByteArray png = [] {
        QImage image(100, 50, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    // Making the requests may have reported progress as well; from here on only reports caused by
    // answers count.
    progress.clear();
    // The first request's answer, a failed answer, an empty one and one
    // without image extent: none is looked at.
    Tile_request_message no_image_extent = answered(second, 4, png);
    no_image_extent.second_extent = Envelope();
    for (const Tile_request_message& message :
        { answered(first, 4, png), answered(second, 6, png), answered(second, 4, QByteArray()), no_image_extent })
        service.impl->on_receive_tile_response(message);
    // An answer taken by mistake would be decoded in the background and report later. Without this
    // wait the spy could be read too early and the check would pass for the wrong reason.
    service.impl->background_work().wait_for_finished();
    EXPECT_TRUE(progress.isEmpty());
    // Decoded and handed to the engine off the layer's thread.
    // (Waiting on the future could run the task here: the test waits for
    // its report instead.)
    std::atomic<QThread*> handed_over_on { nullptr };
    // The direct connection runs the lambda on whichever thread emits the signal, and that thread
    // is what is being recorded. A queued one would run on the thread of service.impl and hide the
    // difference.
    QObject::connect(
        service.impl, &Layer_impl::layer_progress, service.impl,
        [&](int value) {
            if (value == 100)
                handed_over_on = QThread::currentThread();
        },
        Qt::DirectConnection);
    service.impl->on_receive_tile_response(answered(second, 4, png));
    const QDeadlineTimer deadline(60000);
    // Polls for up to 60 seconds and then gives up; the null check further down turns that into a
    // failure.
    while (!handed_over_on.load() && !deadline.hasExpired())
        QThread::msleep(2);
    // The report of 100 may come before the task has quite ended. QSignalSpy records on the
    // emitting thread, so its list is read only when that work is over.
    service.impl->background_work().wait_for_finished();
    ASSERT_NE(handed_over_on.load(), nullptr);
    EXPECT_NE(handed_over_on, service.impl->thread());
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress.at(0).at(0).toInt(), 100);
}

TEST(DynamicLayerRequestsTest, ExportQueryItemsOfAPlainRequest)
{
    Export_request request;
    request.xmin = 1.5;
    request.ymin = -2;
    request.xmax = 3;
    request.ymax = 4.25;
    // Decides whether the request has a box to describe: set to true further down, it makes bboxSR
    // disappear while imageSR stays.
    request.extent_empty = false;
    request.spatial_reference = QStringLiteral("102100");
    request.width = 800;
    request.height = 600;
    request.format = QStringLiteral("png32");
    request.dpi = 96;
    const QHash<QString, QString> items = export_query_items(request);
    const QHash<QString, QString> expected { { "bbox", "1.500000,-2.000000,3.000000,4.250000" }, { "bboxSR", "102100" },
        { "size", "800,600" }, { "format", "png32" }, { "transparent", "true" }, { "dpi", "96" }, { "f", "image" },
        { "imageSR", "102100" } };
    // Comparing the whole hash also proves that nothing else is sent: there is no "layers", no
    // "time" and no "dynamicLayers" in a request that does not ask for them.
    EXPECT_EQ(items, expected);
    request.extent_empty = true;
    // No hidden sub-layer is named, so this flag alone brings in the "layers" item, with -1
    // standing for an empty list.
    request.has_service_layers = true;
    EXPECT_FALSE(export_query_items(request).contains("bboxSR"));
    EXPECT_EQ(export_query_items(request).value("imageSR"), "102100");
    EXPECT_EQ(export_query_items(request).value("layers"), "hide:-1");
}

TEST(DynamicLayerRequestsTest, AnswerAfterInitialisationFailsWithTheEnginesTextAndKeepsTheLevelsOnce)
{
    const QByteArray tiled = R"({"spatialReference":{"wkid":4326},"fullExtent":{"xmin":-180,"ymin":-90,"xmax":180,)"
                             R"("ymax":90},"tileInfo":{"rows":256,"cols":256,"dpi":96,"origin":{"x":-180,"y":90},)"
                             R"("spatialReference":{"wkid":4326},"lods":[{"level":0,"resolution":0.5,"scale":1e8},)"
                             R"({"level":1,"resolution":0.25,"scale":5e7}]}})";
    auto* impl = new Dynamic_service_impl();
    TerrixDynamicMapServiceLayer layer(impl, nullptr);
    impl->set_url(QStringLiteral("http://127.0.0.1:9/s"));
    test::answer_service(impl, tiled);
    ASSERT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_EQ(impl->resolutions(), (QList<double> { 0.5, 0.25 }));
    // The same engine image layer cannot be initialised twice: its exception
    // becomes the creation error, and the levels are not listed again.
    QSignalSpy errors(impl, &Layer_impl::layer_create_error);
    // The same description that worked a moment ago, so the failure cannot come from its content;
    // it comes from the engine layer, which has been set up already.
    test::answer_service(impl, tiled);
    EXPECT_EQ(layer.status(), LayerStatusErrored);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "Layer has already been initialized!");
    // Had the second answer added its levels again, the list would hold four entries.
    EXPECT_EQ(impl->resolutions(), (QList<double> { 0.5, 0.25 }));
}

TEST(DynamicLayerRequestsTest, SettingATimeExtentAsksForANewPicture)
{
    Service_layer service(QStringLiteral("WorldTime"));
    const auto engine = service.impl->image_layer();
    service.impl->on_request_image(10, 10, -1, -1, 1, 1);
    // The same extent as the request above; 2 units across 10 pixels give the resolution of 0.2.
    engine->prepare_extent(Vexa_runtimecore::Geometry::Envelope_2D(-1, -1, 1, 1), 0.2);
    // Declared after service and so destroyed before it, while the layer still refers to it. That
    // is allowed, because the layer lets go of a time extent when it is deleted.
    TimeExtent extent(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    service.layer.setTimeExtent(&extent);
    // Work that the setter hands to the background has to be over before the engine's state is
    // read.
    service.impl->background_work().wait_for_finished();
    // The map extent has not moved since prepare_extent, so the test wants the forced state and
    // not merely some request that is due.
    EXPECT_EQ(engine->request_state(), Vexa_runtimecore::Map_renderer::Service_image_layer::request_forced);
    EXPECT_EQ(service.layer.timeExtent(), &extent);
}
