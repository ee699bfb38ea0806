// The QML sync task against the feature-service stand-in: a generate runs
// from the QML call, with the parameters' selection on the wire, to a file
// at the resolved path holding what they select; a sync uploads the local
// delta and imports the service's edits; an unregistration posts the
// replica's id from the thread pool while the GUI thread keeps running.

#include "Sync_stand_in.h"

#include "../../api/network/Peak_memory.h"

#include "features/QmlFeatureEditError.h"
#include "geodatabase/QmlGenerateGeodatabaseParameters.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseEditError.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "geodatabase/QmlGeodatabaseFeatureTableEditErrors.h"
#include "geodatabase/QmlGeodatabaseSyncStatusInfo.h"
#include "geodatabase/QmlGeodatabaseSyncTask.h"
#include "geodatabase/QmlLayerQuery.h"
#include "geodatabase/QmlSyncGeodatabaseParameters.h"
#include "geometry/QmlEnvelope.h"
#include "plugin/QmlUtils.h"
#include "values/QmlServiceError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QQmlListReference>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace qml_sync_stand_in_test {

using namespace sync_stand_in;

class QmlSyncStandInTest : public Sync_stand_in_test
{
protected:
    // Hides the base class's static function of the same name, so the base version has to be
    // called here explicitly or its set-up would not run for this suite.
    static void SetUpTestSuite()
    {
        Sync_stand_in_test::SetUpTestSuite();
        // The function-local static runs the registration once per process, even if the suite is
        // set up again, as with repeated runs.
        static const bool registered = [] {
            QmlUtils::registerTypes("Terrix.Velkit.Runtime");
            return true;
        }();
        Q_UNUSED(registered)
    }
    // GoogleTest builds a new fixture object for each test, so each one starts with an empty
    // folder and can reuse the name field.geodatabase. The folder goes when the fixture is
    // destroyed.
    QTemporaryDir folder;
};

// Follows one replica through its life: generate, open the file, read its id, unregister. The id
// in the last request is compared with the one stored in the file, so the two halves have to run
// in this order.
TEST_F(QmlSyncStandInTest, GenerateEndsWithTheFileAndUnregisterPostsTheReplica)
{
    load_sites(*server, 0, 6, 1);
    load_sites(*server, 1, 4, 2);
    QmlGeodatabaseSyncTask task;
    task.setUrl(service_url());
    QmlGenerateGeodatabaseParameters parameters;
    parameters.setLayerIds({ 0, 1 });
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    // The parameters travel as a plain QObject pointer inside a QVariant, the way a QML object
    // reaches a method taking a var. The explicit false matters: the two-argument form can take up
    // an earlier job instead of starting one.
    task.generateGeodatabase(QVariant::fromValue(static_cast<QObject*>(&parameters)), target, false);
    // The status has to change before the call returns. The wait below relies on it: it ends on
    // any status but InProgress, so a task still showing Ready would end it at once.
    EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusInProgress);
    ASSERT_TRUE(wait_until([&] { return task.generateStatus() != QmlEnums::GenerateStatusInProgress; }));
    ASSERT_EQ(task.generateStatus(), QmlEnums::GenerateStatusCompleted);
    EXPECT_EQ(task.geodatabasePath(), target);
    ASSERT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(sqlite_lines(target, QStringLiteral("SELECT count(*) FROM Sites;")), QStringList { "6" });
    ASSERT_EQ(service_requests(QStringLiteral("/createReplica")).size(), 1);

    QmlGeodatabase geodatabase;
    geodatabase.setPath(target);
    ASSERT_TRUE(geodatabase.isSyncEnabled());
    // Read from the generated file before the unregistration, so that the posted id is checked
    // against an independent source.
    const QString replica = geodatabase.rtGeodatabase()->syncGeodatabaseParameters().replicaId();
    int reports = 0;
    QObject::connect(&task, &QmlGeodatabaseSyncTask::geodatabaseSyncStatusInfoChanged, [&] { ++reports; });
    task.unregisterGeodatabase(&geodatabase);
    // The unregistration reports through the status info signal and not through syncStatus, which
    // has to be Ready still when the report is in. Waiting on syncStatus would therefore tell
    // nothing.
    ASSERT_TRUE(wait_until([&] { return reports > 0; }));
    // The getter's result is owned by the caller here, hence the unique_ptr; the other info, error
    // and parameter getters in these tests are treated the same way.
    std::unique_ptr<QmlGeodatabaseSyncStatusInfo> report(task.geodatabaseSyncStatusInfo());
    EXPECT_EQ(report->statusString(), QStringLiteral("Completed"));
    EXPECT_EQ(task.syncStatus(), QmlEnums::SyncStatusReady);
    const QList<RecordedRequest> requests = service_requests(QStringLiteral("/unRegisterReplica"));
    ASSERT_EQ(requests.size(), 1);
    // The request may carry its form in the body of a POST or in the query of a GET; both parse
    // alike, so the test does not fix the method.
    const QUrlQuery form(
        requests[0].method == QLatin1String("POST") ? QString::fromUtf8(requests[0].body) : requests[0].query);
    EXPECT_EQ(form.queryItemValue("replicaID", QUrl::FullyDecoded), replica);
}

// Checks the selection twice: as the fields of the createReplica request, and as the rows of the
// file that comes back. The first catches a parameter lost on the way out, the second one that is
// sent but has no effect.
TEST_F(QmlSyncStandInTest, TheGenerateRequestCarriesTheParametersAndTheFileHoldsWhatTheySelect)
{
    // COUNT is 10, 0, 1, 2, 3, 4 and x 0, 7, ..., 35 for the six sites.
    load_sites(*server, 0, 6, 1);
    load_sites(*server, 1, 4, 2);
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    QmlGenerateGeodatabaseParameters parameters;
    parameters.setLayerIds({ 0, 1 });
    // The envelope and the two layer queries are locals whose addresses the parameters are given,
    // so they have to stay in scope until the generate has been started.
    QmlEnvelope box(Envelope(0, 0, 30, 100, SpatialReference(4326)), nullptr);
    parameters.setExtent(&box);
    parameters.setReturnAttachments(true);
    parameters.setSyncModel(QmlEnums::SyncModelLayer);
    QmlLayerQuery sites;
    sites.setLayerId(0);
    sites.setQueryOption(QmlEnums::QueryOptionUseFilter);
    sites.setWhere(QStringLiteral("COUNT < 5"));
    sites.setUseGeometry(true);
    QmlLayerQuery wells;
    wells.setLayerId(1);
    wells.setQueryOption(QmlEnums::QueryOptionNone);
    // Appends through the property's name and the meta-object, as the QML engine does for a list
    // property, rather than through a C++ setter.
    QQmlListReference queries(&parameters, "layerQueries");
    queries.append(&sites);
    queries.append(&wells);

    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    QmlGeodatabaseSyncTask task;
    task.setUrl(service_url());
    task.generateGeodatabase(QVariant::fromValue(static_cast<QObject*>(&parameters)), target, false);
    ASSERT_TRUE(wait_until([&] { return task.generateStatus() != QmlEnums::GenerateStatusInProgress; }));
    ASSERT_EQ(task.generateStatus(), QmlEnums::GenerateStatusCompleted);

    const QList<RecordedRequest> requests = service_requests(QStringLiteral("/createReplica"));
    ASSERT_EQ(requests.size(), 1);
    const QUrlQuery form(
        requests[0].method == QLatin1String("POST") ? QString::fromUtf8(requests[0].body) : requests[0].query);
    const auto item = [&](const char* name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
    EXPECT_EQ(item("layers"), QStringLiteral("0,1"));
    EXPECT_EQ(item("returnAttachments"), QStringLiteral("true"));
    EXPECT_EQ(item("syncModel"), QStringLiteral("perLayer"));
    const QJsonObject sent = QJsonDocument::fromJson(item("layerQueries").toUtf8()).object();
    // Compares the whole object, so an additional key in the filter query fails as well as a
    // missing one. The order of the keys does not matter to QJsonObject. For layer 1 only the
    // option is looked at.
    EXPECT_EQ(sent.value("0").toObject(),
        (QJsonObject { { "queryOption", "useFilter" }, { "useGeometry", true }, { "where", "COUNT < 5" } }));
    EXPECT_EQ(sent.value("1").toObject().value("queryOption").toString(), QStringLiteral("none"));
    const QJsonObject geometry = QJsonDocument::fromJson(item("geometry").toUtf8()).object();
    EXPECT_EQ((QList<double> { geometry.value("xmin").toDouble(), geometry.value("ymin").toDouble(),
                  geometry.value("xmax").toDouble(), geometry.value("ymax").toDouble() }),
        (QList<double> { 0, 0, 30, 100 }));

    // What the service copied is what the parameters select.
    EXPECT_EQ(sqlite_lines(target, QStringLiteral("SELECT NAME FROM Sites ORDER BY NAME;")),
        (QStringList { "site 1001 'q'", "site 1002 'q'", "site 1003 'q'", "site 1004 'q'" }));
    // Four wells were loaded on the service; the query option none keeps the table in the file but
    // brings no rows.
    EXPECT_EQ(sqlite_lines(target, QStringLiteral("SELECT count(*) FROM Wells;")), QStringList { "0" });
}

// Makes one edit on each side after the generate, so neither side knows the other's, and then
// expects a single sync to leave both with the same five names.
TEST_F(QmlSyncStandInTest, ASyncUploadsTheLocalDeltaAndBringsTheServicesEditsDown)
{
    load_sites(*server, 0, 3, 1);
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    QmlGeodatabaseSyncTask task;
    task.setUrl(service_url());
    // A map with layerIds as a string stands for the script object a QML caller may pass in place
    // of a parameters object.
    task.generateGeodatabase(QVariantMap { { "layerIds", "0" } }, target, false);
    ASSERT_TRUE(wait_until([&] { return task.generateStatus() == QmlEnums::GenerateStatusCompleted; }));
    // Forgets the generate's requests, so that the exact counts further down speak of the sync
    // alone.
    server->clearRequests();

    QmlGeodatabase geodatabase;
    geodatabase.setPath(target);
    QmlGeodatabaseFeatureTable* sites = geodatabase.geodatabaseFeatureTable(QStringLiteral("Sites"));
    ASSERT_TRUE(sites);
    EXPECT_NE(sites->addFeature(QVariantMap { { "attributes", QVariantMap { { "NAME", "local" } } },
                  { "geometry", QVariantMap { { "x", 5 }, { "y", 6 } } } }),
        QStringLiteral("-1"));
    ASSERT_TRUE(geodatabase.hasLocalEdits());
    // Another client's edits on the service meanwhile.
    feature_control(*server,
        QJsonObject { { "serverEdits",
            QJsonObject { { "service", "Sync" }, { "layer", 0 },
                { "adds",
                    QJsonArray { QJsonObject { { "attributes", QJsonObject { { "NAME", "from the office" } } },
                        { "geometry", QJsonObject { { "x", 3 }, { "y", 4 } } } } } } } } });

    std::unique_ptr<QmlSyncGeodatabaseParameters> parameters(geodatabase.syncGeodatabaseParameters());
    task.syncGeodatabase(QVariant::fromValue(static_cast<QObject*>(parameters.get())), &geodatabase);
    ASSERT_TRUE(wait_until([&] { return task.syncStatus() != QmlEnums::SyncStatusInProgress; }));
    // GoogleTest evaluates the streamed message only when the assertion fails, so the error object
    // is not fetched on a successful run.
    ASSERT_EQ(task.syncStatus(), QmlEnums::SyncStatusCompleted)
        << std::unique_ptr<QmlServiceError>(task.syncGeodatabaseError())->property("message").toString().toStdString();
    const QList<RecordedRequest> syncs = service_requests(QStringLiteral("/synchronizeReplica"));
    ASSERT_EQ(syncs.size(), 1);
    const QUrlQuery form(syncs[0].method == QLatin1String("POST") ? QString::fromUtf8(syncs[0].body) : syncs[0].query);
    // The id named by the sync request is used to find the commit, which ties the two together: an
    // upload committed under another id would not be counted. It must not be empty, or the path
    // looked for would be meaningless.
    const QString upload = form.queryItemValue(QStringLiteral("editsUploadId"));
    EXPECT_FALSE(upload.isEmpty());
    EXPECT_EQ(service_requests(QStringLiteral("/uploads/register")).size(), 1);
    EXPECT_EQ(service_requests(QStringLiteral("/uploads/") + upload + QStringLiteral("/commit")).size(), 1);
    EXPECT_FALSE(geodatabase.hasLocalEdits());
    std::unique_ptr<QmlGeodatabaseFeatureTableEditErrors> errors(task.syncErrors());
    ASSERT_TRUE(errors);
    QQmlListProperty<QmlGeodatabaseEditError> refused = errors->featureEditErrors();
    // QQmlListProperty holds plain function pointers, so the property's own address is passed to
    // each call. It refers back to the errors object, which has to outlive it.
    EXPECT_EQ(refused.count(&refused), 0);

    // Both ways: the service holds the local add, the file the office's.
    const QString names = QStringLiteral("SELECT NAME FROM Sites_evw ORDER BY NAME;");
    // Three loaded sites, the local add and the service's add. One list serves both stores because
    // each query sorts by name, and f, l and s come in that order.
    const QStringList expected { "from the office", "local", "site 1000 'q'", "site 1001 'q'", "site 1002 'q'" };
    EXPECT_EQ(sqlite_lines(target, names), expected);
    EXPECT_EQ(sqlite_lines(store_path(),
                  QStringLiteral("SELECT json_extract(attributes, '$.NAME') FROM features WHERE service = 'Sync' "
                                 "AND layer = 0 ORDER BY 1;")),
        expected);
    EXPECT_EQ(service_requests(QStringLiteral("/replicafiles/")).size(), 1);
}

// Runs three unsuccessful endings against one old file that is written once, before the loop.
// Damage done by any of them would show in its own pass, since the bytes are read back every time.
TEST_F(QmlSyncStandInTest, AFailedJobErrsAndLeavesTheOldFileAsItWas)
{
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    {
        // The inner scope closes the file, and so flushes it, before a task works on the same
        // path.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("unsynced local edits");
    }
    // CompletedWithErrors belongs here too: despite its name it has to give Errored and leave the
    // target alone, like the two outright failures.
    for (const char* end : { "Failed", "FailedImportChanges", "CompletedWithErrors" }) {
        SCOPED_TRACE(end);
        feature_control(*server, QJsonObject { { "reset", true } });
        load_sites(*server, 0, 3, 1);
        replica_switches(*server, QJsonObject { { "end", end } });
        QmlGeodatabaseSyncTask task;
        task.setUrl(service_url());
        task.generateGeodatabase(QVariantMap { { "layerIds", "0" } }, target, false);
        ASSERT_TRUE(wait_until([&] { return task.generateStatus() != QmlEnums::GenerateStatusInProgress; }));
        EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusErrored);
        std::unique_ptr<QmlServiceError> error(task.generateGeodatabaseError());
        EXPECT_EQ(error->property("code").toInt(), -1);
        EXPECT_TRUE(error->property("message").toString().contains(QLatin1String(end)));
        // The public task's doubled report of the failure is no sync's.
        EXPECT_EQ(task.syncStatus(), QmlEnums::SyncStatusReady);
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("unsynced local edits"));
    }
}

// The QML statuses mirror the public task's one end of a job: an error
// reply while the job runs leaves them InProgress, and they change once
// more, when the job ends.
TEST_F(QmlSyncStandInTest, AnErrorReplyWhileTheJobRunsIsNoEndOfIt)
{
    // Lets the first job status reply through and fails a later one (skip is 1). The jobs below
    // run with polls at 2, so that the error arrives while the job is still going.
    const auto error_on_second_poll = [] {
        feature_control(*server,
            QJsonObject {
                { "fail", QJsonObject { { "kind", "replicaJob" }, { "mode", "jsonError" }, { "skip", 1 } } } });
    };
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    // The first case has to be the one that completes: it leaves a geodatabase at the target, the
    // failed second case must not disturb it, and the sync after the loop opens it.
    const struct
    {
        const char* end; // null: the job completes
        QList<int> statuses;
    } cases[] = {
        { nullptr, { QmlEnums::GenerateStatusInProgress, QmlEnums::GenerateStatusCompleted } },
        { "Failed", { QmlEnums::GenerateStatusInProgress, QmlEnums::GenerateStatusErrored } },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.end ? item.end : "Completed");
        feature_control(*server, QJsonObject { { "reset", true } });
        load_sites(*server, 0, 3, 1);
        QJsonObject switches { { "polls", 2 } };
        if (item.end)
            switches.insert("end", item.end);
        replica_switches(*server, switches);
        error_on_second_poll();
        QmlGeodatabaseSyncTask task;
        task.setUrl(service_url());
        QList<int> statuses;
        // Records the status at every change signal, so a brief Errored between InProgress and the
        // end would stay visible in the list, where a look at the final status would miss it.
        QObject::connect(
            &task, &QmlGeodatabaseSyncTask::generateStatusChanged, [&] { statuses.append(task.generateStatus()); });
        task.generateGeodatabase(QVariantMap { { "layerIds", "0" } }, target, false);
        ASSERT_TRUE(wait_until([&] { return statuses.size() >= 2; }));
        // Past the job's end: nothing more arrives.
        QTest::qWait(300);
        // An exact comparison: two changes and no more. A passing error reported as an end would
        // give a third entry or a wrong second one.
        EXPECT_EQ(statuses, item.statuses);
        std::unique_ptr<QmlServiceError> error(task.generateGeodatabaseError());
        // A completed job has to show an empty message, so the error met during polling must not
        // linger. A failed one names the job's own ending and not that passing error.
        EXPECT_EQ(error->property("message").toString(),
            item.end ? QStringLiteral("The geodatabase job ended with the status Failed.") : QString());
        // The path is given out only on success. After a failure it is empty, although the earlier
        // case's file still lies at the target.
        EXPECT_EQ(task.geodatabasePath(), item.end ? QString() : target);
    }

    QmlGeodatabase geodatabase;
    geodatabase.setPath(target);
    ASSERT_TRUE(geodatabase.isSyncEnabled());
    // The same error during a sync job, this time watched through syncStatusChanged; it has to
    // give the same two-step sequence.
    replica_switches(*server, QJsonObject { { "polls", 2 } });
    error_on_second_poll();
    QmlGeodatabaseSyncTask task;
    task.setUrl(service_url());
    QList<int> statuses;
    QObject::connect(&task, &QmlGeodatabaseSyncTask::syncStatusChanged, [&] { statuses.append(task.syncStatus()); });
    std::unique_ptr<QmlSyncGeodatabaseParameters> parameters(geodatabase.syncGeodatabaseParameters());
    task.syncGeodatabase(QVariant::fromValue(static_cast<QObject*>(parameters.get())), &geodatabase);
    ASSERT_TRUE(wait_until([&] { return statuses.size() >= 2; }));
    QTest::qWait(300);
    EXPECT_EQ(statuses, QList<int>({ QmlEnums::SyncStatusInProgress, QmlEnums::SyncStatusCompleted }));
    EXPECT_EQ(std::unique_ptr<QmlServiceError>(task.syncGeodatabaseError())->property("message").toString(), QString());
}

// Cancels a job that cannot finish soon, then calls the two-argument form with the same parameters
// and path. It has to go on with the job the service already has and not ask for a new replica.
TEST_F(QmlSyncStandInTest, TheTwoArgumentGenerateResumesACancelledJob)
{
    load_sites(*server, 0, 5, 1);
    replica_switches(*server, QJsonObject { { "polls", 100000 } });
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    const QVariantMap parameters { { "layerIds", "0" } };
    QmlGeodatabaseSyncTask task;
    task.setUrl(service_url());
    int reports = 0;
    QObject::connect(&task, &QmlGeodatabaseSyncTask::geodatabaseSyncStatusInfoChanged, [&] { ++reports; });
    task.generateGeodatabase(parameters, target, false);
    // The cancel needs a status info to name the job, so at least one report has to be in first.
    ASSERT_TRUE(wait_until([&] { return reports > 0; }));
    std::unique_ptr<QmlGeodatabaseSyncStatusInfo> running(task.geodatabaseSyncStatusInfo());
    task.cancelJob(running.get());
    // Ready is expected as soon as cancelJob returns, while the Cancelled report may come later.
    // The wait below keeps the second generate from starting before that report.
    EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusReady);
    ASSERT_TRUE(wait_until([&] {
        return std::unique_ptr<QmlGeodatabaseSyncStatusInfo>(task.geodatabaseSyncStatusInfo())->statusString()
            == QLatin1String("Cancelled");
    }));

    replica_switches(*server, QJsonObject { { "polls", 0 } });
    // Cleared after the cancel, so a createReplica found below could only come from the second
    // call.
    server->clearRequests();
    task.generateGeodatabase(parameters, target);
    ASSERT_TRUE(wait_until([&] { return task.generateStatus() != QmlEnums::GenerateStatusInProgress; }));
    ASSERT_EQ(task.generateStatus(), QmlEnums::GenerateStatusCompleted);
    // The two checks belong together: no new replica was requested, yet a job's status was, which
    // shows that the earlier job was taken up again.
    EXPECT_TRUE(service_requests(QStringLiteral("/createReplica")).isEmpty());
    EXPECT_FALSE(service_requests(QStringLiteral("/jobs/")).isEmpty());
    EXPECT_EQ(sqlite_lines(target, QStringLiteral("SELECT count(*) FROM Sites;")), QStringList { "5" });
}

TEST_F(QmlSyncStandInTest, AHundredThousandSyncErrorsReadAsCopiesInBoundedTime)
{
    load_sites(*server, 0, 3, 1);
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    QmlGeodatabaseSyncTask task;
    task.setUrl(service_url());
    task.generateGeodatabase(QVariantMap { { "layerIds", "0" } }, target, false);
    ASSERT_TRUE(wait_until([&] { return task.generateStatus() == QmlEnums::GenerateStatusCompleted; }));
    QmlGeodatabase geodatabase;
    geodatabase.setPath(target);
    // Set after the generate, so that the errors come with the sync's result. The sync itself
    // still has to end as Completed.
    replica_switches(*server, QJsonObject { { "polls", 0 }, { "extraErrors", 100000 } });

    QElapsedTimer clock;
    // Started after the generate; the 60 seconds checked at the end cover the sync and the reading
    // of the errors.
    clock.start();
    std::unique_ptr<QmlSyncGeodatabaseParameters> parameters(geodatabase.syncGeodatabaseParameters());
    task.syncGeodatabase(QVariant::fromValue(static_cast<QObject*>(parameters.get())), &geodatabase);
    ASSERT_TRUE(wait_until([&] { return task.syncStatus() != QmlEnums::SyncStatusInProgress; }));
    ASSERT_EQ(task.syncStatus(), QmlEnums::SyncStatusCompleted);
    std::unique_ptr<QmlGeodatabaseFeatureTableEditErrors> errors(task.syncErrors());
    ASSERT_TRUE(errors);
    QQmlListProperty<QmlGeodatabaseEditError> refused = errors->featureEditErrors();
    ASSERT_EQ(refused.count(&refused), 100000);
    // Every element is a copy of its own; reading them all stays linear.
    int ids_in_order = 0;
    // Each read hands over an object that is deleted at the end of its pass. If every access
    // copied the whole list, 100000 reads would make 10 billion copies and overrun the time limit.
    for (int i = 0; i < 100000; ++i) {
        const std::unique_ptr<QmlGeodatabaseEditError> error(refused.at(&refused, i));
        // Adds 1 when the comparison holds. The ids run from "1" to "100000" in list order, and
        // one check after the loop replaces 100000 separate ones that could flood the output.
        ids_in_order += error->objectId() == QString::number(i + 1);
    }
    EXPECT_EQ(ids_in_order, 100000);
    // Index 99999 was already read and deleted in the loop; reading it again shows that the
    // deletion did not touch the list's own data.
    const std::unique_ptr<QmlGeodatabaseEditError> last(refused.at(&refused, 99999));
    EXPECT_EQ(last->editOperationString(), QStringLiteral("Add"));
    EXPECT_EQ(std::unique_ptr<QmlFeatureEditError>(last->error())->code(), 1000);
    QQmlListProperty<QmlGeodatabaseEditError> attachments = errors->attachmentEditErrors();
    EXPECT_EQ(attachments.count(&attachments), 0);
    EXPECT_LT(clock.elapsed(), 60000);
}

// Job and result replies that must not end a generate as a success nor
// touch the file already at the target: those that end do so Errored with
// their error in bounded time; those that never end run until the test's
// deadline, whose cancel readies the task.
TEST_F(QmlSyncStandInTest, BadJobRepliesEndErroredOrRunUntilCancelledAndTheOldFileStays)
{
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    const QByteArray old_bytes("unsynced local edits");
    // A whole replica file less its last page: the header still counts it.
    QByteArray short_file;
    {
        load_sites(*server, 0, 50, 1);
        replica_switches(*server, QJsonObject { { "polls", 0 } });
        // A separate folder, so that this whole file never appears beside the target. Only its
        // bytes are kept once the block ends.
        QTemporaryDir other;
        const QString whole = QDir(other.path()).filePath(QStringLiteral("whole.geodatabase"));
        QmlGeodatabaseSyncTask task;
        task.setUrl(service_url());
        task.generateGeodatabase(QVariantMap { { "layerIds", "0" } }, whole, false);
        ASSERT_TRUE(wait_until([&] { return task.generateStatus() == QmlEnums::GenerateStatusCompleted; }));
        QFile file(whole);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // SQLite stores the page size in bytes 16 and 17 of its header, high byte first: 0x10 0x00
        // gives 4096. The cast to quint8 stops a byte of 0x80 or more from being sign-extended
        // where char is signed.
        const int page = (quint8(bytes.at(16)) << 8) | quint8(bytes.at(17));
        // With more than two pages before the cut, more than one is left after it, so the
        // shortened file still has its complete header page.
        ASSERT_GT(bytes.size(), 2 * page);
        short_file = bytes.left(bytes.size() - page);
    }
    // The bad results differ in how far they resemble a geodatabase. The 19-byte one has the
    // SQLite signature and a page size of 4096 but no full page. The large one is 524288000 + 100
    // bytes, which leaves 100 bytes over for any page size SQLite allows.
    const struct Case
    {
        const char* name;
        QJsonObject switches;
        const char* error; // the start of the message; null: the job runs on
    } cases[] = {
        { "status that never finishes", { { "polls", 1000000 } }, nullptr },
        { "status no one knows", { { "polls", 0 }, { "end", "Exploded" } },
            "The geodatabase job ended with the status Exploded." },
        { "status replies that are errors", { { "statusError", true } },
            "The geodatabase job ended with the status Failed." },
        { "result cut short", { { "polls", 0 }, { "dropResult", true } }, "Unable to download the geodatabase: http" },
        { "result with a geodatabase's header only",
            { { "polls", 0 },
                { "resultBody", QString::fromLatin1(QByteArray("SQLite format 3\0\x10\0", 19).toBase64()) } },
            "The downloaded file is not a geodatabase" },
        { "result short of its last page",
            { { "polls", 0 }, { "resultBody", QString::fromLatin1(short_file.toBase64()) } },
            "The downloaded file is not a geodatabase" },
        // 500 MiB and a piece of a page: streamed to disk, never held.
        { "result of 500 MiB cut inside a page", { { "polls", 0 }, { "resultSize", double((500LL << 20) + 100) } },
            "The downloaded file is not a geodatabase" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        feature_control(*server, QJsonObject { { "reset", true } });
        load_sites(*server, 0, 3, 1);
        replica_switches(*server, c.switches);
        {
            // Written afresh for every case, so a failure in one does not carry over to the next,
            // and closed before the task starts.
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(old_bytes);
        }
        QmlGeodatabaseSyncTask task;
        task.setUrl(service_url());
        int reports = 0;
        QObject::connect(&task, &QmlGeodatabaseSyncTask::geodatabaseSyncStatusInfoChanged, [&] { ++reports; });
        QElapsedTimer clock;
        clock.start();
        // Taken just before the job, so that only growth of the peak during this case counts.
        const qint64 peak_before = Peak_memory::peak_bytes();
        task.generateGeodatabase(QVariantMap { { "layerIds", "0" } }, target, false);
        if (c.error) {
            // Waits for status and message together, so an ending with another error runs into the
            // 30-second limit and fails here. Only the start of the message is compared, since the
            // download error goes on with details that vary.
            ASSERT_TRUE(wait_until(
                [&] {
                    return task.generateStatus() != QmlEnums::GenerateStatusInProgress
                        && std::unique_ptr<QmlServiceError>(task.generateGeodatabaseError())
                               ->property("message")
                               .toString()
                               .startsWith(QLatin1String(c.error));
                },
                30000));
            // Whatever follows the error does not turn it into a success.
            QTest::qWait(300);
            EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusErrored);
            EXPECT_TRUE(task.geodatabasePath().isEmpty());
        } else {
            // The test's deadline: the job is still polled, not ended.
            ASSERT_TRUE(wait_until([&] { return reports >= 5; }, 30000));
            EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusInProgress);
            std::unique_ptr<QmlGeodatabaseSyncStatusInfo> running(task.geodatabaseSyncStatusInfo());
            // Either name is accepted because the job may be seen in either state when the test
            // looks.
            EXPECT_TRUE(running->statusString() == QLatin1String("ExportingData")
                || running->statusString() == QLatin1String("Pending"))
                << running->statusString().toStdString();
            task.cancelJob(running.get());
            EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusReady);
            ASSERT_TRUE(wait_until([&] {
                return std::unique_ptr<QmlGeodatabaseSyncStatusInfo>(task.geodatabaseSyncStatusInfo())->statusString()
                    == QLatin1String("Cancelled");
            }));
        }
        EXPECT_LT(clock.elapsed(), 30000);
        // Memory is checked only where the platform can tell what one step used. The limit of 128
        // MiB is about a quarter of the 500 MiB result, so holding that reply whole in memory
        // would exceed it.
        if (Peak_memory::says_what_a_step_used) {
            EXPECT_LT(Peak_memory::peak_bytes() - peak_before, qint64(128) << 20);
        }
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), old_bytes);
        // No piece of a result is left beside it.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            EXPECT_FALSE(name.endsWith(QLatin1String(".part")) || name.endsWith(QLatin1String(".download")))
                << name.toStdString();
    }
}

} // namespace qml_sync_stand_in_test
