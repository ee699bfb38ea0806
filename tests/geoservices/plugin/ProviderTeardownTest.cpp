// The installed provider as Qt Location loads it, going away with a route
// and a geocode in flight against a stand-in that never answers them: a
// QGeoServiceProvider deleted from C++, and from QML a page unloaded by its
// Loader, a window closed and an application engine quitting. Each scene
// must end without a crash (and without a report under the sanitizers).

#include "ProviderPluginPaths.h"
#include "ServicePaths.h"
#include "TestHttpServer.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QGeoCodingManager>
#include <QGeoRouteRequest>
#include <QGeoRoutingManager>
#include <QGeoServiceProvider>
#include <QGeoShape>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace ServicePaths;

namespace {
// A page of an application: a provider with a route and a geocode that
// start as soon as the page is made.
const char pageQml[] = R"(
import QtQuick 2.15
import QtLocation 5.15
import QtPositioning 5.15
Item {
    Plugin {
        id: provider
        name: "Makerloft"
        PluginParameter { name: "Terrix.routing.serviceRoot"; value: serviceRoot }
        PluginParameter { name: "Terrix.geocoding.serviceRoot"; value: serviceRoot }
    }
    // The model's own start at completion comes before its plugin has
    // attached a provider, and sends nothing.
    Component.onCompleted: routes.update()
    RouteModel {
        id: routes
        plugin: provider
        query: RouteQuery { waypoints: [QtPositioning.coordinate(1, 2), QtPositioning.coordinate(3, 4)] }
    }
    GeocodeModel {
        id: geocodes
        plugin: provider
        autoUpdate: true
        query: address
    }
}
)";

const char loaderSceneQml[] = R"(
import QtQuick 2.15
Loader { source: "Page.qml" }
)";

// A second window of the application, which closing destroys.
const char windowSceneQml[] = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
Item {
    property QtObject window: null
    Component {
        id: secondWindow
        Window {
            width: 64; height: 64
            visible: true
            onClosing: destroy()
            Page { anchors.fill: parent }
        }
    }
    Component.onCompleted: window = secondWindow.createObject(null)
}
)";

class ProviderTeardown : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        useOnlyBuiltProviders();
        server = new TestHttpServer;
        server->addRoute({ { QStringLiteral("method"), QStringLiteral("POST") }, { QStringLiteral("path"), solvePath },
            { QStringLiteral("stall"), true } });
        server->addRoute({ { QStringLiteral("method"), QStringLiteral("GET") }, { QStringLiteral("path"), findPath },
            { QStringLiteral("stall"), true } });
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        ASSERT_TRUE(folder.isValid());
        write(QStringLiteral("Page.qml"), pageQml);
        write(QStringLiteral("LoaderScene.qml"), loaderSceneQml);
        write(QStringLiteral("WindowScene.qml"), windowSceneQml);
        server->clearRequests();
    }

    void write(const QString& name, const char* text) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::unique_ptr<QQmlApplicationEngine> load(const QString& scene, const QString& address = "Slow Road 1") const
    {
        auto engine = std::make_unique<QQmlApplicationEngine>();
        engine->rootContext()->setContextProperty(QStringLiteral("serviceRoot"), server->httpUrl().toString());
        engine->rootContext()->setContextProperty(QStringLiteral("address"), address);
        engine->load(QUrl::fromLocalFile(folder.filePath(scene)));
        EXPECT_EQ(engine->rootObjects().size(), 1);
        return engine;
    }

    // Both requests of a page (or of `pages` pages) are held by the stand-in.
    static bool inFlight(int pages = 1)
    {
        return test_support::wait_until([pages] { return server->requests().size() == 2 * pages; }, 20000);
    }

    // Every deferred deletion runs, the network replies' included.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    static TestHttpServer* server;
    QTemporaryDir folder;
};
TestHttpServer* ProviderTeardown::server = nullptr;
} // namespace

TEST_F(ProviderTeardown, AProviderDeletedFromCppWithARouteAndAGeocodeInFlight)
{
    const QVariantMap parameters { { QStringLiteral("Terrix.routing.serviceRoot"), server->httpUrl().toString() },
        { QStringLiteral("Terrix.geocoding.serviceRoot"), server->httpUrl().toString() } };
    // As the application does: a timer deletes the provider after the
    // requests went out, without waiting for their answers.
    auto* provider = new QGeoServiceProvider(QStringLiteral("Makerloft"), parameters);
    ASSERT_EQ(provider->error(), QGeoServiceProvider::NoError) << provider->errorString().toStdString();
    QGeoRouteReply* route = provider->routingManager()->calculateRoute(
        QGeoRouteRequest(QList<QGeoCoordinate> { QGeoCoordinate(1, 2), QGeoCoordinate(3, 4) }));
    QGeoCodeReply* geocode = provider->geocodingManager()->geocode(QStringLiteral("Slow Road 1"), -1, 0);
    ASSERT_TRUE(route && geocode);
    ASSERT_TRUE(inFlight());
    bool deleted = false;
    QTimer::singleShot(300, [&] {
        delete provider;
        deleted = true;
    });
    ASSERT_TRUE(test_support::wait_until([&] { return deleted; }, 20000));
    settle();
    // The geocode is the caller's, as Qt's geocoding manager has it (and
    // QML's GeocodeModel does): it outlives the provider, left unfinished,
    // and its owner deletes it.
    EXPECT_FALSE(geocode->isFinished());
    geocode->abort();
    delete geocode;
    settle();
}

TEST_F(ProviderTeardown, APageUnloadedByItsLoaderThenTheApplicationQuitting)
{
    auto engine = load(QStringLiteral("LoaderScene.qml"));
    QObject* loader = engine->rootObjects().value(0);
    ASSERT_TRUE(loader);
    ASSERT_TRUE(inFlight());
    loader->setProperty("active", false);
    settle();
    // The page again: a new provider sends both again, and the
    // application quits with them in flight.
    loader->setProperty("active", true);
    ASSERT_TRUE(inFlight(2));
    engine.reset();
    settle();
}

TEST_F(ProviderTeardown, AWindowClosedWithItsRequestsInFlight)
{
    auto engine = load(QStringLiteral("WindowScene.qml"));
    ASSERT_FALSE(engine->rootObjects().isEmpty());
    QPointer<QObject> watched = engine->rootObjects().first()->property("window").value<QObject*>();
    ASSERT_TRUE(watched);
    ASSERT_TRUE(inFlight());
    QMetaObject::invokeMethod(watched.data(), "close");
    ASSERT_TRUE(test_support::wait_until([&] { return watched.isNull(); }, 20000));
    settle();
}
