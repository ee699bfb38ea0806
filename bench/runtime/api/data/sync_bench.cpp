// Offline sync: a generate job whose 50 MiB result the sync task downloads
// from the portal stand-in (createReplica, one status poll, the download
// into the target's folder and the rename), beside curl fetching the same
// result URL into a file (peer / ours, aimed at 0.8 or more); then the peak
// resident memory the task's download adds. And GeodatabaseSyncStatusInfo
// reading and writing 10k job statuses (reported).

#include "data/GeodatabaseSyncTask.h"
#include "data/Geodatabase_sync_task_impl.h"
#include "features/GeodatabaseSyncStatusInfo.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "support/Ratio_reporter.h"
#include "support/peak_memory.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

constexpr qint64 result_size = 50LL * 1024 * 1024;

// main fills these before a benchmark runs and resets the folder and the server itself, so both
// are gone before the QCoreApplication is destroyed.
std::unique_ptr<TestPortalServer> server;
std::unique_ptr<QTemporaryDir> folder;
QString service_url;
QString result_url;

void control(const QJsonObject& command)
{
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "POST",
        QJsonDocument(command).toJson(QJsonDocument::Compact));
}

// One generate to its end; the path it answered, and the job's id.
QString generate(QString* job_id = nullptr)
{
    const QString target = QDir(folder->path()).filePath(QStringLiteral("bench.geodatabase"));
    GeodatabaseSyncTask task(service_url, nullptr);
    QString answer;
    // A signal may arrive before generateGeodatabase returns. Quitting a loop that is not yet
    // running does nothing, so without this flag the later exec could wait for an end that has
    // already passed.
    bool ended = false;
    QEventLoop loop;
    QObject::connect(
        &task, &GeodatabaseSyncTask::geodatabaseStatus, &task, [&](const GeodatabaseSyncStatusInfo& status) {
            // A later status overwrites an earlier one, so the caller is left with the id from the
            // last one received.
            if (job_id)
                *job_id = status.jobId();
        });
    QObject::connect(&task, &GeodatabaseSyncTask::generateGeodatabaseComplete, &task, [&](const QString& path) {
        answer = path;
        ended = true;
        loop.quit();
    });
    // The answer stays empty on an error, which is how the callers tell failure from success.
    QObject::connect(&task, &GeodatabaseSyncTask::generateGeodatabaseError, &task, [&] {
        ended = true;
        loop.quit();
    });
    task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
    if (!ended)
        loop.exec();
    return answer;
}

void BM_sync_task_generate_download(benchmark::State& state)
{
    for (auto _ : state) {
        if (generate().isEmpty())
            state.SkipWithError("generate failed");
    }
    state.SetBytesProcessed(state.iterations() * result_size);
}
// Wall time, because waiting for a download costs this process little CPU time, and the curl run
// it is set beside works in a child process.
BENCHMARK(BM_sync_task_generate_download)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_curl_result_to_file(benchmark::State& state)
{
    const QString target = QDir(folder->path()).filePath(QStringLiteral("curl.geodatabase"));
    for (auto _ : state) {
        QProcess curl;
        curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-o"), target, result_url });
        // Without -f, curl exits with 0 even for an HTTP error page, so the exact file size is
        // what shows that the whole result arrived.
        if (!curl.waitForFinished(120000) || curl.exitCode() != 0 || QFile(target).size() != result_size)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(state.iterations() * result_size);
}
BENCHMARK(BM_curl_result_to_file)->Unit(benchmark::kMillisecond)->UseRealTime();

QString status_text(int i)
{
    // The single arg replaces every %1, so i = 7 gives replicaName r7, jobId j7 and serverGen 7 in
    // both layers.
    return QStringLiteral("{\"replicaName\":\"r%1\",\"replicaID\":\"{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}\","
                          "\"status\":\"ExportingData\",\"jobId\":\"j%1\",\"resultUrl\":\"\","
                          "\"updateUrl\":\"http://127.0.0.1/jobs/j%1\",\"submissionTime\":1500000000000,"
                          "\"lastUpdatedTime\":1500000001000,\"layerServerGens\":[{\"id\":0,\"serverGen\":%1},"
                          "{\"id\":1,\"serverGen\":%1}]}")
        .arg(i);
}

void BM_status_info_read_10k(benchmark::State& state)
{
    QStringList texts;
    for (int i = 0; i < 10000; ++i)
        texts.append(status_text(i));
    for (auto _ : state) {
        GeodatabaseSyncStatusInfo status;
        for (const QString& text : qAsConst(texts))
            status.fromJson(text);
        benchmark::DoNotOptimize(status.jobId());
    }
    // The 10000 repeats the count of the loop that builds the texts; the two must change together.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_status_info_read_10k)->Unit(benchmark::kMillisecond);

void BM_status_info_write_10k(benchmark::State& state)
{
    QList<GeodatabaseSyncStatusInfo> statuses;
    // Parsing is done here, ahead of the timed loop, so that only toJson is measured.
    for (int i = 0; i < 10000; ++i) {
        GeodatabaseSyncStatusInfo status;
        status.fromJson(status_text(i));
        statuses.append(status);
    }
    for (auto _ : state) {
        qsizetype size = 0;
        for (const GeodatabaseSyncStatusInfo& status : qAsConst(statuses))
            size += status.toJson().size();
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_status_info_write_10k)->Unit(benchmark::kMillisecond);

// The resident memory `work` adds at its peak, in MiB (the high-water mark
// reset first).
double peak_mib_in_process(const std::function<void()>& work)
{
    // Hands free heap pages back to the system first. Left in the process they would count in
    // `before`, and the work could reuse them without its growth showing.
    malloc_trim(0);
    const long before = status_kib("VmRSS:");
    // Writing 5 sets VmHWM back to the present resident size; otherwise an earlier peak of the
    // benchmarks could be reported. If the file cannot be opened, that older peak stands.
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    work();
    // Both figures are in KiB: 40960 before and a peak of 51200 give 10.0 MiB.
    return double(status_kib("VmHWM:") - before) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    server = std::make_unique<TestPortalServer>(
        QStringList { QStringLiteral("--replica-tool"), QStringLiteral(TF_REPLICA_TOOL) });
    if (!server->isRunning())
        return 1;
    folder = std::make_unique<QTemporaryDir>();
    // Set before the first generate, so that no run spends its measured time pausing between
    // status polls.
    Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds(0));
    control(QJsonObject { { "replica", QJsonObject { { "polls", 0 }, { "resultSize", double(result_size) } } } });
    service_url = server->httpUrl(QStringLiteral("/server/rest/services/Sync/FeatureServer")).toString();
    QString job_id;
    // An untimed run that also yields the job id, without which the URL curl fetches cannot be
    // built.
    if (generate(&job_id).isEmpty() || job_id.isEmpty())
        return 2;
    result_url = service_url + QStringLiteral("/replicafiles/%1/sync.geodatabase").arg(job_id);

    benchmark::Initialize(&argc, argv);
    // UseRealTime appends "/real_time" to a benchmark's name, so the pair has to be spelled with
    // it to match.
    const std::vector<std::pair<std::string, std::string>> pairs { { "BM_sync_task_generate_download/real_time",
        "BM_curl_result_to_file/real_time" } };
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\npeak resident memory added (result %.1f MiB)\n", double(result_size) / (1 << 20));
    std::printf("  %-44s %8.1f MiB\n", "GeodatabaseSyncTask generate + download",
        peak_mib_in_process([] { benchmark::DoNotOptimize(generate()); }));
    folder.reset();
    server.reset();
    return 0;
}
