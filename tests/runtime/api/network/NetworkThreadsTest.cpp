/*
 * Checks what happens when network messages and credentials are used from more than one thread.
 * The first test sends messages from the main thread to a relay on a worker and back, so they are
 * copied into an event queue twice, and compares what arrives with what was sent. The credential
 * tests let several threads use one credentials object and the shared cache at once, and check on
 * which thread a change is reported. Whatever is delivered to the main thread arrives only while
 * its event loop is run.
 */
#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "network/network_meta_types.h"

#include "Message_relay.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace NetworkThreadsTest {

// Runs the main thread's event loop until the condition holds; the limit
// only stops a test that would otherwise hang.
bool process_until(const std::function<bool()>& condition)
{
    return test_support::wait_until(condition, 60000);
}

// Keeps a thread with a running event loop for the length of a scope. QThread's default run()
// enters that loop, which is what lets objects moved to the thread receive queued calls.
struct Worker_thread
{
    Worker_thread() { thread.start(); }
    ~Worker_thread()
    {
        // The loop ends only when told to, so wait() without quit() would block for good, and
        // destroying a QThread that still runs aborts the program.
        thread.quit();
        thread.wait();
    }
    QThread thread;
};

TEST(NetworkMessageThreads, TravelByValueThroughQueuedConnections)
{
    // A queued connection copies its arguments through Qt's meta type system, so the types are
    // registered before the first message is sent.
    register_request_message_types();
    register_upload_response_type();
    Worker_thread worker;
    Message_relay there;
    // From here on the relay belongs to the worker. A signal emitted on the main thread therefore
    // reaches it through the worker's queue, and its own signals are emitted on the worker.
    there.moveToThread(&worker.thread);
    Message_relay here;

    // The worker sends each message straight back to this thread.
    QObject::connect(&here, &Message_relay::connect_sent, &there, &Message_relay::connect_sent);
    QObject::connect(&here, &Message_relay::tile_sent, &there, &Message_relay::tile_sent);
    QObject::connect(&here, &Message_relay::upload_sent, &there, &Message_relay::upload_sent);
    // This object lives on the main thread and is the context of the lambdas below, so they run
    // there and may fill the vectors without a lock. Without a context they would run on the
    // worker, where the signal is emitted.
    QObject* receiver = new QObject;
    std::unique_ptr<QObject> receiver_owner(receiver);
    std::vector<Connect_message> connects;
    std::vector<Tile_request_message> tiles;
    std::vector<Upload_response> uploads;
    std::vector<QThread*> delivered_on;
    QObject::connect(&there, &Message_relay::connect_sent, receiver, [&](const Connect_message& m) {
        connects.push_back(m);
        delivered_on.push_back(QThread::currentThread());
    });
    QObject::connect(
        &there, &Message_relay::tile_sent, receiver, [&](const Tile_request_message& m) { tiles.push_back(m); });
    QObject::connect(
        &there, &Message_relay::upload_sent, receiver, [&](const Upload_response& r) { uploads.push_back(r); });

    UserCredentials credentials;
    Connect_message connect(3, QUrl(QStringLiteral("https://h/a?x=1")), &credentials, 0, QByteArray("b"),
        QStringLiteral("application/json"));
    // The values differ from the defaults, so a field dropped on the way shows: status would come
    // back as 0 and rest_request as true.
    connect.status = 4;
    connect.upload_phase = 2;
    connect.tag = 9;
    connect.file_name = QStringLiteral("f.zip");
    connect.file_field_name = QStringLiteral("file");
    connect.response = QByteArray("{}");
    connect.multipart = true;
    connect.rest_request = false;
    connect.form_fields.insert(QStringLiteral("itemName"), QStringLiteral("f"));

    Tile_request_message tile;
    tile.url = QStringLiteral("https://h/MapServer");
    tile.state = 4;
    tile.kind = 3;
    tile.requester_id = 5;
    tile.level = 1;
    tile.row = 2;
    tile.column = 3;
    // The length is given as 4, and the first byte is not valid UTF-8 by itself, so a detour
    // through such text would change the data.
    tile.data = QByteArray("\x89PNG", 4);
    tile.credentials = &credentials;
    tile.path = QStringLiteral("/export");
    tile.extent = Envelope(1, 2, 3, 4, SpatialReference(3857));
    tile.second_extent = Envelope(-1, -2, 5, 6, SpatialReference(4326));
    tile.query.insert(QStringLiteral("bbox"), QStringLiteral("1,2,3,4"));
    tile.etag = QStringLiteral("\"e1\"");
    tile.etag_request = true;

    Upload_response upload = Upload_response::from_json(
        QStringLiteral(R"({"success":true,"item":{"itemID":"i","date":5,"committed":true,"serviceName":"s"}})"));
    upload.total_bytes = 4000001;
    upload.bytes_sent = 2000000;

    // These calls only queue the messages and return; nothing can arrive before the loop below
    // runs.
    emit here.connect_sent(connect);
    emit here.tile_sent(tile);
    emit here.upload_sent(upload);
    // An assertion that ends the test is needed here, because front() on an empty vector is
    // undefined.
    ASSERT_TRUE(process_until([&] { return !connects.empty() && !tiles.empty() && !uploads.empty(); }));

    const Connect_message& c = connects.front();
    EXPECT_EQ(delivered_on.front(), QThread::currentThread());
    EXPECT_EQ(c.status, 4);
    EXPECT_EQ(c.method, 0);
    EXPECT_EQ(c.upload_phase, 2);
    EXPECT_EQ(c.tag, 9);
    EXPECT_EQ(c.requester_id, 3);
    EXPECT_EQ(c.url, connect.url);
    // Just the pointer travels, so the copy refers to the same credentials object, which has to
    // outlive the message.
    EXPECT_EQ(c.credentials, &credentials);
    EXPECT_EQ(c.file_name, connect.file_name);
    EXPECT_EQ(c.file_field_name, connect.file_field_name);
    EXPECT_EQ(c.body, connect.body);
    EXPECT_EQ(c.response, connect.response);
    EXPECT_EQ(c.content_type, connect.content_type);
    EXPECT_TRUE(c.multipart);
    EXPECT_FALSE(c.rest_request);
    EXPECT_EQ(c.form_fields, connect.form_fields);

    const Tile_request_message& t = tiles.front();
    EXPECT_EQ(t.url, tile.url);
    EXPECT_EQ(t.state, 4);
    EXPECT_EQ(t.kind, 3);
    EXPECT_EQ(t.requester_id, 5);
    EXPECT_EQ(t.level, 1);
    EXPECT_EQ(t.row, 2);
    EXPECT_EQ(t.column, 3);
    EXPECT_EQ(t.data, tile.data);
    EXPECT_EQ(t.credentials, &credentials);
    EXPECT_EQ(t.path, tile.path);
    EXPECT_TRUE(t.extent.equals(tile.extent));
    EXPECT_TRUE(t.second_extent.equals(tile.second_extent));
    EXPECT_EQ(t.query, tile.query);
    EXPECT_EQ(t.etag, tile.etag);
    EXPECT_TRUE(t.etag_request);

    const Upload_response& u = uploads.front();
    EXPECT_TRUE(u.success);
    EXPECT_EQ(u.item_id, QStringLiteral("i"));
    EXPECT_EQ(u.date.toMSecsSinceEpoch(), 5);
    EXPECT_TRUE(u.committed);
    EXPECT_EQ(u.service_name, QStringLiteral("s"));
    EXPECT_EQ(u.total_bytes, 4000001);
    EXPECT_EQ(u.bytes_sent, 2000000);
}

// The owner sets tokens while four network threads read them, clear them
// and use the cache: every read sees one whole value the owner wrote.
TEST(CredentialThreads, OwnerAndNetworkThreadsShareTheCredentials)
{
    // The cache is shared by the whole process, so entries left by other tests are dropped first,
    // and this test's own at the end.
    IdentityManager::removeAllCredentials();
    UserCredentials credentials;
    const QUrl service(QStringLiteral("https://gis.example/inst/rest/services/S/MapServer"));
    IdentityManager::setCredential(&credentials, service);

    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 };
    std::atomic<int> reads { 0 };
    std::atomic<int> lost { 0 };
    std::atomic<int> finished { 0 };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int n = 0; n < 4; ++n) {
        // The loop variable is captured by value because it changes while the thread runs. The
        // rest is captured by reference and stays alive, since the test waits for the threads
        // before it ends.
        threads.emplace_back(QThread::create([&, n] {
            // Each worker has its own host, worker0 to worker3, so no other thread touches its
            // entry and a failed lookup means the cache lost it.
            const QUrl own(QStringLiteral("https://worker%1.example/inst/rest/services/S").arg(n));
            UserCredentials mine;
            while (!stop.load()) {
                // An empty token is allowed, as it may not be set yet or have just been cleared;
                // anything else must start as the owner wrote it.
                const QString token = credentials.token();
                if (!token.isEmpty() && !token.startsWith(QStringLiteral("token-")))
                    ++torn;
                const QDateTime expiry = credentials.tokenExpiry();
                (void)expiry;
                // The lookup uses another path below the same /inst than the one stored, so it has
                // to match without an equal URL.
                if (IdentityManager::credential(QUrl(QStringLiteral("https://gis.example/inst/rest/info")))
                    != &credentials)
                    ++lost;
                IdentityManager::setCredential(&mine, own);
                if (IdentityManager::credential(own) != &mine)
                    ++lost;
                IdentityManager::removeCredential(&mine);
                // fetch_add returns the count before adding, so rounds 0, 8, 16 and so on clear
                // the token: 250 times in 2000 rounds over all threads.
                if ((reads.fetch_add(1) & 7) == 0)
                    credentials.clear_token();
            }
            // Seen by the thread sanitizer, which does not see inside
            // QThread::wait.
            finished.fetch_add(1, std::memory_order_release);
        }));
        threads.back()->start();
    }

    // The owner writes until the network threads went round often enough
    // beside it, however the machine schedules them.
    for (int i = 0; i < 2000 || reads.load() < 2000; ++i) {
        const QString token = QStringLiteral("token-%1").arg(i);
        credentials.setToken(token, QStringLiteral("referer"), QDateTime::fromMSecsSinceEpoch(i, Qt::UTC));
        // Credentials made and dropped on the owner's thread meanwhile.
        auto passing = std::make_unique<UserCredentials>();
        IdentityManager::setCredential(passing.get(), QUrl(QStringLiteral("https://passing.example/a/b")));
    }
    stop = true;
    // The acquire load pairs with the release above, so the workers' writes are visible here.
    // wait() is still needed, as a thread may not have ended when it raises the count.
    while (finished.load(std::memory_order_acquire) < 4)
        QThread::yieldCurrentThread();
    for (auto& thread : threads)
        thread->wait();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(lost.load(), 0);
    // The passing credentials were destroyed without being removed by hand, and the cache must not
    // return them any more.
    EXPECT_EQ(IdentityManager::credential(QUrl(QStringLiteral("https://passing.example/a/b"))), nullptr);
    IdentityManager::removeAllCredentials();
}

TEST(CredentialThreads, ReportChangesOnTheOwnersThread)
{
    UserCredentials credentials;
    std::vector<QThread*> emitted_on;
    // Without a context object the lambda runs on whichever thread emits, so what it records is
    // the emitting thread.
    QObject::connect(
        &credentials, &UserCredentials::credentialsChanged, [&] { emitted_on.push_back(QThread::currentThread()); });
    std::unique_ptr<QThread> network(QThread::create([&] { credentials.set_user_name(QStringLiteral("ann")); }));
    network->start();
    // This blocks the owner's thread, so the setter must not wait for the owner or neither would
    // go on. The report comes later, once the loop below runs.
    network->wait();
    ASSERT_TRUE(process_until([&] { return !emitted_on.empty(); }));
    EXPECT_EQ(emitted_on.size(), 1u);
    EXPECT_EQ(emitted_on.front(), QThread::currentThread());
    EXPECT_EQ(credentials.userName(), QStringLiteral("ann"));
}

} // namespace NetworkThreadsTest
