// Route requests against the loopback test server: a form POST to "solve"
// whose body carries the stops and the token.

#include "ServicePaths.h"
#include "ServiceReplyWait.h"
#include "TestHttpServer.h"
#include "engines/TerrixGeoRoutingManagerEngine.h"

#include <QGeoRouteRequest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace ServicePaths;

namespace {
using Items = QList<QPair<QString, QString>>;

// All tests of this fixture share one server. Requests are cleared before each test, but routes
// added through answer() stay: the first test clears requests after adding its route and still
// gets its answer.
class Routing : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the server
    // without checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        server->clearRequests();
    }

    std::unique_ptr<TerrixGeoRoutingManagerEngine> engine(const QVariantMap& extra = {}) const
    {
        // The service root is inserted last, so nothing in extra can direct a test away from the
        // local server.
        QVariantMap parameters = extra;
        parameters.insert(QStringLiteral("Terrix.routing.serviceRoot"), server->httpUrl().toString());
        return std::make_unique<TerrixGeoRoutingManagerEngine>(parameters, nullptr, nullptr);
    }

    // Method and path are fixed for every answer. A later answer for the same pair has to take the
    // place of the earlier one, as the failure cases depend on it.
    void answer(const QVariantMap& route) const
    {
        QVariantMap full = route;
        full.insert(QStringLiteral("method"), QStringLiteral("POST"));
        full.insert(QStringLiteral("path"), solvePath);
        server->addRoute(full);
    }

    // Returns only after waiting, so the callers can look at errors and recorded requests at once.
    // The caller owns the reply. EXPECT is used because ASSERT does not compile in a function that
    // returns a value.
    std::unique_ptr<QGeoRouteReply> route(
        TerrixGeoRoutingManagerEngine& engine, const QList<QGeoCoordinate>& stops) const
    {
        std::unique_ptr<QGeoRouteReply> reply(engine.calculateRoute(QGeoRouteRequest(stops)));
        EXPECT_TRUE(waitForReply(reply.get()));
        return reply;
    }

    // One server for the suite: starting it costs more than the tests.
    static void SetUpTestSuite() { server = new TestHttpServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    static TestHttpServer* server;
};
TestHttpServer* Routing::server = nullptr;
} // namespace

TEST_F(Routing, SolveIsAFormPostWithStopsTokenAndFormat)
{
    // An empty routes object counts as success: the reply has no error and no routes.
    answer({ { "json", QVariantMap { { "routes", QVariantMap {} } } } });
    const QList<QGeoCoordinate> two { QGeoCoordinate(34.0564, -117.19567), QGeoCoordinate(34.1, -117.2) };
    // Each stop is latitude, then longitude, with seven decimals, and "; " stands between stops.
    // No stops still send an empty "stops" field, and without a token parameter there is no
    // "token" field. The list comparison also fixes the order of the fields.
    const struct
    {
        QVariantMap parameters;
        QList<QGeoCoordinate> stops;
        Items body;
    } cases[] = {
        { {}, two, { { "stops", "34.0564000,-117.1956700; 34.1000000,-117.2000000" }, { "f", "json" } } },
        { { { "token", "se&cret" } }, {}, { { "stops", "" }, { "token", "se&cret" }, { "f", "json" } } },
    };
    for (const auto& c : cases) {
        // Requests from the previous case would break the count of exactly one below.
        server->clearRequests();
        const auto routing = engine(c.parameters);
        const auto reply = route(*routing, c.stops);
        EXPECT_EQ(reply->error(), QGeoRouteReply::NoError);
        EXPECT_TRUE(reply->routes().isEmpty());
        const QList<RecordedRequest> requests = server->requests();
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().method, QStringLiteral("POST"));
        EXPECT_EQ(requests.first().path, solvePath);
        // Everything travels in the body, so the token does not show up in the request's URL.
        EXPECT_TRUE(requests.first().query.isEmpty());
        EXPECT_EQ(requests.first().header("User-Agent"), QByteArrayLiteral("Makerloft/1.3.4"));
        EXPECT_EQ(requests.first().header("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
        // The body is parsed as a form and decoded. If the "&" in "se&cret" were not escaped, it
        // would split into a token "se" and a stray item "cret", and the lists would differ.
        EXPECT_EQ(QUrlQuery(QString::fromLatin1(requests.first().body)).queryItems(QUrl::FullyDecoded), c.body);
    }
}

TEST_F(Routing, FailuresEndTheReplyWithAnError)
{
    // Three layers can fail: the service reports an error inside valid JSON, the JSON is a bare
    // string and not an object, or the HTTP status is 500. Each maps to its own error value. An
    // empty text means the message is not compared.
    const struct
    {
        QVariantMap route;
        QGeoRouteReply::Error error;
        QString text;
    } cases[] = {
        { { { "json", QVariantMap { { "error", QVariantMap { { "code", 498 }, { "message", "Invalid token" } } } } } },
            QGeoRouteReply::UnknownError, QStringLiteral("Invalid token") },
        { { { "body", "\"text\"" } }, QGeoRouteReply::ParseError, QStringLiteral("Error") },
        { { { "status", 500 }, { "body", "down" } }, QGeoRouteReply::CommunicationError, QString() },
    };
    // One engine serves all cases, so a failed reply must not stop the next request.
    const auto routing = engine();
    for (const auto& c : cases) {
        answer(c.route);
        const auto reply = route(*routing, { QGeoCoordinate(1, 2) });
        EXPECT_EQ(reply->error(), c.error);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(reply->errorString(), c.text);
        }
    }
}

// The host is in a range reserved for documentation. The reply is already finished when
// calculateRoute() returns, with no event loop run in between, so the refusal does not wait for
// the network.
TEST(RoutingToken, NeverTravelsOverPlainHttpToAnotherHost)
{
    TerrixGeoRoutingManagerEngine engine(
        { { QStringLiteral("token"), QStringLiteral("T") },
            { QStringLiteral("Terrix.routing.serviceRoot"), QStringLiteral("http://192.0.2.1") } },
        nullptr, nullptr);
    std::unique_ptr<QGeoRouteReply> reply(engine.calculateRoute(QGeoRouteRequest({ QGeoCoordinate(1, 2) })));
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QGeoRouteReply::CommunicationError);
}
