#include "network/Connect_message.h"
#include "network/Dispatcher_thread.h"
#include "network/IdentityManager.h"
#include "network/Tile_request_message.h"
#include "network/network_meta_types.h"

#include "LocalServerTest.h"
#include "Message_relay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace DispatcherThreadTest {

// A layer's side of the dispatcher: the four connections a layer makes,
// and what it receives, in its own (this test's) thread.
class Dispatcher_thread_test : public LocalServerTest
{
protected:
    static void SetUpTestSuite()
    {
        LocalServerTest::SetUpTestSuite();
        register_request_message_types();
        IdentityManager::instance();
    }

    void SetUp() override
    {
        LocalServerTest::SetUp();
        dispatcher = std::make_unique<Dispatcher_thread>();
        QObject::connect(&layer, &Message_relay::connect_sent, dispatcher.get(), &Dispatcher_thread::receive_connect_request);
        QObject::connect(&layer, &Message_relay::tile_sent, dispatcher.get(), &Dispatcher_thread::receive_tile_request);
        QObject::connect(dispatcher.get(), &Dispatcher_thread::signal_tile_response, &layer,
            [this](const Tile_request_message& answer) {
                tiles.push_back(answer);
                on_layer_thread = on_layer_thread && QThread::currentThread() == layer.thread();
            });
        QObject::connect(dispatcher.get(), &Dispatcher_thread::signal_connect_response, &layer,
            [this](const Connect_message& answer) { connects.push_back(answer); });
    }
    void TearDown() override
    {
        if (dispatcher && dispatcher->isRunning())
            dispatcher->quit();
        dispatcher.reset();
    }

    // Runs this thread's loop until the condition holds; the limit only
    // stops a test that would hang.
    template <typename Condition> static void wait_until(Condition condition)
    {
        QElapsedTimer waited;
        waited.start();
        while (!condition() && waited.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ASSERT_TRUE(condition());
    }

    static Tile_request_message tile(short kind, int state, const QString& url, int column = 0)
    {
        Tile_request_message message;
        message.url = url;
        message.kind = kind;
        message.state = state;
        message.requester_id = 3;
        message.level = 1;
        message.row = 2;
        message.column = column;
        return message;
    }

    Message_relay layer;
    std::unique_ptr<Dispatcher_thread> dispatcher;
    std::vector<Tile_request_message> tiles;
    std::vector<Connect_message> connects;
    bool on_layer_thread = true;
};

TEST_F(Dispatcher_thread_test, RunsAtLowPriorityInItsOwnThread)
{
    EXPECT_EQ(dispatcher->thread(), dispatcher.get());
    EXPECT_TRUE(dispatcher->isRunning());
    EXPECT_EQ(dispatcher->priority(), QThread::LowPriority);
}

TEST_F(Dispatcher_thread_test, PassesRequestsOnByKindAndDropsTheRest)
{
    const QString service = server->httpUrl(QStringLiteral("/tiles/D/MapServer")).toString();
    emit layer.tile_sent(tile(0, 1, service));                         // no such kind
    emit layer.tile_sent(tile(1, 2, service));                         // not a request
    emit layer.tile_sent(tile(1, 5, service));                         // a cancel of nothing
    emit layer.tile_sent(tile(1, 1, service, 1));
    emit layer.tile_sent(tile(1, 5, service, 1));                      // too late to stop it
    emit layer.tile_sent(tile(2, 1, service + QStringLiteral("/tile/9/9/9")));
    emit layer.tile_sent(tile(3, 1, server->httpUrl(QStringLiteral("/exports/D/MapServer/export")).toString()));
    wait_until([&] { return tiles.size() >= 3; });
    emit layer.tile_sent(tile(4, 1, server->httpUrl(QStringLiteral("/exports/D/wms")).toString()));
    wait_until([&] { return tiles.size() >= 4; });

    EXPECT_TRUE(on_layer_thread);
    QStringList paths;
    for (const RecordedRequest& request : server->requests())
        paths << request.path;
    paths.sort();
    EXPECT_EQ(paths,
        QStringList({ QStringLiteral("/exports/D/MapServer/export"), QStringLiteral("/exports/D/wms"),
            QStringLiteral("/tiles/D/MapServer/tile/1/2/1"), QStringLiteral("/tiles/D/MapServer/tile/9/9/9") }));
    for (const Tile_request_message& answer : tiles)
        EXPECT_EQ(answer.state, 4);
    EXPECT_EQ(tiles.size(), 4u);
}

TEST_F(Dispatcher_thread_test, AConnectRequestFirstMakesTheManagerToo)
{
    server->addRoute({ { QStringLiteral("method"), QStringLiteral("GET") },
        { QStringLiteral("path"), QStringLiteral("/conn/MapServer") }, { QStringLiteral("status"), 200 },
        { QStringLiteral("json"), QVariantMap { { QStringLiteral("name"), QStringLiteral("c") } } } });
    emit layer.connect_sent(
        Connect_message(3, server->httpUrl(QStringLiteral("/conn/MapServer")), nullptr, 1, QByteArray(), QString()));
    wait_until([&] { return !connects.empty(); });
    EXPECT_EQ(connects[0].status, 4);
    EXPECT_EQ(connects[0].requester_id, 3);
    EXPECT_EQ(connects[0].response, QByteArray(R"({"name": "c"})"));
}

TEST_F(Dispatcher_thread_test, DeletingItWithARequestInFlightDeliversNothing)
{
    emit layer.tile_sent(tile(2, 1, server->httpUrl(QStringLiteral("/bytes/10?delay=60000")).toString()));
    wait_until([&] { return !server->requests().isEmpty(); });
    QElapsedTimer took;
    took.start();
    dispatcher->quit();
    dispatcher.reset();
    EXPECT_LT(took.elapsed(), 30000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tiles.empty());
}

// The dispatcher's thread waits on this thread for its TLS question (the
// identity manager lives here) while this thread deletes the dispatcher:
// the deletion answers the question instead of waiting for ever.
TEST_F(Dispatcher_thread_test, ATlsQuestionPendingDuringDeletionDoesNotDeadlock)
{
    int asked = 0;
    const QMetaObject::Connection question = QObject::connect(IdentityManager::instance(),
        &IdentityManager::sslErrors, [&](QNetworkReply*, const QList<QSslError>&) { ++asked; });
    // The stand-in's certificate is not trusted here.
    emit layer.tile_sent(tile(2, 1, server->httpsUrl(QStringLiteral("/tiles/S/MapServer/tile/1/1/1")).toString()));
    // Not processing this thread's events: the question can only be
    // delivered by the deletion below. The dispatcher is given time to ask
    // it; on a machine too busy for that the deletion ends it all the same.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1000)
        QThread::msleep(10);
    dispatcher->quit();
    dispatcher.reset();
    QObject::disconnect(question);
    EXPECT_LE(asked, 1);
    EXPECT_TRUE(tiles.empty());
}

} // namespace DispatcherThreadTest
