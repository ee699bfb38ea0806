// The query task on a large reply: 2,000 polygons of 100 vertices each from
// the portal stand-in's feature service, read by QueryTask::execute, beside
// GDAL's feature-service JSON driver reading the same reply bytes from
// /vsimem/ feature by feature (every attribute and geometry taken), and
// beside a bare QNetworkAccessManager GET of the same request, the floor any
// client pays for the stand-in and the wire. After the timings: the peak
// resident memory each side adds.
//
// The stand-in's Python serving of the 8 MiB reply (SQLite rows turned into
// JSON on every request) dominates the round trip, and GDAL reads from
// memory: so the same query also runs against the reply recorded once and
// replayed by a small server on its own thread, beside a bare GET of the
// replayed bytes. Ours there minus that floor is our reading alone.

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "query/QueryTask.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "support/Ratio_reporter.h"
#include "support/Replay_server.h"
#include "support/peak_memory.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

constexpr int polygon_count = 2000;
constexpr int vertex_count = 100;

std::unique_ptr<TestPortalServer> server;
QString layer_url;
QUrl request_url;
QByteArray reply_bytes;

void load_polygons()
{
    QJsonArray features;
    for (int i = 0; i < polygon_count; ++i) {
        QJsonArray ring;
        for (int v = 0; v < vertex_count; ++v) {
            const double angle = -v * 6.283185307179586 / vertex_count;
            ring.append(QJsonArray { 10.0 + (i % 50) + 0.4 * std::cos(angle) + v * 1e-7,
                45.0 + (i / 50) * 0.5 + 0.2 * std::sin(angle) });
        }
        ring.append(ring.first());
        QJsonArray rings;
        rings.append(ring);
        features.append(QJsonObject {
            { "attributes",
                QJsonObject { { "NAME", QStringLiteral("Parcel %1").arg(i) }, { "POP", i }, { "AREA", i * 0.75 },
                    { "NOTE", QStringLiteral("note ünd text %1").arg(i % 17) } } },
            { "geometry", QJsonObject { { "rings", rings } } } });
    }
    // In pieces: the stand-in keeps control bodies up to 4 MiB.
    for (int start = 0; start < polygon_count; start += 200) {
        QJsonArray piece;
        for (int i = start; i < std::min(start + 200, polygon_count); ++i)
            piece.append(features.at(i));
        const QJsonObject load { { "load",
            QJsonObject { { "service", "Query" }, { "layer", 0 }, { "features", piece } } } };
        StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "POST",
            QJsonDocument(load).toJson(QJsonDocument::Compact));
    }
}

// The recorded reply served from its own thread, as QueryTask::execute
// blocks the calling one.
struct Replay
{
    explicit Replay(const QByteArray& body)
        : server(body)
    { }
    Replay_thread server;
    QString layer_url;
    QUrl request_url;
};

std::unique_ptr<Replay> replay;

void start_replay(const RecordedRequest& sent)
{
    replay = std::make_unique<Replay>(reply_bytes);
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(replay->server.port());
    replay->layer_url = origin + QStringLiteral("/server/rest/services/Query/FeatureServer/0");
    replay->request_url = QUrl(origin + sent.path + QLatin1Char('?') + sent.query);
}

void stop_replay()
{
    replay.reset();
}

Query all_features()
{
    Query query;
    query.setWhere(QStringLiteral("1=1"));
    return query;
}

int api_read(const QString& url = layer_url)
{
    QueryTask task(url, nullptr);
    std::unique_ptr<FeatureSet> set(task.execute(all_features()));
    return set ? set->features().size() : -1;
}

QByteArray bare_get(const QUrl& url = request_url)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray bytes = reply->readAll();
    delete reply;
    return bytes;
}

int gdal_read()
{
    VSILFILE* file = VSIFileFromMemBuffer("/vsimem/query_reply.json",
        reinterpret_cast<GByte*>(const_cast<char*>(reply_bytes.constData())), reply_bytes.size(), FALSE);
    VSIFCloseL(file);
    const char* drivers[] = { "ESRIJSON", nullptr };
    GDALDatasetH dataset = GDALOpenEx("ESRIJSON:/vsimem/query_reply.json", GDAL_OF_VECTOR, drivers, nullptr, nullptr);
    int count = 0;
    if (dataset) {
        OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
        OGRFeatureH feature;
        while ((feature = OGR_L_GetNextFeature(layer)) != nullptr) {
            const int fields = OGR_F_GetFieldCount(feature);
            for (int f = 0; f < fields; ++f)
                benchmark::DoNotOptimize(OGR_F_GetFieldAsString(feature, f));
            OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
            if (geometry && OGR_G_GetGeometryCount(geometry) > 0)
                benchmark::DoNotOptimize(OGR_G_GetPointCount(OGR_G_GetGeometryRef(geometry, 0)));
            OGR_F_Destroy(feature);
            ++count;
        }
        GDALClose(dataset);
    }
    VSIUnlink("/vsimem/query_reply.json");
    return count;
}

void query_task_execute(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(api_read());
}

void gdal_feature_json_vsimem(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gdal_read());
}

void bare_qnam_get(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare_get().size());
}

void query_task_execute_replayed(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(api_read(replay->layer_url));
}

void bare_qnam_get_replayed(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bare_get(replay->request_url).size());
}

BENCHMARK(query_task_execute_replayed)->Name("query_task_execute_replayed")->Unit(benchmark::kMillisecond);
BENCHMARK(bare_qnam_get_replayed)->Name("bare_qnam_get_replayed")->Unit(benchmark::kMillisecond);
BENCHMARK(gdal_feature_json_vsimem)->Name("gdal_feature_json_vsimem")->Unit(benchmark::kMillisecond);
BENCHMARK(bare_qnam_get)->Name("bare_qnam_get")->Unit(benchmark::kMillisecond);
BENCHMARK(query_task_execute)->Name("query_task_execute")->Unit(benchmark::kMillisecond);

// The resident memory `work` adds at its peak, in MiB: the high-water mark
// is reset first. In this process, as the work needs its event loop and the
// stand-in's connection (a forked child would have neither).
double peak_mib_in_process(const std::function<void()>& work)
{
    malloc_trim(0);
    const long before = status_kib("VmRSS:");
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    work();
    return double(status_kib("VmHWM:") - before) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    GDALAllRegister();
    server = std::make_unique<TestPortalServer>();
    if (!server->isRunning())
        return 1;
    load_polygons();
    layer_url = server->httpUrl(QStringLiteral("/server/rest/services/Query/FeatureServer/0")).toString();
    QueryTask task(layer_url, nullptr);
    std::unique_ptr<FeatureSet> first(task.execute(all_features()));
    if (!first || first->features().size() != polygon_count)
        return 2;
    const RecordedRequest sent = server->requests().last();
    request_url = server->httpUrl(sent.path + QLatin1Char('?') + sent.query);
    reply_bytes = bare_get();
    if (gdal_read() != polygon_count)
        return 3;
    start_replay(sent);
    if (bare_get(replay->request_url) != reply_bytes || api_read(replay->layer_url) != polygon_count)
        return 4;

    benchmark::Initialize(&argc, argv);
    const std::vector<std::pair<std::string, std::string>> pairs { { "query_task_execute", "gdal_feature_json_vsimem" },
        { "query_task_execute", "bare_qnam_get" }, { "query_task_execute_replayed", "gdal_feature_json_vsimem" },
        { "query_task_execute_replayed", "bare_qnam_get_replayed" } };
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\npeak resident memory added (reply %.1f MiB)\n", double(reply_bytes.size()) / (1 << 20));
    std::printf("  %-44s %8.1f MiB\n", "QueryTask::execute", peak_mib_in_process([] { benchmark::DoNotOptimize(api_read()); }));
    std::printf("  %-44s %8.1f MiB\n", "GDAL feature JSON from /vsimem/",
        peak_mib_in_process([] { benchmark::DoNotOptimize(gdal_read()); }));
    stop_replay();
    server.reset();
    return 0;
}
