// The dynamic map service layer against the stand-in map service: real
// engine requests from a public map, the export requests as the stand-in
// records them, answers held back, out of turn or not pictures at all, the
// dynamic-layer probes and the legend.

#include "Attached_map.h"
#include "Dynamic_service.h"

#include "features/DynamicLayerInfo.h"
#include "features/DynamicLayerInfoCollection.h"
#include "layers/TerrixDynamicMapServiceLayer.h"
#include "map/LayerType.h"

#include "network/Dispatcher_thread.h"
#include "network/UserCredentials.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "WaitUntil.h"

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/tiles/Service_image_layer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace VexaRuntimeQt;
using test::Dynamic_service_impl;

namespace {

QString service_url(const TestPortalServer& server, const char* name)
{
    return server.httpUrl(QStringLiteral("/terrix/server/rest/services/%1/MapServer").arg(name)).toString();
}

QJsonObject control(const TestPortalServer& server, const QByteArray& body = QByteArray())
{
    const QByteArray reply = StandInControl::send(
        server.httpUrl(QStringLiteral("/_server/mapservice")), body.isEmpty() ? "GET" : "POST", body);
    return QJsonDocument::fromJson(reply).object();
}

// Sets how the service treats the next export, so it has to run before the request it is meant
// for. The mode goes into the JSON unescaped and must be a plain word: "hold" gives
// {"switch":{"kind":"export","mode":"hold"}}. The tests count on a mode being spent by one export,
// as they expect a picture afterwards without switching back.
void arm_export(const TestPortalServer& server, const char* mode)
{
    control(server, QByteArray(R"({"switch":{"kind":"export","mode":")") + mode + R"("}})");
}

QJsonArray exports(const TestPortalServer& server)
{
    return control(server).value("exports").toArray();
}

using test_support::wait_until;

// A layer of the stand-in's service, initialised through its dispatcher.
struct Served_layer
{
    Served_layer(const TestPortalServer& server, const char* name)
        : impl(new Dynamic_service_impl())
        , layer(impl, nullptr)
    {
        layer.setUrl(service_url(server, name));
    }
    // For layers used without a map: where a map is present, addLayer starts the initialisation
    // instead. False means either that the wait ran out or that the layer settled in another
    // status.
    bool initialise()
    {
        layer.initialize();
        // Waits for the status to leave Initializing, not for success, so a failed initialisation
        // ends the wait at once.
        return wait_until([this] { return layer.status() != LayerStatusInitializing; })
            && layer.status() == LayerStatusInitialized;
    }
    // Waits for the dispatcher's next `count` answers to reach the layer and
    // the pictures they carry to be handed over.
    bool wait_for_answers(QSignalSpy& answers, int count)
    {
        // The count is the spy's total since it was created, not the number of further answers:
        // after a wait for 1, the next one passes 2.
        const bool answered = wait_until([&] { return answers.size() >= count; });
        // The order matters: pending events are run first so that the answers get to the layer on
        // this thread, and then the background work they start is waited for. The other way round,
        // the wait could end before that work had begun.
        QCoreApplication::processEvents();
        impl->background_work().wait_for_finished();
        return answered;
    }
    // Whether the engine shows a picture of width pixels over the extent.
    bool shows(double xmin, double ymin, double xmax, double ymax, int width) const
    {
        const Vexa_runtimecore::Geometry::Envelope_2D extent(xmin, ymin, xmax, ymax);
        // The view is compared by resolution and extent, with 0 meaning a match. An extent from 0
        // to 20 shown 100 pixels wide has a resolution of 20 / 100 = 0.2 units per pixel.
        return impl->image_layer()->compare_view((xmax - xmin) / width, extent) == 0;
    }
    // Must stay declared before layer: members are initialised in declaration order, and layer's
    // constructor is given this pointer.
    Dynamic_service_impl* impl;
    TerrixDynamicMapServiceLayer layer;
};

// Flattens the query of one recorded export to strings. A parameter that was not sent reads as an
// empty string, so its absence has to be checked with contains.
QHash<QString, QString> recorded_query(const QJsonValue& entry)
{
    QHash<QString, QString> query;
    const QJsonObject items = entry.toObject().value("query").toObject();
    for (auto it = items.constBegin(); it != items.constEnd(); ++it)
        query.insert(it.key(), it.value().toString());
    return query;
}

} // namespace

TEST(DynamicLayerStandInTest, EngineRequestsGoOutAsExportsAndThePictureIsShown)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    test::Attached_map map;
    auto* impl = new Dynamic_service_impl();
    TerrixDynamicMapServiceLayer layer(impl, nullptr);
    layer.setUrl(service_url(server, "World"));
    // Listens before the layer joins the map, so that no progress report can be missed.
    QSignalSpy progress(&layer, &Layer::layerProgress);
    ASSERT_TRUE(map.map.addLayer(&layer));
    ASSERT_TRUE(wait_until([&] { return layer.status() != LayerStatusInitializing; }));
    ASSERT_EQ(layer.status(), LayerStatusInitialized);
    // The engine asks once its view settles; the layer's thread sends it.
    ASSERT_TRUE(wait_until([&] { return !exports(server).isEmpty(); }, [&] { map.step(); }));
    const QHash<QString, QString> query = recorded_query(exports(server).at(0));
    EXPECT_EQ(query.value("size"), "128,128");
    EXPECT_EQ(query.value("bboxSR"), "4326");
    EXPECT_EQ(query.value("imageSR"), "4326");
    EXPECT_EQ(query.value("format"), "png32");
    EXPECT_EQ(query.value("transparent"), "true");
    EXPECT_EQ(query.value("f"), "image");
    EXPECT_EQ(query.value("layers"), "hide:1,2,3,4");
    EXPECT_FALSE(query.value("dpi").isEmpty());
    EXPECT_EQ(query.value("bbox").split(',').size(), 4);
    ASSERT_FALSE(impl->requests.isEmpty());
    // The engine may have asked more than once by now, so the picture is expected over the extent
    // of the latest request.
    const Envelope asked = impl->requests.last().second_extent;
    ASSERT_TRUE(wait_until(
        [&] {
            // Lets the picture be handed over before the comparison; the map is stepped between
            // tries to keep the engine going.
            impl->background_work().wait_for_finished();
            // The 128 is the picture width from the "size" checked above, which turns the extent's
            // width into units per pixel.
            return layer.implementation()
                && impl->image_layer()->compare_view(asked.width() / 128,
                       Vexa_runtimecore::Geometry::Envelope_2D(asked.xMin(), asked.yMin(), asked.xMax(), asked.yMax()))
                == 0;
        },
        [&] { map.step(); }));
    EXPECT_TRUE(wait_until([&] {
        for (const QList<QVariant>& call : progress)
            if (call.at(0).toInt() == 100)
                return true;
        return false;
    }));
    // Taken out while both are alive: layer is declared after map and so is destroyed first.
    map.map.removeLayer(&layer);
}

TEST(DynamicLayerStandInTest, OnlyTheAnswerToTheLatestRequestIsShown)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    Served_layer served(server, "World");
    ASSERT_TRUE(served.initialise());
    QSignalSpy answers(served.impl->dispatcher(), &Dispatcher_thread::signal_tile_response);
    QSignalSpy progress(served.impl, &Layer_impl::layer_progress);
    arm_export(server, "hold");
    served.impl->on_request_image(100, 50, 0, 0, 20, 10);
    // The first export has to be on record before the second request is made, otherwise the held
    // one would not be known to be the older.
    ASSERT_TRUE(wait_until([&] { return exports(server).size() == 1; }));
    // The second request waits behind the first, held at the service.
    served.impl->on_request_image(100, 50, 20, 0, 40, 10);
    control(server, R"({"release":true})");
    ASSERT_TRUE(served.wait_for_answers(answers, 2));
    const QJsonArray sent = exports(server);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(recorded_query(sent.at(0)).value("bbox"), "0.000000,0.000000,20.000000,10.000000");
    EXPECT_EQ(recorded_query(sent.at(1)).value("bbox"), "20.000000,0.000000,40.000000,10.000000");
    // The stand-in told the two apart by colour: red counts the exports.
    EXPECT_EQ(sent.at(0).toObject().value("colour").toArray().at(0).toInt(), 1);
    EXPECT_EQ(sent.at(1).toObject().value("colour").toArray().at(0).toInt(), 2);
    // Both answers arrive, but 100 may be reported once: a second report would mean that the
    // outdated picture had counted as shown.
    int shown = 0;
    for (const QList<QVariant>& call : progress)
        shown += call.at(0).toInt() == 100 ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(served.shows(20, 0, 40, 10, 100));
    EXPECT_FALSE(served.shows(0, 0, 20, 10, 100));
}

TEST(DynamicLayerStandInTest, AnswersThatAreNoPicturesChangeNothing)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    Served_layer served(server, "World");
    ASSERT_TRUE(served.initialise());
    QSignalSpy answers(served.impl->dispatcher(), &Dispatcher_thread::signal_tile_response);
    // The spy lives through the whole loop, so the expected total grows: 1 to 4 for the four
    // modes, 5 for the picture at the end.
    int expected = 0;
    for (const char* mode : { "error", "empty", "text", "huge" }) {
        arm_export(server, mode);
        served.impl->on_request_image(100, 50, 0, 0, 20, 10);
        ASSERT_TRUE(served.wait_for_answers(answers, ++expected)) << mode;
        // The same extent is asked for and checked as in the final request, so what differs there
        // is the answer alone.
        EXPECT_FALSE(served.shows(0, 0, 20, 10, 100)) << mode;
    }
    // The service still answers pictures afterwards.
    served.impl->on_request_image(100, 50, 0, 0, 20, 10);
    ASSERT_TRUE(served.wait_for_answers(answers, ++expected));
    EXPECT_TRUE(served.shows(0, 0, 20, 10, 100));
}

TEST(DynamicLayerStandInTest, AnAnswerFromBeforeARemovalIsDropped)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    test::Attached_map map;
    Served_layer served(server, "World");
    ASSERT_TRUE(map.map.addLayer(&served.layer));
    ASSERT_TRUE(wait_until([&] { return served.layer.status() != LayerStatusInitializing; }));
    ASSERT_EQ(served.layer.status(), LayerStatusInitialized);
    QSignalSpy answers(served.impl->dispatcher(), &Dispatcher_thread::signal_tile_response);
    arm_export(server, "hold");
    served.impl->on_request_image(100, 50, 0, 0, 20, 10);
    ASSERT_TRUE(wait_until([&] { return exports(server).size() >= 1; }));
    const auto old_engine_layer = served.impl->image_layer();
    map.map.removeLayer(&served.layer);
    ASSERT_TRUE(map.map.addLayer(&served.layer));
    ASSERT_TRUE(wait_until([&] { return served.layer.status() == LayerStatusInitialized; }));
    EXPECT_NE(served.impl->image_layer(), old_engine_layer);
    // Released only after the layer is back on the map, so the old answer meets the new engine
    // layer.
    control(server, R"({"release":true})");
    // The answer still comes through the dispatcher; it is the layer that has to drop it.
    ASSERT_TRUE(served.wait_for_answers(answers, 1));
    EXPECT_FALSE(served.shows(0, 0, 20, 10, 100));
    map.map.removeLayer(&served.layer);
}

TEST(DynamicLayerStandInTest, RefreshProbesEverySubLayerWithAnInfo)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    Served_layer plain(server, "World");
    ASSERT_TRUE(plain.initialise());
    plain.layer.refresh();
    plain.impl->background_work().wait_for_finished();
    // Checked before the second layer exists, because both layers share one server and its list of
    // probes.
    EXPECT_TRUE(control(server).value("probes").toArray().isEmpty());

    Served_layer served(server, "WorldDynamic");
    ASSERT_TRUE(served.initialise());
    DynamicLayerInfoCollection& infos = served.layer.dynamicLayerInfos();
    ASSERT_EQ(infos.count(), 5);
    infos.find(2)->setDefinitionExpression(QStringLiteral("RAIL = 'main'"));
    // Captured between the two edits: this is the text the probe must carry, with 'main' and not
    // 'branch'.
    const QString sent_text = infos.find(2)->toJson();
    served.layer.refresh();
    // The probes go out as they were when refresh was called.
    infos.find(2)->setDefinitionExpression(QStringLiteral("RAIL = 'branch'"));
    served.impl->background_work().wait_for_finished();
    const QJsonArray probes = control(server).value("probes").toArray();
    ASSERT_EQ(probes.size(), 5);
    EXPECT_EQ(probes.at(2).toString(), sent_text);
    EXPECT_EQ(probes.at(0).toString(), R"({"id":0,"source":{"mapLayerId":0,"type":"mapLayer"}})");
}

TEST(DynamicLayerStandInTest, TheLegendFollowsTheDynamicLayers)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    Served_layer served(server, "WorldDynamic");
    ASSERT_TRUE(served.initialise());
    EXPECT_EQ(served.layer.legend().layerLegendInfos().size(), 1);
    served.layer.legend();
    // Two calls but one request: the second legend is answered without asking the service again.
    EXPECT_EQ(control(server).value("calls").toObject().value("legend").toInt(), 1);
    served.layer.dynamicLayerInfos().find(0)->setVisible(false);
    served.layer.legend();
    served.layer.legend();
    const QJsonObject summary = control(server);
    // One request from before plus one for each of the two calls made since the sub-layer was
    // hidden: 1 + 2 = 3.
    EXPECT_EQ(summary.value("calls").toObject().value("legend").toInt(), 3);
    const QJsonArray sent
        = QJsonDocument::fromJson(summary.value("dynamicLayers").toArray().at(0).toString().toUtf8()).array();
    // The recorded parameter is JSON text held in a string, hence the second parse, and its
    // elements are strings of JSON in turn. Hidden sub-layer 0 is not in front; the list starts
    // with 2.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).toString(), R"({"id":2,"source":{"mapLayerId":2,"type":"mapLayer"}})");
}

TEST(DynamicLayerStandInTest, TheTokenStaysWithTheServicesHost)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    // Declared before the layer that is handed its address, so it is destroyed after it.
    UserCredentials credentials;
    credentials.setToken(
        QStringLiteral("secret-token"), QStringLiteral("tallyform"), QDateTime::currentDateTimeUtc().addDays(1));
    Served_layer served(server, "World");
    served.impl->set_credentials(&credentials);
    ASSERT_TRUE(served.initialise());
    QSignalSpy answers(served.impl->dispatcher(), &Dispatcher_thread::signal_tile_response);
    served.impl->on_request_image(100, 50, 0, 0, 20, 10);
    ASSERT_TRUE(served.wait_for_answers(answers, 1));
    // Sent away to the same service under another host name: followed, the
    // token left behind.
    QUrl elsewhere = server.httpUrl(QStringLiteral("/"));
    elsewhere.setHost(QStringLiteral("localhost"));
    control(server,
        QByteArray(R"({"switch":{"kind":"export","mode":"redirect","location":")")
            + elsewhere.toString(QUrl::RemovePath).toUtf8() + R"("}})");
    served.impl->on_request_image(100, 50, 20, 0, 40, 10);
    ASSERT_TRUE(served.wait_for_answers(answers, 2));
    const QJsonArray sent = exports(server);
    // Two requests make three exports: the first, the second as sent to the original host, and the
    // second again after the redirect. The layer still sees two answers.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(recorded_query(sent.at(0)).value("token"), "secret-token");
    EXPECT_EQ(recorded_query(sent.at(1)).value("token"), "secret-token");
    EXPECT_TRUE(sent.at(2).toObject().value("host").toString().startsWith("localhost"));
    EXPECT_FALSE(recorded_query(sent.at(2)).contains("token"));
    EXPECT_EQ(recorded_query(sent.at(2)).value("bbox"), "20.000000,0.000000,40.000000,10.000000");
    EXPECT_TRUE(served.shows(20, 0, 40, 10, 100));
}
