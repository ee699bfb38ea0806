#pragma once

// Syncs in child processes of their own and syncs until clean: a round of
// edits on both sides, then bidirectional syncs until one completes with
// nothing left to upload, and every edit once on both sides as the sqlite3
// tool reads the geodatabase and the stand-in's store, nothing of a job left
// beside the geodatabase. The child is SyncKillChild.SyncsUntilKilled
// (SyncKillTest.cpp).

#include "Synced_geodatabase.h"

#include "vocabulary/job_recovery_names.h"

#include "geodatabase/sync/replica_operations.h"

#include <QProcessEnvironment>
#include <QSet>

namespace sync_stand_in {

inline const QString child_url = QStringLiteral("TF_SYNC_CHILD_URL");
inline const QString child_geodatabase = QStringLiteral("TF_SYNC_CHILD_GEODATABASE");
inline const QString child_direction = QStringLiteral("TF_SYNC_CHILD_DIRECTION");
inline const QString child_ends = QStringLiteral("TF_SYNC_CHILD_ENDS");

inline const SyncDirection directions[] = { SyncDirectionDownload, SyncDirectionUpload, SyncDirectionBidirectional };

inline const char* direction_name(SyncDirection direction)
{
    return direction == SyncDirectionDownload ? "download" : direction == SyncDirectionUpload ? "upload" : "both";
}

// What a round of edits must leave on both sides: names that exist once,
// rows renamed, rows gone.
struct Expected
{
    QStringList names;
    QMap<QString, QString> renamed;
    QStringList deleted;
};

class Synced_until_clean_test : public Synced_geodatabase_test
{
protected:
    void SetUp() override
    {
        Synced_geodatabase_test::SetUp();
        Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds(20));
        name_job();
    }

    // The job folder of the target's replica and the stand-in's service.
    void name_job()
    {
        job = QDir(QFileInfo(target).canonicalPath())
                  .filePath(QStringLiteral("%1/%2-%3")
                                .arg(QString(sync_job::folder), geodatabase->syncGeodatabaseParameters().replicaId())
                                .arg(qHash(service_url())));
    }

    // A child syncing the geodatabase, which the test has closed (unless
    // asked to keep it open); started once it says so. Asked to end, it
    // prints its events when its sync ends ("events: a / b"). `wrapper`
    // runs it (setpriv, say) with its arguments first.
    std::unique_ptr<QProcess> start_child(
        SyncDirection direction, bool ends = false, bool keep_open = false, const QStringList& wrapper = {})
    {
        if (!keep_open)
            geodatabase.reset();
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(child_url, service_url());
        environment.insert(child_geodatabase, target);
        environment.insert(child_direction, QString::number(direction));
        if (ends)
            environment.insert(child_ends, QStringLiteral("1"));
        child->setProcessEnvironment(environment);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList arguments { QStringLiteral("--gtest_filter=SyncKillChild.SyncsUntilKilled") };
        if (wrapper.isEmpty())
            child->start(QCoreApplication::applicationFilePath(), arguments);
        else
            child->start(
                wrapper.first(), wrapper.mid(1) + QStringList { QCoreApplication::applicationFilePath() } + arguments);
        EXPECT_TRUE(child->waitForStarted());
        QByteArray output;
        while (!output.contains("syncing") && child->waitForReadyRead(30000))
            output += child->readAllStandardOutput();
        EXPECT_TRUE(output.contains("syncing"));
        return child;
    }

    // The events a child asked to end printed, once it ended.
    static QString child_events(QProcess& child)
    {
        if (child.state() != QProcess::NotRunning) {
            EXPECT_TRUE(child.waitForFinished(120000));
        }
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        return output.mid(output.indexOf(QStringLiteral("events: ")) + 8).section(QLatin1Char('\n'), 0, 0);
    }

    // kill -9, and the geodatabase opened again.
    void kill(QProcess& child)
    {
        child.kill();
        child.waitForFinished();
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        geodatabase = std::make_unique<Geodatabase>(target);
    }

    QStringList delta_files() const
    {
        return QFileInfo(target).absoluteDir().entryList(
            { QStringLiteral("client_delta_*"), QStringLiteral("server_delta_*") });
    }

    QJsonObject replicas_summary() const
    {
        return feature_control(*server, QJsonObject { { "summary", "brief" } }).value("replicas").toObject();
    }

    int committed_uploads() const
    {
        int committed = 0;
        for (const QJsonValue& upload : replicas_summary().value("uploads").toObject())
            committed += upload.toObject().value("committed").toBool() ? 1 : 0;
        return committed;
    }

    // Rows of both sides for the tests to edit: a service's adds, once
    // synced.
    void load_base_rows(int count)
    {
        QJsonArray sites;
        for (int n = 0; n < count; ++n)
            sites.append(site(QStringLiteral("base %1").arg(n), n % 100, n / 100));
        server_edits(0, sites, {}, {});
        sync_until_clean();
    }

    // A base row on both sides that no edit of the test touched yet.
    QString untouched_row()
    {
        const QStringList store = store_rows(0);
        for (const QString& row : local_rows(0)) {
            const QString id = row.section(QLatin1Char('|'), 0, 0).remove(QLatin1Char('\''));
            if (store.contains(row) && !touched.contains(id) && row.contains(QLatin1String("|'base "))) {
                touched.insert(id);
                return id;
            }
        }
        ADD_FAILURE() << "no row left to edit";
        return QString();
    }

    // Edits on both sides, each kind as many times as asked; names tagged.
    void edit(const QString& tag, int local_adds, int local_changes, int server_adds, int server_changes)
    {
        for (int n = 0; n < local_adds; ++n) {
            const QString name = QStringLiteral("local add %1.%2").arg(tag).arg(n);
            touched.insert(global_id(0, add_row(0, name.toStdString(), n, n)));
            expected.names.append(name);
        }
        for (int n = 0; n < local_changes; ++n) {
            const QString renamed = untouched_row();
            const QString name = QStringLiteral("local rename %1.%2").arg(tag).arg(n);
            update_row(0, object_id(0, renamed), name.toStdString());
            expected.renamed.insert(renamed, name);
            const QString deleted = untouched_row();
            delete_row(0, object_id(0, deleted));
            expected.deleted.append(deleted);
        }
        for (int n = 0; n < server_adds; ++n) {
            const QString name = QStringLiteral("server add %1.%2").arg(tag).arg(n);
            server_edits(0, { site(name, n, n) }, {}, {});
            expected.names.append(name);
        }
        for (int n = 0; n < server_changes; ++n) {
            const QString renamed_row = untouched_row();
            const QString name = QStringLiteral("server rename %1.%2").arg(tag).arg(n);
            const QString deleted = untouched_row();
            server_edits(0, {}, { renamed(renamed_row, name) }, { deleted });
            expected.renamed.insert(renamed_row, name);
            expected.deleted.append(deleted);
        }
    }

    // Whether edits wait for an acknowledged upload (hasLocalEdits counts
    // from the last delta written, acknowledged or not).
    bool edits_pending() const
    {
        return !Gdb::changed_table_names(geodatabase->get_impl()->engine_cache()->database(), 2).empty();
    }

    // Bidirectional syncs until one completes with nothing left to upload.
    void sync_until_clean()
    {
        GeodatabaseSyncTask task(service_url(), nullptr);
        for (int attempt = 0; attempt < 4; ++attempt) {
            const QStringList events = sync(task, SyncDirectionBidirectional);
            if (!events.isEmpty() && events.last().startsWith(QLatin1String("syncComplete")) && !edits_pending())
                return;
        }
        ADD_FAILURE() << "no sync ended clean";
    }

    // Every edit so far once on both sides, and nothing of a job left.
    void expect_clean()
    {
        const QStringList here = local_rows(0);
        const QStringList there = store_rows(0);
        EXPECT_EQ(here, there);
        const auto named = [](const QStringList& rows, const QString& name) {
            return rows.filter(QStringLiteral("|'") + name + QStringLiteral("'|")).size();
        };
        for (const QString& name : qAsConst(expected.names)) {
            EXPECT_EQ(named(here, name), 1) << name.toStdString();
            EXPECT_EQ(named(there, name), 1) << name.toStdString();
        }
        for (auto row = expected.renamed.constBegin(); row != expected.renamed.constEnd(); ++row) {
            const QString line = here.filter(QLatin1Char('\'') + row.key() + QLatin1Char('\'')).value(0);
            EXPECT_TRUE(line.contains(QStringLiteral("|'") + row.value() + QStringLiteral("'|")))
                << row.value().toStdString() << " in " << line.toStdString();
        }
        for (const QString& id : qAsConst(expected.deleted)) {
            EXPECT_TRUE(here.filter(id).isEmpty()) << id.toStdString();
            EXPECT_TRUE(there.filter(id).isEmpty()) << id.toStdString();
        }
        EXPECT_EQ(sqlite_lines(store(),
                      "SELECT count(*) - count(DISTINCT upper(globalId)) FROM features WHERE service = 'Sync'"),
            QStringList { "0" });
        EXPECT_EQ(delta_files(), QStringList());
        EXPECT_FALSE(QFileInfo::exists(job));
        EXPECT_FALSE(edits_pending());
    }

    QString job;
    int committed_before = 0;
    QSet<QString> touched;
    Expected expected;
};

} // namespace sync_stand_in
