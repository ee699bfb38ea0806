// Two syncs of one replica at once: from one task, from two tasks of one
// application and from two processes, in each pair of directions, the first
// held by the stand-in after the service committed its upload (or worked its
// job out, for a download). The second waits for the first, saying so, and
// sends nothing meanwhile; then both complete, and syncs until clean find
// every edit once on both sides. A seeded run overlaps syncs at random.

#include "Synced_until_clean.h"

#include <QRegularExpression>

#include <random>

namespace sync_overlap_test {

using namespace sync_stand_in;

const QString waits = QStringLiteral("A sync of this replica is running; this sync waits for it to end.");

enum class Second { same_task, other_task, other_process };

const char* second_name(Second second)
{
    return second == Second::same_task ? "the same task"
        : second == Second::other_task ? "another task"
                                       : "another process";
}

class SyncOverlapTest : public Synced_until_clean_test
{
protected:
    SyncGeodatabaseParameters parameters(SyncDirection direction) const
    {
        SyncGeodatabaseParameters asked = geodatabase->syncGeodatabaseParameters();
        asked.setSyncDirection(direction);
        return asked;
    }

    int uploads() const { return replicas_summary().value("uploads").toObject().size(); }

    bool job_worked_out() const
    {
        for (const QJsonValue& job : replicas_summary().value("jobs").toObject())
            if (job.toObject().contains("end"))
                return true;
        return false;
    }

    // The first sync: in a child (the second then runs in this process) or
    // on the task; the child, if any.
    std::unique_ptr<QProcess> start_first(Second second, SyncDirection first, GeodatabaseSyncTask& task)
    {
        if (second != Second::other_process) {
            task.syncGeodatabase(parameters(first), geodatabase.get());
            return nullptr;
        }
        std::unique_ptr<QProcess> child = start_child(first, true);
        geodatabase = std::make_unique<Geodatabase>(target);
        return child;
    }

    static void expect_child_completed(QProcess& child)
    {
        const QString events = child_events(child);
        EXPECT_TRUE(events.section(QStringLiteral(" / "), -1).startsWith(QStringLiteral("syncComplete")))
            << events.toStdString();
    }

    static int ends(const QStringList& events)
    {
        return events.filter(QRegularExpression(QStringLiteral("^sync(Complete|Error)"))).size();
    }
};

TEST_F(SyncOverlapTest, TheSecondSyncWaitsForTheFirstAndEveryEditGoesOnce)
{
    load_base_rows(120);
    int tag = 0;
    for (const Second second : { Second::same_task, Second::other_task, Second::other_process }) {
        for (const SyncDirection first : directions) {
            for (const SyncDirection then : directions) {
                SCOPED_TRACE(std::string(direction_name(first)) + ", then " + direction_name(then) + " from "
                    + second_name(second));
                edit(QString::number(++tag), 1, 1, 1, 1);
                feature_control(*server, QJsonObject { { "forgetJobs", true } });
                // The first is held where the service has taken its upload,
                // or has worked its download out.
                const bool uploads_first = first != SyncDirectionDownload;
                replica_switches(
                    *server, QJsonObject { { "polls", 0 }, { uploads_first ? "holdCommit" : "holdEnd", true } });
                const int uploads_before = uploads();
                const auto held
                    = [&] { return uploads_first ? committed_uploads() > committed_before : job_worked_out(); };
                committed_before = committed_uploads();

                GeodatabaseSyncTask task(service_url(), nullptr);
                Signal_log log(task);
                std::unique_ptr<GeodatabaseSyncTask> other;
                std::unique_ptr<Signal_log> other_log;
                const std::unique_ptr<QProcess> child = start_first(second, first, task);
                ASSERT_TRUE(wait_until(held, 30000));
                const int synchronizations = service_requests(QStringLiteral("/synchronizeReplica")).size();

                if (second == Second::other_task) {
                    other = std::make_unique<GeodatabaseSyncTask>(service_url(), nullptr);
                    other_log = std::make_unique<Signal_log>(*other);
                    other->syncGeodatabase(parameters(then), geodatabase.get());
                } else {
                    task.syncGeodatabase(parameters(then), geodatabase.get());
                }
                Signal_log& second_log = other_log ? *other_log : log;
                ASSERT_TRUE(wait_until([&] { return second_log.events.filter(waits).size() == 1; }, 30000))
                    << second_log.events.join(" / ").toStdString();
                // Told it waits, it has sent nothing.
                EXPECT_EQ(uploads(), uploads_before + (uploads_first ? 1 : 0));
                EXPECT_EQ(service_requests(QStringLiteral("/synchronizeReplica")).size(), synchronizations);

                replica_switches(*server, QJsonObject { { "polls", 0 } });
                if (child) {
                    expect_child_completed(*child);
                    EXPECT_TRUE(wait_until([&] { return ends(log.events) == 1; }));
                    // Once this process's sync is over: it works on the open one.
                    geodatabase = std::make_unique<Geodatabase>(target);
                } else {
                    EXPECT_TRUE(
                        wait_until([&] { return ends(log.events) + (other_log ? ends(other_log->events) : 0) == 2; }));
                    EXPECT_EQ(log.events.filter(QStringLiteral("syncComplete")).size(), other_log ? 1 : 2)
                        << log.events.join(" / ").toStdString();
                }
                EXPECT_EQ(second_log.events.filter(QStringLiteral("syncError")), QStringList())
                    << second_log.events.join(" / ").toStdString();
                QCoreApplication::processEvents();
                QObject::disconnect(&task, nullptr, &task, nullptr);
                sync_until_clean();
                expect_clean();
                if (HasFailure())
                    return;
            }
        }
    }
}

// Two syncs at random moments of each other, in random directions, from one
// task, two tasks or two processes, the stand-in answering after 0 to 2
// polls: each trial ends clean.
TEST_F(SyncOverlapTest, SeededOverlapsEndCleanEveryTime)
{
    load_base_rows(80);
    std::mt19937 random(20270102);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int trial = 0; trial < 16; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        edit(QStringLiteral("o%1").arg(trial), pick(3), pick(2), pick(3), pick(2));
        feature_control(*server, QJsonObject { { "forgetJobs", true } });
        replica_switches(*server, QJsonObject { { "polls", pick(3) } });
        const Second second = static_cast<Second>(pick(3));
        const SyncDirection first = directions[pick(3)];
        const SyncDirection then = directions[pick(3)];
        GeodatabaseSyncTask task(service_url(), nullptr);
        GeodatabaseSyncTask other(service_url(), nullptr);
        Signal_log log(task);
        Signal_log other_log(other);
        const std::unique_ptr<QProcess> child = start_first(second, first, task);
        wait_until([] { return false; }, pick(300));
        (second == Second::other_task ? other : task).syncGeodatabase(parameters(then), geodatabase.get());
        const int expected = child ? 1 : 2;
        EXPECT_TRUE(wait_until([&] { return ends(log.events) + ends(other_log.events) == expected; }))
            << log.events.join(" / ").toStdString() << " // " << other_log.events.join(" / ").toStdString();
        if (child) {
            expect_child_completed(*child);
            geodatabase = std::make_unique<Geodatabase>(target);
        }
        EXPECT_EQ(log.events.filter(QStringLiteral("syncError")) + other_log.events.filter(QStringLiteral("syncError")),
            QStringList());
        QCoreApplication::processEvents();
        QObject::disconnect(&task, nullptr, &task, nullptr);
        QObject::disconnect(&other, nullptr, &other, nullptr);
        sync_until_clean();
        expect_clean();
        if (HasFailure())
            return;
    }
}

} // namespace sync_overlap_test
