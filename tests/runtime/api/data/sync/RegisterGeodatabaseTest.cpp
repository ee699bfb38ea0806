// Registering a copied geodatabase with the stand-in's sync-enabled service
// and unregistering its replica, on geodatabases the task generated.

#include "Sync_stand_in.h"

#include "data/Geodatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace register_geodatabase_test {

using namespace sync_stand_in;

class RegisterGeodatabaseTest : public Sync_stand_in_test
{
protected:
    // A geodatabase generated from the service (per layer when asked).
    QString generated(bool per_layer)
    {
        load_sites(*server, 0, 3, 1);
        replica_switches(*server, QJsonObject { { "polls", 0 } });
        GenerateGeodatabaseParameters parameters;
        if (per_layer)
            parameters.setSyncModel(SyncModelLayer);
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(parameters, target, false);
        EXPECT_TRUE(log.wait_for(QStringLiteral("complete")));
        server->clearRequests();
        return target;
    }

    // Declared before target, whose initializer reads folder.path(); members are initialized in
    // declaration order. The directory and the geodatabase in it go when the fixture is destroyed.
    QTemporaryDir folder;
    QString target = QDir(folder.path()).filePath(QStringLiteral("copy.geodatabase"));
};

TEST_F(RegisterGeodatabaseTest, InfoReplyGivesTheCopyItsReplica)
{
    for (const bool per_layer : { false, true }) {
        SCOPED_TRACE(per_layer ? "per layer" : "per replica");
        feature_control(*server, QJsonObject { { "reset", true } });
        // The argument is evaluated first, so the file is complete before the constructor opens
        // it. Both passes use the same path; the first pass's Geodatabase is destroyed before the
        // second generates.
        Geodatabase geodatabase(generated(per_layer));
        const SyncGeodatabaseParameters before = geodatabase.syncGeodatabaseParameters();
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.registerGeodatabase(&geodatabase);
        ASSERT_TRUE(log.wait_for(QStringLiteral("status")));
        // The whole list is compared, so an extra event fails the test as much as a wrong one.
        EXPECT_EQ(log.events, QStringList({ "status Completed" }));

        const QList<RecordedRequest> creates = service_requests(QStringLiteral("/createReplica"));
        ASSERT_EQ(creates.size(), 1);
        // The form travels in the body of a POST and in the query string of a GET; either is
        // accepted here.
        const QUrlQuery form(
            creates[0].method == QLatin1String("POST") ? QString::fromUtf8(creates[0].body) : creates[0].query);
        EXPECT_EQ(form.queryItemValue("async"), QStringLiteral("false"));
        EXPECT_EQ(form.queryItemValue("dataFormat"), QStringLiteral("json"));
        // The option's value is itself JSON text. It is decoded fully because the default decoding
        // may leave percent sequences, which would spoil the parse.
        const QJsonObject options
            = QJsonDocument::fromJson(form.queryItemValue("replicaOptions", QUrl::FullyDecoded).toUtf8())
                  .object()
                  .value("registerExistingData")
                  .toObject();
        EXPECT_EQ(options.value("refReplicaId").toString(), before.replicaId());
        // Exactly one kind of generation is sent: a per-layer replica gives refLayerServerGens and
        // no refReplicaServerGen, a per-replica one the reverse.
        EXPECT_EQ(options.contains("refLayerServerGens"), per_layer);
        EXPECT_EQ(options.contains("refReplicaServerGen"), !per_layer);
        // The description was downloaded, taken and removed.
        EXPECT_FALSE(service_requests(QStringLiteral("/register.json")).isEmpty());
        EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("register_*") }).isEmpty());

        const SyncGeodatabaseParameters after = geodatabase.syncGeodatabaseParameters();
        // Registration has to give the copy an id of its own, and a server generation strictly
        // above the old one.
        EXPECT_NE(after.replicaId(), before.replicaId());
        if (!per_layer)
            EXPECT_GT(after.replicaServerGen(), before.replicaServerGen());
        else
            EXPECT_GT(after.syncLayers().first().serverGen(), before.syncLayers().first().serverGen());
    }
}

TEST_F(RegisterGeodatabaseTest, OtherReplyLeavesTheReplica)
{
    Geodatabase geodatabase(generated(false));
    const QString before = geodatabase.syncGeodatabaseParameters().toJson();
    // Set after generated(), so the switch is in force for the registration alone.
    replica_switches(*server, QJsonObject { { "registerReply", "data" } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    Signal_log log(task);
    task.registerGeodatabase(&geodatabase);
    ASSERT_TRUE(log.wait_for(QStringLiteral("status")));
    EXPECT_EQ(log.events, QStringList({ "status Failed" }));
    // Comparing the full JSON text catches a change to any parameter it holds, not just the id.
    EXPECT_EQ(geodatabase.syncGeodatabaseParameters().toJson(), before);
}

TEST_F(RegisterGeodatabaseTest, WithoutReplicaNothingIsSent)
{
    QTemporaryDir empty;
    Geodatabase missing(QDir(empty.path()).filePath(QStringLiteral("none.geodatabase")));
    GeodatabaseSyncTask task(service_url(), nullptr);
    // The cast gives both list elements the same type; with a bare nullptr the list's type could
    // not be deduced.
    for (Geodatabase* geodatabase : { &missing, static_cast<Geodatabase*>(nullptr) }) {
        Signal_log log(task);
        task.registerGeodatabase(geodatabase);
        ASSERT_TRUE(log.wait_for(QStringLiteral("error")));
        EXPECT_EQ(log.events, QStringList({ "error -1||Sync is not enabled on this Geodatabase." }));
        // The log ends with this pass while the task lives on, so the task's connections to itself
        // are cut before the next log is attached.
        QObject::disconnect(&task, nullptr, &task, nullptr);
    }
    Signal_log log(task);
    task.unregisterGeodatabase(nullptr);
    ASSERT_TRUE(log.wait_for(QStringLiteral("error")));
    EXPECT_EQ(log.events, QStringList({ "error -1||The specified Geodatabase is null." }));
    // Covers all three calls above: each was refused before a request went out.
    EXPECT_TRUE(service_requests().isEmpty());
}

TEST_F(RegisterGeodatabaseTest, UnregisterNamesTheReplica)
{
    Geodatabase geodatabase(generated(false));
    // Read before the call, as the id the request is expected to name.
    const QString replica_id = geodatabase.syncGeodatabaseParameters().replicaId();
    GeodatabaseSyncTask task(service_url(), nullptr);
    Signal_log log(task);
    task.unregisterGeodatabase(&geodatabase);
    ASSERT_TRUE(log.wait_for(QStringLiteral("status")));
    EXPECT_EQ(log.events, QStringList({ "status Completed" }));
    const QList<RecordedRequest> requests = service_requests(QStringLiteral("/unRegisterReplica"));
    ASSERT_EQ(requests.size(), 1);
    const QUrlQuery form(
        requests[0].method == QLatin1String("POST") ? QString::fromUtf8(requests[0].body) : requests[0].query);
    EXPECT_EQ(form.queryItemValue("replicaID", QUrl::FullyDecoded), replica_id);
}

} // namespace register_geodatabase_test
