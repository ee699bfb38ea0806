// The QML sync task against the feature-service stand-in: a generate runs
// from the QML call to a file at the resolved path with generateStatus
// Completed, and an unregistration posts the replica's id from the thread
// pool while the GUI thread keeps running.

#include "Sync_stand_in.h"

#include "geodatabase/QmlGenerateGeodatabaseParameters.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "geodatabase/QmlGeodatabaseSyncStatusInfo.h"
#include "geodatabase/QmlGeodatabaseSyncTask.h"
#include "geodatabase/QmlSyncGeodatabaseParameters.h"
#include "plugin/QmlUtils.h"
#include "values/QmlServiceError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace qml_sync_stand_in_test {

using namespace sync_stand_in;

class QmlSyncStandInTest : public Sync_stand_in_test
{
protected:
    static void SetUpTestSuite()
    {
        Sync_stand_in_test::SetUpTestSuite();
        static const bool registered = [] {
            QmlUtils::registerTypes("Terrix.Velkit.Runtime");
            return true;
        }();
        Q_UNUSED(registered)
    }
    QTemporaryDir folder;
};

TEST_F(QmlSyncStandInTest, GenerateEndsWithTheFileAndUnregisterPostsTheReplica)
{
    load_sites(*server, 0, 6, 1);
    load_sites(*server, 1, 4, 2);
    QmlGeodatabaseSyncTask task;
    task.setUrl(service_url());
    QmlGenerateGeodatabaseParameters parameters;
    parameters.setLayerIds({ 0, 1 });
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    task.generateGeodatabase(QVariant::fromValue(static_cast<QObject*>(&parameters)), target, false);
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
    const QString replica = geodatabase.rtGeodatabase()->syncGeodatabaseParameters().replicaId();
    int reports = 0;
    QObject::connect(&task, &QmlGeodatabaseSyncTask::geodatabaseSyncStatusInfoChanged, [&] { ++reports; });
    task.unregisterGeodatabase(&geodatabase);
    ASSERT_TRUE(wait_until([&] { return reports > 0; }));
    std::unique_ptr<QmlGeodatabaseSyncStatusInfo> report(task.geodatabaseSyncStatusInfo());
    EXPECT_EQ(report->statusString(), QStringLiteral("Completed"));
    EXPECT_EQ(task.syncStatus(), QmlEnums::SyncStatusReady);
    const QList<RecordedRequest> requests = service_requests(QStringLiteral("/unRegisterReplica"));
    ASSERT_EQ(requests.size(), 1);
    const QUrlQuery form(
        requests[0].method == QLatin1String("POST") ? QString::fromUtf8(requests[0].body) : requests[0].query);
    EXPECT_EQ(form.queryItemValue("replicaID", QUrl::FullyDecoded), replica);
}

TEST_F(QmlSyncStandInTest, SyncUploadsALocalAddWithItsUploadId)
{
    load_sites(*server, 0, 3, 1);
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    QmlGeodatabaseSyncTask task;
    task.setUrl(service_url());
    task.generateGeodatabase(QVariantMap { { "layerIds", "0" } }, target, false);
    ASSERT_TRUE(wait_until([&] { return task.generateStatus() == QmlEnums::GenerateStatusCompleted; }));
    server->clearRequests();

    QmlGeodatabase geodatabase;
    geodatabase.setPath(target);
    QmlGeodatabaseFeatureTable* sites = geodatabase.geodatabaseFeatureTable(QStringLiteral("Sites"));
    ASSERT_TRUE(sites);
    EXPECT_NE(sites->addFeature(QVariantMap { { "attributes", QVariantMap { { "NAME", "local" } } },
                  { "geometry", QVariantMap { { "x", 5 }, { "y", 6 } } } }),
        QStringLiteral("-1"));
    ASSERT_TRUE(geodatabase.hasLocalEdits());
    std::unique_ptr<QmlSyncGeodatabaseParameters> parameters(geodatabase.syncGeodatabaseParameters());
    task.syncGeodatabase(QVariant::fromValue(static_cast<QObject*>(parameters.get())), &geodatabase);
    ASSERT_TRUE(wait_until([&] { return task.syncStatus() != QmlEnums::SyncStatusInProgress; }));
    ASSERT_EQ(task.syncStatus(), QmlEnums::SyncStatusCompleted);
    const QList<RecordedRequest> syncs = service_requests(QStringLiteral("/synchronizeReplica"));
    ASSERT_EQ(syncs.size(), 1);
    const QUrlQuery form(syncs[0].method == QLatin1String("POST") ? QString::fromUtf8(syncs[0].body) : syncs[0].query);
    EXPECT_FALSE(form.queryItemValue(QStringLiteral("editsUploadId")).isEmpty());
    EXPECT_FALSE(geodatabase.hasLocalEdits());
    // The stand-in records an upload without applying it to its rows.
    EXPECT_EQ(service_requests(QStringLiteral("/uploads/register")).size(), 1);
}

TEST_F(QmlSyncStandInTest, AFailedJobErrsAndLeavesTheOldFileAsItWas)
{
    const QString target = QDir(folder.path()).filePath(QStringLiteral("field.geodatabase"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("unsynced local edits");
    }
    for (const char* end : { "Failed", "CompletedWithErrors" }) {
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
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("unsynced local edits"));
    }
}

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
    ASSERT_TRUE(wait_until([&] { return reports > 0; }));
    std::unique_ptr<QmlGeodatabaseSyncStatusInfo> running(task.geodatabaseSyncStatusInfo());
    task.cancelJob(running.get());
    EXPECT_EQ(task.generateStatus(), QmlEnums::GenerateStatusReady);
    ASSERT_TRUE(wait_until([&] {
        return std::unique_ptr<QmlGeodatabaseSyncStatusInfo>(task.geodatabaseSyncStatusInfo())->statusString()
            == QLatin1String("Cancelled");
    }));

    replica_switches(*server, QJsonObject { { "polls", 0 } });
    server->clearRequests();
    task.generateGeodatabase(parameters, target);
    ASSERT_TRUE(wait_until([&] { return task.generateStatus() != QmlEnums::GenerateStatusInProgress; }));
    ASSERT_EQ(task.generateStatus(), QmlEnums::GenerateStatusCompleted);
    EXPECT_TRUE(service_requests(QStringLiteral("/createReplica")).isEmpty());
    EXPECT_FALSE(service_requests(QStringLiteral("/jobs/")).isEmpty());
    EXPECT_EQ(sqlite_lines(target, QStringLiteral("SELECT count(*) FROM Sites;")), QStringList { "5" });
}

} // namespace qml_sync_stand_in_test
