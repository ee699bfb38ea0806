// The export tile cache task against the portal stand-in's tiled map service
// (tests/servers/portal/tilejobs.py): submissions on the wire, jobs followed
// every 5 s, packages and cache folders downloaded, failures, credentials,
// and a job resumed after its process was killed.

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "WaitUntil.h"
#include "generated_compact_cache.h"

#include "map_renderer/tiles/Bundle_locator.h"
#include "map_renderer/tiles/Tile_cache_stream_provider.h"

#include "network/UserCredentials.h"
#include "tasks/ExportTileCacheParameters.h"
#include "tasks/ExportTileCacheTask.h"
#include "tasks/Export_tile_cache_task_impl.h"
#include "vocabulary/job_recovery_names.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>

#include <cmath>
#include <functional>
#include <memory>

namespace export_tile_cache_task_test {

using namespace VexaRuntimeQt;
using Vexa_runtimecore::Map_renderer::Bundle_locator;
using Vexa_runtimecore::Map_renderer::Stream_provider;
using Vexa_runtimecore::Map_renderer::Tile_cache_stream_provider;
using Vexa_runtimecore::Map_renderer::Tiles_testing::Generated_compact_cache;

const QString service_path = QStringLiteral("/server/rest/services/Tiles/MapServer");
// Levels 0 to 6 in geographic coordinates, 256-pixel tiles from (-180, 90).
constexpr int level_count = 7;

// Degrees per pixel. At level 0 a tile of 256 pixels spans 180 degrees, and each level halves
// that: 45 at level 2, 22.5 at level 3 and 11.25 at level 4.
double resolution(int level)
{
    return 180.0 / 256.0 / std::pow(2.0, level);
}

// Halved from level to level like the resolution: about 73957190.95 at level 2 and 18489297.74 at
// level 4.
double scale(int level)
{
    return 295828763.795777 / std::pow(2.0, level);
}

QJsonObject map_control(TestPortalServer& server, const QJsonObject& command)
{
    return QJsonDocument::fromJson(StandInControl::send(server.httpUrl(QStringLiteral("/_server/mapservice")), "POST",
                                       QJsonDocument(command).toJson(QJsonDocument::Compact)))
        .object();
}

// A GET on the same control address reads the service's state, where the tests find the arrival
// times of a job's polls.
QJsonObject map_summary(TestPortalServer& server)
{
    return QJsonDocument::fromJson(StandInControl::send(server.httpUrl(QStringLiteral("/_server/mapservice")), "GET"))
        .object();
}

// Commands about jobs travel inside a "tileJobs" member; "forget" and "script" are the ones used
// most here.
void tile_jobs(TestPortalServer& server, const QJsonObject& command)
{
    map_control(server, QJsonObject { { "tileJobs", command } });
}

// Tells the service how its jobs should go: their states in order, their output, their messages,
// or how the submission itself fails. Set it before the export starts. The resume test sends its
// own command instead, with a job id beside the script, to redirect one running job.
void script(TestPortalServer& server, const QJsonObject& value)
{
    tile_jobs(server, QJsonObject { { "script", value } });
}

// Returns false when the limit passes first, so callers must check the result. The default of 90 s
// leaves room for several polls 5 s apart.
bool wait_until(const std::function<bool()>& done, int limit_ms = 90000)
{
    return test_support::wait_until(done, limit_ms);
}

ExportTileCacheParameters parameters_of(const QString& json)
{
    ExportTileCacheParameters parameters;
    parameters.fromJson(json);
    return parameters;
}

// An area of 10° × 10° from (0, 0), levels from and to.
ExportTileCacheParameters levels(int from, int to)
{
    // The bounds go into the JSON as given, so a caller can pass them in reverse, as the
    // submission test does with 4 and 2.
    return parameters_of(QStringLiteral(
        R"({"levels":"%1;%2","exportBy":"lod","area_of_interest":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,"spatialReference":{"wkid":4326}}})")
                             .arg(from)
                             .arg(to));
}

// What a task reported, in order.
struct Log
{
    QList<ExportTileCacheStatus> statuses;
    QStringList completes;
    // One entry for each error signal, holding that signal's texts. An entry with no texts is a
    // job that ended without error messages, which is not the same as no entry.
    QList<QStringList> errors;
    QList<qint64> sizes;

    // The lambdas keep a pointer to this Log, so it must not move or go away while the task can
    // still send signals. Connect before starting an operation, or an early signal is lost.
    // Several logs may watch one task, and each then gets every later signal.
    void watch(ExportTileCacheTask& task)
    {
        QObject::connect(
            &task, &ExportTileCacheTask::tileCacheJobStatus, [this](const ExportTileCacheStatus& s) { statuses.append(s); });
        QObject::connect(
            &task, &ExportTileCacheTask::exportTileCacheComplete, [this](const QString& p) { completes.append(p); });
        QObject::connect(
            &task, &ExportTileCacheTask::exportTileCacheError, [this](const QStringList& e) { errors.append(e); });
        QObject::connect(&task, &ExportTileCacheTask::estimateTileCacheSizeComplete, [this](qint64 s) { sizes.append(s); });
    }
    // Status changes do not end an operation; a completed export, an error or a size does. After a
    // first end this stays true, so a test that expects more signals waits on the lists
    // themselves.
    bool ended() const { return !completes.isEmpty() || !errors.isEmpty() || !sizes.isEmpty(); }
};

// Lists folders and hidden entries as well as files, so even an empty folder left behind shows.
// The iterator promises no order, so the paths are sorted to let two lists be compared.
QStringList entries_below(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    found.sort();
    return found;
}

// The server and the generated package are shared by the whole suite, while scratch is new for
// each test. Since the server outlives a test, SetUp describes the service again, forgets the jobs
// and clears the recorded requests.
class ExportTileCacheTaskTest : public ::testing::Test
{
public:
    // Runs once before the suite's first test, so SetUp and expect_tiles_readable can rely on both
    // objects being there.
    static void SetUpTestSuite()
    {
        server = std::make_unique<TestPortalServer>();
        package = std::make_unique<Generated_compact_cache>("export", "tpk_zip64");
    }
    static void TearDownTestSuite()
    {
        package.reset();
        server.reset();
    }

    // Leaves the server with the map service described, no jobs, and two folders to serve:
    // served/package with a single cache.tpk, and served/tree with an unpacked cache under Layers.
    // A test picks one of them through listing().
    void SetUp() override
    {
        // A failed ASSERT here also keeps the test's body from running.
        ASSERT_TRUE(server->isRunning());
        ASSERT_TRUE(scratch.isValid());
        QJsonArray lods;
        for (int level = 0; level < level_count; ++level)
            lods.append(QJsonObject { { "level", level }, { "resolution", resolution(level) }, { "scale", scale(level) } });
        map_control(*server,
            QJsonObject { { "service",
                QJsonObject { { "name", "Tiles" },
                    { "description",
                        QJsonObject { { "serviceDescription", "tiles" }, { "singleFusedMapCache", true },
                            { "spatialReference", QJsonObject { { "wkid", 4326 } } },
                            { "tileInfo",
                                QJsonObject { { "rows", 256 }, { "cols", 256 }, { "dpi", 96 }, { "format", "PNG" },
                                    { "origin", QJsonObject { { "x", -180 }, { "y", 90 } } },
                                    { "spatialReference", QJsonObject { { "wkid", 4326 } } }, { "lods", lods } } } } } } } });
        // Job ids start again after this, which is why the tests can count on their first job
        // being "j1".
        tile_jobs(*server, QJsonObject { { "forget", true } });
        // The service's output folders: a package alone, and a cache tree.
        QDir(scratch.path()).mkpath(QStringLiteral("served/package"));
        // QFile::copy creates no folders, so the target folder has to be made first.
        QFile::copy(QString::fromStdString(package->path()), scratch.filePath(QStringLiteral("served/package/cache.tpk")));
        // The name Layers matters: an export into a folder creates a subfolder of that name and
        // reports its path.
        copy_tree(QString::fromStdString(package->root().string()), scratch.filePath(QStringLiteral("served/tree/Layers")));
        StandInControl::send(server->httpUrl(QStringLiteral("/_server/files")), "POST",
            QJsonDocument(QJsonObject { { "root", scratch.filePath(QStringLiteral("served")) } }).toJson());
        // Last, so that the requests a test counts are its own.
        server->clearRequests();
    }

    // Copies files only, so an empty folder in the source is not reproduced. The parent folders of
    // each target are made first, because QFile::copy would fail without them.
    static void copy_tree(const QString& from, const QString& to)
    {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }

    QString service_url() const { return server->httpUrl(service_path).toString(); }
    // Address of the listing of a folder under served. The host can be replaced by another name
    // for the same machine, which the credentials test uses to make an output look foreign.
    QString listing(const QString& folder, const QString& host = QStringLiteral("127.0.0.1")) const
    {
        QUrl url = server->httpUrl(QStringLiteral("/listing/") + folder);
        url.setHost(host);
        return url.toString();
    }

    // Matches on the path alone, not on the query, and returns copies, so the result stays valid
    // after clearRequests().
    QList<RecordedRequest> requests_containing(const QString& part) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server->requests())
            if (request.path.contains(part))
                found.append(request);
        return found;
    }

    // Runs an export to the path to its end.
    Log run_export(const ExportTileCacheParameters& parameters, const QString& path, UserCredentials* credentials = nullptr)
    {
        // Declared before the task so that it is destroyed after it: the task's signals write into
        // this log.
        Log log;
        ExportTileCacheTask task(service_url(), credentials);
        log.watch(task);
        task.exportTileCache(parameters, path);
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a
        // time-out the log is returned as it is, and the caller's checks on it fail.
        EXPECT_TRUE(wait_until([&] { return log.ended(); }));
        // A failed job's closing error follows its messages' from the
        // worker: what trails the first end is part of the log.
        QThread::msleep(200);
        // Delivers what the worker queued during the sleep, when this thread handled no events.
        QCoreApplication::processEvents();
        return log;
    }

    // Public, like the package below, because code outside the fixture uses them:
    // expect_tiles_readable reads the package's manifest.
    static inline std::unique_ptr<TestPortalServer> server;
    static inline std::unique_ptr<Generated_compact_cache> package;
    // The folder and all that the test wrote below it are deleted with the fixture object.
    QTemporaryDir scratch;
};

// The tile of every exported level read from the file with the engine's
// own package reader, against what the cache writer wrote.
void expect_tiles_readable(const QString& path)
{
    // Needs the package made in SetUpTestSuite. The ASSERT below leaves this function only, not
    // the test that called it.
    const Generated_compact_cache& cache = *ExportTileCacheTaskTest::package;
    // The path can be a package file or an unpacked Layers folder; the tests pass both.
    Tile_cache_stream_provider provider(path.toStdString());
    Bundle_locator locator(std::shared_ptr<Stream_provider>(provider.sub_provider("_alllayers")), 128);
    int read_tiles = 0;
    QSet<int> levels_read;
    for (const auto& tile : cache.manifest()) {
        // The manifest also lists tiles that were left out of the cache, and those have no bytes
        // to compare.
        if (!tile.present)
            continue;
        std::vector<std::uint8_t> bytes;
        // locate() has to succeed before bundle() is used, and the && keeps that order.
        ASSERT_TRUE(locator.locate(tile.level, tile.row, tile.column)
            && locator.bundle().read_tile(bytes, locator.tile_number(tile.row, tile.column)))
            << tile.level << " " << tile.row << " " << tile.column;
        EXPECT_EQ(bytes, tile.bytes);
        levels_read.insert(tile.level);
        ++read_tiles;
    }
    // Without this check and the next, a manifest with no tiles present would pass without one
    // comparison. It also shows that levels 0 and 1 were both read.
    EXPECT_EQ(levels_read, (QSet<int> { 0, 1 }));
    EXPECT_GT(read_tiles, 2);
}

TEST_F(ExportTileCacheTaskTest, EmptyParametersSendNothing)
{
    Log log;
    ExportTileCacheTask task(service_url(), nullptr);
    log.watch(task);
    task.exportTileCache(ExportTileCacheParameters(), scratch.filePath(QStringLiteral("out.tpk")));
    task.estimateTileCacheSize(ExportTileCacheParameters());
    // Both calls must report an error, in the order they were made. Waiting for ended() would stop
    // at the first.
    ASSERT_TRUE(wait_until([&] { return log.errors.size() == 2; }));
    EXPECT_EQ(log.errors[0], QStringList { "No parameters provided for exporting tile cache." });
    EXPECT_EQ(log.errors[1], QStringList { "No parameters provided for estimating tile cache size." });
    // "/MapServer" would also match a request for the service's own page, so this rules out more
    // than a submission.
    EXPECT_TRUE(requests_containing(QStringLiteral("/MapServer")).isEmpty());
}

TEST_F(ExportTileCacheTaskTest, SubmissionsOnTheWire)
{
    // The job fails at once: only the submission matters here.
    script(*server, QJsonObject { { "states", QJsonArray { "vexaJobFailed" } } });
    // The texts expected in the query. An empty export_by means that the key must be missing,
    // while "levels" is sent even when empty.
    struct Case
    {
        ExportTileCacheParameters parameters;
        QString levels;
        QString export_by;
    };
    const QString area
        = QStringLiteral(R"("area_of_interest":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,"spatialReference":{"wkid":4326}})");
    // A scale range widened by one percent at both ends takes in levels 2, 3 and 4. The margin is
    // needed because arg() writes a double with six significant digits: scale(2) * 1.01 goes in as
    // 7.46968e+07. The request then lists the service's own scales, largest first with six
    // decimals, whichever bound came first. The last case has no range, so it sends an empty
    // "levels" and no "exportBy".
    const QList<Case> cases {
        { levels(2, 4), QStringLiteral("2;3;4"), QStringLiteral("levelId") },
        // Bounds in either order give the same levels.
        { levels(4, 2), QStringLiteral("2;3;4"), QStringLiteral("levelId") },
        { parameters_of(QStringLiteral(R"({"levels":"%1;%2","exportBy":"scale",%3})")
                            .arg(scale(2) * 1.01)
                            .arg(scale(4) * 0.99)
                            .arg(area)),
            QString::number(scale(2), 'f', 6) + ";" + QString::number(scale(3), 'f', 6) + ";"
                + QString::number(scale(4), 'f', 6),
            QStringLiteral("scale") },
        { parameters_of(QStringLiteral(R"({"levels":"%1;%2","exportBy":"scale",%3})")
                            .arg(scale(4) * 0.99)
                            .arg(scale(2) * 1.01)
                            .arg(area)),
            QString::number(scale(2), 'f', 6) + ";" + QString::number(scale(3), 'f', 6) + ";"
                + QString::number(scale(4), 'f', 6),
            QStringLiteral("scale") },
        { parameters_of(QStringLiteral(R"({"optimizeTilesForSize":true,"compressionQuality":60,%1})").arg(area)),
            QString(), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels.toStdString());
        // Without this, submissions of earlier cases would be counted in the next one.
        server->clearRequests();
        const Log log = run_export(c.parameters, scratch.filePath(QStringLiteral("wire/out.tpk")));
        const QList<RecordedRequest> submits = requests_containing(QStringLiteral("/submitJob"));
        ASSERT_EQ(submits.size(), 1);
        const RecordedRequest& submit = submits[0];
        EXPECT_EQ(submit.method, QStringLiteral("POST"));
        EXPECT_EQ(submit.path, service_path + QStringLiteral("/exportTiles/submitJob"));
        // The parameters of this POST travel in the query, and its body is empty.
        EXPECT_TRUE(submit.body.isEmpty());
        QStringList keys;
        const QUrlQuery query(submit.query);
        // queryItems keeps the order of the query, so the comparison below checks the order of the
        // keys as well as their names.
        for (const auto& item : query.queryItems(QUrl::FullyDecoded))
            keys.append(item.first);
        // The expected order is that of a sorted QVariantMap, with "f" added at the end.
        QStringList expected_keys { "area_of_interest" };
        if (c.parameters.recompressTileCache())
            expected_keys << "compressionQuality";
        if (!c.export_by.isEmpty())
            expected_keys << "exportBy";
        expected_keys << "levels" << "optimizeTilesForSize" << "tile_package" << "f";
        EXPECT_EQ(keys, expected_keys);
        EXPECT_EQ(query.queryItemValue("levels", QUrl::FullyDecoded), c.levels);
        EXPECT_EQ(query.queryItemValue("exportBy", QUrl::FullyDecoded), c.export_by);
        EXPECT_EQ(query.queryItemValue("tile_package"), QStringLiteral("true"));
        // The area is JSON text inside the query, so its percent encoding has to be undone before
        // it can be parsed.
        const QJsonObject aoi
            = QJsonDocument::fromJson(query.queryItemValue("area_of_interest", QUrl::FullyDecoded).toUtf8()).object();
        EXPECT_EQ(aoi.value("spatialReference").toObject().value("wkid").toInt(), 4326);
        EXPECT_EQ(aoi.value("features").toArray().size(), 1);
        // Failed without error messages: one error signal with no texts.
        EXPECT_EQ(log.errors, (QList<QStringList> { QStringList() }));
    }
}

TEST_F(ExportTileCacheTaskTest, PackageFollowedEveryFiveSecondsAndDownloaded)
{
    // The three states answer three polls: the job is still running at the first two and done at
    // the third.
    script(*server,
        QJsonObject { { "states", QJsonArray { "vexaJobExecuting", "vexaJobExecuting", "vexaJobSucceeded" } },
            { "output", listing(QStringLiteral("package")) } });
    const QString path = scratch.filePath(QStringLiteral("offline/streets.tpk"));
    const Log log = run_export(levels(0, 1), path);
    ASSERT_EQ(log.completes, QStringList { QFileInfo(path).absoluteFilePath() });
    EXPECT_TRUE(log.errors.isEmpty());
    QList<int> statuses;
    for (const ExportTileCacheStatus& status : log.statuses) {
        statuses.append(status.status());
        EXPECT_EQ(status.jobId(), QStringLiteral("j1"));
        EXPECT_EQ(status.url(), service_url());
    }
    // Three polls but two changes: the second Executing is not reported again, and Submitted comes
    // from the submission.
    EXPECT_EQ(statuses, (QList<int> { JobStatus::JobStatusSubmitted, JobStatus::JobStatusExecuting,
                            JobStatus::JobStatusSucceeded }));
    const QJsonArray times = map_summary(*server)["tileJobs"].toObject()["jobs"].toObject()["j1"].toObject()["statusTimes"].toArray();
    // Guards the indexes below, and shows that polling stopped once the job had succeeded.
    ASSERT_EQ(times.size(), 3);
    // Measured where the requests arrive; a little slack for the transfer.
    EXPECT_GE(times[1].toDouble() - times[0].toDouble(), 4.9);
    EXPECT_GE(times[2].toDouble() - times[1].toDouble(), 4.9);
    // A complete signal alone would not show that the file arrived whole, so its tiles are
    // compared byte for byte.
    expect_tiles_readable(path);
    // The job's recovery folder is gone; the package stays beside it.
    EXPECT_EQ(entries_below(scratch.filePath(QStringLiteral("offline"))), QStringList { "streets.tpk" });
}

TEST_F(ExportTileCacheTaskTest, CacheFolderDownloadedUnderThePath)
{
    script(*server, QJsonObject { { "output", listing(QStringLiteral("tree")) } });
    const QString path = scratch.filePath(QStringLiteral("folder"));
    // The folder exists before the export starts, so the path names a place to download into
    // rather than a package file to write.
    QDir().mkpath(path);
    const Log log = run_export(levels(0, 1), path);
    // The path reported is that of the cache itself, one level below the one asked for.
    ASSERT_EQ(log.completes, QStringList { QDir(path).absoluteFilePath(QStringLiteral("Layers")) });
    EXPECT_TRUE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("Layers/conf.cdi"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("Layers/conf.xml"))));
    expect_tiles_readable(QDir(path).filePath(QStringLiteral("Layers")));
}

TEST_F(ExportTileCacheTaskTest, FailuresOfTheJob)
{
    struct Case
    {
        QJsonObject script;
        QList<QStringList> errors;
        // Whether a request for the job's page is expected; it is false where the submission gave
        // no job id.
        bool polled;
    };
    // In errors the outer list holds signals and the inner ones their texts. The first case leaves
    // out the informative "Started" and reports "Out of disk" alone. The "html" page gives two
    // signals, one with the text about the reply and then an empty one for the job that failed.
    const QList<Case> cases {
        { QJsonObject { { "states", QJsonArray { "vexaJobFailed" } },
              { "messages",
                  QJsonArray { QJsonObject { { "type", "vexaJobMessageTypeError" }, { "description", "Out of disk" } },
                      QJsonObject { { "type", "vexaJobMessageTypeInformative" }, { "description", "Started" } } } } },
            { { "Out of disk" } }, true },
        { QJsonObject { { "output", "" } }, { { "Invalid URL." } }, true },
        // A page that is no JSON object reads as Failed.
        { QJsonObject { { "page", "html" } }, { { "The service did not return a JSON object." }, {} }, true },
        // Without a job id nothing is followed or written.
        { QJsonObject { { "submit", "error" } }, { { "Submit failed" } }, false },
        { QJsonObject { { "submit", "nojob" } }, { { "Unable to send request to export tile cache." } }, false },
        { QJsonObject { { "submit", "html" } }, { { "The service did not return a JSON object." } }, false },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QJsonDocument(c.script).toJson(QJsonDocument::Compact).toStdString());
        // Forgetting comes before the new script, so no job or setting of the case before can
        // answer this one.
        tile_jobs(*server, QJsonObject { { "forget", true } });
        script(*server, c.script);
        server->clearRequests();
        // A folder of its own that does not exist yet, so finding it absent at the end of the case
        // means that the export left nothing behind.
        const QString folder = scratch.filePath(QStringLiteral("failed%1").arg(++number));
        const Log log = run_export(levels(0, 1), QDir(folder).filePath(QStringLiteral("out.tpk")));
        EXPECT_EQ(log.errors, c.errors);
        EXPECT_TRUE(log.completes.isEmpty());
        EXPECT_EQ(!requests_containing(QStringLiteral("/jobs/")).isEmpty(), c.polled);
        // The recovery root is removed with the job's folder when left empty.
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

TEST_F(ExportTileCacheTaskTest, Estimates)
{
    script(*server, QJsonObject { { "bytesPerTile", 1000 } });
    Log log;
    ExportTileCacheTask task(service_url(), nullptr);
    log.watch(task);
    task.estimateTileCacheSize(levels(2, 4));
    ASSERT_TRUE(wait_until([&] { return log.ended(); }));
    // Tiles over (0, 0)-(10, 10) from (-180, 90): one tile a level up to 4
    // where 10° spans 2 columns (level 4: 11.25° a tile ... still 1; the
    // box's rows straddle the equator from level 1).
    qint64 expected = 0;
    // The origin is (-180, 90), so columns count from 180 / span to 190 / span and rows from 80 /
    // span to 90 / span. At level 4 the span is 11.25: columns 16 to 16, rows 7 to 8, two tiles.
    // Levels 2 and 3 give two tiles each as well, so 6 tiles of 1000 bytes make 6000.
    for (int level = 2; level <= 4; ++level) {
        const double span = resolution(level) * 256;
        const qint64 columns = qint64(std::floor((10 + 180) / span) - std::floor((0 + 180) / span) + 1);
        const qint64 rows = qint64(std::floor((90 - 0) / span) - std::floor((90 - 10) / span) + 1);
        expected += columns * rows * 1000;
    }
    ASSERT_EQ(log.sizes, QList<qint64> { expected });
    EXPECT_TRUE(log.errors.isEmpty());
    const QList<RecordedRequest> submits = requests_containing(QStringLiteral("/estimateExportTilesSize/submitJob"));
    ASSERT_EQ(submits.size(), 1);
    EXPECT_EQ(QUrlQuery(submits[0].query).queryItemValue("levels", QUrl::FullyDecoded), QStringLiteral("2;3;4"));

    // A result given as the text 12345.
    server->addRoute(QJsonObject { { "method", "*" },
        { "path", service_path + QStringLiteral("/estimateExportTilesSize/jobs/j2/results/out_service_url") },
        { "json", QJsonObject { { "paramName", "out_service_url" }, { "dataType", "GPString" }, { "value", "12345" } } } }
                         .toVariantMap());
    // A new log, because the first one has already ended and goes on receiving this task's
    // signals.
    Log text;
    text.watch(task);
    task.estimateTileCacheSize(levels(2, 4));
    ASSERT_TRUE(wait_until([&] { return !text.sizes.isEmpty(); }));
    EXPECT_EQ(text.sizes, QList<qint64> { 12345 });

    // A failed submission ends the estimate.
    script(*server, QJsonObject { { "submit", "error" } });
    server->clearRequests();
    // This log starts empty, so the errors it collects belong to the third estimate alone.
    Log failed;
    failed.watch(task);
    task.estimateTileCacheSize(levels(2, 4));
    // Two signals are awaited, since ended() is already true after the first. An export whose
    // submission fails reports "Submit failed" alone; an estimate adds a text of its own.
    ASSERT_TRUE(wait_until([&] { return failed.errors.size() == 2; }));
    EXPECT_EQ(failed.errors,
        (QList<QStringList> { { "Submit failed" }, { "Unable to send request to estimate tile cache size." } }));
    EXPECT_TRUE(requests_containing(QStringLiteral("/jobs/")).isEmpty());
}

TEST_F(ExportTileCacheTaskTest, CredentialsOnlyToTheServiceItself)
{
    UserCredentials credentials;
    credentials.setToken(QStringLiteral("secret-token"), QStringLiteral("http://referer.test"), QDateTime());
    // The referer travels with every request the credentials go with (the
    // token only once a service asks for one).
    auto with_credentials = [](const RecordedRequest& request) {
        // Either trace counts: the referer in its header, or the token in the query or the body.
        return request.header("Referer") == "http://referer.test" || request.query.contains(QStringLiteral("secret-token"))
            || request.body.contains("secret-token");
    };
    // An output folder on the service's own host whose file lies on another
    // host name, and an output folder on another host name.
    QUrl foreign_file = server->httpUrl(QStringLiteral("/files/package/cache.tpk"));
    foreign_file.setHost(QStringLiteral("localhost"));
    const QString own_listing = service_path + QStringLiteral("/output");
    server->addRoute(QJsonObject { { "method", "*" }, { "path", own_listing },
        { "json",
            QJsonObject { { "name", "output" }, { "url", server->httpUrl(own_listing).toString() },
                { "folders", QJsonArray {} },
                { "files", QJsonArray { QJsonObject { { "name", "cache.tpk" }, { "url", foreign_file.toString() } } } } } } }
                         .toVariantMap());
    // The first output is a listing at the service's own address that names a file on localhost;
    // the second is a listing on localhost itself.
    const QStringList outputs { server->httpUrl(own_listing).toString(),
        listing(QStringLiteral("package"), QStringLiteral("localhost")) };
    for (const QString& output : outputs) {
        SCOPED_TRACE(output.toStdString());
        tile_jobs(*server, QJsonObject { { "forget", true } });
        script(*server, QJsonObject { { "output", output } });
        server->clearRequests();
        const QString path = scratch.filePath(QStringLiteral("tokens/out.tpk"));
        // Both passes use one path, so the first pass's package has to go before the second can
        // show that it downloaded its own.
        QFile::remove(path);
        const Log log = run_export(levels(0, 1), path, &credentials);
        ASSERT_EQ(log.completes, QStringList { QFileInfo(path).absoluteFilePath() });
        for (const RecordedRequest& request : server->requests()) {
            const bool own = request.header("Host").startsWith("127.0.0.1")
                && (request.path.startsWith(service_path) || output == outputs[0]);
            // Checks both ways: credentials must be missing from foreign requests and present on
            // own ones.
            EXPECT_EQ(with_credentials(request), own) << request.target.toStdString();
        }
        // Shows that the credentials were in use at all. value(0) gives an empty request if none
        // was recorded, which fails here instead of reading out of bounds.
        EXPECT_TRUE(with_credentials(requests_containing(QStringLiteral("/submitJob")).value(0)));
    }
}

TEST_F(ExportTileCacheTaskTest, HostileListingWritesNothingOutside)
{
    QJsonArray folders;
    // A step up, an absolute path, a path that climbs out further on, and the folder itself. Their
    // addresses are listings that really hold files, so accepting one of the names would write
    // something.
    for (const char* name : { "..", "/abs", "a/../../b", "." })
        folders.append(QJsonObject { { "name", name }, { "url", listing(QStringLiteral("tree/Layers")) } });
    // Ten thousand more names, each a step up, so the refusals have to hold for a long listing
    // too.
    for (int i = 0; i < 10000; ++i)
        folders.append(QJsonObject { { "name", QStringLiteral("../x%1").arg(i) }, { "url", listing(QStringLiteral("tree")) } });
    const QString route = service_path + QStringLiteral("/hostile");
    server->addRoute(QJsonObject { { "method", "*" }, { "path", route },
        { "json", QJsonObject { { "name", "hostile" }, { "url", server->httpUrl(route).toString() }, { "folders", folders },
                      { "files", QJsonArray {} } } } }
                         .toVariantMap());
    script(*server, QJsonObject { { "output", server->httpUrl(route).toString() } });
    const QString sandbox = scratch.filePath(QStringLiteral("sandbox"));
    // The target lies three folders below scratch, so a write that climbed a few levels would
    // still land inside the tree compared at the end.
    const QString path = QDir(sandbox).filePath(QStringLiteral("inside/out"));
    QDir().mkpath(path);
    // Taken after the target folder is made, so the two lists differ only by what the export
    // itself leaves.
    const QStringList before = entries_below(scratch.path());
    const Log log = run_export(levels(0, 1), path);
    EXPECT_TRUE(log.errors.isEmpty());
    // No folder of the listing is taken: nothing holds a "conf.cdi".
    EXPECT_EQ(log.completes, QStringList { QString() });
    // The whole scratch tree is compared, not the target alone, so a file written beside or above
    // the target would show.
    EXPECT_EQ(entries_below(scratch.path()), before);
}

// A task deleted while it follows its job: between two polls, or while the
// poll that came due drips (as every poll after the first does here).
// Either way the deletion ends at once, asks the service nothing more, and
// the worker reads its job as Cancelled (an error with no messages).
TEST_F(ExportTileCacheTaskTest, DestroyingTheTaskCancelsItsJob)
{
    // Counts the polls of job "j1" that reached the server. Before the submission the lookups end
    // in an empty array, giving 0, so it can be used in a wait from the start.
    const auto status_polls = [&] {
        return map_summary(*server)["tileJobs"].toObject()["jobs"].toObject()["j1"].toObject()["statusTimes"].toArray().size();
    };
    const struct
    {
        const char* moment;
        // With 1 the task is waiting for its next poll; with 2 the second poll has arrived and its
        // reply is dripping.
        int polls_seen; // before the deletion
    } cases[] = { { "between two polls", 1 }, { "while the due poll drips", 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        // Makes the job of each pass "j1" again, the one that status_polls looks up.
        tile_jobs(*server, QJsonObject { { "forget", true } });
        // Every poll after the first drips, never ending.
        script(*server, QJsonObject { { "states", QJsonArray { "vexaJobExecuting", "drip" } } });
        const QString folder = scratch.filePath(QStringLiteral("cancelled"));
        // A direct connection runs the lambda on the thread that emits, here the worker's, hence
        // the lock around the list.
        QMutex mutex;
        QList<QStringList> errors;
        int polls_before = 0;
        qint64 deletion_ms = 0;
        {
            auto task = std::make_unique<ExportTileCacheTask>(service_url(), nullptr);
            // The implementation is a child object of the task, so this pointer must not be used
            // after task.reset().
            auto* impl = task->findChild<Export_tile_cache_task_impl*>();
            ASSERT_TRUE(impl);
            // Straight from the worker: the queued copy dies with the task.
            QObject::connect(impl, &Export_tile_cache_task_impl::export_tile_cache_error, impl,
                [&](const QStringList& texts) {
                    QMutexLocker lock(&mutex);
                    errors.append(texts);
                },
                Qt::DirectConnection);
            task->exportTileCache(levels(0, 1), QDir(folder).filePath(QStringLiteral("out.tpk")));
            ASSERT_TRUE(wait_until([&] { return status_polls() >= c.polls_seen; }));
            // Counted again just before the deletion, to be compared with the count some time
            // after it.
            polls_before = status_polls();
            ASSERT_EQ(polls_before, c.polls_seen);
            QElapsedTimer clock;
            clock.start();
            task.reset();
            deletion_ms = clock.elapsed();
        }
        // Far below the 5 s between polls, so a destructor that waited for the next poll, or for
        // the dripping reply, would fail.
        EXPECT_LT(deletion_ms, 1000);
        // One signal with no texts: the cancelled job is reported once.
        EXPECT_EQ(errors, (QList<QStringList> { QStringList() }));
        // Read after a while: a poll sent late would have reached the server.
        QThread::msleep(300);
        EXPECT_EQ(status_polls(), polls_before);
        // The cancelled job's recovery folder is gone, and with it the folder made to hold it.
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
}

// A task deleted while its request drips (a byte now and then, never idle
// long enough to time out) ends the request rather than waiting for the
// transfer deadline, and submits nothing after it.
TEST_F(ExportTileCacheTaskTest, DeletionDuringADrippingReplyReturnsPromptly)
{
    const QString dripping = server->httpUrl(QStringLiteral("/drip/Tiles/MapServer")).toString();
    // Exporting and estimating both begin by reading the service's page, which drips here, so the
    // same steps test either one.
    const std::function<void(ExportTileCacheTask&)> operations[] = {
        [&](ExportTileCacheTask& task) {
            task.exportTileCache(levels(0, 1), scratch.filePath(QStringLiteral("dripped/out.tpk")));
        },
        [](ExportTileCacheTask& task) { task.estimateTileCacheSize(levels(0, 1)); },
    };
    for (const auto& start : operations) {
        server->clearRequests();
        auto task = std::make_unique<ExportTileCacheTask>(dripping, nullptr);
        start(*task);
        // The deletion has to fall within the reply, so the test goes on once the request has
        // reached the server.
        ASSERT_TRUE(wait_until([&] { return !server->requests().isEmpty(); }));
        QElapsedTimer clock;
        clock.start();
        task.reset();
        EXPECT_LT(clock.elapsed(), 1000);
        // The service's page dripped; the job was never submitted.
        EXPECT_TRUE(requests_containing(QStringLiteral("submitJob")).isEmpty());
    }
}

// A task deleted while the listing of a result folder's subfolder drips:
// the walk ends at once, and the folders after it are not asked for.
TEST_F(ExportTileCacheTaskTest, DeletionWhileAResultListingDripsReturnsPromptly)
{
    const QString route = service_path + QStringLiteral("/dripping-output");
    const QString later = listing(QStringLiteral("tree/Layers"));
    // The result has two subfolders: "slow", whose listing drips, and after it "later", a real
    // listing that would be asked for if the walk went on.
    server->addRoute(QJsonObject { { "method", "*" }, { "path", route },
        { "json",
            QJsonObject { { "name", "output" }, { "url", server->httpUrl(route).toString() },
                { "folders",
                    QJsonArray { QJsonObject { { "name", "slow" }, { "url", server->httpUrl(QStringLiteral("/drip/slow")).toString() } },
                        QJsonObject { { "name", "later" }, { "url", later } } } },
                { "files", QJsonArray {} } } } }
                         .toVariantMap());
    tile_jobs(*server, QJsonObject { { "forget", true } });
    script(*server, QJsonObject { { "output", server->httpUrl(route).toString() } });
    server->clearRequests();
    auto task = std::make_unique<ExportTileCacheTask>(service_url(), nullptr);
    task->exportTileCache(levels(0, 1), scratch.filePath(QStringLiteral("walked/out.tpk")));
    // Once "slow" has been asked for, the job has succeeded and the walk is under way.
    ASSERT_TRUE(wait_until([&] { return !requests_containing(QStringLiteral("/drip/slow")).isEmpty(); }));
    QElapsedTimer clock;
    clock.start();
    task.reset();
    EXPECT_LT(clock.elapsed(), 1000);
    // Gives a late request time to arrive, since an immediate check could miss it.
    QThread::msleep(200);
    // Recorded paths hold no host, so the address is cut down to its path before comparing.
    EXPECT_TRUE(requests_containing(QUrl(later).path()).isEmpty());
}

// The child process of the test below: an export that runs until it is
// killed. Skipped unless the test below starts it.
TEST(ExportTileCacheChild, ExportUntilKilled)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is set by the parent test alone, so a normal run of the whole binary skips this
    // one. It is a plain TEST without the fixture, so the child uses the parent's server and
    // starts none.
    if (!environment.contains(QStringLiteral("TF_EXPORT_CHILD_URL")))
        GTEST_SKIP() << "run by ExportTileCacheTaskTest.ResumedAfterTheProcessWasKilled";
    ExportTileCacheTask task(environment.value(QStringLiteral("TF_EXPORT_CHILD_URL")), nullptr);
    task.exportTileCache(parameters_of(environment.value(QStringLiteral("TF_EXPORT_CHILD_PARAMETERS"))),
        environment.value(QStringLiteral("TF_EXPORT_CHILD_PATH")));
    // The condition is never true: the process is meant to be killed while it waits. The limit of
    // 600000 ms, ten minutes, ends it if the parent does not.
    wait_until([] { return false; }, 600000);
}

TEST_F(ExportTileCacheTaskTest, ResumedAfterTheProcessWasKilled)
{
    // The last state is repeated for later polls, so the job keeps executing for as long as the
    // child lives.
    script(*server, QJsonObject { { "states", QJsonArray { "vexaJobExecuting" } } });
    const ExportTileCacheParameters parameters = levels(0, 1);
    const QString path = scratch.filePath(QStringLiteral("resume/streets.tpk"));
    // The folder is named by the hash of the request. The child reads its parameters from their
    // JSON and must reach the same hash, which needs JSON that reads back as itself and a hash
    // that does not vary between processes.
    const QString job_folder = scratch.filePath(QStringLiteral("resume/%1").arg(parameters.requestHash()));
    const QString status_file = QDir(job_folder).filePath(export_tile_cache_job::status_file);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TF_EXPORT_CHILD_URL"), service_url());
    environment.insert(QStringLiteral("TF_EXPORT_CHILD_PARAMETERS"), parameters.toJson());
    environment.insert(QStringLiteral("TF_EXPORT_CHILD_PATH"), path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same test program again, with the filter choosing the child test alone.
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=ExportTileCacheChild.ExportUntilKilled") });
    ASSERT_TRUE(child.waitForStarted());
    // Both files are awaited, as a kill between the two writes would leave an incomplete record.
    // The result is kept rather than asserted at once, so that the child is killed even when the
    // wait failed.
    const bool written = wait_until([&] {
        return QFileInfo::exists(status_file)
            && QFileInfo::exists(QDir(job_folder).filePath(export_tile_cache_job::tile_cache_path_file));
    });
    child.kill(); // SIGKILL: nothing of the child's clean-up runs.
    child.waitForFinished();
    ASSERT_TRUE(written);
    // Shows that the child died by the signal and did not end by itself, for example by skipping
    // its test.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    // A file that is missing gives an empty text, so the comparisons below fail and name what was
    // expected.
    auto text_of = [&](QLatin1String name) {
        QFile file(QDir(job_folder).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // Together the three files are what a new process needs: which job to follow and where, what
    // was asked for, and where the result goes.
    EXPECT_EQ(text_of(export_tile_cache_job::status_file),
        QStringLiteral(R"({"jobID":"j1","serviceUrl":"%1"})").arg(service_url()));
    EXPECT_EQ(text_of(export_tile_cache_job::request_parameters_file), parameters.toJson());
    EXPECT_EQ(text_of(export_tile_cache_job::tile_cache_path_file), path);

    // The job ends on the server; a new task takes it up.
    tile_jobs(*server,
        QJsonObject { { "job", "j1" },
            { "script", QJsonObject { { "states", QJsonArray { "vexaJobSucceeded" } }, { "output", listing(QStringLiteral("package")) } } } });
    // The child's submission must not be counted below, where the resumed export may send none.
    server->clearRequests();
    // Same parameters and same path, hence the same job folder: that is how the new task finds the
    // job.
    const Log log = run_export(parameters, path);
    ASSERT_EQ(log.completes, QStringList { QFileInfo(path).absoluteFilePath() });
    EXPECT_TRUE(requests_containing(QStringLiteral("/submitJob")).isEmpty());
    // Polling "j1" without a submission shows that the old job was taken up and no second one
    // started.
    EXPECT_FALSE(requests_containing(QStringLiteral("/exportTiles/jobs/j1")).isEmpty());
    // Once the export is complete the record is removed, so the same request made later does not
    // find a finished job to resume.
    EXPECT_FALSE(QFileInfo::exists(job_folder));
    expect_tiles_readable(path);
}

} // namespace export_tile_cache_task_test
