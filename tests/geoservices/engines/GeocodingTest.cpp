// Forward and reverse geocoding against the loopback test server, which
// records each request and answers from routes the tests add.

#include "ServicePaths.h"
#include "ServiceReplyWait.h"
#include "TestHttpServer.h"
#include "engines/TerrixGeoCodingManagerEngine.h"
#include "replies/TerrixGeoCodeReply.h"
#include "support/ProviderParameters.h"

#include <QGeoAddress>
#include <QGeoCircle>
#include <QGeoRectangle>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace ServicePaths;

namespace {
class Geocoding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        server->clearRequests();
        answer(findPath, QVariantMap { { QStringLiteral("candidates"), QVariantList {} } });
        engine = std::make_unique<TerrixGeoCodingManagerEngine>(
            QVariantMap { { QStringLiteral("Terrix.geocoding.serviceRoot"), server->httpUrl().toString() } }, &error,
            &errorString);
    }

    void answer(const QString& path, const QVariant& json) const
    {
        server->addRoute({ { QStringLiteral("method"), QStringLiteral("GET") }, { QStringLiteral("path"), path },
            { QStringLiteral("json"), json } });
    }

    // The query items of the only request sent, in order.
    QList<QPair<QString, QString>> sentItems() const
    {
        const QList<RecordedRequest> requests = server->requests();
        EXPECT_EQ(requests.size(), 1);
        if (requests.isEmpty())
            return {};
        return QUrlQuery(requests.first().query).queryItems(QUrl::FullyDecoded);
    }

    std::unique_ptr<QGeoCodeReply> finished(QGeoCodeReply* reply) const
    {
        std::unique_ptr<QGeoCodeReply> owned(reply);
        EXPECT_TRUE(waitForReply(reply));
        return owned;
    }

    // One server for the suite: starting it costs more than the tests.
    static void SetUpTestSuite() { server = new TestHttpServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    static TestHttpServer* server;
    QGeoServiceProvider::Error error = QGeoServiceProvider::UnknownParameterError;
    QString errorString = QStringLiteral("unset");
    std::unique_ptr<TerrixGeoCodingManagerEngine> engine;
};

using Items = QList<QPair<QString, QString>>;
TestHttpServer* Geocoding::server = nullptr;
} // namespace

TEST_F(Geocoding, EngineStartsWithoutError)
{
    EXPECT_EQ(error, QGeoServiceProvider::NoError);
    EXPECT_TRUE(errorString.isEmpty());
}

TEST_F(Geocoding, ForwardRequestsCarryTheirItemsInOrder)
{
    QGeoRectangle extent(QGeoCoordinate(35, -118.123456789), QGeoCoordinate(33, -117));
    const struct
    {
        int limit;
        QGeoShape bounds;
        Items expected;
    } cases[] = {
        { -1, QGeoShape(), { { "singleLine", "380 New York St" }, { "f", "json" }, { "outFields", "*" } } },
        { 5, QGeoCircle(QGeoCoordinate(34, -117), 1000),
            { { "singleLine", "380 New York St" }, { "f", "json" }, { "outFields", "*" }, { "maxLocations", "5" } } },
        { 2, extent,
            { { "singleLine", "380 New York St" }, { "f", "json" }, { "outFields", "*" },
                { "searchExtent", "-118.1234568,35.0000000,-117.0000000,33.0000000" }, { "maxLocations", "2" } } },
    };
    for (const auto& c : cases) {
        server->clearRequests();
        const auto reply = finished(engine->geocode(QStringLiteral("380 New York St"), c.limit, 3, c.bounds));
        EXPECT_EQ(sentItems(), c.expected);
        EXPECT_EQ(server->requests().value(0).path, findPath);
        EXPECT_EQ(server->requests().value(0).header("User-Agent"), QByteArrayLiteral("Makerloft/1.3.4"));
        EXPECT_EQ(reply->limit(), c.limit);
        EXPECT_EQ(reply->offset(), 3);
    }
}

TEST_F(Geocoding, AnEmptyAddressSendsOnlyItsSeparators)
{
    const auto reply = finished(engine->geocode(QGeoAddress(), QGeoShape()));
    EXPECT_EQ(sentItems().value(0).second, QStringLiteral(", , , , "));
    EXPECT_EQ(sentItems().value(3), (QPair<QString, QString>(QStringLiteral("maxLocations"), QStringLiteral("1"))));
}

// The stand-in decodes the query as every form decoder does ("+" a blank)
// and answers only a request whose address it read exactly as written.
TEST_F(Geocoding, EveryCharacterOfTheAddressReachesTheServiceAsWritten)
{
    const QString addresses[] = {
        QStringLiteral("C++ Lane 5 & Co"),
        QStringLiteral("100% Main St #4"),
        QStringLiteral("a=b&c=d; e/f?g"),
        QStringLiteral("+1 %2B %zz"),
        QStringLiteral("Stra\u00dfe 5, Z\u00fcrich \u6771\u4eac \U0001F5FA"),
        QStringLiteral("  blanks  at both ends  "),
    };
    for (const QString& address : addresses) {
        server->addRoute({ { QStringLiteral("method"), QStringLiteral("GET") }, { QStringLiteral("path"), findPath },
            { QStringLiteral("form"), QVariantMap { { QStringLiteral("singleLine"), address } } },
            { QStringLiteral("json"),
                QVariantMap { { QStringLiteral("candidates"),
                    QVariantList {
                        QVariantMap { { QStringLiteral("address"), QStringLiteral("read as written") } } } } } } });
        const auto reply = finished(engine->geocode(address, -1, 0, QGeoShape()));
        ASSERT_EQ(reply->error(), QGeoCodeReply::NoError) << address.toStdString();
        ASSERT_EQ(reply->locations().size(), 1) << "the stand-in read another address than " << address.toStdString();
        EXPECT_EQ(reply->locations().first().address().text(), QStringLiteral("read as written"));
    }
}

TEST_F(Geocoding, CandidatesBecomeLocations)
{
    answer(findPath,
        QVariantMap { { QStringLiteral("candidates"),
            QVariantList {
                QVariantMap { { "address", "380 New York St, Redlands" },
                    { "location", QVariantMap { { "x", -117.19567 }, { "y", 34.0564 } } },
                    { "extent", QVariantMap { { "xmin", -118 }, { "ymin", 33 }, { "xmax", -117 }, { "ymax", 35 } } },
                    { "attributes",
                        QVariantMap { { "Country", "USA" }, { "Region", "California" }, { "City", "Redlands" },
                            { "Subregion", "San Bernardino" }, { "Postal", "92373" } } } },
                QStringLiteral("not an object"),
                QVariantMap {
                    { "address", "Nowhere" }, { "attributes", QVariantMap { { "CountryCode", "NZ" } } } } } } });
    const auto reply = finished(engine->geocode(QStringLiteral("Redlands"), -1, 0, QGeoShape()));
    ASSERT_EQ(reply->error(), QGeoCodeReply::NoError);
    const QList<QGeoLocation> locations = reply->locations();
    ASSERT_EQ(locations.size(), 2);

    const QGeoLocation first = locations.at(0);
    EXPECT_DOUBLE_EQ(first.coordinate().latitude(), 34.0564);
    EXPECT_DOUBLE_EQ(first.coordinate().longitude(), -117.19567);
    EXPECT_TRUE(first.boundingBox().isValid());
    EXPECT_EQ(first.boundingBox().bottomLeft(), QGeoCoordinate(33, -118));
    EXPECT_EQ(first.boundingBox().topRight(), QGeoCoordinate(35, -117));
    EXPECT_EQ(first.address().text(), QStringLiteral("380 New York St, Redlands"));
    EXPECT_EQ(first.address().country(), QStringLiteral("USA"));
    EXPECT_EQ(first.address().countryCode(), QString());
    EXPECT_EQ(first.address().state(), QStringLiteral("California"));
    EXPECT_EQ(first.address().city(), QStringLiteral("Redlands"));
    EXPECT_EQ(first.address().district(), QStringLiteral("San Bernardino"));
    EXPECT_EQ(first.address().postalCode(), QStringLiteral("92373"));

    EXPECT_FALSE(locations.at(1).boundingBox().isValid());
    EXPECT_EQ(locations.at(1).address().countryCode(), QStringLiteral("NZ"));
}

TEST_F(Geocoding, ReverseRequestSendsLanguageAndLocation)
{
    answer(reversePath,
        QVariantMap {
            { "address",
                QVariantMap { { "CountryCode", "USA" }, { "Region", "California" }, { "City", "Redlands" },
                    { "Subregion", "San Bernardino" }, { "Postal", "92373" }, { "Address", "380 New York St" } } },
            { "location", QVariantMap { { "x", -117.19567 }, { "y", 34.0564 } } } });
    engine->setLocale(QLocale(QStringLiteral("de_DE")));
    const auto reply = finished(engine->reverseGeocode(QGeoCoordinate(34.05640001, -117.19567), QGeoShape()));
    EXPECT_EQ(
        sentItems(), (Items { { "f", "json" }, { "langCode", "de" }, { "location", "-117.1956700,34.0564000" } }));
    ASSERT_EQ(reply->locations().size(), 1);
    const QGeoLocation location = reply->locations().first();
    EXPECT_EQ(location.address().street(), QStringLiteral("380 New York St"));
    EXPECT_EQ(location.address().countryCode(), QStringLiteral("USA"));
    EXPECT_EQ(location.address().postalCode(), QStringLiteral("92373"));
    EXPECT_DOUBLE_EQ(location.coordinate().longitude(), -117.19567);
    EXPECT_FALSE(location.boundingBox().isValid());
}

TEST_F(Geocoding, FailuresEndTheReplyWithAnError)
{
    const struct
    {
        QVariantMap route;
        QGeoCodeReply::Error error;
        QString text;
    } cases[] = {
        { { { "json", QVariantMap { { "error", QVariantMap { { "code", 400 }, { "message", "Invalid token" } } } } } },
            QGeoCodeReply::UnknownError, QStringLiteral("Invalid token") },
        { { { "body", "[1, 2]" } }, QGeoCodeReply::ParseError, QStringLiteral("Error") },
        { { { "status", 500 }, { "body", "down" } }, QGeoCodeReply::CommunicationError, QString() },
    };
    for (const auto& c : cases) {
        QVariantMap route = c.route;
        route.insert(QStringLiteral("method"), QStringLiteral("GET"));
        route.insert(QStringLiteral("path"), findPath);
        server->addRoute(route);
        const auto reply = finished(engine->geocode(QStringLiteral("x"), -1, 0, QGeoShape()));
        EXPECT_EQ(reply->error(), c.error);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(reply->errorString(), c.text);
        }
        EXPECT_TRUE(reply->locations().isEmpty());
    }
}

TEST(ServiceRoot, BuiltInRootUnlessTheParameterNamesAWebAddress)
{
    const struct
    {
        QString service;
        QVariant parameter;
        QString root;
    } cases[] = {
        { "geocoding", QVariant(), "https://geocode.makerloft.example" },
        { "routing", QVariant(), "https://route.makerloft.example" },
        { "geocoding", "http://127.0.0.1:8123/ignored/path?q=1", "http://127.0.0.1:8123" },
        { "routing", "HTTPS://Example.org", "https://example.org" },
        { "geocoding", "file:///etc", "https://geocode.makerloft.example" },
        { "routing", "not a url", "https://route.makerloft.example" },
    };
    for (const auto& c : cases) {
        QVariantMap parameters;
        if (c.parameter.isValid())
            parameters.insert(QStringLiteral("Terrix.%1.serviceRoot").arg(c.service), c.parameter);
        EXPECT_EQ(ProviderParameters::serviceRoot(parameters, c.service).toString(), c.root)
            << c.parameter.toString().toStdString();
    }
}
