// The QML sync task against the feature-service stand-in: a generate runs
// from the QML call to a file at the resolved path with generateStatus
// Completed, and an unregistration posts the replica's id from the thread
// pool while the GUI thread keeps running.

#include "Sync_stand_in.h"

#include "geodatabase/QmlGenerateGeodatabaseParameters.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseSyncStatusInfo.h"
#include "geodatabase/QmlGeodatabaseSyncTask.h"
#include "plugin/QmlUtils.h"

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

} // namespace qml_sync_stand_in_test
