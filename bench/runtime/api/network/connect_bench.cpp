// Connect requests through the network manager beside the bare access
// manager they run on: 1,000 requests with a cached token against a
// loop-back stand-in, one after the other, each through its own connection
// state machine, beside the same form POSTs (the token in the body, the same
// headers) through a bare QNetworkAccessManager (the aim: the manager's
// overhead at most 10 %). Then a 200 MB multipart upload: its throughput
// and how far the process's peak resident size grows (parts are read one at
// a time: the aim is growth below 10 MB).

#include "network/Connect_message.h"
#include "network/IdentityManager.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "vocabulary/portal_http_texts.h"

#include "TestHttpServer.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

constexpr int request_count = 1000;
// Decimal megabytes: 200,000,000 bytes.
constexpr qint64 upload_size = 200LL * 1000 * 1000;
const QString service_path = QStringLiteral("/bench/rest/services/S/MapServer");

// The loop-back server with its canned answers, and the credential registered for the service. The
// IdentityManager is given the address of the credentials member, so the object has to stay in
// place, which stand_in ensures by never deleting it.
struct Stand_in
{
    Stand_in()
    {
        server->addRoute({ { QStringLiteral("method"), QStringLiteral("*") }, { QStringLiteral("path"), service_path },
            { QStringLiteral("status"), 200 },
            { QStringLiteral("json"), QVariantMap { { QStringLiteral("name"), QStringLiteral("S") } } } });
        // The register answer carries the item id b1, and the paths of the two later steps contain
        // it. Changing the id means changing those paths as well.
        const QVariantMap item { { QStringLiteral("itemID"), QStringLiteral("b1") } };
        for (const char* step : { "/uploads/register", "/uploads/b1/uploadPart", "/uploads/b1/commit" })
            server->addRoute({ { QStringLiteral("method"), QStringLiteral("POST") },
                { QStringLiteral("path"), QStringLiteral("/bench/rest/services/U") + QLatin1String(step) },
                { QStringLiteral("status"), 200 },
                { QStringLiteral("json"),
                    QVariantMap { { QStringLiteral("success"), true }, { QStringLiteral("item"), item } } } });
        credentials.setUserAccount(QStringLiteral("ann"), QStringLiteral("pw"));
        // bare_requests repeats these two texts by hand, T in its form body and bench as its
        // Referer, so both sides send alike requests. Change them together.
        credentials.setToken(QStringLiteral("T"), QStringLiteral("bench"), QDateTime());
        IdentityManager::setCredential(&credentials, server->httpUrl(service_path));
    }

    std::unique_ptr<TestHttpServer> server = std::make_unique<TestHttpServer>();
    UserCredentials credentials;
};

// The server and credentials are made once and shared by all benchmarks. main calls this right
// after creating the application, so the setup falls outside the timings.
Stand_in& stand_in()
{
    static Stand_in& made = *new Stand_in;
    return made;
}

void connect_requests(benchmark::State& state)
{
    Stand_in& s = stand_in();
    Network_manager manager;
    manager.initialize();
    // One message serves all the requests; building it is not timed.
    const Connect_message message(0, s.server->httpUrl(service_path), &s.credentials, 1, QByteArray(), QString());
    for (auto _ : state) {
        for (int i = 0; i < request_count; ++i)
            benchmark::DoNotOptimize(manager.execute_connect_message(message));
        // Empties the server's list of requests after each round, so it does not grow with the
        // number of iterations. bare_requests does the same inside its timed loop, so the cost
        // falls on both.
        s.server->clearRequests();
    }
    // Reported as items per second, where one item is one request.
    state.SetItemsProcessed(state.iterations() * request_count);
}

void bare_requests(benchmark::State& state)
{
    Stand_in& s = stand_in();
    QNetworkAccessManager access;
    QNetworkRequest request(s.server->httpUrl(service_path));
    request.setRawHeader("User-Agent", runtime_user_agent().toUtf8());
    request.setRawHeader("Referer", "bench");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // In milliseconds, so two minutes.
    request.setTransferTimeout(120000);
    for (auto _ : state) {
        for (int i = 0; i < request_count; ++i) {
            QNetworkReply* reply = access.post(request, QByteArray("f=json&token=T"));
            // A local event loop makes the asynchronous post blocking, so the next request starts
            // only when this one is finished. Connecting after the post misses nothing, because
            // the reply finishes through the event loop, which runs only from exec on.
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            benchmark::DoNotOptimize(reply->readAll());
            // The reply is not deleted here but by a later run of the event loop, normally that of
            // the next request.
            reply->deleteLater();
        }
        s.server->clearRequests();
    }
    state.SetItemsProcessed(state.iterations() * request_count);
}

// The highest resident size the process has had so far, in kilobytes on Linux. It never falls, so
// a difference of two readings shows only growth beyond every earlier peak, including those of
// benchmarks run before.
long peak_resident_kb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void multipart_upload(benchmark::State& state)
{
    Stand_in& s = stand_in();
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("large.bin")));
    {
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1 << 20, 'u');
        // Writes 190 full blocks of 1,048,576 bytes and a last one of 770,560, which qMin cuts to
        // fit the size. Only one block is held in memory, so making the file hardly raises the
        // peak.
        for (qint64 written = 0; written < upload_size; written += block.size())
            file.write(block.constData(), qMin<qint64>(block.size(), upload_size - written));
        // Closing flushes the buffered data, so the upload finds the whole file on disk.
        file.close();
    }
    Network_manager manager;
    manager.initialize();
    // Read after the file is written and the manager is set up, so neither counts as growth of the
    // upload.
    const long before = peak_resident_kb();
    for (auto _ : state) {
        const Connect_message message(0, s.server->httpUrl(QStringLiteral("/bench/rest/services/U")), nullptr, &file,
            QStringLiteral("file"), QString(), true);
        benchmark::DoNotOptimize(manager.execute_connect_message(message));
        s.server->clearRequests();
    }
    state.SetBytesProcessed(state.iterations() * upload_size);
    // Kilobytes to units of 1,024 kB: a peak that goes from 60,000 to 64,096 is reported as 4.
    state.counters["peak_growth_MB"] = double(peak_resident_kb() - before) / 1024.0;
}

} // namespace

// Wall time is what counts, since much of a request is spent waiting in an event loop. UseRealTime
// also adds "/real_time" to the name, which the pair in main has to include.
BENCHMARK(connect_requests)->Name("connect_requests")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bare_requests)->Name("bare_requests")->Unit(benchmark::kMillisecond)->UseRealTime();
// Fixed at two uploads, as each one sends the full 200 MB.
BENCHMARK(multipart_upload)->Name("multipart_upload")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char** argv)
{
    // The server, the access manager and the local event loops need an application object, so it
    // comes before stand_in.
    QCoreApplication application(argc, argv);
    stand_in();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "connect_requests/real_time", "bare_requests/real_time" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
