#include "map/Map.h"
#include "map/Map_impl.h"
#include "map/Resource_download_callback.h"
#include "network/UserCredentials.h"

#include "Attached_map.h"
#include "LocalServerTest.h"
#include "WaitUntil.h"

#include "map_renderer/pipeline/Resource_request_callback.h"
#include "map_renderer/pipeline/Resource_request_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

namespace Engine = Vexa_runtimecore::Map_renderer;

// A party of the engine waiting for resources: records what arrives.
class Waiting_party : public Engine::Resource_request_manager::Resource_received_handler
{
public:
    std::int32_t identity() const override { return 1; }
    void on_resource_received(const std::string& key, const Engine::Resource_request_manager::Resource& r) override
    {
        std::lock_guard lock(mutex);
        received[key] = r.data;
    }
    void on_failed(const std::string&) override { }

    // Waits, serving the GUI thread's events, for the key's answer.
    std::optional<std::vector<std::uint8_t>> wait_for(const std::string& key)
    {
        const auto arrived = [&] {
            std::lock_guard lock(mutex);
            return received.count(key) != 0;
        };
        if (!test_support::wait_until(arrived, 30000))
            return std::nullopt;
        std::lock_guard lock(mutex);
        return received.at(key);
    }

    std::mutex mutex;
    std::map<std::string, std::vector<std::uint8_t>> received;
};

const QByteArray picture = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

class Resource_downloads : public LocalServerTest
{
protected:
    static void SetUpTestSuite()
    {
        LocalServerTest::SetUpTestSuite();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(server->certificatePath());
        QSslConfiguration::setDefaultConfiguration(tls);
        server->addRoute({ { QStringLiteral("method"), QStringLiteral("GET") },
            { QStringLiteral("path"), QStringLiteral("/pictures/pin.png") }, { QStringLiteral("status"), 200 },
            { QStringLiteral("bodyBase64"), QString::fromLatin1(picture.toBase64()) } });
    }

    // Asks the engine for the resource, as a symbol would.
    std::optional<std::vector<std::uint8_t>> fetch(Attached_map& attached, const QUrl& url)
    {
        const std::string key = url.toString().toStdString();
        attached.engine().resource_request_manager()->request(key, party);
        return party->wait_for(key);
    }

    std::shared_ptr<Waiting_party> party = std::make_shared<Waiting_party>();
};

TEST_F(Resource_downloads, TheEnginesRequestIsAnsweredWithTheBytes)
{
    Attached_map attached;
    const auto bytes = fetch(attached, server->httpUrl(QStringLiteral("/pictures/pin.png")));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size())), picture);
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    // Fetched as named.
    EXPECT_EQ(requests[0].target, QStringLiteral("/pictures/pin.png"));
}

TEST_F(Resource_downloads, FailuresAnswerEmptyBytes)
{
    Attached_map attached;
    const QUrl failing[] = {
        server->httpUrl(QStringLiteral("/status/404")),
        server->httpUrl(QStringLiteral("/redirect-chain/1000")),
        // Far beyond any picture: cut off rather than kept in memory.
        server->httpUrl(QStringLiteral("/bytes/104857600")),
        QUrl(QStringLiteral("http://127.0.0.1:1/closed.png")),
    };
    for (const QUrl& url : failing) {
        const auto bytes = fetch(attached, url);
        ASSERT_TRUE(bytes) << url.toString().toStdString();
        EXPECT_TRUE(bytes->empty()) << url.toString().toStdString() << " " << bytes->size();
    }
}

TEST_F(Resource_downloads, TwoRequestsForOneUrlStartTwoDownloads)
{
    Attached_map attached;
    const QUrl url = server->httpUrl(QStringLiteral("/pictures/pin.png"));
    const auto engine_side
        = std::static_pointer_cast<Engine::Resource_request_callback>(attached.map.implementation()->resource_bridge());
    engine_side->request(url.toString().toStdString());
    engine_side->request(url.toString().toStdString());
    test_support::wait_until([&] { return server->requests().size() >= 2; }, 30000);
    EXPECT_EQ(server->requests().size(), 2);
}

// The map's credentials go only with https requests to the host they
// authenticate with; other pictures are fetched anonymously.
TEST_F(Resource_downloads, CredentialsGoOnlyToTheirOwnHostOverHttps)
{
    Attached_map attached;
    UserCredentials* credentials = attached.map.implementation()->credentials();
    credentials->setTokenServiceUrl(server->httpsUrl(QStringLiteral("/sharing/rest/generateToken")));
    credentials->setUserAccount(QStringLiteral("surveyor"), QStringLiteral("s3cret"));
    ASSERT_EQ(credentials->authenticatingHost(), server->httpsUrl().authority());
    const QString challenge = QStringLiteral("/auth/basic?user=surveyor&password=s3cret");

    const auto over_http = fetch(attached, server->httpUrl(challenge));
    ASSERT_TRUE(over_http);
    EXPECT_TRUE(over_http->empty());
    for (const RecordedRequest& request : server->requests())
        EXPECT_FALSE(request.hasHeader("Authorization")) << request.target.toStdString();

    server->clearRequests();
    const auto over_https = fetch(attached, server->httpsUrl(challenge));
    ASSERT_TRUE(over_https);
    EXPECT_FALSE(over_https->empty());
    const auto requests = server->requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(requests.last().hasHeader("Authorization"));
}

TEST_F(Resource_downloads, DestroyingTheMapStopsItsDownloads)
{
    QElapsedTimer clock;
    {
        Attached_map attached;
        const auto engine_side = std::static_pointer_cast<Engine::Resource_request_callback>(
            attached.map.implementation()->resource_bridge());
        engine_side->request(server->httpUrl(QStringLiteral("/stalled-status")).toString().toStdString());
        engine_side->request(server->httpUrl(QStringLiteral("/endless?delay=200")).toString().toStdString());
        test_support::wait_until([&] { return server->requests().size() >= 2; }, 30000);
        ASSERT_EQ(server->requests().size(), 2);
        clock.start();
    }
    EXPECT_LT(clock.elapsed(), 5000);
}

// Ten thousand requests in a row are queued without holding the GUI thread;
// destroying the map then neither waits for them all nor leaves one behind.
TEST_F(Resource_downloads, ManyRequestsDoNotHoldTheGuiThread)
{
    QElapsedTimer clock;
    {
        Attached_map attached;
        QElapsedTimer queueing;
        queueing.start();
        for (int i = 0; i < 10000; ++i)
            attached.map.implementation()->on_get_resource(
                server->httpUrl(QStringLiteral("/status/404?n=%1").arg(i)).toString());
        // Starting a download only queues a pool task.
        EXPECT_LT(queueing.elapsed(), 20000);
        clock.start();
    }
    EXPECT_LT(clock.elapsed(), 20000);
}

} // namespace
