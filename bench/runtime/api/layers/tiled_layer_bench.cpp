// 1,000 tiles of a tiled map service layer from the engine's request (the
// slot its bridge queues to) to the engine's set_tile, through the layer's
// dispatcher thread against the portal stand-in, with and without a cancel
// storm (every other tile cancelled right after its request), beside the
// same 1,000 tiles fetched by a bare QNetworkAccessManager with all requests
// in flight at once, as the dispatcher's manager has them (tiles per second,
// p95 latency from request to answer). The aim: bare time / ours >= 0.8,
// ours also handing every tile to the engine on the thread pool.
//   build-bench/bench/bin/runtime_api_layers_tiled_bench

#include "layers/TerrixTiledMapServiceLayer.h"
#include "layers/Terrix_tiled_map_service_layer_impl.h"
#include "map/LayerType.h"
#include "network/Dispatcher_thread.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

constexpr int tile_count = 1000;
// 40 columns by 25 rows of 256-pixel tiles at resolution 1.
constexpr int columns = 40;
// columns * rows must equal tile_count (40 * 25 = 1000), because the request loops turn an index
// into a column and a row and the answers are mapped back the same way.
constexpr int rows = 25;

// Both are set by main before the benchmarks run, as a registered benchmark receives nothing but
// its state. The server itself is a local of main and outlives the runs.
TestPortalServer* server = nullptr;
QString service_url;

// Makes dispatcher() public here, so that the benchmark can connect to the signal that carries the
// tile answers.
class Bench_impl : public Terrix_tiled_map_service_layer_impl
{
public:
    using Layer_impl::dispatcher;
};

class Bench_layer : public TiledMapServiceLayer
{
public:
    Bench_layer()
        : TiledMapServiceLayer(new Bench_impl, nullptr)
    { }
    // The cast holds because the constructor passes a Bench_impl to the base; a layer built with
    // another implementation would break it.
    Bench_impl& impl() const { return *static_cast<Bench_impl*>(implementation()); }
};

QString add_service()
{
    const QJsonObject reference { { "wkid", 3857 } };
    const QJsonObject extent { { "xmin", 0 }, { "ymin", 0 }, { "xmax", columns * 256 }, { "ymax", rows * 256 },
        { "spatialReference", reference } };
    // With the origin at the top left, (0, 6400), and 256 map units to a tile, the 10240 x 6400
    // extent is covered exactly by columns 0 to 39 and rows 0 to 24. Level 0 is the single level,
    // hence the 0 in the requests.
    const QJsonObject scheme { { "rows", 256 }, { "cols", 256 }, { "dpi", 96 }, { "format", "PNG" },
        { "origin", QJsonObject { { "x", 0 }, { "y", rows * 256 } } }, { "spatialReference", reference },
        { "lods", QJsonArray { QJsonObject { { "level", 0 }, { "resolution", 1.0 }, { "scale", 3779.52 } } } } };
    const QJsonObject description { { "mapName", "Bench" }, { "singleFusedMapCache", true },
        { "spatialReference", reference }, { "tileInfo", scheme }, { "initialExtent", extent },
        { "fullExtent", extent } };
    const QJsonObject command { { "service",
        QJsonObject { { "name", "Bench" }, { "description", description }, { "tiles", QJsonObject {} } } } };
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/mapservice")), "POST",
        QJsonDocument(command).toJson(QJsonDocument::Compact));
    return server->httpUrl(QStringLiteral("/terrix/server/rest/services/Bench/MapServer")).toString();
}

// Sorts the caller's latencies in place. The rate counts all 1,000 requested tiles, cancelled ones
// included. The p95 index stays within the vector for any size above zero: 1,000 latencies give
// index 950, 500 give 475. Each call overwrites the counters, so those of a run's last iteration
// remain.
void report(benchmark::State& state, std::vector<qint64>& nanoseconds, double seconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    state.counters["tiles_per_s"] = tile_count / seconds;
    if (!nanoseconds.empty())
        state.counters["p95_ms"] = nanoseconds[nanoseconds.size() * 95 / 100] / 1e6;
}

void tiles_through_layer(benchmark::State& state, bool cancel_storm)
{
    for (auto _ : state) {
        state.PauseTiming();
        Bench_layer layer;
        layer.setUrl(service_url);
        QEventLoop created;
        // Connected before initialize so that the signal cannot be missed.
        QObject::connect(&layer, &Layer::layerCreateComplete, &created, &QEventLoop::quit);
        layer.initialize();
        // If initialize has already finished the layer, the signal has gone by, and a loop entered
        // now would wait for one that may not come again.
        if (layer.status() != LayerStatusInitialized)
            created.exec();
        Bench_impl& impl = layer.impl();
        // Send time of each tile on the clock, with -1 for a tile not requested yet or cancelled,
        // whose answer is then left out of the latencies.
        std::vector<qint64> sent(tile_count, -1);
        std::vector<qint64> latencies;
        latencies.reserve(tile_count);
        QElapsedTimer clock;
        QEventLoop loop;
        // With the layer as context the handler runs in the layer's thread, which is this one, so
        // sent and latencies need no lock. A latency therefore includes the wait until this thread
        // processes its events; without the cancel storm that first happens in loop.exec(), after
        // all the requests have been made.
        QObject::connect(impl.dispatcher(), &Dispatcher_thread::signal_tile_response, &layer,
            [&](const Tile_request_message& answer) {
                // The inverse of the request loop's split: row 3, column 7 is 3 * 40 + 7 = 127.
                const int i = answer.row * columns + answer.column;
                if (i >= 0 && i < tile_count && sent[size_t(i)] >= 0)
                    latencies.push_back(clock.nsecsElapsed() - sent[size_t(i)]);
            });
        // The layer's own progress ends the run rather than a count of answers, as the number of
        // answers is not fixed when tiles are cancelled.
        QObject::connect(&layer, &Layer::layerProgress, &loop, [&](int progress) {
            if (progress == 100)
                loop.quit();
        });
        state.ResumeTiming();
        // Creating the layer and reading the service description stay outside the measured time.
        clock.start();
        for (int i = 0; i < tile_count; ++i) {
            const int col = i % columns;
            const int row = i / columns;
            // Stamped before the call, so the time spent in on_request_tile belongs to the
            // latency.
            sent[size_t(i)] = clock.nsecsElapsed();
            impl.on_request_tile(0, col, row);
            // Odd indexes are cancelled, 500 of the 1,000.
            if (cancel_storm && i % 2 == 1) {
                // The cancel follows once the request has gone out.
                QCoreApplication::processEvents();
                impl.on_cancel_request(0, col, row);
                // An answer handled after this point is ignored; one that processEvents already
                // delivered above has been counted.
                sent[size_t(i)] = -1;
            }
        }
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        // The registrations use manual time, so this value is the one reported for the iteration.
        state.SetIterationTime(seconds);
        report(state, latencies, seconds);
    }
}

void BM_tiles_through_layer(benchmark::State& state)
{
    tiles_through_layer(state, false);
}

void BM_tiles_through_layer_cancel_storm(benchmark::State& state)
{
    tiles_through_layer(state, true);
}

void BM_tiles_through_bare_access_manager(benchmark::State& state)
{
    for (auto _ : state) {
        QNetworkAccessManager access;
        // No -1 marks are needed here, since nothing is cancelled and replies arrive only for
        // requests already stamped.
        std::vector<qint64> sent(tile_count);
        std::vector<qint64> latencies;
        latencies.reserve(tile_count);
        QElapsedTimer clock;
        QEventLoop loop;
        // The manager emits finished for failed requests too, so the count below reaches
        // tile_count and the loop ends even when some tiles fail.
        QObject::connect(&access, &QNetworkAccessManager::finished, &loop, [&](QNetworkReply* reply) {
            const QByteArray body = reply->readAll();
            benchmark::DoNotOptimize(body);
            latencies.push_back(clock.nsecsElapsed() - sent[size_t(reply->property("i").toInt())]);
            // The reply is still emitting its signal here, so it may not be deleted directly; the
            // event loop does it later.
            reply->deleteLater();
            if (latencies.size() == size_t(tile_count))
                loop.quit();
        });
        clock.start();
        for (int i = 0; i < tile_count; ++i) {
            // The path has level, row, column in that order: index 127 asks for /tile/0/3/7.
            QNetworkRequest request(
                QUrl(service_url + QStringLiteral("/tile/0/%1/%2").arg(i / columns).arg(i % columns)));
            sent[size_t(i)] = clock.nsecsElapsed();
            // Setting the index after get is in time, because finished is delivered from the event
            // loop, which first runs in loop.exec().
            access.get(request)->setProperty("i", i);
        }
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        report(state, latencies, seconds);
    }
}

// The repetitions and the manual time become part of the reported name, as in
// "BM_tiles_through_layer/repeats:5/manual_time". A change here has to be carried over to the
// pairs in main.
BENCHMARK(BM_tiles_through_layer)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_tiles_through_layer_cancel_storm)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_tiles_through_bare_access_manager)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // The application object comes first, since the event loops and network classes used below
    // depend on it.
    QGuiApplication application(argc, argv);
    TestPortalServer stand_in;
    server = &stand_in;
    service_url = add_service();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "BM_tiles_through_layer/repeats:5/manual_time",
                                  "BM_tiles_through_bare_access_manager/repeats:5/manual_time" },
        { "BM_tiles_through_layer_cancel_storm/repeats:5/manual_time",
            "BM_tiles_through_bare_access_manager/repeats:5/manual_time" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
