// Offline sync of 1k local edits (renames of the generated rows) and 1k
// server edits (new rows of another layer) against the portal stand-in:
// GeodatabaseSyncTask::syncGeodatabase end to end (client delta, upload,
// synchronizeReplica, job, server delta download and import), beside the
// same session done bare: the engine's create_upload_delta and
// apply_downloaded_delta (with edit_errors) on the same files, and the
// wire (the same requests by curl), with the stand-in's work on the job
// timed apart. The stand-in's own work on the job (reading, applying and
// writing deltas in Python) is taken out of both, as the time a service
// spends; the task's overhead is its time less that, the wire and the
// engine calls, over the engine calls (aimed at 10 % or less). The wire by
// curl includes a process start per request, which makes the overhead look
// smaller by a few milliseconds per request; the same session over one
// QNetworkAccessManager in this process gives the overhead without them,
// from the sums of the iterations and as the median of each iteration's own
// (overhead_qnam_median_pct).
// The bare wire sends each request as the task does (synchronizeReplica a
// GET with its parameters in the URL, the commit with its part list and
// checksum in the URL and the body): Qt writes a POST's body apart from its
// header, and Nagle's algorithm holds a small body until the server's
// delayed acknowledgement, some 40 ms, so another request shape would move
// that time between the wire and the overhead.
//   build-bench/bench/bin/runtime_api_sync_delta_bench

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/GeodatabaseSyncTask.h"
#include "data/Geodatabase_impl.h"
#include "data/Geodatabase_sync_task_impl.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/sync/replica_operations.h"
#include "geodatabase/values/Row_value.h"
#include "map_renderer/features/Feature_source.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;

constexpr int edits = 1000;

std::unique_ptr<TestPortalServer> server;
std::unique_ptr<QTemporaryDir> folder;
QString service_url;
int session_number = 0;

QJsonObject control(const QJsonObject& command)
{
    return QJsonDocument::fromJson(StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")),
                                       "POST", QJsonDocument(command).toJson(QJsonDocument::Compact)))
        .object();
}

QJsonArray sites(const QString& prefix)
{
    QJsonArray features;
    for (int i = 0; i < edits; ++i)
        features.append(QJsonObject { { "attributes", QJsonObject { { "NAME", prefix + QString::number(i) } } },
            { "geometry", QJsonObject { { "x", i % 100 }, { "y", i / 10 } } } });
    return features;
}

// A fresh store of 1k sites, a geodatabase generated from it with its 1k
// rows renamed locally, and 1k new rows of the service's own in layer 1.
std::unique_ptr<Geodatabase> prepare_session()
{
    control(QJsonObject { { "reset", true } });
    control(QJsonObject { { "replica", QJsonObject { { "polls", 0 } } } });
    control(QJsonObject {
        { "load", QJsonObject { { "service", "Sync" }, { "layer", 0 }, { "features", sites("site ") } } } });
    const QString target = QDir(folder->path()).filePath(QStringLiteral("session%1.geodatabase").arg(++session_number));
    {
        GeodatabaseSyncTask task(service_url, nullptr);
        QEventLoop loop;
        QObject::connect(&task, &GeodatabaseSyncTask::generateGeodatabaseComplete, &loop, &QEventLoop::quit);
        QObject::connect(&task, &GeodatabaseSyncTask::generateGeodatabaseError, &loop, &QEventLoop::quit);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        loop.exec();
    }
    auto geodatabase = std::make_unique<Geodatabase>(target);
    const auto cache = geodatabase->get_impl()->engine_cache();
    if (!cache)
        return nullptr;
    const auto& source = cache->feature_sources().front();
    for (std::int64_t id = 1; id <= edits; ++id)
        source->update_row(id, { { "NAME", Gdb::Row_value("renamed " + std::to_string(id)) } });
    control(QJsonObject {
        { "serverEdits", QJsonObject { { "service", "Sync" }, { "layer", 1 }, { "adds", sites("well ") } } } });
    // The setup's thousand commits are still being written back: the disk
    // settles before either side is timed, or their flushes wait on it.
    ::sync();
    return geodatabase;
}

// What the stand-in reports of the session's sync job: the sizes of the
// uploaded and the server delta (KiB), and the seconds it spent on the job
// (reading, applying and writing deltas), which is the service's time, not
// the client's.
struct Job_report
{
    double client_kib = 0;
    double server_kib = 0;
    double work_seconds = 0;
};

Job_report job_report()
{
    const QJsonObject replicas = control(QJsonObject { { "summary", "brief" } }).value("replicas").toObject();
    Job_report report;
    for (const QJsonValue& upload : replicas.value("uploads").toObject())
        report.client_kib = upload.toObject().value("size").toDouble() / 1024;
    for (const QJsonValue& value : replicas.value("jobs").toObject()) {
        const QJsonObject job = value.toObject();
        if (job.value("kind") != QLatin1String("sync"))
            continue;
        report.server_kib = double(QFileInfo(job.value("file").toString()).size()) / 1024;
        report.work_seconds = job.value("workSeconds").toDouble();
    }
    return report;
}

// The task's sync to its end; seconds, or a negative number on failure.
double task_sync(Geodatabase& geodatabase)
{
    GeodatabaseSyncTask task(service_url, nullptr);
    QEventLoop loop;
    bool completed = false;
    QObject::connect(
        &task, &GeodatabaseSyncTask::syncGeodatabaseComplete, &loop, [&](GeodatabaseFeatureTableEditErrors* errors) {
            completed = errors != nullptr;
            delete errors;
            loop.quit();
        });
    QObject::connect(&task, &GeodatabaseSyncTask::syncGeodatabaseError, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    task.syncGeodatabase(geodatabase.syncGeodatabaseParameters(), &geodatabase);
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return completed ? seconds : -1;
}

QByteArray curl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("curl"), QStringList { QStringLiteral("-s"), QStringLiteral("-f") } + arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The bare wire: each request by curl (a process each) or by one
// QNetworkAccessManager in this process.
class Wire
{
public:
    explicit Wire(bool in_process)
        : in_process_(in_process)
    { }

    QJsonObject post(const QString& url, const QByteArray& form = {})
    {
        if (!in_process_)
            return QJsonDocument::fromJson(
                curl(form.isEmpty() ? QStringList { QStringLiteral("-X"), QStringLiteral("POST"), url }
                                    : QStringList { QStringLiteral("--data"), QString::fromLatin1(form), url }))
                .object();
        QNetworkRequest request { QUrl(url) };
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        return QJsonDocument::fromJson(wait(manager_.post(request, form))).object();
    }
    QJsonObject get(const QString& url)
    {
        if (!in_process_)
            return QJsonDocument::fromJson(curl({ url })).object();
        return QJsonDocument::fromJson(wait(manager_.get(QNetworkRequest(QUrl(url))))).object();
    }
    // The file as the multipart part "file", with "partId" 1.
    void post_file(const QString& url, const QString& path)
    {
        if (!in_process_) {
            curl({ QStringLiteral("-F"), QStringLiteral("file=@%1;filename=delta_1").arg(path), QStringLiteral("-F"),
                QStringLiteral("partId=1"), url });
            return;
        }
        auto* parts = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"file\"; filename=\"delta_1\""));
        file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        QFile source(path);
        source.open(QIODevice::ReadOnly);
        file.setBody(source.readAll());
        parts->append(file);
        QHttpPart part_id;
        part_id.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"partId\""));
        part_id.setBody("1");
        parts->append(part_id);
        QNetworkReply* reply = manager_.post(QNetworkRequest(QUrl(url)), parts);
        parts->setParent(reply);
        wait(reply);
    }
    void download(const QString& url, const QString& path)
    {
        if (!in_process_) {
            curl({ QStringLiteral("-o"), path, url });
            return;
        }
        const QByteArray bytes = wait(manager_.get(QNetworkRequest(QUrl(url))));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

private:
    static QByteArray wait(QNetworkReply* reply)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        reply->deleteLater();
        return body;
    }

    bool in_process_;
    QNetworkAccessManager manager_;
};

struct Bare_times
{
    double engine = 0;
    double wire = 0;
    bool ok = false;
};

// The same session without the task: the engine writes the client delta,
// the wire carries it and the job's requests, the engine imports the result.
Bare_times bare_sync(Geodatabase& geodatabase, Wire& wire)
{
    Bare_times times;
    const auto database = geodatabase.get_impl()->engine_cache()->database();
    const QString client
        = QDir(folder->path()).filePath(QStringLiteral("bare_client_%1.geodatabase").arg(session_number));
    const QString result
        = QDir(folder->path()).filePath(QStringLiteral("bare_server_%1.geodatabase").arg(session_number));
    const SyncGeodatabaseParameters parameters = geodatabase.syncGeodatabaseParameters();
    QElapsedTimer clock;

    clock.start();
    Gdb::create_upload_delta(database, client.toStdString(), Gdb::Create_mode::fail_existing)->close();
    times.engine += double(clock.nsecsElapsed()) / 1e9;

    clock.restart();
    const QString upload_id = wire.post(service_url + QStringLiteral("/uploads/register?f=json"))
                                  .value("item")
                                  .toObject()
                                  .value("itemID")
                                  .toString();
    const QString uploads = service_url + QStringLiteral("/uploads/") + upload_id;
    wire.post_file(uploads + QStringLiteral("/uploadPart?f=json"), client);
    // The commit the task sends: the part list and the file's MD5 in the
    // URL and, as the form body, once more.
    QFile delta_file(client);
    delta_file.open(QIODevice::ReadOnly);
    const QByteArray commit_form
        = "parts=1&checksum=" + QCryptographicHash::hash(delta_file.readAll(), QCryptographicHash::Md5).toHex();
    wire.post(uploads + QStringLiteral("/commit?") + QString::fromLatin1(commit_form) + QStringLiteral("&f=json"),
        commit_form);
    QVariantMap items = parameters.toRestParameters();
    items.insert(QStringLiteral("editsUploadId"), upload_id);
    items.insert(QStringLiteral("f"), QStringLiteral("json"));
    QStringList form;
    for (auto item = items.constBegin(); item != items.constEnd(); ++item)
        form.append(
            item.key() + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(item.value().toString())));
    // As the task sends it: the parameters in the URL of a GET.
    const QString status_url
        = wire.get(service_url + QStringLiteral("/synchronizeReplica?") + form.join(QLatin1Char('&')))
              .value("statusUrl")
              .toString();
    const QString result_url = wire.get(status_url + QStringLiteral("?f=json")).value("resultUrl").toString();
    wire.download(result_url, result);
    times.wire = double(clock.nsecsElapsed()) / 1e9;

    clock.restart();
    const auto delta = Gdb::Database::open(result.toStdString());
    Gdb::apply_downloaded_delta(database, delta);
    benchmark::DoNotOptimize(Gdb::edit_errors(database, delta, true));
    delta->close();
    times.engine += double(clock.nsecsElapsed()) / 1e9;
    times.ok = !result_url.isEmpty() && QFileInfo(result).size() > 0;
    return times;
}

void BM_sync_task_1k_local_1k_server_edits(benchmark::State& state)
{
    double engine = 0;
    double wire = 0;
    double task = 0;
    double service = 0;
    double engine_in_process = 0;
    double wire_in_process = 0;
    std::vector<double> overheads_in_process;
    Job_report report;
    for (auto _ : state) {
        std::unique_ptr<Geodatabase> geodatabase = prepare_session();
        const double seconds = geodatabase ? task_sync(*geodatabase) : -1;
        if (seconds < 0) {
            state.SkipWithError("sync failed");
            return;
        }
        state.SetIterationTime(seconds);
        report = job_report();
        const double task_less_service = seconds - report.work_seconds;
        task += task_less_service;
        geodatabase = prepare_session();
        Wire by_curl(false);
        const Bare_times bare = bare_sync(*geodatabase, by_curl);
        if (!bare.ok) {
            state.SkipWithError("bare sync failed");
            return;
        }
        const double bare_work = job_report().work_seconds;
        service += bare_work;
        engine += bare.engine;
        wire += bare.wire - bare_work;

        geodatabase = prepare_session();
        Wire in_process(true);
        const Bare_times near = bare_sync(*geodatabase, in_process);
        if (!near.ok) {
            state.SkipWithError("bare sync in process failed");
            return;
        }
        const double near_wire = near.wire - job_report().work_seconds;
        engine_in_process += near.engine;
        wire_in_process += near_wire;
        overheads_in_process.push_back(100.0 * (task_less_service - near_wire - near.engine) / near.engine);
    }
    // Six curl runs of the service's page: the process starts the bare wire
    // carries, and a small request each; taken out, the wire is a lower
    // bound and the overhead an upper one.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 6; ++i)
        curl({ service_url + QStringLiteral("?f=json") });
    const double starts = double(clock.nsecsElapsed()) / 1e9;
    const double n = double(state.iterations());
    state.counters["curl_starts_s"] = starts;
    state.counters["overhead_max_pct"] = 100.0 * (task - wire - engine + starts * n) / engine;
    state.counters["service_s"] = service / n;
    state.counters["wire_s"] = wire / n;
    state.counters["engine_s"] = engine / n;
    state.counters["task_less_service_s"] = task / n;
    state.counters["overhead_pct"] = 100.0 * (task - wire - engine) / engine;
    // The same against the in-process wire and its own engine calls.
    state.counters["wire_qnam_s"] = wire_in_process / n;
    state.counters["overhead_qnam_pct"] = 100.0 * (task - wire_in_process - engine_in_process) / engine_in_process;
    // The iterations' own overheads, their median: a pause of the machine
    // in one session moves the sums above by more than the overhead.
    std::sort(overheads_in_process.begin(), overheads_in_process.end());
    const std::size_t middle = overheads_in_process.size() / 2;
    state.counters["overhead_qnam_median_pct"] = overheads_in_process.size() % 2 != 0
        ? overheads_in_process[middle]
        : (overheads_in_process[middle - 1] + overheads_in_process[middle]) / 2;
    state.counters["client_delta_KiB"] = report.client_kib;
    state.counters["server_delta_KiB"] = report.server_kib;
}
BENCHMARK(BM_sync_task_1k_local_1k_server_edits)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    server = std::make_unique<TestPortalServer>(
        QStringList { QStringLiteral("--replica-tool"), QStringLiteral(TF_REPLICA_TOOL) });
    if (!server->isRunning())
        return 1;
    // Both sessions send small POST bodies apart from their headers; the
    // stand-in's delayed acknowledgement would hold each for a random part
    // of 40 ms, on either side alike.
    StandInControl::send(server->httpUrl(QStringLiteral("/_server/timing")), "POST", R"({"quickAck": true})");
    folder = std::make_unique<QTemporaryDir>();
    Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds(0));
    service_url = server->httpUrl(QStringLiteral("/server/rest/services/Sync/FeatureServer")).toString();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    folder.reset();
    server.reset();
    return 0;
}
