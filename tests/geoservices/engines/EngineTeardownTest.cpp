// Geocoding and routing engines deleted while a request is in flight against
// a stand-in that never answers: the engine's network access manager goes
// first, with its network replies, and every reply still alive must not
// touch them, whichever of the two goes first.

#include "ServicePaths.h"
#include "TestHttpServer.h"
#include "WaitUntil.h"
#include "engines/TerrixGeoCodingManagerEngine.h"
#include "engines/TerrixGeoRoutingManagerEngine.h"

#include <QGeoRouteRequest>
#include <QGeoShape>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ServicePaths;

namespace {
// A reply of either engine, seen through what these tests ask of it.
struct InFlight
{
    std::unique_ptr<QObject> engine;
    QObject* reply = nullptr;
    std::function<bool()> ended; // finished or failed
    std::function<void()> abort;
};

InFlight route(const QUrl& root)
{
    auto engine = std::make_unique<TerrixGeoRoutingManagerEngine>(
        QVariantMap { { QStringLiteral("Terrix.routing.serviceRoot"), root.toString() } }, nullptr, nullptr);
    QGeoRouteReply* reply = engine->calculateRoute(
        QGeoRouteRequest(QList<QGeoCoordinate> { QGeoCoordinate(1, 2), QGeoCoordinate(3, 4) }));
    return { std::move(engine), reply,
        [reply] { return reply->isFinished() || reply->error() != QGeoRouteReply::NoError; },
        [reply] { reply->abort(); } };
}

InFlight geocode(const QUrl& root)
{
    auto engine = std::make_unique<TerrixGeoCodingManagerEngine>(
        QVariantMap { { QStringLiteral("Terrix.geocoding.serviceRoot"), root.toString() } }, nullptr, nullptr);
    QGeoCodeReply* reply = engine->geocode(QStringLiteral("380 New York St"), -1, 0, QGeoShape());
    return { std::move(engine), reply,
        [reply] { return reply->isFinished() || reply->error() != QGeoCodeReply::NoError; },
        [reply] { reply->abort(); } };
}

enum class Order {
    EngineFirst, // the reply as the engine made it
    EngineThenKeptReply, // the caller took the reply from the engine
    ReplyThenEngine,
    AbortThenEngine,
};

class EngineTeardown : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new TestHttpServer;
        for (const QString& method : { QStringLiteral("POST"), QStringLiteral("GET") })
            server->addRoute({ { QStringLiteral("method"), method },
                { QStringLiteral("path"), method == QLatin1String("POST") ? solvePath : findPath },
                { QStringLiteral("stall"), true } });
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    // Every deferred deletion runs, the network replies' included.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    static TestHttpServer* server;
};
TestHttpServer* EngineTeardown::server = nullptr;
} // namespace

TEST_F(EngineTeardown, RepliesOutliveOrPrecedeTheirEngineInEveryOrder)
{
    ASSERT_TRUE(server->isRunning());
    const struct
    {
        const char* service;
        InFlight (*start)(const QUrl&);
        // Qt's GeocodeModel deletes its reply itself, also after its plugin
        // went; Qt's RouteModel leaves a reply in flight to its engine.
        bool outlivesEngine;
    } services[] = { { "route", route, false }, { "geocode", geocode, true } };
    for (const auto& service : services) {
        for (const Order order :
            { Order::EngineFirst, Order::EngineThenKeptReply, Order::ReplyThenEngine, Order::AbortThenEngine }) {
            SCOPED_TRACE(std::string(service.service) + " order " + std::to_string(int(order)));
            server->clearRequests();
            InFlight flight = service.start(server->httpUrl());
            // In flight: the stand-in holds the request and answers nothing.
            ASSERT_TRUE(test_support::wait_until([] { return server->requests().size() == 1; }, 20000));
            ASSERT_FALSE(flight.ended());
            QPointer<QObject> reply(flight.reply);

            switch (order) {
            case Order::EngineFirst:
            case Order::EngineThenKeptReply:
                if (order == Order::EngineThenKeptReply)
                    flight.reply->setParent(nullptr);
                flight.engine.reset();
                settle();
                ASSERT_EQ(!reply.isNull(), service.outlivesEngine || order == Order::EngineThenKeptReply);
                if (reply) {
                    // Its network reply went with the engine: the reply stays
                    // as it was, and aborting it touches nothing that is gone.
                    EXPECT_FALSE(flight.ended());
                    flight.abort();
                    settle();
                    delete reply.data();
                }
                break;
            case Order::ReplyThenEngine:
                delete flight.reply;
                settle();
                flight.engine.reset();
                break;
            case Order::AbortThenEngine:
                flight.abort();
                settle();
                EXPECT_TRUE(flight.ended());
                flight.engine.reset();
                // A reply that ended goes with its engine.
                EXPECT_TRUE(reply.isNull());
                break;
            }
            settle();
        }
    }
}
