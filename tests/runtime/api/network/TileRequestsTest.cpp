/*
 * Drives one network manager through its event loop against a local HTTP server, then compares the
 * requests the server recorded with the messages that came back. The fixture builds tile and image
 * messages, connects to the manager's response signal and gathers each emitted answer in a vector.
 * A test queues requests, runs the loop until the running total of answers is reached, and only
 * then reads the server's records. In these tests state 4 marks an answer that came with data, and
 * state 6 one without.
 */
#include "network/Connect_message.h"
#include "network/IdentityManager.h"
#include "network/Network_manager.h"
#include "network/Tile_request_message.h"
#include "network/UserCredentials.h"
#include "network/do_post_setting.h"
#include "network/network_meta_types.h"
#include "network/transfer_timeout_setting.h"

#include "Log_capture.h"
#include "Manager_on_local_server.h"
#include "Peak_memory.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

#include <vector>

using namespace VexaRuntimeQt;

namespace TileRequestsTest {

// The server's picture answers are expected to be this prefix followed by text that names the
// request, so comparing the data also shows which request an answer belongs to.
const QByteArray png_signature("\x89PNG\r\n\x1a\n", 8);

// Tiles and images through one network manager against the stand-in, as a
// layer's dispatcher sends them: what crossed the wire and what came back.
class Tile_requests : public Manager_on_local_server
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the connection is made, and no request is sent before it, so
        // no answer can go uncounted.
        Manager_on_local_server::SetUp();
        QObject::connect(&manager, &Network_manager::signal_tile_response,
            [this](const Tile_request_message& answer) { answers.push_back(answer); });
    }
    void TearDown() override
    {
        Manager_on_local_server::TearDown();
        // The timeout is set through a free function, not on the manager, so the 1000 ms one test
        // asks for has to be taken back here or it would reach the tests that run after it.
        set_transfer_timeout_ms(0);
    }

    // Runs the event loop until `count` answers are in; the limit only
    // stops a test that would hang.
    void wait_for_answers(size_t count)
    {
        // The count is a running total, because answers is not cleared within a test: a test that
        // has seen two answers waits for three to get one more. Answers are delivered by the
        // signal while this loop runs, and the 5 ms poll only looks at how many there are. The
        // function returns void because ASSERT_GE can only be used in such a function.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (answers.size() >= count)
                loop.quit();
        });
        poll.start(5);
        // With the loop as context object, the pending shot is dropped when the loop is destroyed,
        // so an early finish leaves no timer that fires into a later wait.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_GE(answers.size(), count);
    }

    // Gives a message of kind 1, whose url is a service base: level 3, row 5, column 7 should
    // become /tile/3/5/7 below it. Tests that already hold a complete URL change kind to 2
    // afterwards and pass zeros, which must then not show up in the request. The credentials are a
    // plain pointer to an object the test keeps alive until its last wait is over.
    static Tile_request_message tile(const QString& service, int level, int row, int column,
        UserCredentials* credentials = nullptr, int requester = 7)
    {
        Tile_request_message message;
        message.url = service;
        message.kind = 1;
        message.state = 1;
        message.requester_id = requester;
        message.level = level;
        message.row = row;
        message.column = column;
        message.credentials = credentials;
        return message;
    }

    // The tests use kind 3 with the path /export for an exported map and kind 4 with no path for a
    // WMS map. The requester tells layers apart, which matters when several images are asked for
    // at once.
    static Tile_request_message image(const QString& service, short kind, const QString& path, int requester,
        const QHash<QString, QString>& query, UserCredentials* credentials = nullptr)
    {
        Tile_request_message message;
        message.url = service;
        message.kind = kind;
        message.state = 1;
        message.requester_id = requester;
        message.path = path;
        message.query = query;
        message.credentials = credentials;
        return message;
    }

    static QString url(const QString& path) { return server->httpUrl(path).toString(); }

    static void route(const QString& method, const QString& path, const QVariant& json,
        const QVariantMap& form = QVariantMap())
    {
        // The qualified name is needed because this function hides the base one of the same name.
        // Status 200 is fixed, so an error given through this helper exists only in the JSON body.
        Manager_on_local_server::route(method, path, 200, json, form);
    }

    // Holds answers in order of arrival, which need not be the order of the requests. Tests that
    // index it either wait after each request or have only one outstanding.
    std::vector<Tile_request_message> answers;
};

TEST_F(Tile_requests, EachKindGoesAsItsServiceExpects)
{
    // Declared first so that it outlives the requests that point to it.
    UserCredentials credentials;
    credentials.setToken(QStringLiteral("T1"), QStringLiteral("https://app.example"), QDateTime());
    set_do_post_enabled(true);

    // A service tile: below the service URL, with the token, always GET.
    manager.request_tile(tile(url(QStringLiteral("/tiles/A/MapServer")), 3, 5, 7, &credentials), false);
    // Waiting after each request keeps requests[i] and answers[i] in step, which the checks by
    // index below depend on.
    wait_for_answers(1);
    // A complete tile URL: only the user agent.
    Tile_request_message complete = tile(url(QStringLiteral("/tiles/B/MapServer/tile/1/2/3")), 0, 0, 0, &credentials);
    // Credentials are passed along here as well, so the missing Referer checked below shows that
    // they are left unused for this kind, not that there were none.
    complete.kind = 2;
    manager.request_tile(complete, true);
    wait_for_answers(2);
    // An exported map with doPost: a form POST of its query.
    manager.request_image(image(url(QStringLiteral("/exports/C/MapServer")), 3, QStringLiteral("/export"), 8,
        { { QStringLiteral("bbox"), QStringLiteral("1,2,3,4") } }, &credentials));
    wait_for_answers(3);
    // A WMS map: GET whatever doPost says.
    manager.request_image(image(url(QStringLiteral("/exports/D/wms")), 4, QString(), 9,
        { { QStringLiteral("REQUEST"), QStringLiteral("GetMap") } }));
    wait_for_answers(4);

    const QList<RecordedRequest> requests = server->requests();
    // Fatal on purpose: the lines below index the list up to 3.
    ASSERT_EQ(requests.size(), 4);
    const QByteArray agent("Terrix.Runtime.Qt.100.0");

    EXPECT_EQ(requests[0].method, QStringLiteral("GET"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/tiles/A/MapServer/tile/3/5/7"));
    EXPECT_EQ(requests[0].query, QStringLiteral("token=T1"));
    EXPECT_EQ(requests[0].header("Referer"), QByteArray("https://app.example"));
    EXPECT_EQ(requests[0].header("User-Agent"), agent);
    EXPECT_EQ(answers[0].state, 4);
    // The text after the signature repeats service, level, row and column, so the data proves that
    // the URL was put together in that order.
    EXPECT_EQ(answers[0].data, png_signature + "A/3/5/7");
    // The quotes belong to the ETag value and have to come through unchanged.
    EXPECT_EQ(answers[0].etag, QStringLiteral("\"A-3-5-7\""));
    EXPECT_EQ(answers[0].level, 3);

    EXPECT_EQ(requests[1].method, QStringLiteral("GET"));
    // The whole target is compared, so an appended token would make this fail.
    EXPECT_EQ(requests[1].target, QStringLiteral("/tiles/B/MapServer/tile/1/2/3"));
    EXPECT_FALSE(requests[1].hasHeader("Referer"));
    EXPECT_EQ(requests[1].header("User-Agent"), agent);
    EXPECT_EQ(answers[1].state, 4);

    EXPECT_EQ(requests[2].method, QStringLiteral("POST"));
    EXPECT_EQ(requests[2].path, QStringLiteral("/exports/C/MapServer/export"));
    // The token travels in the form body, and nothing may be left in the URL.
    EXPECT_TRUE(requests[2].query.isEmpty());
    EXPECT_EQ(requests[2].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // The body has the syntax of a URL query, so QUrlQuery can parse it. The bbox is read fully
    // decoded because its commas may be percent-encoded on the wire.
    const QUrlQuery form(QString::fromUtf8(requests[2].body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("token")), QStringLiteral("T1"));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("bbox"), QUrl::FullyDecoded), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(answers[2].data, png_signature + "bbox=1,2,3,4&token=T1");

    EXPECT_EQ(requests[3].method, QStringLiteral("GET"));
    // An exact match: this message was built without credentials, so no token may appear.
    EXPECT_EQ(requests[3].query, QStringLiteral("REQUEST=GetMap"));
    EXPECT_EQ(answers[3].requester_id, 9);
}

TEST_F(Tile_requests, AnEmptyBodyIsAnAnswerWithoutData)
{
    Tile_request_message empty = tile(url(QStringLiteral("/bytes/0")), 0, 0, 0);
    empty.kind = 2;
    manager.request_tile(empty, true);
    wait_for_answers(1);
    // The empty answer is still delivered, as state 6, so whoever waits for the tile is not left
    // hanging.
    EXPECT_EQ(answers[0].state, 6);
    EXPECT_TRUE(answers[0].data.isEmpty());
}

// A body below the cap but many read buffers long, its length not
// announced, arrives whole.
TEST_F(Tile_requests, ALongBodyBelowTheCapArrivesWhole)
{
    // The odd 7 bytes make the total 20971527, which is no multiple of an even buffer size, so the
    // last read is a partial one.
    constexpr qint64 size = 20 * 1024 * 1024 + 7;
    Tile_request_message long_body = tile(url(QStringLiteral("/bytes/%1?chunked=1").arg(size)), 0, 0, 0);
    long_body.kind = 2;
    manager.request_tile(long_body, true);
    wait_for_answers(1);
    EXPECT_EQ(answers[0].state, 4);
    // Compared inside EXPECT_TRUE so that a failure prints the size received and not twenty
    // megabytes of content.
    EXPECT_TRUE(answers[0].data == TestHttpServer::patternBytes(0, size)) << answers[0].data.size();
}

TEST_F(Tile_requests, ARedirectingServiceIsFollowedAndRemembered)
{
    // Capturing starts before the token exists, so the search at the end covers every step that
    // handles it.
    Log_capture log;
    UserCredentials credentials;
    credentials.setToken(QStringLiteral("SECRET9"), QStringLiteral("https://app.example"), QDateTime());
    const QString service = url(QStringLiteral("/tiles-moved/M/MapServer"));
    manager.request_tile(tile(service, 1, 2, 3, &credentials), false);
    wait_for_answers(1);
    manager.request_tile(tile(service, 4, 5, 6, &credentials), false);
    wait_for_answers(2);

    const QList<RecordedRequest> requests = server->requests();
    // Two tiles make three requests: the first is sent to the old base and again to the new one,
    // the second goes straight to the new one. Four would mean that the redirect had been
    // forgotten.
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].path, QStringLiteral("/tiles-moved/M/MapServer/tile/1/2/3"));
    EXPECT_EQ(requests[1].path, QStringLiteral("/tiles/M/MapServer/tile/1/2/3"));
    // The second tile goes to the new base at once, its token with it (the
    // same server).
    EXPECT_EQ(requests[2].path, QStringLiteral("/tiles/M/MapServer/tile/4/5/6"));
    EXPECT_EQ(requests[2].query, QStringLiteral("token=SECRET9"));
    EXPECT_EQ(answers[0].data, png_signature + "M/1/2/3");
    EXPECT_EQ(answers[1].data, png_signature + "M/4/5/6");
    EXPECT_TRUE(log.lines_holding(QStringLiteral("SECRET9")).isEmpty());
}

TEST_F(Tile_requests, ATokenNeverFollowsARedirectToAnotherHost)
{
    Log_capture log;
    UserCredentials credentials;
    credentials.setToken(QStringLiteral("SECRET7"), QStringLiteral("https://app.example"), QDateTime());
    // The other host is the same server reached under the name localhost, so its requests land in
    // the same record and a differing host name alone must be enough to hold the token back.
    const QString service = url(QStringLiteral("/tiles-away/W/MapServer"));
    manager.request_tile(tile(service, 1, 1, 1, &credentials), false);
    wait_for_answers(1);
    manager.request_tile(tile(service, 2, 2, 2, &credentials), false);
    wait_for_answers(2);
    // An exported image redirected elsewhere keeps its token at home too.
    server->addRoute({ { QStringLiteral("method"), QStringLiteral("*") },
        { QStringLiteral("path"), QStringLiteral("/exports/away/MapServer/export") },
        { QStringLiteral("status"), 302 },
        { QStringLiteral("headers"),
            QVariantMap { { QStringLiteral("Location"),
                QStringLiteral("http://localhost:%1/exports/there/MapServer/export?token=SECRET7&x=1")
                    .arg(server->httpUrl().port()) } } } });
    // The Location above carries the token itself, so leaving it off is not enough: it has to be
    // taken out of the redirect URL while x=1 stays.
    manager.request_image(image(url(QStringLiteral("/exports/away/MapServer")), 3, QStringLiteral("/export"), 8,
        { { QStringLiteral("x"), QStringLiteral("1") } }, &credentials));
    wait_for_answers(3);

    const QList<RecordedRequest> requests = server->requests();
    // In order: the first tile at home, its redirect, the second tile sent directly to the new
    // base, the export at home, its redirect. The loop below therefore checks 1, 2 and 4 and
    // passes over 0 and 3, which went to the first host.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].query, QStringLiteral("token=SECRET7"));
    for (int i : { 1, 2, 4 }) {
        EXPECT_TRUE(requests[i].header("Host").startsWith("localhost")) << i;
        EXPECT_FALSE(requests[i].target.contains(QStringLiteral("SECRET7"))) << requests[i].target.toStdString();
        EXPECT_FALSE(requests[i].hasHeader("Referer")) << i;
    }
    EXPECT_EQ(requests[2].path, QStringLiteral("/tiles/W/MapServer/tile/2/2/2"));
    EXPECT_EQ(requests[4].query, QStringLiteral("x=1"));
    EXPECT_EQ(answers[1].state, 4);
    EXPECT_TRUE(log.lines_holding(QStringLiteral("SECRET7")).isEmpty());
}

TEST_F(Tile_requests, HostileAnswersEndInBoundedTime)
{
    // A redirect loop: ten redirects followed, then answered without data.
    manager.request_tile(tile(url(QStringLiteral("/tiles-loop/L/MapServer")), 1, 1, 1), false);
    wait_for_answers(1);
    EXPECT_EQ(answers[0].state, 6);
    // The original request plus the ten that were followed make eleven; a larger count would mean
    // the limit was overrun.
    EXPECT_EQ(server->requests().size(), 1 + Network_manager::max_tile_redirects);

    // A body of 100 MB is not taken in: it never gathers in memory.
    ASSERT_TRUE(Peak_memory::reset());
    // Read right after the reset, so the difference below leaves out what earlier steps used.
    const qint64 before = Peak_memory::peak_bytes();
    Tile_request_message huge = tile(url(QStringLiteral("/bytes/104857600?chunked=1")), 0, 0, 0);
    huge.kind = 2;
    manager.request_tile(huge, true);
    wait_for_answers(2);
    // Where the peak cannot be tied to a single step the memory bound is skipped, while the checks
    // on the answer still apply.
    if (Peak_memory::says_what_a_step_used) {
        EXPECT_LT(Peak_memory::peak_bytes() - before, 2 * Network_manager::max_tile_size);
    }
    EXPECT_EQ(answers[1].state, 6);
    EXPECT_TRUE(answers[1].data.isEmpty());

    // A server that stalls mid-body: the transfer times out.
    set_transfer_timeout_ms(1000);
    // Of 20000 bytes the first 10000 arrive and the rest is held back far beyond the one-second
    // timeout. A partial body must not pass for a tile, so the answer has state 6.
    Tile_request_message stalled = tile(url(QStringLiteral("/bytes/20000?chunk=10000&delay=60000")), 0, 0, 0);
    stalled.kind = 2;
    manager.request_tile(stalled, true);
    wait_for_answers(3);
    EXPECT_EQ(answers[2].state, 6);
}

TEST_F(Tile_requests, OneImageInFlightPerLayerAndOnlyTheLatestWaits)
{
    const QString service = url(QStringLiteral("/exports/I/MapServer"));
    // The three requests are made without running the event loop in between, so no answer can slip
    // in. Image 1 goes out, 2 waits, and 3 takes the place of 2.
    for (const char* n : { "1", "2", "3" })
        manager.request_image(image(service, 3, QStringLiteral("/export"), 4, { { QStringLiteral("n"), QString::fromLatin1(n) } }));
    // Another layer's image is not held back by this one's.
    manager.request_image(image(service, 3, QStringLiteral("/export"), 5, { { QStringLiteral("n"), QStringLiteral("9") } }));
    // Four images were asked for but only three answers are due, since the replaced n=2 is never
    // sent.
    wait_for_answers(3);
    // A fourth image of the layer, sent once it has nothing in flight, is
    // answered last: nothing else was waiting.
    manager.request_image(image(service, 3, QStringLiteral("/export"), 4, { { QStringLiteral("n"), QStringLiteral("4") } }));
    wait_for_answers(4);

    QStringList sent;
    for (const RecordedRequest& request : server->requests())
        sent << request.query;
    // Sorted because the order in which the two layers' requests reach the server is not fixed.
    sent.sort();
    EXPECT_EQ(sent, QStringList({ QStringLiteral("n=1"), QStringLiteral("n=3"), QStringLiteral("n=4"), QStringLiteral("n=9") }));
    // The wait only guarantees at least four, so the exact count is checked separately: a late
    // answer for n=2 would show here.
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers.back().data, png_signature + "n=4");
}

TEST_F(Tile_requests, ARejectedTokenIsRenewedOnceAndTheTileSentAgain)
{
    const QString base = QStringLiteral("/tiles-token/NEW/rest");
    const QVariantMap token_required { { QStringLiteral("error"),
        QVariantMap { { QStringLiteral("code"), 499 }, { QStringLiteral("message"), QStringLiteral("Token Required") } } } };
    // The rejection comes as error 499 in a body with status 200, so it has to be recognised from
    // the content. The second route for this path is tied to the form value token=NEW and
    // describes the service.
    route(QStringLiteral("*"), base + QStringLiteral("/services/S/MapServer"), token_required);
    route(QStringLiteral("*"), base + QStringLiteral("/services/S/MapServer"),
        QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } }, { { QStringLiteral("token"), QStringLiteral("NEW") } });
    // Renewal finds its token service through this info document, and the route after it hands out
    // NEW only for a POST with the user name ann.
    route(QStringLiteral("GET"), base + QStringLiteral("/info"),
        QVariantMap { { QStringLiteral("authInfo"),
            QVariantMap { { QStringLiteral("tokenServicesUrl"),
                server->httpsUrl(QStringLiteral("/tiles-token/NEW/tokens/generateToken")).toString() } } } });
    route(QStringLiteral("POST"), QStringLiteral("/tiles-token/NEW/tokens/generateToken"),
        QVariantMap { { QStringLiteral("token"), QStringLiteral("NEW") } },
        { { QStringLiteral("username"), QStringLiteral("ann") } });

    UserCredentials credentials;
    // The account goes in before the token, because an account given while a token is set is
    // ignored, and renewal could then not send a user name.
    credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw"));
    credentials.setToken(QStringLiteral("OLD"), QStringLiteral("https://app.example"), QDateTime());
    const QString service = server->httpsUrl(base + QStringLiteral("/services/S/MapServer")).toString();
    // Two tiles in flight with the rejected token: one renews, the other is
    // answered without data rather than left pending.
    manager.request_tile(tile(service, 1, 2, 3, &credentials), false);
    manager.request_tile(tile(service, 1, 2, 4, &credentials), false);
    wait_for_answers(2);
    EXPECT_EQ(credentials.token(), QStringLiteral("NEW"));
    // Either tile may be the one that is sent again, so the outcomes are counted and not tied to
    // an index.
    int renewed = 0;
    int empty = 0;
    for (const Tile_request_message& answer : answers) {
        if (answer.state == 4) {
            ++renewed;
            EXPECT_TRUE(answer.data.startsWith(png_signature));
        } else {
            ++empty;
            EXPECT_EQ(answer.state, 6);
        }
    }
    EXPECT_EQ(renewed, 1);
    EXPECT_EQ(empty, 1);

    // A later tile still carrying the rejected token is answered, and no
    // second renewal starts.
    UserCredentials stale;
    // A separate object is needed, since the first one holds NEW by now.
    stale.setToken(QStringLiteral("OLD"), QStringLiteral("https://app.example"), QDateTime());
    manager.request_tile(tile(service, 2, 0, 0, &stale), false);
    wait_for_answers(3);
    EXPECT_EQ(answers[2].state, 6);
    // Counted over the whole test: one token request and one tile sent with NEW, although three
    // tiles were turned down with OLD.
    int token_requests = 0;
    int retried = 0;
    for (const RecordedRequest& request : server->requests()) {
        if (request.path.endsWith(QStringLiteral("generateToken")))
            ++token_requests;
        if (request.path.contains(QStringLiteral("/tile/")) && request.query == QStringLiteral("token=NEW"))
            ++retried;
    }
    EXPECT_EQ(token_requests, 1);
    EXPECT_EQ(retried, 1);
}

// A raw request leaves every later reply of the manager to it: tiles and
// connect requests still get their answers.
TEST_F(Tile_requests, ARawRequestLeavesTheManagerWorking)
{
    QNetworkReply* raw = manager.send_raw_request(
        Connect_message(0, server->httpUrl(QStringLiteral("/echo")), nullptr, 1, QByteArray(), QString()));
    QEventLoop loop;
    // Connected before the loop runs, and the reply finishes through the event loop, so the signal
    // cannot be missed.
    QObject::connect(raw, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The echo route answers with a description of the request it received, so this shows the
    // method that was used.
    EXPECT_TRUE(raw->readAll().contains("\"method\": \"GET\""));
    // The reply of a raw request is left to the caller, who reads and deletes it.
    delete raw;

    manager.request_tile(tile(url(QStringLiteral("/tiles/R/MapServer")), 1, 1, 1), false);
    wait_for_answers(1);
    EXPECT_EQ(answers[0].state, 4);

    std::vector<Connect_message> connected;
    QEventLoop connect_loop;
    // The loop is the context object and is declared after the vector, so it is destroyed first
    // and the connection ends before the vector it writes to is gone.
    QObject::connect(&manager, &Network_manager::signal_connect_response, &connect_loop,
        [&](const Connect_message& m) {
            connected.push_back(m);
            connect_loop.quit();
        });
    QTimer::singleShot(120000, &connect_loop, &QEventLoop::quit);
    manager.start_connect_message(
        Connect_message(3, server->httpUrl(QStringLiteral("/echo")), nullptr, 1, QByteArray(), QString()));
    connect_loop.exec();
    // Exactly one answer is expected, and the check is fatal because the next line reads the first
    // element.
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(connected[0].status, 4);
}

} // namespace TileRequestsTest
