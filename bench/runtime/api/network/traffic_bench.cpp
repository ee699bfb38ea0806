// Layer traffic against the loopback stand-in: 1,000 tiles through a
// dispatcher thread beside the same GETs through one bare
// QNetworkAccessManager (tiles per second, p50 and p95 latency from the
// request to its answer; the aim: bare time / dispatcher time >= 0.9), and a
// 200 MB download resumed from a partial file of half its size beside
// curl -C - doing the same (the aim: curl time / ours >= 1), with the growth
// of the resident size during the download.

#include "network/Dispatcher_thread.h"
#include "network/Server_file.h"
#include "network/Tile_request_message.h"
#include "network/network_meta_types.h"

#include "TestHttpServer.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace VexaRuntimeQt {

// The layer's side: sends tiles by value, as a layer does.
class Bench_layer : public QObject
{
    Q_OBJECT

signals:
    void tile_sent(const Tile_request_message& message);
};

} // namespace VexaRuntimeQt

namespace {

// Also the number of answers each tile benchmark waits for, and the size of its `sent` table.
constexpr int tile_count = 1000;
constexpr qint64 download_size = 200LL * 1024 * 1024;

// Both point at locals of main, which sets them before any benchmark runs; nothing here owns or
// deletes them.
TestHttpServer* server = nullptr;
QTemporaryDir* files = nullptr;

// Sorts the caller's vector in place and indexes straight into it, so it must not be empty. With
// 1,000 samples p50 is element 500 and p95 element 950. The counters are assigned, not added, so
// the last iteration's values remain.
void report_latencies(benchmark::State& state, std::vector<qint64>& nanoseconds, double seconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    state.counters["tiles_per_s"] = tile_count / seconds;
    state.counters["p50_ms"] = nanoseconds[nanoseconds.size() / 2] / 1e6;
    state.counters["p95_ms"] = nanoseconds[nanoseconds.size() * 95 / 100] / 1e6;
}

void BM_tiles_through_dispatcher(benchmark::State& state)
{
    // Comes before the connections below, as Qt can queue a signal to another thread only if its
    // argument types are known to the meta-type system.
    register_request_message_types();
    const QString service = server->httpUrl(QStringLiteral("/tiles/B/MapServer")).toString();
    for (auto _ : state) {
        Bench_layer layer;
        Dispatcher_thread dispatcher;
        QObject::connect(&layer, &Bench_layer::tile_sent, &dispatcher, &Dispatcher_thread::receive_tile_request);
        std::vector<qint64> sent(tile_count);
        std::vector<qint64> latencies;
        latencies.reserve(tile_count);
        QElapsedTimer clock;
        QEventLoop loop;
        // With `layer` as the context object, an answer emitted on another thread is queued to
        // this one, so the lambda can use `latencies` and `sent` without a lock.
        QObject::connect(&dispatcher, &Dispatcher_thread::signal_tile_response, &layer,
            [&](const Tile_request_message& answer) {
                // column carries the tile's index out and back, which finds its send time whatever
                // order the answers arrive in. The loop quits only at the thousandth answer, so a
                // single lost one would leave exec() waiting.
                latencies.push_back(clock.nsecsElapsed() - sent[size_t(answer.column)]);
                if (latencies.size() == size_t(tile_count))
                    loop.quit();
            });
        clock.start();
        for (int i = 0; i < tile_count; ++i) {
            Tile_request_message message;
            message.url = service;
            message.kind = 1;
            message.state = 1;
            message.requester_id = 1;
            message.level = 5;
            message.row = i / 100;
            message.column = i;
            // Stamped before the emit, so the cost of handing the message over is part of the
            // latency.
            sent[size_t(i)] = clock.nsecsElapsed();
            emit layer.tile_sent(message);
        }
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        // The time is fixed before the dispatcher is told to quit, which keeps winding it down out
        // of the result.
        state.SetIterationTime(seconds);
        report_latencies(state, latencies, seconds);
        dispatcher.quit();
    }
}

void BM_tiles_through_bare_access_manager(benchmark::State& state)
{
    const QString service = server->httpUrl(QStringLiteral("/tiles/B/MapServer")).toString();
    for (auto _ : state) {
        // A new manager for each iteration, so no connection is carried over from the round
        // before.
        QNetworkAccessManager access;
        std::vector<qint64> sent(tile_count);
        std::vector<qint64> latencies;
        latencies.reserve(tile_count);
        QElapsedTimer clock;
        QEventLoop loop;
        QObject::connect(&access, &QNetworkAccessManager::finished, &loop, [&](QNetworkReply* reply) {
            const QByteArray body = reply->readAll();
            benchmark::DoNotOptimize(body);
            latencies.push_back(clock.nsecsElapsed() - sent[size_t(reply->property("i").toInt())]);
            // A reply must not be deleted directly inside a slot of its finished signal, so
            // deletion waits for the event loop.
            reply->deleteLater();
            if (latencies.size() == size_t(tile_count))
                loop.quit();
        });
        clock.start();
        for (int i = 0; i < tile_count; ++i) {
            // Asks for the same level, row and column as the dispatcher's messages: i = 250
            // becomes /tile/5/2/250.
            QNetworkRequest request(QUrl(service + QStringLiteral("/tile/5/%1/%2").arg(i / 100).arg(i)));
            request.setRawHeader("User-Agent", "bench");
            sent[size_t(i)] = clock.nsecsElapsed();
            // The index can be attached after get() returns, because finished is delivered later,
            // from loop.exec().
            access.get(request)->setProperty("i", i);
        }
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        report_latencies(state, latencies, seconds);
    }
}

// Picks the VmRSS line, drops its six-character label and takes the first word, so "VmRSS:   12345
// kB" gives 12345. Returns 0 when the file cannot be opened or has no such line.
long resident_kib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Copies the first 100 MiB of the served file, in 25 pieces of 4 MiB, so what a client resumes
// from is a true prefix of what the server will send.
void write_half(const QString& path)
{
    QFile source(files->filePath(QStringLiteral("big.bin")));
    QFile part(path);
    source.open(QIODevice::ReadOnly);
    part.open(QIODevice::WriteOnly | QIODevice::Truncate);
    qint64 left = download_size / 2;
    while (left > 0) {
        const QByteArray piece = source.read(std::min<qint64>(left, 4 * 1024 * 1024));
        part.write(piece);
        left -= piece.size();
    }
}

// One resumed download a round, into a fresh folder holding the first half
// of the file at the target's path plus `half_suffix`: the round's time is
// what `download(target)` takes to complete it. With `own_growth` the
// resident growth of this process is counted too.
template <typename Download>
void time_resumed_downloads(
    benchmark::State& state, const QString& half_suffix, bool own_growth, const char* failure, Download download)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir local;
        const QString target = local.filePath(QStringLiteral("big.bin"));
        write_half(target + half_suffix);
        // Taken after the half is written, so memory used by that copying is not counted as growth
        // of the download.
        const long before = resident_kib();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        download(target);
        // Both callers are registered with manual time, so this value is what gets reported;
        // preparing the folder and checking the file are outside it.
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (QFileInfo(target).size() != download_size)
            state.SkipWithError(failure);
        // Compares the resident size after the download with that before it, so a peak in between
        // that has already been released does not show.
        if (own_growth)
            state.counters["resident_growth_MiB"] = (resident_kib() - before) / 1024.0;
    }
}

void BM_resumed_download(benchmark::State& state)
{
    const QString url = server->httpUrl(QStringLiteral("/files/big.bin")).toString();
    // The half is placed under ".part", while the finished file is checked under the plain target
    // name, so the download must both pick up the partial file and leave the result at the target.
    time_resumed_downloads(state, QStringLiteral(".part"), true, "download incomplete",
        [&](const QString& target) { Server_file(url).download(target, true); });
}

void BM_resumed_download_curl(benchmark::State& state)
{
    const QString url = server->httpUrl(QStringLiteral("/files/big.bin")).toString();
    // curl's "-C -" takes the resume offset from the size of the output file, so the half goes to
    // the target itself, with no suffix. Growth is not counted, as curl runs in a process of its
    // own.
    time_resumed_downloads(state, QString(), false, "curl download incomplete", [&](const QString& target) {
        QProcess curl;
        curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-C"), QStringLiteral("-"),
            QStringLiteral("-o"), target, url });
        // -1 removes the default limit of 30 seconds, which could cut off a slow transfer.
        curl.waitForFinished(-1);
    });
}

// Repetitions, iterations and manual time all become part of the reported name, as in
// "/repeats:5/manual_time"; a change here must be repeated in the pairs in main.
BENCHMARK(BM_tiles_through_dispatcher)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_tiles_through_bare_access_manager)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_resumed_download)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_resumed_download_curl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the event loops, the sockets and the curl process are used, and being
    // declared first it is destroyed last.
    QCoreApplication application(argc, argv);
    TestHttpServer stand_in;
    QTemporaryDir served;
    server = &stand_in;
    files = &served;
    {
        // The enclosing block closes the file, and so flushes it, before the folder is served. A
        // block is 1,028,096 bytes, so 203 whole ones are written and then a last piece of
        // 1,011,712 that brings the file to exactly download_size.
        QFile big(served.filePath(QStringLiteral("big.bin")));
        big.open(QIODevice::WriteOnly);
        const QByteArray block = TestHttpServer::patternBytes(0, 251 * 4096);
        for (qint64 written = 0; written < download_size; written += block.size())
            big.write(block.left(int(std::min<qint64>(block.size(), download_size - written))));
    }
    stand_in.serveFiles(served.path());

    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "BM_tiles_through_dispatcher/repeats:5/manual_time",
                                  "BM_tiles_through_bare_access_manager/repeats:5/manual_time" },
        { "BM_resumed_download/iterations:1/repeats:3/manual_time",
            "BM_resumed_download_curl/iterations:1/repeats:3/manual_time" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}

#include "traffic_bench.moc"
