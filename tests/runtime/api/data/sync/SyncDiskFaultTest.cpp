// Syncs that meet a full disk or a job folder they cannot write: the
// geodatabase on a small tmpfs of its own filled to a set number of free
// bytes before the sync, once the service has committed its upload, or once
// it has worked the job out (the import's turn); the job folder made
// read-only under a child that runs without the capability to override
// file permissions. Each sync says what failed in a sentence; then, the
// space or the permission back, syncs until clean find every edit once on
// both sides. Root only (the mount, the dropped capability): skipped
// otherwise.

#include "Synced_until_clean.h"

#include <QFile>
#include <QJsonArray>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sync_disk_fault_test {

using namespace sync_stand_in;

const QString not_enabled = QStringLiteral("Sync is not enabled on this Geodatabase.");

// Where the first sync meets the fault: before it starts, or where the
// stand-in holds it.
enum class Moment {
    before,
    // before the sync, and the geodatabase opened again then
    opened_full,
    upload_committed,
    job_submitted,
    job_worked_out,
    server_delta_coming
};

class SyncDiskFaultTest : public Synced_until_clean_test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "a tmpfs of the test's own and a dropped capability need root";
        Synced_until_clean_test::SetUp();
    }

    void TearDown() override
    {
        if (!disk.isEmpty()) {
            geodatabase.reset();
            ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
        }
    }

    // The geodatabase moved onto a tmpfs of its own; the reason when a
    // tmpfs cannot be mounted here (root in a container without the
    // capability, say).
    QString move_to_tmpfs(const QString& size)
    {
        const QString mount_point = QDir(folder.path()).filePath(QStringLiteral("disk"));
        if (!QDir().mkpath(mount_point)
            || ::mount("tmpfs", QFile::encodeName(mount_point).constData(), "tmpfs", 0,
                   QStringLiteral("size=%1,mode=0700").arg(size).toLatin1().constData())
                != 0)
            return QStringLiteral("a tmpfs cannot be mounted here: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        disk = mount_point;
        geodatabase.reset();
        const QString moved = QDir(disk).filePath(QStringLiteral("field.geodatabase"));
        EXPECT_TRUE(QFile::copy(target, moved));
        QFile::remove(target);
        target = moved;
        geodatabase = std::make_unique<Geodatabase>(target);
        name_job();
        return QString();
    }

    qint64 free_bytes() const
    {
        struct statvfs disk_state = {};
        ::statvfs(QFile::encodeName(disk).constData(), &disk_state);
        return static_cast<qint64>(disk_state.f_bavail) * static_cast<qint64>(disk_state.f_frsize);
    }

    // A file that leaves the tmpfs that many bytes free.
    void fill_to(qint64 left)
    {
        const QString filler = QDir(disk).filePath(QStringLiteral("filler"));
        const int file = ::open(QFile::encodeName(filler).constData(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(file, 0);
        const off_t size = static_cast<off_t>(free_bytes() - left);
        EXPECT_EQ(::posix_fallocate(file, 0, size), 0);
        ::close(file);
        EXPECT_EQ(free_bytes(), left);
    }
    void empty_the_disk() { QFile::remove(QDir(disk).filePath(QStringLiteral("filler"))); }

    // The size of the server delta of the job the stand-in worked out, in
    // whole pages of the tmpfs.
    qint64 server_delta_size() const
    {
        for (const QJsonValue& job : replicas_summary().value("jobs").toObject()) {
            const QString file = job.toObject().value("file").toString();
            if (job.toObject().contains("end") && !file.isEmpty())
                return (QFileInfo(file).size() + 4095) / 4096 * 4096;
        }
        ADD_FAILURE() << "no server delta";
        return 0;
    }

    bool job_worked_out() const
    {
        for (const QJsonValue& job : replicas_summary().value("jobs").toObject())
            if (job.toObject().contains("end"))
                return true;
        return false;
    }

    // The stand-in's switches that hold a sync at the moment, and what shows
    // that it is there.
    QJsonObject holding(Moment moment) const
    {
        if (moment == Moment::upload_committed)
            return QJsonObject { { "polls", 0 }, { "holdCommit", true } };
        if (moment == Moment::job_submitted)
            return QJsonObject { { "polls", 0 }, { "holdSync", true } };
        if (moment == Moment::job_worked_out)
            return QJsonObject { { "polls", 0 }, { "holdEnd", true } };
        if (moment == Moment::server_delta_coming)
            return QJsonObject { { "polls", 0 }, { "holdResult", true } };
        return QJsonObject { { "polls", 0 } };
    }
    bool held_at(Moment moment)
    {
        if (moment == Moment::job_submitted)
            return synchronizations() > synchronizations_before;
        if (moment == Moment::job_submitted)
            return synchronizations() > synchronizations_before;
        if (moment == Moment::server_delta_coming)
            return !QFileInfo(target).absoluteDir().entryList({ QStringLiteral("server_delta_*.part") }).isEmpty();
        return moment == Moment::upload_committed ? committed_uploads() > committed_before
            : moment == Moment::job_worked_out    ? job_worked_out()
                                                  : true;
    }

    int synchronizations() const
    {
        int jobs = 0;
        for (const QJsonValue& job : replicas_summary().value("jobs").toObject())
            jobs += job.toObject().value("kind").toString() == QLatin1String("sync") ? 1 : 0;
        return jobs;
    }

    QString disk;
    int synchronizations_before = 0;
};

TEST_F(SyncDiskFaultTest, AFullDiskAtEachStepSendsNothingTwice)
{
    const QString unmounted = move_to_tmpfs(QStringLiteral("24m"));
    if (!unmounted.isEmpty())
        GTEST_SKIP() << unmounted.toStdString();
    load_base_rows(40);
    // Free bytes, or beyond the server delta's own size: room for the
    // download, not for the import.
    const struct
    {
        const char* name;
        Moment moment;
        qint64 left;
        bool beyond_delta;
        int service_adds;
    } cases[] = {
        { "no byte free before the sync", Moment::before, 0, false, 30 },
        { "no byte free, the geodatabase opened on the full disk", Moment::opened_full, 0, false, 30 },
        { "64 KB free before the sync", Moment::before, 64 * 1024, false, 30 },
        { "no byte free once the upload is committed", Moment::upload_committed, 0, false, 30 },
        { "no byte free for the import", Moment::job_worked_out, 0, false, 30 },
        { "128 KB free for the import", Moment::job_worked_out, 128 * 1024, false, 30 },
        { "the delta and 16 KB free for the import", Moment::job_worked_out, 16 * 1024, true, 1500 },
        { "the delta and 256 KB free for the import", Moment::job_worked_out, 256 * 1024, true, 1500 },
        { "the delta and 1 MB free for the import", Moment::job_worked_out, 1024 * 1024, true, 1500 },
    };
    int tag = 0;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        edit(QString::number(++tag), 2, 1, 0, 1);
        QJsonArray sites;
        for (int n = 0; n < item.service_adds; ++n) {
            const QString name = QStringLiteral("service add %1.%2").arg(tag).arg(n);
            sites.append(site(name, n % 100, n / 100));
            expected.names.append(name);
        }
        server_edits(0, sites, {}, {});
        feature_control(*server, QJsonObject { { "forgetJobs", true } });
        replica_switches(*server, holding(item.moment));
        committed_before = committed_uploads();
        if (item.moment == Moment::before || item.moment == Moment::opened_full)
            fill_to(item.left);
        if (item.moment == Moment::opened_full) {
            geodatabase.reset();
            geodatabase = std::make_unique<Geodatabase>(target);
        }
        QStringList events;
        {
            GeodatabaseSyncTask task(service_url(), nullptr);
            Signal_log log(task);
            task.syncGeodatabase(geodatabase->syncGeodatabaseParameters(), geodatabase.get());
            ASSERT_TRUE(wait_until([&] { return held_at(item.moment) || log.wait_for("sync", 0); }, 30000));
            if (item.moment != Moment::before && item.moment != Moment::opened_full)
                fill_to(item.left + (item.beyond_delta ? server_delta_size() : 0));
            replica_switches(*server, QJsonObject { { "polls", 0 } });
            EXPECT_TRUE(log.wait_for(QStringLiteral("sync")));
            events = log.events;
            QObject::disconnect(&task, nullptr, &task, nullptr);
        }
        // Told in a sentence, never as a replica that is not there.
        EXPECT_TRUE(events.filter(not_enabled).isEmpty()) << events.join(" / ").toStdString();
        if (item.moment != Moment::upload_committed && item.moment != Moment::job_worked_out && item.left == 0) {
            EXPECT_TRUE(events.last().startsWith(QLatin1String("syncError"))) << events.join(" / ").toStdString();
            EXPECT_TRUE(events.last().contains(QLatin1String(std::strerror(ENOSPC))))
                << events.join(" / ").toStdString();
        }
        empty_the_disk();
        // A geodatabase that met the full disk is opened again, as after a
        // restart of the application.
        geodatabase = std::make_unique<Geodatabase>(target);
        sync_until_clean();
        expect_clean();
        if (HasFailure())
            return;
    }
}

// The job folder read-only once a step is done, for a sync that cannot
// override that (a user's application): the sync stops saying which
// write failed (or, its job done, that its folder stays), and syncs with
// the folder writable again end clean.
TEST_F(SyncDiskFaultTest, AJobFolderThatBecomesReadOnlyStopsTheSyncLoudly)
{
    QProcess probe;
    probe.start(QStringLiteral("setpriv"),
        { QStringLiteral("--bounding-set"), QStringLiteral("-dac_override,-dac_read_search"), QStringLiteral("true") });
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "setpriv cannot drop the capability to override file permissions here";
    const QStringList without_override { QStringLiteral("setpriv"), QStringLiteral("--bounding-set"),
        QStringLiteral("-dac_override,-dac_read_search"), QStringLiteral("--") };
    load_base_rows(20);
    const struct
    {
        const char* name;
        Moment moment;
        const char* told;
    } cases[] = {
        { "once the upload is committed", Moment::upload_committed, "Unable to write the sync job's record" },
        // The record cannot take the submission: the job goes on
        // unrecorded, its upload acknowledged once the service has it.
        { "once the job is submitted", Moment::job_submitted, "Unable to write the sync job's" },
        { "once the job is worked out", Moment::job_worked_out, "Unable to write the sync job's file" },
        { "while the server delta comes down", Moment::server_delta_coming, "could not be removed" },
    };
    int tag = 0;
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        edit(QString::number(++tag), 1, 1, 1, 1);
        feature_control(*server, QJsonObject { { "forgetJobs", true } });
        replica_switches(*server, holding(item.moment));
        committed_before = committed_uploads();
        synchronizations_before = synchronizations();
        const std::unique_ptr<QProcess> child = start_child(SyncDirectionBidirectional, true, false, without_override);
        ASSERT_TRUE(wait_until([&] { return held_at(item.moment); }, 30000));
        ASSERT_TRUE(QFile::setPermissions(job, QFile::ReadOwner | QFile::ExeOwner));
        replica_switches(*server, QJsonObject { { "polls", 0 } });
        const QString events = child_events(*child);
        EXPECT_TRUE(events.section(QStringLiteral(" / "), -1).startsWith(QLatin1String("syncError")))
            << events.toStdString();
        EXPECT_TRUE(events.contains(QLatin1String(item.told))) << events.toStdString();
        ASSERT_TRUE(QFile::setPermissions(job, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        geodatabase = std::make_unique<Geodatabase>(target);
        sync_until_clean();
        expect_clean();
        if (HasFailure())
            return;
    }
}

} // namespace sync_disk_fault_test
