// The sync task without a service: local refusals and errors end before
// the call returns, a second generate is refused while one runs, cancelJob
// readies both statuses, a registration's failure shows as an Errored sync
// status, job reports name their status, and a sync without errors leaves
// none of the last one's readable.

#include "GeodatabaseFixture.h"

#include "Log_capture.h"

#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/GeodatabaseSyncTask.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseFeatureTableEditErrors.h"
#include "geodatabase/QmlGeodatabaseSyncStatusInfo.h"
#include "geodatabase/QmlGeodatabaseSyncTask.h"
#include "values/QmlServiceError.h"

#include <QSignalSpy>

using namespace qml_geodatabase_test;

using SyncTaskTest = GeodatabaseFixture;

// Drives the sync task wrapper on its own, with a loopback address as its service, and checks the
// status, signals and error objects a script would see. Calls with bad arguments must settle
// before they return, while jobs that start settle later, so those tests wait on the status.
// Registration has no status of its own here: its failure is read through the sync status and sync
// error. The last test emits the runtime task's completion signal itself, so the wrapper's
// handling of results is tested without a sync.
TEST_F(SyncTaskTest, LocalFailuresEndBeforeTheCallReturns)
{
    QmlGeodatabaseSyncTask task;
    task.setUrl(QStringLiteral("http://127.0.0.1:9/server/rest/services/City/FeatureServer"));
    task.generateGeodatabase(QVariantMap(), QString());
    EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusErrored);
    // The error getter hands over a wrapper that the caller owns, hence the unique_ptr.
    std::unique_ptr<QmlServiceError> error(task.generateGeodatabaseError());
    EXPECT_EQ(error->property("code").toInt(), -1);
    EXPECT_EQ(error->property("message").toString(), QStringLiteral("A non-empty filename must be specified."));

    // The generate failure above leaves the sync side alone: each operation keeps its own status
    // and error, so this message comes from the null geodatabase.
    task.syncGeodatabase(QVariantMap(), nullptr);
    EXPECT_EQ(task.syncStatus(), QmlEnums::SyncStatusErrored);
    std::unique_ptr<QmlServiceError> syncError(task.syncGeodatabaseError());
    EXPECT_EQ(syncError->property("message").toString(), QStringLiteral("The specified Geodatabase is null."));
}

TEST_F(SyncTaskTest, ASecondGenerateIsRefusedAndCancelReadiesBoth)
{
    QTemporaryDir folder;
    QmlGeodatabaseSyncTask task;
    // Nothing listens there: the job fails on the worker, not here.
    task.setUrl(QStringLiteral("http://127.0.0.1:9/server/rest/services/City/FeatureServer"));
    Log_capture log;
    task.generateGeodatabase(QVariantMap { { "layerIds", QVariantList { 0 } } }, folder.filePath("a.geodatabase"));
    EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusInProgress);
    // Created after the first call, so the change to InProgress is not counted and zero below
    // means the refused call emitted nothing.
    QSignalSpy generate(&task, &QmlGeodatabaseSyncTask::generateStatusChanged);
    // The refusal shows only in the log. The status still belongs to the first job, so an Errored
    // here would misreport a job that is still running.
    task.generateGeodatabase(QVariantMap(), folder.filePath("b.geodatabase"));
    EXPECT_TRUE(log.contains("There is a geodatabase generate currently in progress."));
    EXPECT_EQ(generate.count(), 0);
    ASSERT_TRUE(eventually([&] { return task.generateStatus() == QmlEnums::GenerateStatusErrored; }));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("a.geodatabase")));

    QSignalSpy sync(&task, &QmlGeodatabaseSyncTask::syncStatusChanged);
    // The wait above let the change to Errored into this spy. Clearing it leaves cancelJob's own
    // signal as the one counted below.
    generate.clear();
    // No job is running by now and none is named, yet both statuses must return to Ready, the sync
    // status included although no sync was started.
    task.cancelJob(nullptr);
    EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusReady);
    EXPECT_EQ(task.syncStatus(), QmlEnums::SyncStatusReady);
    // The extra parentheses keep the commas inside the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((std::pair<int, int>(generate.count(), sync.count())), (std::pair<int, int>(1, 1)));
}

TEST_F(SyncTaskTest, UrlAndCredentialsRebuildOnlyOnAChange)
{
    QmlGeodatabaseSyncTask task;
    task.setUrl(QStringLiteral("http://127.0.0.1:9/a"));
    // The runtime object's address serves as its identity: the same pointer after a setter means
    // the task was not rebuilt.
    QObject* first = task.rtObject();
    QSignalSpy url(&task, &QmlGeodatabaseSyncTask::urlChanged);
    task.setUrl(QStringLiteral("http://127.0.0.1:9/a"));
    EXPECT_EQ(task.rtObject(), first);
    EXPECT_EQ(url.count(), 0);
    QSignalSpy credentials(&task, &QmlGeodatabaseSyncTask::credentialsChanged);
    // A new task has no credentials, so null is no change and must neither rebuild nor signal.
    task.setCredentials(nullptr);
    EXPECT_EQ(task.rtObject(), first);
    EXPECT_EQ(credentials.count(), 0);
    task.setUrl(QStringLiteral("http://127.0.0.1:9/b"));
    EXPECT_NE(task.rtObject(), first);
}

TEST_F(SyncTaskTest, ARegistrationThatFailsErrsTheSyncStatus)
{
    Geodatabase_file plain(2);
    // Registration is removed from the file before the wrapper opens it, so the geodatabase is
    // loaded already without sync.
    Geodatabase_file::unregister(plain.path);
    QmlGeodatabase geodatabase;
    geodatabase.setPath(plain.path);
    QmlGeodatabaseSyncTask task;
    task.setUrl(QStringLiteral("http://127.0.0.1:9/server/rest/services/City/FeatureServer"));
    task.registerGeodatabase(&geodatabase);
    // The error arrives after the call returns, so the status has to be awaited before the error
    // is read.
    ASSERT_TRUE(eventually([&] { return task.syncStatus() == QmlEnums::SyncStatusErrored; }));
    std::unique_ptr<QmlServiceError> error(task.syncGeodatabaseError());
    EXPECT_EQ(error->property("message").toString(), QStringLiteral("Sync is not enabled on this Geodatabase."));
}

TEST_F(SyncTaskTest, ReportsNameTheirStatus)
{
    QmlGeodatabaseSyncTask task;
    std::unique_ptr<QmlGeodatabaseSyncStatusInfo> initial(task.geodatabaseSyncStatusInfo());
    EXPECT_EQ(initial->statusString(), QStringLiteral("Pending"));
    // Status 99 names no known state and must read as Pending, the same text a fresh task reports,
    // not as an empty string.
    const struct Case
    {
        int status;
        const char* name;
    } cases[] = { { 0, "Pending" }, { 3, "Completed" }, { 13, "UnRegisteringReplica" }, { 14, "CompletedWithErrors" },
        { 99, "Pending" } };
    for (const Case& c : cases) {
        VexaRuntimeQt::GeodatabaseSyncStatusInfo info;
        info.setStatus(VexaRuntimeQt::GeodatabaseStatus(c.status));
        EXPECT_EQ(QmlGeodatabaseSyncStatusInfo(info, nullptr).statusString(), QLatin1String(c.name)) << c.status;
    }
}

TEST_F(SyncTaskTest, ASyncWithoutErrorsLeavesNoneOfTheLastOnesReadable)
{
    QmlGeodatabaseSyncTask task;
    VexaRuntimeQt::GeodatabaseSyncTask* rtTask = task.rtSyncTask();
    // Fatal on failure, because the emits below would dereference the null pointer.
    ASSERT_NE(rtTask, nullptr);
    // The errors object is a child of the runtime task, which deletes it. The result is read
    // straight after the emit, so the wrapper must handle the signal synchronously.
    emit rtTask->syncGeodatabaseComplete(new VexaRuntimeQt::GeodatabaseFeatureTableEditErrors(rtTask));
    std::unique_ptr<QmlGeodatabaseFeatureTableEditErrors> first(task.syncErrors());
    EXPECT_NE(first, nullptr);
    // Null means the sync had no errors. The wrapper must drop the object kept from the first
    // signal, or a script would read old errors as new.
    emit rtTask->syncGeodatabaseComplete(nullptr);
    EXPECT_EQ(task.syncStatus(), QmlEnums::SyncStatusCompleted);
    EXPECT_EQ(task.syncErrors(), nullptr);
}
