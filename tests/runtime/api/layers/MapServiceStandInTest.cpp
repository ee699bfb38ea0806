/*
 * Runs a Layer over Service_layer_impl against a test server that plays the map service, for
 * legend queries and for layer creation. The server's replies decide the infos or the status that
 * a test reads back. A control address on the same server switches how the next reply of a kind
 * turns out and reports the calls received. Creation is announced by signal, so the status test
 * has to run an event loop. Each test starts its own server, so counts and switches do not carry
 * over.
 */
#include "features/DynamicLayerInfo.h"
#include "map/Layer.h"
#include "map/LayerType.h"
#include "map/Layer_impl.h"

#include "Service_layer.h"
#include "StandInControl.h"
#include "TestPortalServer.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;
using test::Service_layer_impl;

namespace map_service_stand_in_test {

const char* const service_path = "/terrix/server/rest/services/Roads/MapServer";

// Without a body this is a GET that fetches the summary; with one it is a POST. A reply that is no
// JSON object gives an empty object, whose look-ups read as 0 or empty text.
QJsonObject map_service_control(const TestPortalServer& server, const QByteArray& body = QByteArray())
{
    const QByteArray reply = StandInControl::send(
        server.httpUrl(QStringLiteral("/_server/mapservice")), body.isEmpty() ? "GET" : "POST", body);
    return QJsonDocument::fromJson(reply).object();
}

// For "legend" and "html" this posts {"switch":{"kind":"legend","mode":"html"}}. Both words go in
// unescaped, so they must be plain. Call it before the request it is meant for.
void arm(const TestPortalServer& server, const char* kind, const char* mode)
{
    map_service_control(server, QByteArray(R"({"switch":{"kind":")") + kind + R"(","mode":")" + mode + R"("}})");
}

// The size matters as well as the colour: same_pixels fails on pictures of unequal size, so 16 by
// 16 has to match what the server sends.
QImage swatch(QRgb colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Runs the event loop until the layer reports its creation either way.
bool wait_for_creation(Layer& layer)
{
    // The signal may already have been sent; waiting for it then would last until the time limit.
    if (layer.status() == LayerStatusInitialized || layer.status() == LayerStatusErrored)
        return true;
    QEventLoop loop;
    QObject::connect(&layer, &Layer::layerCreateComplete, &loop, &QEventLoop::quit);
    QObject::connect(&layer, &Layer::layerCreateError, &loop, &QEventLoop::quit);
    // Ends the wait after 60 seconds if neither signal comes; the status is then still undecided
    // and the result is false.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return layer.status() == LayerStatusInitialized || layer.status() == LayerStatusErrored;
}

bool same_pixels(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

TEST(MapServiceStandIn, LegendReadsBackWithItsImagesPixelForPixel)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    auto* impl = new Service_layer_impl(QString());
    Layer layer(impl);
    const QString url = server.httpUrl(service_path).toString();
    const auto infos = impl->query_legend(url, {}).layerLegendInfos();
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[0].layerName(), QStringLiteral("Highways"));
    EXPECT_EQ(infos[1].minScale(), 50000.0);
    EXPECT_EQ(infos[1].serviceUrl(), url);
    const auto highways = infos[0].legendItems();
    const auto streets = infos[1].legendItems();
    ASSERT_EQ(highways.size(), 2);
    ASSERT_EQ(streets.size(), 1);
    EXPECT_TRUE(same_pixels(highways[0].image(), swatch(qRgba(200, 30, 30, 255))));
    EXPECT_TRUE(same_pixels(highways[1].image(), swatch(qRgba(30, 160, 30, 128))));
    EXPECT_TRUE(same_pixels(streets[0].image(), swatch(qRgba(20, 20, 220, 255))));
    EXPECT_EQ(streets[0].values(), QStringList { "local" });
    EXPECT_EQ(highways[1].contentType(), QStringLiteral("image/png"));

    // Cached: no second call without dynamic layers; with them, every time.
    impl->query_legend(url, {});
    DynamicLayerInfo info;
    info.fromJson(QStringLiteral("{\"id\":1}"));
    // The null entry must be passed over: the server's summary below shows a list with one
    // element.
    impl->query_legend(url, { nullptr, &info });
    const QJsonObject summary = map_service_control(server);
    // Three queries, two calls: the second query was answered from the cache.
    EXPECT_EQ(summary.value("calls").toObject().value("legend").toInt(), 2);
    // The layer's JSON travels as a quoted string inside the list, not as an object, hence the
    // escaped quotes.
    EXPECT_EQ(summary.value("dynamicLayers").toArray().at(0).toString(), QStringLiteral("[\"{\\\"id\\\":1}\"]"));
}

TEST(MapServiceStandIn, BadLegendRepliesKeepOrEmptyTheCacheWithoutCrash)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    const QString url = server.httpUrl(service_path).toString();
    // After the first three modes the legend cached before is emptied; after "drop" its two infos
    // are still returned.
    const struct {
        const char* mode;
        int infos;
    } cases[] = { { "error", 0 }, { "html", 0 }, { "truncated", 0 }, { "drop", 2 } };
    for (const auto& c : cases) {
        auto* impl = new Service_layer_impl(QString());
        Layer layer(impl);
        // Puts a good legend into the cache before the switch. It also shows that the mode armed
        // by the previous case no longer applies.
        ASSERT_EQ(impl->query_legend(url, {}).layerLegendInfos().size(), 2);
        arm(server, "legend", c.mode);
        // Dynamic layers force a fetch over the cached legend.
        DynamicLayerInfo info;
        EXPECT_EQ(impl->query_legend(url, { &info }).layerLegendInfos().size(), c.infos) << c.mode;
    }
}

TEST(MapServiceStandIn, DescriptionRepliesDecideTheLayersStatus)
{
    TestPortalServer server;
    ASSERT_TRUE(server.isRunning());
    // Only an error sent by the service fails the layer. A description that cannot be read still
    // lets it initialise, just without the service's name.
    const struct {
        const char* mode;
        int status;
        const char* message;
    } cases[] = {
        { "", LayerStatusInitialized, "" },
        { "slow", LayerStatusInitialized, "" },
        { "error", LayerStatusErrored, "Map service failed" },
        { "html", LayerStatusInitialized, "" },
        { "truncated", LayerStatusInitialized, "" },
    };
    for (const auto& c : cases) {
        // The first case wants the server's ordinary answer, so nothing is armed.
        if (*c.mode != '\0')
            arm(server, "service", c.mode);
        Layer layer(new Service_layer_impl(server.httpUrl(service_path).toString()));
        QSignalSpy failed(&layer, &Layer::layerCreateError);
        layer.initialize();
        ASSERT_TRUE(wait_for_creation(layer)) << c.mode;
        EXPECT_EQ(layer.status(), c.status) << c.mode;
        if (c.status == LayerStatusErrored) {
            EXPECT_EQ(failed.at(0).at(0).toString(), QLatin1String(c.message));
        } else {
            // Only a whole description names the layer.
            EXPECT_EQ(layer.name() == QStringLiteral("Layers"), *c.mode == '\0' || c.mode[0] == 's') << c.mode;
        }
    }
}

} // namespace map_service_stand_in_test
