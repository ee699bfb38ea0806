// The service's side of a sync: the uploaded delta applied to the stand-in's
// store with some edits refused, the store's own changes coming down as a
// server delta that is imported, the refusals delivered as edit errors,
// and the replies and deltas that must end a sync with its error.

#include "Synced_geodatabase.h"

#include "geodatabase/sync/replica_operations.h"
#include "vocabulary/job_recovery_names.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace sync_server_delta_test {

using namespace sync_stand_in;

using SyncServerDeltaTest = Synced_geodatabase_test;

// The store's rows of the layer as GlobalIDs, from the row texts.
QStringList global_ids(const QStringList& rows)
{
    QStringList ids;
    for (const QString& row : rows)
        ids.append(row.section(QLatin1Char('|'), 0, 0).remove(QLatin1Char('\'')));
    return ids;
}

// What the next upload would carry: the tables with edits since the last
// acknowledged upload. (hasLocalEdits counts from the last upload written.)
std::vector<std::string> unacknowledged_tables(Geodatabase& geodatabase)
{
    return Gdb::changed_table_names(geodatabase.get_impl()->engine_cache()->database(), 2);
}

QString row_global_id(const QString& row)
{
    return row.section(QLatin1Char('|'), 0, 0).remove(QLatin1Char('\''));
}

QStringList without(QStringList rows, const QString& global_id)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const QString& row) { return row.contains(global_id); }),
        rows.end());
    return rows;
}

TEST_F(SyncServerDeltaTest, ServerEditsComeDownAndRefusedUploadsComeBackAsEditErrors)
{
    const QStringList served = global_ids(store_rows(0));
    ASSERT_EQ(served.size(), 3);
    add_row(0, "local kept", 1, 1);
    const std::int64_t refused = add_row(0, "local refused", 2, 2);
    update_row(0, object_id(0, served[0]), "local rename");
    delete_row(0, object_id(0, served[1]));
    const QString refused_id = global_id(0, refused);
    ASSERT_FALSE(refused_id.isEmpty());
    server_edits(0, { site("server add", 3, 3) }, { renamed(served[2], "server rename") }, {});
    server_edits(1, { site("server well", 4, 4) }, {}, {});
    replica_switches(*server, QJsonObject { { "polls", 0 }, { "refuse", QJsonArray { refused_id } } });

    GeodatabaseSyncTask task(service_url(), nullptr);
    QList<GeodatabaseEditError> features;
    QList<GeodatabaseEditError> attachments;
    bool delivered = false;
    const QStringList events = sync_with_errors(task, SyncDirectionBidirectional, features, attachments, delivered);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last(), QStringLiteral("syncComplete errors")) << events.join(" / ").toStdString();
    EXPECT_EQ(service_requests(QStringLiteral("/replicafiles/")).size(), 1);
    // Downloaded beside the geodatabase, imported, removed.
    EXPECT_TRUE(QDir(folder.path())
                    .entryList({ QStringLiteral("server_delta_*"), QStringLiteral("client_delta_*") })
                    .isEmpty());

    ASSERT_TRUE(delivered);
    ASSERT_EQ(features.size(), 1);
    EXPECT_EQ(features[0].globalId().toUpper(), refused_id);
    EXPECT_EQ(features[0].layerId(), 0);
    EXPECT_EQ(features[0].objectId(), refused);
    EXPECT_EQ(features[0].error().code(), 1000);
    EXPECT_EQ(features[0].error().description(), QStringLiteral("Refused by switch."));
    EXPECT_TRUE(attachments.isEmpty());

    // Both sides hold the same rows but the refused one, which stays local.
    const QStringList local = local_rows(0);
    EXPECT_EQ(without(local, refused_id), store_rows(0));
    EXPECT_EQ(local.filter(refused_id).size(), 1);
    EXPECT_EQ(local.filter(QStringLiteral("'server rename'")).size(), 1);
    EXPECT_EQ(local.filter(QStringLiteral("'local rename'")).size(), 1);
    EXPECT_FALSE(global_ids(local).contains(served[1]));
    EXPECT_EQ(local_rows(1), store_rows(1));
    EXPECT_EQ(local_rows(1).size(), 1);
    EXPECT_FALSE(geodatabase->hasLocalEdits());

    // What the sync uploaded is not sent back: the next sync has nothing.
    server->clearRequests();
    EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete"));
    EXPECT_TRUE(service_requests(QStringLiteral("/replicafiles/")).isEmpty());
    EXPECT_EQ(local_rows(0), local);
}

TEST_F(SyncServerDeltaTest, AttachmentsTravelBothWaysAndTheirRefusalsComeBackAsAttachmentErrors)
{
    const std::int64_t tree = add_row(3, "local tree", 1, 1);
    add_attachment(3, tree, "kept.txt", "kept bytes");
    add_attachment(3, tree, "refused.txt", "refused bytes");
    const QStringList added = local_attachments(3);
    ASSERT_EQ(added.size(), 2);
    const QString refused = row_global_id(added.filter(QStringLiteral("'refused.txt'")).value(0));
    server_edits(3, { site("server tree", 3, 3) }, {}, {});
    const QString server_tree = global_ids(store_rows(3).filter(QStringLiteral("'server tree'"))).value(0);
    server_attachment(3, server_tree, QStringLiteral("server.txt"), "server bytes");
    replica_switches(*server, QJsonObject { { "polls", 0 }, { "refuse", QJsonArray { refused } } });

    GeodatabaseSyncTask task(service_url(), nullptr);
    QList<GeodatabaseEditError> features;
    QList<GeodatabaseEditError> attachments;
    bool delivered = false;
    const QStringList events = sync_with_errors(task, SyncDirectionBidirectional, features, attachments, delivered);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last(), QStringLiteral("syncComplete errors")) << events.join(" / ").toStdString();
    EXPECT_TRUE(features.isEmpty());
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_TRUE(attachments[0].isAttachment());
    EXPECT_EQ(attachments[0].attachmentGlobalId().toUpper(), refused);
    // Its row, found from the local attachment (a row the service has not
    // numbered yet: its id is negative and its global id not given), and
    // its layer, from the attachment table's name.
    EXPECT_EQ(attachments[0].objectId(), tree);
    EXPECT_LT(tree, 0);
    EXPECT_TRUE(attachments[0].globalId().isEmpty());
    EXPECT_EQ(attachments[0].layerId(), 3);

    const QStringList local = local_attachments(3);
    EXPECT_EQ(without(local, refused), store_attachments(3));
    EXPECT_EQ(local.size(), 3);
    EXPECT_EQ(local.filter(QStringLiteral("'server.txt'")).size(), 1);
    EXPECT_EQ(local_rows(3), store_rows(3));

    // A local delete of the service's attachment goes up.
    delete_attachment(
        3, object_id(3, server_tree), row_global_id(local.filter(QStringLiteral("'server.txt'")).value(0)));
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    EXPECT_TRUE(sync(task, SyncDirectionBidirectional).last().startsWith(QLatin1String("syncComplete")));
    EXPECT_TRUE(store_attachments(3).filter(QStringLiteral("'server.txt'")).isEmpty());
    EXPECT_EQ(without(local_attachments(3), refused), store_attachments(3));
}

TEST_F(SyncServerDeltaTest, APerLayerReplicaTakesEachLayersGenerationFromTheDelta)
{
    // A second geodatabase, per layer; the fixture's helpers act on it.
    target = QDir(folder.path()).filePath(QStringLiteral("layers.geodatabase"));
    {
        GenerateGeodatabaseParameters parameters;
        parameters.setSyncModel(SyncModelLayer);
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(parameters, target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("complete ") + target));
    }
    geodatabase = std::make_unique<Geodatabase>(target);
    ASSERT_EQ(geodatabase->syncModel(), SyncModelLayer);
    const QList<LayerSyncInfo> before = geodatabase->syncGeodatabaseParameters().syncLayers();
    // The three layers and the attachment table of "Trees".
    ASSERT_EQ(before.size(), 4);
    add_row(0, "local", 1, 1);
    server_edits(1, { site("server well", 2, 2) }, {}, {});
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    server->clearRequests();

    GeodatabaseSyncTask task(service_url(), nullptr);
    EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete errors"));
    const QList<RecordedRequest> syncs = service_requests(QStringLiteral("/synchronizeReplica"));
    ASSERT_EQ(syncs.size(), 1);
    EXPECT_FALSE(form_of(syncs[0]).hasQueryItem(QStringLiteral("replicaServerGen")));
    EXPECT_EQ(local_rows(0), store_rows(0));
    EXPECT_EQ(local_rows(1), store_rows(1));
    // Every layer the delta lists moves on, changed or not.
    const QList<LayerSyncInfo> after = geodatabase->syncGeodatabaseParameters().syncLayers();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(after[i].layerId()));
        EXPECT_EQ(after[i].layerId(), before[i].layerId());
        EXPECT_GT(after[i].serverGen(), before[i].serverGen());
    }
    // And the next sync brings nothing again.
    server->clearRequests();
    EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete"));
    EXPECT_TRUE(service_requests(QStringLiteral("/replicafiles/")).isEmpty());
}

TEST_F(SyncServerDeltaTest, OneWaySyncsTakeOnlyTheirSide)
{
    add_row(0, "local", 1, 1);
    server_edits(0, { site("server", 3, 3) }, {}, {});
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    {
        SCOPED_TRACE("upload only");
        const qint64 generation = geodatabase->syncGeodatabaseParameters().replicaServerGen();
        EXPECT_EQ(sync(task, SyncDirectionUpload).last(), QStringLiteral("syncComplete"));
        EXPECT_TRUE(service_requests(QStringLiteral("/replicafiles/")).isEmpty());
        EXPECT_TRUE(local_rows(0).filter(QStringLiteral("'server'")).isEmpty());
        EXPECT_EQ(store_rows(0).filter(QStringLiteral("'local'")).size(), 1);
        // Nothing came down: the replica has not seen the service's edit.
        EXPECT_EQ(geodatabase->syncGeodatabaseParameters().replicaServerGen(), generation);
    }
    {
        SCOPED_TRACE("download only");
        // The service's edits from before the upload come too, once; the
        // uploaded row does not come back.
        server_edits(0, { site("server later", 4, 4) }, {}, {});
        add_row(0, "local later", 2, 2);
        server->clearRequests();
        // An imported delta always answers with its errors, none here.
        EXPECT_EQ(sync(task, SyncDirectionDownload).last(), QStringLiteral("syncComplete errors"));
        EXPECT_TRUE(service_requests(QStringLiteral("/uploads/")).isEmpty());
        EXPECT_EQ(service_requests(QStringLiteral("/replicafiles/")).size(), 1);
        EXPECT_EQ(local_rows(0).filter(QStringLiteral("'server'")).size(), 1);
        EXPECT_EQ(local_rows(0).filter(QStringLiteral("'server later'")).size(), 1);
        EXPECT_EQ(local_rows(0).filter(QStringLiteral("'local'")).size(), 1);
        EXPECT_TRUE(store_rows(0).filter(QStringLiteral("'local later'")).isEmpty());
        EXPECT_TRUE(geodatabase->hasLocalEdits());
    }
}

// A real delta for the replica, written by the replica tool, whose one
// dataset is a table the replica does not have.
QByteArray delta_of_another_table(const TestPortalServer& server, const QString& service_url, const QString& replica_id)
{
    QJsonObject layer
        = QJsonDocument::fromJson(StandInControl::send(server.httpUrl(service_path + "/0?f=json"), "GET", {})).object();
    layer.insert("name", "Elsewhere");
    QTemporaryDir scratch;
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(QDir(scratch.path()).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    };
    const QString changes = write("changes.json",
        R"({"adds": [{"attributes": {"GlobalID": "{0D0D0D0D-0000-4000-8000-000000000001}", "NAME": "lost"},
            "geometry": {"x": 1, "y": 1}}]})");
    const QString results = write("results.json", "[]");
    const QString layer_file = write("layer.json", QJsonDocument(layer).toJson());
    const QString output = QDir(scratch.path()).filePath("delta.geodatabase");
    QProcess tool;
    tool.start(QStringLiteral(TF_REPLICA_TOOL),
        { "write-delta", output, service_url, replica_id, "99", "0", results, layer_file, changes });
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << tool.readAllStandardError().toStdString();
        return {};
    }
    QFile delta(output);
    delta.open(QIODevice::ReadOnly);
    return delta.readAll();
}

TEST_F(SyncServerDeltaTest, BadRepliesAndDeltasEndTheSyncWithTheirError)
{
    const QByteArray foreign
        = delta_of_another_table(*server, service_url(), geodatabase->syncGeodatabaseParameters().replicaId());
    ASSERT_FALSE(foreign.isEmpty());
    const QString import_failed = QStringLiteral("syncError -1|Sync failed. Unable to import changes from server.|");
    const QString upload_failed = QStringLiteral("syncError -1|Sync failed. Unable to upload local changes.|");
    const struct
    {
        const char* name;
        QJsonObject switches;
        bool local_edit;
        QStringList last_events;
    } cases[] = {
        { "a server delta that is not a geodatabase",
            { { "serverDeltaBody", QString::fromLatin1(QByteArray("not a geodatabase").toBase64()) } }, false,
            { "error -1||", import_failed } },
        { "an upload reply without item", { { "uploadReply", QJsonObject { { "success", true } } } }, true,
            { "error -1||Unable to sync geodatabase", upload_failed } },
        // Each poll's failure is told; the sync ends once, saying the last.
        { "a status URL without path", { { "syncStatusUrl", server->httpUrl(QString()).toString() } }, false,
            { "error -1||",
                "syncError -1|Sync failed. Unable to import changes to server.|Error transferring "
                    + server->httpUrl(QString()).toString() + "?f=json - server replied: Not Found" } },
        { "a server delta download that fails", {}, false, { "error -1||", import_failed } },
        { "a server delta of a table the replica does not have",
            { { "serverDeltaBody", QString::fromLatin1(foreign.toBase64()) } }, false,
            { "error -1||", import_failed } },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        if (item.local_edit)
            add_site(item.name);
        // Something the service has to send.
        server_edits(0, { site(item.name, 3, 3) }, {}, {});
        if (item.switches.isEmpty())
            feature_control(*server,
                QJsonObject {
                    { "fail", QJsonObject { { "kind", "replicaFile" }, { "mode", "http500" }, { "times", 20 } } } });
        QJsonObject switches = item.switches;
        switches.insert("polls", 0);
        replica_switches(*server, switches);
        const qint64 generation = geodatabase->syncGeodatabaseParameters().replicaServerGen();
        const QStringList rows = local_rows(0);
        GeodatabaseSyncTask task(service_url(), nullptr);
        const QStringList events = sync(task, SyncDirectionBidirectional, QStringLiteral("syncError"));
        ASSERT_GE(events.size(), 2) << events.join(" / ").toStdString();
        EXPECT_EQ(events.mid(events.size() - 2), item.last_events) << events.join(" / ").toStdString();
        EXPECT_EQ(events.filter(QStringLiteral("syncError")).size(), 1) << events.join(" / ").toStdString();
        // Nothing half-taken: the replica and its rows are as they were, no
        // server delta is left.
        EXPECT_EQ(geodatabase->syncGeodatabaseParameters().replicaServerGen(), generation);
        EXPECT_EQ(local_rows(0), rows);
        EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("server_delta_*") }).isEmpty());
        QDir(job_folder(task)).removeRecursively();
    }
}

// Resumed with the record as the cancel left it (true), and as a crash
// between the acknowledgement and the record's write leaves it (false): the
// upload acknowledged, the record not saying so.
class SyncCancelledDownloadTest
    : public Synced_geodatabase_test
    , public ::testing::WithParamInterface<bool>
{ };

TEST_P(SyncCancelledDownloadTest, EndsCancelledAndResumes)
{
    add_site("uploaded before the cancel");
    server_edits(0, { site("server", 3, 3) }, {}, {});
    replica_switches(*server, QJsonObject { { "polls", 0 }, { "resultDelay", 3 } });
    const qint64 generation = geodatabase->syncGeodatabaseParameters().replicaServerGen();
    const QStringList rows = local_rows(0);
    GeodatabaseSyncTask task(service_url(), nullptr);
    {
        Signal_log log(task);
        task.syncGeodatabase(geodatabase->syncGeodatabaseParameters(), geodatabase.get());
        // The job has ended on the service: the task is on the download.
        ASSERT_TRUE(wait_until([&] {
            if (log.statuses.isEmpty() || log.statuses.last().jobId().isEmpty())
                return false;
            const QJsonObject jobs = feature_control(*server, QJsonObject { { "summary", "brief" } })
                                         .value("replicas")
                                         .toObject()
                                         .value("jobs")
                                         .toObject();
            for (const QJsonValue& job : jobs)
                if (job.toObject().contains("workSeconds"))
                    return true;
            return false;
        }));
        QThread::msleep(200);
        task.cancelJob(log.statuses.last());
        ASSERT_TRUE(log.wait_for(QStringLiteral("status Cancelled"), 10000)) << log.events.join(" / ").toStdString();
        QThread::msleep(100);
        QCoreApplication::processEvents();
        EXPECT_TRUE(log.events.filter(QRegularExpression("^(syncComplete|syncError|error)")).isEmpty())
            << log.events.join(" / ").toStdString();
        QObject::disconnect(&task, nullptr, &task, nullptr);
    }
    EXPECT_EQ(geodatabase->syncGeodatabaseParameters().replicaServerGen(), generation);
    EXPECT_EQ(local_rows(0), rows);
    EXPECT_TRUE(QFileInfo::exists(job_folder(task)));
    // What came of the delta stays, named in the job's folder, for the
    // resume to go on with.
    for (const QString& left : QDir(folder.path()).entryList({ QStringLiteral("server_delta_*") }))
        EXPECT_TRUE(left.endsWith(QLatin1String(".geodatabase.part"))) << left.toStdString();
    // The ended job took the upload: it is acknowledged, and the kept record
    // says so for the resume.
    EXPECT_TRUE(unacknowledged_tables(*geodatabase).empty());
    QFile record(QDir(job_folder(task)).filePath(sync_job::process_recovery_info));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    QJsonObject recorded = QJsonDocument::fromJson(record.readAll()).object();
    EXPECT_EQ(recorded.value("acknowledgedUpload").toInt(), 1);
    record.close();
    if (!GetParam()) {
        recorded.insert("acknowledgedUpload", 0);
        ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
        record.write(QJsonDocument(recorded).toJson());
        record.close();
    }

    // Taken up again: the recorded job's delta comes down, nothing is sent.
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    server->clearRequests();
    EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete errors"));
    EXPECT_TRUE(service_requests(QStringLiteral("/uploads/")).isEmpty());
    EXPECT_TRUE(service_requests(QStringLiteral("/synchronizeReplica")).isEmpty());
    EXPECT_EQ(local_rows(0), store_rows(0));
    EXPECT_FALSE(QFileInfo::exists(job_folder(task)));
    EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("server_delta_*") }).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(RecordSaysAcknowledged, SyncCancelledDownloadTest, ::testing::Bool());

TEST_F(SyncServerDeltaTest, AServerDeltaCutShortFailsTheImportAndTheNextSyncBringsTheRows)
{
    server_edits(0, { site("server", 3, 3) }, {}, {});
    replica_switches(*server, QJsonObject { { "polls", 0 }, { "dropResult", true } });
    const qint64 generation = geodatabase->syncGeodatabaseParameters().replicaServerGen();
    GeodatabaseSyncTask task(service_url(), nullptr);
    EXPECT_EQ(sync(task, SyncDirectionBidirectional, QStringLiteral("syncError")).last(),
        QStringLiteral("syncError -1|Sync failed. Unable to import changes from server.|"));
    EXPECT_EQ(geodatabase->syncGeodatabaseParameters().replicaServerGen(), generation);
    EXPECT_TRUE(local_rows(0).filter(QStringLiteral("'server'")).isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("server_delta_*") }).isEmpty());

    // The generation did not move: the next sync is sent the same changes.
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete errors"));
    EXPECT_EQ(local_rows(0), store_rows(0));
    EXPECT_GT(geodatabase->syncGeodatabaseParameters().replicaServerGen(), generation);
}

// The import rolls back, but the service has applied the upload: the edits
// stay acknowledged and the next sync does not send them again.
TEST_F(SyncServerDeltaTest, AnImportThatFailsAfterTheUploadLeavesTheUploadAcknowledged)
{
    add_site("uploaded before the failed import");
    server_edits(0, { site("server", 3, 3) }, {}, {});
    replica_switches(*server, QJsonObject { { "polls", 0 }, { "dropResult", true } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    EXPECT_EQ(sync(task, SyncDirectionBidirectional, QStringLiteral("syncError")).last(),
        QStringLiteral("syncError -1|Sync failed. Unable to import changes from server.|"));
    EXPECT_TRUE(local_rows(0).filter(QStringLiteral("'server'")).isEmpty());
    EXPECT_TRUE(unacknowledged_tables(*geodatabase).empty());
    EXPECT_FALSE(QFileInfo::exists(job_folder(task)));

    replica_switches(*server, QJsonObject { { "polls", 0 } });
    server->clearRequests();
    EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete errors"));
    EXPECT_TRUE(service_requests(QStringLiteral("/uploads/")).isEmpty());
    EXPECT_EQ(local_rows(0), store_rows(0));
}

TEST_F(SyncServerDeltaTest, HundredThousandErrorRowsAllArrive)
{
    replica_switches(*server, QJsonObject { { "polls", 0 }, { "extraErrors", 100000 } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    QList<GeodatabaseEditError> features;
    QList<GeodatabaseEditError> attachments;
    bool delivered = false;
    EXPECT_EQ(sync_with_errors(task, SyncDirectionBidirectional, features, attachments, delivered).last(),
        QStringLiteral("syncComplete errors"));
    ASSERT_EQ(features.size(), 100000);
    EXPECT_EQ(features.last().objectId(), 100000);
    EXPECT_EQ(features.last().layerId(), 0);
    EXPECT_TRUE(attachments.isEmpty());
}

} // namespace sync_server_delta_test
