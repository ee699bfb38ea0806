// Syncs killed with SIGKILL in a child process of their own: at named steps
// (the job held pending by the stand-in, a reply held back after the service
// committed, the moment a delta file appears) and at random moments, taken
// up in each direction, then synced until clean. Every local and service
// edit is then on both sides exactly once, as the sqlite3 tool reads the
// geodatabase and the stand-in's store, and nothing of the jobs is left
// beside the geodatabase. Records a sync cannot use are told and set
// aside, the local edits kept for the next sync.

#include "Synced_until_clean.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <random>

namespace sync_kill_test {

using namespace sync_stand_in;

// The child process of the tests below and of Synced_until_clean.h's: one sync in the given direction,
// "syncing" on its output once it is started, then nothing until it is
// killed, or its end when asked to end. Skipped unless a test below
// starts it.
TEST(SyncKillChild, SyncsUntilKilled)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(child_url))
        GTEST_SKIP() << "run by SyncKillTest";
    Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds(20));
    Geodatabase geodatabase(environment.value(child_geodatabase));
    GeodatabaseSyncTask task(environment.value(child_url), nullptr);
    SyncGeodatabaseParameters parameters = geodatabase.syncGeodatabaseParameters();
    parameters.setSyncDirection(static_cast<SyncDirection>(environment.value(child_direction).toInt()));
    Signal_log log(task);
    task.syncGeodatabase(parameters, &geodatabase);
    fputs("syncing\n", stdout);
    fflush(stdout);
    if (environment.contains(child_ends)) {
        EXPECT_TRUE(log.wait_for(QStringLiteral("sync"))) << log.events.join(" / ").toStdString();
        fprintf(stdout, "events: %s\n", log.events.join(QStringLiteral(" / ")).toUtf8().constData());
        fflush(stdout);
    } else {
        wait_until([] { return false; }, 600000);
    }
}

class SyncKillTest : public Synced_until_clean_test
{
};

// Where a killed sync stops: the switches that hold it there, and what
// shows that it got there.
struct Stop
{
    const char* name;
    QJsonObject switches;
    std::function<bool()> reached;
};

TEST_F(SyncKillTest, KilledAtEachStepAndTakenUpInEachDirection)
{
    // Rows enough for every case's renames and deletes.
    load_base_rows(64);

    const auto recorded = [this](const char* key) {
        QFile file(QDir(job).filePath(sync_job::process_recovery_info));
        return file.open(QIODevice::ReadOnly)
            && QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(key)).toInt() == 1;
    };
    const Stop stops[] = {
        { "job held pending", QJsonObject { { "polls", 1000000 } }, [&] { return recorded("syncComplete"); } },
        { "upload committed, its reply held back", QJsonObject { { "polls", 0 }, { "holdCommit", true } },
            [this] { return committed_uploads() > committed_before; } },
        { "job worked out, its end held back", QJsonObject { { "polls", 0 }, { "holdEnd", true } },
            [this] {
                for (const QJsonValue& job : replicas_summary().value("jobs").toObject())
                    if (job.toObject().contains("end"))
                        return true;
                return false;
            } },
        { "client delta appears", QJsonObject { { "polls", 0 } },
            [this] { return !QDir(folder.path()).entryList({ QStringLiteral("client_delta_*") }).isEmpty(); } },
        { "server delta downloading", QJsonObject { { "polls", 0 }, { "holdResult", true } },
            [this] { return !QDir(folder.path()).entryList({ QStringLiteral("server_delta_*.part") }).isEmpty(); } },
    };
    int tag = 0;
    for (const Stop& stop : stops) {
        for (const SyncDirection resume : directions) {
            SCOPED_TRACE(std::string(stop.name) + ", taken up: " + direction_name(resume));
            edit(QString::number(++tag), 1, 1, 1, 1);
            feature_control(*server, QJsonObject { { "forgetJobs", true } });
            replica_switches(*server, stop.switches);
            committed_before = committed_uploads();
            const std::unique_ptr<QProcess> child = start_child(SyncDirectionBidirectional);
            // Tight: the delta is written within milliseconds.
            QElapsedTimer waited;
            waited.start();
            bool reached = false;
            while (!(reached = stop.reached()) && waited.elapsed() < 30000)
                QThread::usleep(200);
            kill(*child);
            ASSERT_TRUE(reached);
            replica_switches(*server, QJsonObject { { "polls", 0 } });
            {
                GeodatabaseSyncTask task(service_url(), nullptr);
                const QStringList events = sync(task, resume);
                ASSERT_FALSE(events.isEmpty());
                EXPECT_TRUE(events.last().startsWith(QLatin1String("syncComplete")))
                    << events.join(" / ").toStdString();
            }
            sync_until_clean();
            expect_clean();
        }
    }
    // An upload left unacknowledged would go again now.
    add_site("after the last case");
    expected.names.append(QStringLiteral("after the last case"));
    sync_until_clean();
    expect_clean();
}

TEST_F(SyncKillTest, KilledAtRandomMomentsEndsCleanEveryTime)
{
    load_base_rows(170);

    std::mt19937 random(20270102);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    int twice = 0;
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        edit(QStringLiteral("r%1").arg(trial), pick(3), pick(2), pick(3), pick(2));
        feature_control(*server, QJsonObject { { "forgetJobs", true } });
        replica_switches(*server, QJsonObject { { "polls", pick(3) } });
        // Killed once, now and then twice, each time after a moment of its own.
        const int kills = pick(3) == 0 ? 2 : 1;
        twice += kills - 1;
        for (int n = 0; n < kills; ++n) {
            const std::unique_ptr<QProcess> child = start_child(directions[pick(3)]);
            QThread::msleep(static_cast<unsigned long>(pick(400)));
            kill(*child);
        }
        {
            GeodatabaseSyncTask task(service_url(), nullptr);
            sync(task, directions[pick(3)]);
        }
        sync_until_clean();
        expect_clean();
        if (HasFailure())
            return;
    }
    EXPECT_GT(twice, 0);
    // An upload left unacknowledged would go again now.
    add_site("after the last trial");
    expected.names.append(QStringLiteral("after the last trial"));
    sync_until_clean();
    expect_clean();
}

// What the child wrote to the disk and the wire, as strace saw it, in
// order: the job's folders, each flushed into its parent; its parameters
// and the record that names the submitted job, each flushed and renamed
// into place, the folder flushed after; all before the first status poll.
TEST_F(SyncKillTest, TheSubmittedJobIsOnTheDiskBeforeItsFirstPoll)
{
    QProcess probe;
    probe.start(
        QStringLiteral(TF_STRACE), { QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true") });
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "strace may not trace processes here (ptrace refused)";
    add_site("durable");
    geodatabase.reset();
    const QString trace = QDir(folder.path()).filePath(QStringLiteral("strace.log"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(child_url, service_url());
    environment.insert(child_geodatabase, target);
    environment.insert(child_direction, QString::number(SyncDirectionBidirectional));
    environment.insert(child_ends, QStringLiteral("1"));
    // LeakSanitizer cannot run under ptrace and ends a traced process at its
    // exit: the child goes without it, every other option as given (the
    // last setting of a flag wins, and LSAN_OPTIONS is read after
    // ASAN_OPTIONS).
    for (const QString& options : { QStringLiteral("ASAN_OPTIONS"), QStringLiteral("LSAN_OPTIONS") }) {
        const QString given = environment.value(options);
        environment.insert(options, given + (given.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    }
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(TF_STRACE),
        { QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-s"), QStringLiteral("200"), QStringLiteral("-e"),
            QStringLiteral("trace=fsync,fdatasync,rename,mkdir,write,sendto"), QStringLiteral("-o"), trace,
            QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=SyncKillChild.SyncsUntilKilled") });
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitCode(), 0);
    geodatabase = std::make_unique<Geodatabase>(target);
    EXPECT_EQ(store_rows(0).filter(QStringLiteral("'durable'")).size(), 1);

    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QString parent = QFileInfo(job).absolutePath();
    const QString base = QFileInfo(parent).absolutePath();
    const auto at = [&](int from, const QString& call, const QString& part) {
        for (int n = from; n < lines.size(); ++n)
            if (lines[n].contains(QStringLiteral(" ") + call + QLatin1Char('(')) && lines[n].contains(part))
                return n;
        return -1;
    };
    // The call the same thread made before the line, the event loop's
    // wake-ups and the ends of calls strace saw interrupted passed over.
    const auto before = [&](int n) {
        const QString thread = lines[n].section(QLatin1Char(' '), 0, 0);
        while (--n >= 0)
            if (lines[n].section(QLatin1Char(' '), 0, 0) == thread && !lines[n].contains(QLatin1String("anon_inode"))
                && !lines[n].contains(QLatin1String(" resumed>")))
                return lines[n];
        return QString();
    };
    const auto flushed = [&](int from, const QString& folder_path) {
        return at(from, QStringLiteral("fsync"), QLatin1Char('<') + folder_path + QLatin1Char('>'));
    };
    const int submitted = at(0, QStringLiteral("write"), QStringLiteral("/synchronizeReplica?"));
    const int polled = at(std::max(submitted, 0), QStringLiteral("write"), QStringLiteral("/jobs/"));
    ASSERT_GE(submitted, 0);
    ASSERT_GT(polled, submitted);
    // The folders, each flushed into its parent.
    const int made_parent = at(0, QStringLiteral("mkdir"), QLatin1Char('"') + parent + QLatin1Char('"'));
    const int made_job = at(0, QStringLiteral("mkdir"), QLatin1Char('"') + job + QLatin1Char('"'));
    ASSERT_GE(made_parent, 0);
    ASSERT_GT(made_job, made_parent);
    EXPECT_LT(flushed(made_parent, base), made_job);
    EXPECT_GT(flushed(made_job, parent), made_job);
    EXPECT_LT(flushed(made_job, parent), submitted);
    // A file flushed before it is renamed into place, the folder after, all
    // before the line.
    const auto put_in_place = [&](int renamed, int until) {
        EXPECT_LT(renamed, until);
        EXPECT_TRUE(before(renamed).contains(QStringLiteral("fsync(")) && before(renamed).contains(job))
            << before(renamed).toStdString();
        EXPECT_GT(flushed(renamed, job), renamed);
        EXPECT_LT(flushed(renamed, job), until);
    };
    const int parameters = at(made_job, QStringLiteral("rename"), QStringLiteral("/SyncParameters\""));
    ASSERT_GT(parameters, made_job);
    put_in_place(parameters, submitted);
    // The record naming the job: between the submission and the first poll.
    const int record = at(submitted, QStringLiteral("rename"), QStringLiteral("/SyncProcessRecoveryInfo\""));
    ASSERT_GT(record, submitted);
    put_in_place(record, polled);
}

// Many status polls of one job at once: the service applies its upload once.
TEST_F(SyncKillTest, PollsTogetherWorkTheJobOutOnce)
{
    add_site("polled together");
    replica_switches(*server, QJsonObject { { "polls", 1000000 } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    {
        Signal_log log(task);
        task.syncGeodatabase(geodatabase->syncGeodatabaseParameters(), geodatabase.get());
        ASSERT_TRUE(wait_until([&] { return !log.statuses.isEmpty() && !log.statuses.last().jobId().isEmpty(); }));
        task.cancelJob(log.statuses.last());
        ASSERT_TRUE(log.wait_for(QStringLiteral("status Cancelled")));
        QObject::disconnect(&task, nullptr, &task, nullptr);
    }
    QFile file(QDir(job).filePath(sync_job::process_recovery_info));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString status_url = QJsonDocument::fromJson(file.readAll()).object().value("syncStatusUrl").toString();
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    QProcess polls;
    polls.start(QStringLiteral("python3"),
        { QStringLiteral("-c"),
            QStringLiteral(
                "import sys, threading, urllib.request\n"
                "t = [threading.Thread(target=urllib.request.urlopen, args=(sys.argv[1],)) for _ in range(8)]\n"
                "[x.start() for x in t]; [x.join() for x in t]\n"),
            status_url + QStringLiteral("?f=json") });
    ASSERT_TRUE(polls.waitForFinished(60000));
    ASSERT_EQ(polls.exitCode(), 0) << polls.readAllStandardError().toStdString();
    EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete"));
    EXPECT_EQ(store_rows(0).filter(QStringLiteral("'polled together'")).size(), 1);
    EXPECT_EQ(local_rows(0), store_rows(0));
}

// A crash between the delta's writing and the record's saying so: the
// engine counts the delta's edits as uploaded (hasLocalEdits is false), but
// they were never acknowledged, and the next delta carries them.
TEST_F(SyncKillTest, ADeltaWrittenButNeverRecordedGoesAgain)
{
    add_site("written once, then lost");
    const QString lost = QDir(QFileInfo(target).canonicalPath()).filePath(QStringLiteral("client_delta_1.geodatabase"));
    Gdb::create_upload_delta(
        geodatabase->get_impl()->engine_cache()->database(), lost.toStdString(), Gdb::Create_mode::fail_existing)
        ->close();
    ASSERT_FALSE(geodatabase->hasLocalEdits());
    ASSERT_TRUE(edits_pending());
    ASSERT_TRUE(QDir().mkpath(job));
    const auto write = [&](QLatin1String file, const QString& text) {
        QFile out(QDir(job).filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    };
    write(sync_job::parameters_file, geodatabase->syncGeodatabaseParameters().toJson());
    write(sync_job::geodatabase_file, target);
    write(sync_job::process_recovery_info,
        QStringLiteral(R"({"clientDeltaPath": "%1", "createdClientDelta": 0})").arg(lost));

    GeodatabaseSyncTask task(service_url(), nullptr);
    const QStringList events = sync(task, SyncDirectionUpload);
    EXPECT_EQ(events.isEmpty() ? QString() : events.last(), QStringLiteral("syncComplete"))
        << events.join(" / ").toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("status UploadingDelta")));
    EXPECT_EQ(store_rows(0).filter(QStringLiteral("'written once, then lost'")).size(), 1);
    EXPECT_EQ(local_rows(0), store_rows(0));
    EXPECT_FALSE(edits_pending());
    EXPECT_EQ(delta_files(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(job));
}

// Records a sync cannot take up: told with a sentence, set aside with
// nothing acknowledged; the next sync sends the edits. A record gone,
// emptied or spoilt after it named its client delta: told, the delta with
// its journals removed, and this sync completes.
TEST_F(SyncKillTest, RecordsThatCannotBeTakenUpAreToldAndTheNextSyncCompletes)
{
    const struct
    {
        const char* name;
        const char* parameters; // null: the geodatabase's own
        const char* record; // null: no record
        const char* told;
        bool completes;
        bool left_delta; // a client delta with its journals beside the geodatabase
    } cases[] = {
        { "a record naming a delta that is gone", nullptr,
            R"({"clientDeltaPath": "%1/client_delta_1.geodatabase", "createdClientDelta": 1})", "is gone", false,
            false },
        { "empty parameters", "", "{}", "cannot be read", false, false },
        { "parameters that are no JSON", "{\"replicaID\": ", "{}", "cannot be read", false, false },
        { "parameters of another replica", R"({"replicaID": "{00000000-0000-4000-8000-000000000001}"})", "{}",
            "cannot be read", false, false },
        { "a job folder without a record", nullptr, nullptr, "had no record", true, false },
        { "a record removed after it named its delta", nullptr, nullptr, "had no record", true, true },
        { "a record emptied after it named its delta", nullptr, "", "record of the interrupted sync job", true, true },
        { "a record spoilt after it named its delta", nullptr, R"({"clientDeltaPath": "%1/client_del)",
            "record of the interrupted sync job", true, true },
    };
    int n = 0;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const QString name = QStringLiteral("kept %1").arg(++n);
        add_site(name.toStdString());
        ASSERT_TRUE(QDir().mkpath(job));
        const auto write = [&](QLatin1String file, const QString& text) {
            QFile out(QDir(job).filePath(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
        };
        write(sync_job::parameters_file,
            item.parameters ? QString::fromUtf8(item.parameters) : geodatabase->syncGeodatabaseParameters().toJson());
        write(sync_job::geodatabase_file, target);
        if (item.record)
            write(sync_job::process_recovery_info,
                QString::fromUtf8(item.record).replace(QStringLiteral("%1"), QFileInfo(target).canonicalPath()));
        if (item.left_delta)
            for (const char* file : { "client_delta_5.geodatabase", "client_delta_5.geodatabase-journal",
                     "client_delta_5.geodatabase-wal" }) {
                QFile left(QDir(folder.path()).filePath(QLatin1String(file)));
                ASSERT_TRUE(left.open(QIODevice::WriteOnly));
                left.write("SQLite format 3");
            }
        GeodatabaseSyncTask task(service_url(), nullptr);
        const QStringList events = sync(task, SyncDirectionBidirectional);
        EXPECT_EQ(events.filter(QString::fromUtf8(item.told)).size(), item.completes ? 1 : 2)
            << events.join(" / ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(job));
        EXPECT_EQ(delta_files(), QStringList());
        if (!item.completes) {
            EXPECT_TRUE(edits_pending());
            EXPECT_TRUE(store_rows(0).filter(name).isEmpty());
            EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete"));
        } else {
            EXPECT_EQ(events.last(), QStringLiteral("syncComplete"));
        }
        EXPECT_EQ(store_rows(0).filter(name).size(), 1);
        EXPECT_EQ(local_rows(0), store_rows(0));
        EXPECT_FALSE(edits_pending());
    }
}

} // namespace sync_kill_test
