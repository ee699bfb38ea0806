// Synchronising a geodatabase the task generated from the stand-in's
// sync-enabled service: the client delta of local edits uploaded through
// the uploads resource, synchronizeReplica and its job on the wire, the
// upload acknowledged and the replica's generations updated, the failures,
// and a sync taken up again after an interruption.

#include "Synced_geodatabase.h"

#include "vocabulary/job_recovery_names.h"

#include <QFile>

namespace sync_geodatabase_test {

using namespace sync_stand_in;

using SyncGeodatabaseTest = Synced_geodatabase_test;

// The cases run in order on one geodatabase, and the order matters. The second adds a site that a
// download leaves alone, the third adds none and uploads that one, and the fourth adds its own.
// Moved ahead of the download, the third case would have nothing to upload.
TEST_F(SyncGeodatabaseTest, DirectionsAndWhatCrossesTheWire)
{
    const struct
    {
        const char* name;
        SyncDirection direction;
        // True when local edits are waiting as the sync starts, whether this case added them or an
        // earlier one left them.
        bool edits;
        bool uploads;
    } cases[] = {
        { "both ways without local edits", SyncDirectionBidirectional, false, false },
        { "download with local edits", SyncDirectionDownload, true, false },
        { "both ways with local edits", SyncDirectionBidirectional, true, true },
        { "upload with local edits", SyncDirectionUpload, true, true },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // A download leaves its edits for the next case to upload.
        if (item.edits && item.direction != SyncDirectionBidirectional)
            add_site("local " + std::string(item.name));
        // The request counts below are per case, so what the setup or the case before sent must go
        // first.
        server->clearRequests();
        // Read before the sync, since the sync itself may move it; the check at the end of the
        // case compares against this value.
        const qint64 generation = geodatabase->syncGeodatabaseParameters().replicaServerGen();
        GeodatabaseSyncTask task(service_url(), nullptr);
        const QStringList events = sync(task, item.direction);
        ASSERT_FALSE(events.isEmpty());
        EXPECT_EQ(events.last(), QStringLiteral("syncComplete"));
        EXPECT_EQ(events.contains(QStringLiteral("status UploadingDelta")), item.uploads);

        const QList<RecordedRequest> syncs = service_requests(QStringLiteral("/synchronizeReplica"));
        ASSERT_EQ(syncs.size(), 1);
        QStringList keys;
        // The fields are compared as an ordered list, so a field that is missing, extra, repeated
        // or moved fails the case. f and token are left out of the comparison.
        for (const auto& pair : form_of(syncs[0]).queryItems())
            if (pair.first != QLatin1String("f") && pair.first != QLatin1String("token"))
                keys.append(pair.first);
        QStringList expected { "async", "dataFormat", "editsUploadFormat", "replicaID", "replicaServerGen",
            "syncDirection", "syncLayers" };
        // Index 3 lies after async, dataFormat and editsUploadFormat and before replicaID, which
        // keeps the expected names in alphabetical order. Without an upload the field must be
        // absent, not sent empty.
        if (item.uploads)
            expected.insert(3, QStringLiteral("editsUploadId"));
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(service_requests(QStringLiteral("/uploads/register")).size(), item.uploads ? 1 : 0);
        if (item.uploads) {
            const QString upload_id = form_of(syncs[0]).queryItemValue(QStringLiteral("editsUploadId"));
            EXPECT_FALSE(upload_id.isEmpty());
            // The commit is looked up by the id that synchronizeReplica named, so this ties the
            // two requests to the same upload.
            EXPECT_EQ(service_requests(QStringLiteral("/uploads/") + upload_id + QStringLiteral("/commit")).size(), 1);
            // Uploaded, acknowledged: no local edits are left.
            EXPECT_FALSE(geodatabase->hasLocalEdits());
        }
        // Of the four cases this is true for the download alone: the first has no edits and the
        // last two have sent theirs.
        EXPECT_EQ(geodatabase->hasLocalEdits(), item.edits && !item.uploads);
        // No delta left beside the geodatabase, no job folder.
        EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("client_delta_*") }).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(job_folder(task)));
        // NoEdits: the generation moved on without a download, but for an
        // upload-only sync, which took nothing down.
        if (item.direction == SyncDirectionUpload)
            EXPECT_EQ(geodatabase->syncGeodatabaseParameters().replicaServerGen(), generation);
        else
            EXPECT_GT(geodatabase->syncGeodatabaseParameters().replicaServerGen(), generation);
        EXPECT_TRUE(service_requests(QStringLiteral("/replicafiles/")).isEmpty());
    }
}

// The blocks share one geodatabase and one server. The first leaves a local edit and its delta
// behind and the second uses both up, so these two must stay together and in order; the download
// blocks after them start without local edits.
TEST_F(SyncGeodatabaseTest, FailuresSayWhatWasNotDone)
{
    add_site("refused upload");
    const QString upload_failed = QStringLiteral("Sync failed. Unable to upload local changes.");
    {
        SCOPED_TRACE("upload refused");
        replica_switches(*server, QJsonObject { { "polls", 0 }, { "failUpload", true } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        // An event reads as its name, a code, a text and a further detail, the last two set off by
        // bars. The whole list is compared, so a status reported before the refusal would fail
        // this too.
        EXPECT_EQ(sync(task, SyncDirectionBidirectional),
            QStringList(
                { "error -1||Unable to sync geodatabase", QStringLiteral("syncError -1|") + upload_failed + "|" }));
        // Without its upload the job must not be submitted at all.
        EXPECT_TRUE(service_requests(QStringLiteral("/synchronizeReplica")).isEmpty());
        // The delta stays for the next attempt, and nothing counts as uploaded.
        EXPECT_EQ(QDir(folder.path()).entryList({ QStringLiteral("client_delta_*.geodatabase") }).size(), 1);
    }
    {
        SCOPED_TRACE("the next attempt uploads the same delta");
        // These switches no longer name failUpload, and the upload is now expected to pass, so the
        // block depends on the call replacing the earlier set instead of adding to it.
        replica_switches(*server, QJsonObject { { "polls", 0 } });
        server->clearRequests();
        GeodatabaseSyncTask task(service_url(), nullptr);
        // No site is added here: what goes up is the edit left by the refused attempt.
        const QStringList events = sync(task, SyncDirectionBidirectional);
        EXPECT_EQ(events.isEmpty() ? QString() : events.last(), QStringLiteral("syncComplete"))
            << events.join(" / ").toStdString();
        EXPECT_EQ(service_requests(QStringLiteral("/uploads/register")).size(), 1);
        EXPECT_TRUE(QDir(folder.path()).entryList({ QStringLiteral("client_delta_*") }).isEmpty());
        EXPECT_FALSE(geodatabase->hasLocalEdits());
    }
    {
        SCOPED_TRACE("job ends Failed");
        replica_switches(*server, QJsonObject { { "polls", 0 }, { "end", "Failed" } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        const QStringList events = sync(task, SyncDirectionDownload);
        // The next check starts two before the end of the list, so a shorter list has to stop the
        // test first.
        ASSERT_GE(events.size(), 2);
        EXPECT_EQ(events.mid(events.size() - 2),
            QStringList({ "error -1||", "syncError -1|Sync failed. Unable to import changes to server.|" }));
    }
    {
        SCOPED_TRACE("job answers a status no one knows");
        replica_switches(*server, QJsonObject { { "polls", 0 }, { "end", "Exploded" } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        const QStringList events = sync(task, SyncDirectionDownload);
        ASSERT_GE(events.size(), 2);
        // A status outside the known ones ends the sync like Failed does, but the detail then
        // names it. With Failed the detail stays empty.
        EXPECT_EQ(events.mid(events.size() - 2),
            QStringList({ "error -1||",
                "syncError -1|Sync failed. Unable to import changes to server.|The job's status Exploded is no "
                "status this task knows." }));
        // The check above sees just the last two events; this one counts over the whole list, so
        // an earlier second report would show.
        EXPECT_EQ(events.filter(QStringLiteral("syncError")).size(), 1);
    }
    {
        // An error reply to a status poll does not end the sync, unlike a job that itself ends
        // Failed. It is passed on once as an error, and the polling goes on to syncComplete.
        SCOPED_TRACE("an error reply while the job runs");
        replica_switches(*server, QJsonObject { { "polls", 2 } });
        feature_control(*server,
            QJsonObject {
                { "fail", QJsonObject { { "kind", "replicaJob" }, { "mode", "jsonError" }, { "skip", 1 } } } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        const QStringList events = sync(task, SyncDirectionDownload);
        EXPECT_EQ(events.isEmpty() ? QString() : events.last(), QStringLiteral("syncComplete"))
            << events.join(" / ").toStdString();
        EXPECT_TRUE(events.filter(QStringLiteral("syncError")).isEmpty()) << events.join(" / ").toStdString();
        EXPECT_EQ(events.filter(QStringLiteral("error 500|Unable to complete operation.")).size(), 1);
    }
    {
        // When the reply holds both an error and a status URL, the URL decides: the error is
        // reported and the job is still followed to its end.
        SCOPED_TRACE("synchronizeReplica error beside its status URL");
        replica_switches(*server, QJsonObject { { "polls", 0 }, { "replyError", true } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        const QStringList events = sync(task, SyncDirectionDownload);
        EXPECT_EQ(events.isEmpty() ? QString() : events.last(), QStringLiteral("syncComplete"))
            << events.join(" / ").toStdString();
        EXPECT_TRUE(events.filter(QStringLiteral("syncError")).isEmpty()) << events.join(" / ").toStdString();
        EXPECT_TRUE(events.contains(QStringLiteral("error 400|Request noted with a warning.|")))
            << events.join(" / ").toStdString();
    }
    {
        SCOPED_TRACE("synchronizeReplica error reply");
        replica_switches(*server, QJsonObject { { "polls", 0 } });
        arm(*server, "synchronizeReplica", "jsonError");
        GeodatabaseSyncTask task(service_url(), nullptr);
        // Here syncError comes before error, the reverse of the failures above, so the sync is
        // followed up to error. Waiting for syncError alone could leave the second event out of
        // the list.
        EXPECT_EQ(sync(task, SyncDirectionDownload, QStringLiteral("error")),
            QStringList({ "syncError 500|Unable to complete operation.|Switched failure.",
                "error 500|Unable to complete operation.|" }));
    }
    {
        SCOPED_TRACE("null geodatabase");
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.syncGeodatabase(SyncGeodatabaseParameters(), nullptr);
        ASSERT_TRUE(log.wait_for(QStringLiteral("syncError")));
        // Exactly one event: a null geodatabase gives syncError without the plain error that goes
        // with the other failures.
        EXPECT_EQ(log.events, QStringList({ "syncError -1|The specified Geodatabase is null.|" }));
    }
}

// The upload's statuses tell the client delta's size and how much of it
// went, rising to the whole; the stand-in received that many bytes.
TEST_F(SyncGeodatabaseTest, UploadStatusesCarryTheDeltaSizeAndProgress)
{
    // Without a local edit there would be no delta to upload and no UploadingDelta status to
    // measure.
    add_site("measured");
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    Signal_log log(task);
    task.syncGeodatabase(geodatabase->syncGeodatabaseParameters(), geodatabase.get());
    ASSERT_TRUE(log.wait_for(QStringLiteral("syncComplete"))) << log.events.join(" / ").toStdString();
    QList<GeodatabaseSyncStatusInfo> uploading;
    for (const GeodatabaseSyncStatusInfo& status : log.statuses)
        if (status.status() == GeodatabaseStatusUploadingDelta)
            uploading.append(status);
    ASSERT_FALSE(uploading.isEmpty());
    qint64 sent = 0;
    for (const GeodatabaseSyncStatusInfo& status : uploading) {
        EXPECT_EQ(status.deltaSize(), uploading.first().deltaSize());
        // Equal values in a row pass and a drop fails: 0, 400, 400, 1000 is a valid run for a
        // delta of 1000 bytes. The check after the loop then needs the last value to be the full
        // size.
        EXPECT_GE(status.deltaUploadProgress(), sent);
        sent = status.deltaUploadProgress();
    }
    EXPECT_GT(uploading.first().deltaSize(), 0);
    EXPECT_EQ(sent, uploading.first().deltaSize());
    double received = 0;
    // Iterating a QJsonObject gives its values, here one object for each upload. The sizes are
    // summed, so the comparison below holds only while this test makes a single upload.
    for (const QJsonValue& upload : feature_control(*server, QJsonObject { { "summary", "brief" } })
                                        .value("replicas")
                                        .toObject()
                                        .value("uploads")
                                        .toObject())
        received += upload.toObject().value("size").toDouble();
    EXPECT_EQ(qint64(received), uploading.first().deltaSize());
}

// A sync's job id is the last part of its status URL's path: nothing when
// the path ends in "/".
TEST_F(SyncGeodatabaseTest, TheJobIdIsTheStatusUrlsLastPathPart)
{
    const struct
    {
        const char* path;
        const char* job_id;
    } cases[] = { { "/jobs/abc", "abc" }, { "/jobs/abc/", "" } };
    // No site is added, so no upload status comes first and the first status is the job's own. The
    // made-up URLs lead to no job the service can answer for, hence the wait for syncError.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.path);
        replica_switches(*server,
            QJsonObject { { "polls", 0 },
                { "syncStatusUrl", server->httpUrl(service_path + QString::fromLatin1(item.path)).toString() } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.syncGeodatabase(geodatabase->syncGeodatabaseParameters(), geodatabase.get());
        ASSERT_TRUE(log.wait_for(QStringLiteral("syncError"))) << log.events.join(" / ").toStdString();
        ASSERT_FALSE(log.statuses.isEmpty()) << log.events.join(" / ").toStdString();
        // The id is whatever follows the last slash: abc for /jobs/abc, and an empty string for
        // /jobs/abc/, not the part before it.
        EXPECT_EQ(log.statuses.first().jobId(), QString::fromLatin1(item.job_id));
    }
}

// A sync whose synchronizeReplica failed after the upload is taken up with
// the recorded upload: nothing is uploaded again.
TEST_F(SyncGeodatabaseTest, ResumesAfterTheUploadWithTheRecordedUploadId)
{
    add_site("uploaded once");
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    // The failure is armed for synchronizeReplica, so the upload before it goes through. It is not
    // armed again, and the second sync below counts on it being spent.
    arm(*server, "synchronizeReplica", "jsonError");
    GeodatabaseSyncTask task(service_url(), nullptr);
    const QStringList failed = sync(task, SyncDirectionBidirectional, QStringLiteral("error"));
    ASSERT_FALSE(failed.isEmpty());
    EXPECT_TRUE(failed.last().startsWith(QLatin1String("error 500"))) << failed.join(" / ").toStdString();
    ASSERT_EQ(service_requests(QStringLiteral("/uploads/register")).size(), 1);
    QFile file(QDir(job_folder(task)).filePath(sync_job::process_recovery_info));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject recorded = QJsonDocument::fromJson(file.readAll()).object();
    // toInt() gives 0 for a missing key or a value that is no number. The check for 1 therefore
    // proves the flag was written, while the checks for 0 also accept its absence.
    EXPECT_EQ(recorded.value("uploadedClientDelta").toInt(), 1);
    EXPECT_EQ(recorded.value("syncComplete").toInt(), 0);
    EXPECT_EQ(recorded.value("acknowledgedUpload").toInt(), 0);
    const QString upload_id = recorded.value("uploadId").toString();
    // queryItemValue() gives an empty string for a missing field, so an empty id here would let
    // the comparison further down pass without any id having been sent.
    ASSERT_FALSE(upload_id.isEmpty());

    server->clearRequests();
    const QStringList events = sync(task, SyncDirectionBidirectional);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last(), QStringLiteral("syncComplete")) << events.join(" / ").toStdString();
    // This path part covers both registering and committing, so no step of the upload may be
    // repeated.
    EXPECT_TRUE(service_requests(QStringLiteral("/uploads/")).isEmpty());
    const QList<RecordedRequest> syncs = service_requests(QStringLiteral("/synchronizeReplica"));
    ASSERT_EQ(syncs.size(), 1);
    EXPECT_EQ(form_of(syncs[0]).queryItemValue(QStringLiteral("editsUploadId")), upload_id);
    EXPECT_FALSE(geodatabase->hasLocalEdits());
    EXPECT_FALSE(QFileInfo::exists(job_folder(task)));
}

TEST_F(SyncGeodatabaseTest, ResumesAfterSubmissionWithoutSendingAgain)
{
    add_site("resumed");
    // So many polls keep the job pending for as long as the test needs to cancel it.
    replica_switches(*server, QJsonObject { { "polls", 100000 } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    {
        SyncGeodatabaseParameters parameters = geodatabase->syncGeodatabaseParameters();
        Signal_log log(task);
        task.syncGeodatabase(parameters, geodatabase.get());
        // The job's own status (the upload's have no job id).
        ASSERT_TRUE(wait_until([&] { return log.statuses.size() >= 3 && !log.statuses.last().jobId().isEmpty(); }));
        task.cancelJob(log.statuses.last());
        ASSERT_TRUE(log.wait_for(QStringLiteral("status Cancelled")));
        // Cuts the connections that have the task as both sender and receiver before log goes out
        // of scope. The same task syncs again below, and a slot still referring to log would then
        // use a dead object.
        QObject::disconnect(&task, nullptr, &task, nullptr);
    }
    const QString record = QDir(job_folder(task)).filePath(sync_job::process_recovery_info);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject recorded = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(recorded.value("uploadedClientDelta").toInt(), 1);
    // The flag says that synchronizeReplica was answered, not that the sync ended: it is 1 here
    // with the job still pending, and 0 in the test above, where that request failed.
    EXPECT_EQ(recorded.value("syncComplete").toInt(), 1);
    EXPECT_EQ(recorded.value("acknowledgedUpload").toInt(), 0);
    // QDir sorts by name unless told otherwise, so the list can be compared as it stands. A delta
    // or a temporary file left in the folder would show up as an extra entry.
    EXPECT_EQ(QDir(job_folder(task)).entryList(QDir::Files),
        QStringList({ "GeodatabaseFile", "SyncParameters", "SyncProcessRecoveryInfo" }));

    // Lets the pending job end at once. The job must still be known to the service, because the
    // second sync polls it instead of submitting a new one.
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    server->clearRequests();
    EXPECT_EQ(sync(task, SyncDirectionBidirectional).last(), QStringLiteral("syncComplete"));
    EXPECT_TRUE(service_requests(QStringLiteral("/synchronizeReplica")).isEmpty());
    EXPECT_TRUE(service_requests(QStringLiteral("/uploads/")).isEmpty());
    // Section -1 is the text after the last slash, so the first poll must ask for the very job the
    // record named.
    EXPECT_TRUE(service_requests(QStringLiteral("/jobs/"))
                    .first()
                    .path.endsWith(recorded.value("syncStatusUrl").toString().section(QLatin1Char('/'), -1)));
    EXPECT_FALSE(geodatabase->hasLocalEdits());
    EXPECT_FALSE(QFileInfo::exists(job_folder(task)));
}

} // namespace sync_geodatabase_test
