// Generating a geodatabase from the stand-in's sync-enabled service: the
// createReplica request and the job's polls as they crossed the wire, the
// downloaded replica checked row by row against the store with the sqlite3
// tool, the errors, cancelling and taking an interrupted job up again, and
// the rules that keep the old file, the token and the recovery files safe.

#include "Sync_stand_in.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "features/LayerQuery.h"
#include "network/UserCredentials.h"
#include "vocabulary/job_recovery_names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <unistd.h>

namespace generate_geodatabase_test {

using namespace sync_stand_in;

// The form items of a request in their order, from its body when it was
// posted, else from its query.
QList<QPair<QString, QString>> form_items(const RecordedRequest& request)
{
    // The text is still percent-encoded here and is split before any decoding, so an encoded & or
    // = inside a value cannot break an item apart.
    const QString text = request.method == QLatin1String("POST") ? QString::fromUtf8(request.body) : request.query;
    QList<QPair<QString, QString>> items;
    for (const QString& part : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // An item without an equals sign gives -1, for which left() returns the whole part: "f"
        // becomes the key "f" with an empty value.
        const int equals = part.indexOf(QLatin1Char('='));
        // The plus signs turn into blanks before the percent decoding, not after, so that a
        // literal plus sent as %2B survives. "COUNT+%3E+5" reads back as "COUNT > 5".
        QByteArray key = part.left(equals).toUtf8().replace('+', ' ');
        QByteArray value = (equals < 0 ? QByteArray() : part.mid(equals + 1).toUtf8()).replace('+', ' ');
        items.append({ QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
            QString::fromUtf8(QByteArray::fromPercentEncoding(value)) });
    }
    return items;
}

// The first item with the key wins. A missing key gives a null string, which compares equal to an
// empty one, so a caller cannot tell an absent item from an empty value.
QString form_value(const RecordedRequest& request, const QString& key)
{
    for (const auto& item : form_items(request))
        if (item.first == key)
            return item.second;
    return QString();
}

// Layer 0 is requested without a query and so comes whole, while layer 1 is cut down to the rows
// whose COUNT is above 5. The tests that cancel and resume pass the same parameters twice, since
// the job's folder is found from them.
GenerateGeodatabaseParameters sites_and_wells()
{
    GenerateGeodatabaseParameters parameters;
    parameters.setLayerIds({ 0, 1 });
    LayerQuery filter;
    filter.setLayerId(1);
    filter.setQueryOption(QueryOptionUseFilter);
    filter.setWhere(QStringLiteral("COUNT > 5"));
    parameters.setLayerQueries({ filter });
    return parameters;
}

// The rows of one layer as "oid|name|count|area" lines: the store's and a
// geodatabase table's.
QStringList store_rows(const QString& store, int layer, const QString& where = QStringLiteral("1"))
{
    // The condition goes into the SQL as plain text, so it has to be valid SQL over the features
    // table; the default 1 takes every row of the layer. The %.4f is no place marker for arg(),
    // because no digit follows its percent sign. Areas are printed with four decimals so that both
    // databases give the same text for the same number.
    return sqlite_lines(store,
        QStringLiteral("SELECT objectId, json_extract(attributes,'$.NAME'), json_extract(attributes,'$.COUNT'), "
                       "printf('%.4f', json_extract(attributes,'$.AREA')) FROM features WHERE service = 'Sync' AND "
                       "layer = %1 AND (%2) ORDER BY objectId")
            .arg(layer)
            .arg(where));
}

QStringList geodatabase_rows(const QString& file, const QString& table)
{
    // Columns, number format and order match store_rows(), so the two lists can be compared line
    // by line with no further sorting.
    return sqlite_lines(file,
        QStringLiteral("SELECT OBJECTID, NAME, COUNT, printf('%.4f', AREA) FROM \"%1\" ORDER BY OBJECTID").arg(table));
}

class GenerateGeodatabaseTest : public Sync_stand_in_test
{
protected:
    // The signals of a generate of the whole service into the target, to
    // its end and whatever trails it; empty when it never ends.
    QStringList generate_to_the_end(int limit_ms = 60000)
    {
        // The log is declared after the task and is therefore destroyed before it.
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        // An empty list stands for a timeout. The callers compare with a list that has entries or
        // assert that the result is not empty, so a hanging job fails there.
        if (!wait_until([&] { return log.ended(); }, limit_ms))
            return {};
        // Events are processed once more after the end, so that a second end signal or a late
        // status lands in the list and breaks the caller's exact comparison.
        QThread::msleep(200);
        QCoreApplication::processEvents();
        return log.events;
    }

    // The target's initializer reads folder.path(), so folder has to stay declared before target.
    // The subfolder "out" is not created here: a generate has to make it, or a test that needs an
    // old file there does.
    QTemporaryDir folder;
    QString target = QDir(folder.path()).filePath(QStringLiteral("out/field.geodatabase"));
};

TEST_F(GenerateGeodatabaseTest, JobOnTheWireAndTheReplicaRowByRow)
{
    load_sites(*server, 0, 12, 1);
    load_sites(*server, 1, 15, 2);
    // Layer 3 holds rows as well, though the request names layers 0 and 1 alone; without them its
    // absence from the replica would prove nothing.
    load_sites(*server, 3, 4, 3);
    // Two polls find the job running and the third finds it done, which gives the three polls and
    // the two ExportingData statuses expected below.
    replica_switches(*server, QJsonObject { { "polls", 2 } });

    GeodatabaseSyncTask task(service_url(), nullptr);
    Signal_log log(task);
    task.generateGeodatabase(sites_and_wells(), target, false);
    ASSERT_TRUE(log.wait_for(QStringLiteral("complete")));
    // The completion found by the third poll is told by the complete event alone. When the very
    // first poll already finds the job done, as in the tests with polls set to 0, a Completed
    // status comes before it.
    EXPECT_EQ(log.events,
        QStringList({ "status ExportingData", "status ExportingData", QStringLiteral("complete ") + target }));

    const QList<RecordedRequest> creates = service_requests(QStringLiteral("/createReplica"));
    ASSERT_EQ(creates.size(), 1);
    EXPECT_EQ(creates[0].path, service_path + QStringLiteral("/createReplica"));
    EXPECT_EQ(creates[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QStringList keys;
    for (const auto& item : form_items(creates[0]))
        keys.append(item.first);
    // The reply format item is taken out first, so the comparison pins the order of the other
    // items but not whether or where f is sent.
    keys.removeAll(QStringLiteral("f"));
    EXPECT_EQ(keys,
        QStringList(
            { "async", "clientTime", "dataFormat", "layerQueries", "layers", "returnAttachments", "transportType" }));
    EXPECT_EQ(form_value(creates[0], "layers"), QStringLiteral("0,1"));
    // The JSON is compared as text, so the order of its keys counts too. Layer 0 has no entry
    // because no query was set for it.
    EXPECT_EQ(form_value(creates[0], "layerQueries"),
        QStringLiteral("{\"1\":{\"queryOption\":\"useFilter\",\"useGeometry\":false,\"where\":\"COUNT > 5\"}}"));
    const QList<RecordedRequest> polls = service_requests(QStringLiteral("/jobs/"));
    ASSERT_EQ(polls.size(), 3);
    // Each poll waits the interval (50 ms) from the previous reply, which
    // came after the previous poll reached the server: on the wire, where
    // the statuses' delivery to this thread cannot shorten the gap.
    EXPECT_GE(polls[1].receivedMs - polls[0].receivedMs, 49);
    // The bound is one below the interval, which leaves a millisecond for the rounding of the two
    // time stamps.
    EXPECT_GE(polls[2].receivedMs - polls[1].receivedMs, 49);
    // The id comes from the status handed to the caller and must be the one that ends the polled
    // path, since cancelJob() is given such a status to name its job.
    const QString job_id = log.statuses.first().jobId();
    EXPECT_FALSE(job_id.isEmpty());
    EXPECT_TRUE(polls[0].path.endsWith(QStringLiteral("/jobs/") + job_id));

    // Exactly the store's rows of the requested layers and queries.
    const QString store = store_path();
    EXPECT_EQ(geodatabase_rows(target, QStringLiteral("Sites")), store_rows(store, 0));
    // This is the request's "COUNT > 5" written against the store, where the attributes lie in a
    // JSON column.
    const QStringList filtered = store_rows(store, 1, QStringLiteral("json_extract(attributes,'$.COUNT') > 5"));
    EXPECT_EQ(geodatabase_rows(target, QStringLiteral("Wells")), filtered);
    // The filter has to keep some of the 15 rows and drop some. If it matched none or all of them,
    // the comparison above would also pass for an empty table or for a filter that was ignored.
    EXPECT_FALSE(filtered.isEmpty());
    EXPECT_LT(filtered.size(), 15);
    EXPECT_TRUE(sqlite_lines(target, QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'Trees'")).isEmpty());

    // The job is done: its folder went, and so did the downloaded name.
    EXPECT_FALSE(QFileInfo::exists(QDir(QFileInfo(target).absolutePath()).filePath(generate_job::folder)));
    EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files), QStringList({ "field.geodatabase" }));
    // The file is opened once more through the library's own class, which must find one table for
    // each of the two requested layers.
    Geodatabase geodatabase(target);
    EXPECT_EQ(geodatabase.geodatabaseFeatureTables().size(), 2);
}

TEST_F(GenerateGeodatabaseTest, RefusedBeforeAnythingStarts)
{
    QTemporaryDir locked;
    const QString kept = QDir(locked.path()).filePath(QStringLiteral("kept.geodatabase"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Deleting a file takes write permission on its folder, not on the file, so it is the folder
    // that is locked.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
    // A plain file stands where the path of the third case needs a folder, so that folder cannot
    // be made, whatever rights the user has.
    const QString blocker = QDir(folder.path()).filePath(QStringLiteral("plain-file"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case
    {
        QString path;
        QString text;
    };
    // The second path is an existing folder, which cannot be removed the way an old geodatabase
    // file is.
    QList<Case> cases {
        { QString(), QStringLiteral("A non-empty filename must be specified.") },
        { folder.path(), QStringLiteral("Unable to delete geodatabase file: %1").arg(folder.path()) },
        { blocker + QStringLiteral("/sub/x.geodatabase"),
            QStringLiteral("Unable to create geodatabase folder: %1").arg(blocker + QStringLiteral("/sub")) },
    };
    // A folder the user cannot change keeps its files; the superuser can.
    if (geteuid() != 0)
        cases.append({ kept, QStringLiteral("Unable to delete geodatabase file: %1").arg(kept) });
    // One task serves all the cases, which also shows that a refused generate leaves the task
    // ready to start another.
    GeodatabaseSyncTask task(service_url(), nullptr);
    for (const Case& item : qAsConst(cases)) {
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), item.path, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("generateError"))) << item.text.toStdString();
        // Both signals carry the same text in different places: as the last field of the general
        // error and as the middle field of generateError, whose last field stays empty.
        EXPECT_EQ(log.events,
            QStringList(
                { QStringLiteral("error -1||") + item.text, QStringLiteral("generateError -1|") + item.text + "|" }))
            << item.text.toStdString();
        // This cuts the connections the task has to itself. The log goes out of scope at the end
        // of the round while the task lives on, so the next case must not reach the old log.
        QObject::disconnect(&task, nullptr, &task, nullptr);
    }
    // Write permission comes back so that the temporary folder can be emptied and removed when it
    // goes out of scope.
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // All the cases are checked together: not one of them may have sent the service a request, so
    // the path is tested before the job is created.
    EXPECT_TRUE(service_requests().isEmpty());
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

TEST_F(GenerateGeodatabaseTest, FailuresOfTheServiceAndOfTheResult)
{
    load_sites(*server, 0, 3, 1);
    const QString refused = QStringLiteral("The service did not return the status URL of the geodatabase job.");
    const struct
    {
        const char* name;
        // The functions below capture nothing, yet they use server; that compiles because server
        // is not an ordinary member of the test object.
        std::function<void()> arm_it;
        QStringList events; // after the statuses
        // True when createReplica succeeds and the job is followed. The test then expects one
        // leading ExportingData status, which the events leave out, and at least one poll.
        bool polled;
    } cases[] = {
        { "createReplica error object", [] { arm(*server, "createReplica", "jsonError"); },
            { "error 500|Unable to complete operation.|",
                "generateError 500|Unable to complete operation.|Switched failure." },
            false },
        { "createReplica without status URL",
            [] {
                replica_switches(*server, QJsonObject { { "noStatusUrl", true } });
            },
            { QStringLiteral("error -1||") + refused, QStringLiteral("generateError -1|") + refused + "|" }, false },
        { "createReplica HTML", [] { arm(*server, "createReplica", "html"); },
            { "error -1|The service did not return a JSON object.|",
                "generateError -1|The service did not return a JSON object.|" },
            false },
        { "job ends Failed",
            [] {
                replica_switches(*server, QJsonObject { { "end", "Failed" } });
            },
            { "error -1||The geodatabase job ended with the status Failed.",
                "generateError -1|The geodatabase job ended with the status Failed.|" },
            true },
        { "job ends CompletedWithErrors",
            [] {
                replica_switches(*server, QJsonObject { { "end", "CompletedWithErrors" } });
            },
            { "error -1||The geodatabase job ended with the status CompletedWithErrors.",
                "generateError -1|The geodatabase job ended with the status CompletedWithErrors.|" },
            true },
        { "result no geodatabase",
            [] {
                // The download succeeds here and it is the check of the content that fails. The
                // error names the downloaded file, not the target, as the check comes before the
                // target is replaced. Unlike the other cases, this one ends with a complete event
                // whose path is empty.
                replica_switches(*server, QJsonObject { { "resultBody", "bm90IGEgZ2VvZGF0YWJhc2U=" } });
            },
            { "error -1||The downloaded file is not a geodatabase: sync.geodatabase",
                "generateError -1|The downloaded file is not a geodatabase: sync.geodatabase|", "complete " },
            true },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The reset has to come before the loading and arming, or it would undo them; it keeps one
        // case's switches from reaching the next. Clearing the requests makes the check for polls
        // below speak of this case alone.
        feature_control(*server, QJsonObject { { "reset", true } });
        load_sites(*server, 0, 3, 1);
        server->clearRequests();
        item.arm_it();
        {
            QFile old(target);
            // Opening a file for writing does not create its folder, so the folder is made first.
            // The old file must exist before the generate starts, as its survival is what is
            // tested.
            QDir().mkpath(QFileInfo(target).absolutePath());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old geodatabase");
        }
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        // The size is tested first, so last() is not called on an empty list. For "job ends
        // Failed" the wait needs three events: the status, the error and the generateError.
        ASSERT_TRUE(wait_until([&] {
            return log.events.size() >= item.events.size() + (item.polled ? 1 : 0)
                && log.events.last() == item.events.last();
        }));
        // A surplus event after the expected end would arrive in this pause and make the exact
        // comparison fail.
        QThread::msleep(100);
        QCoreApplication::processEvents();
        QStringList events = log.events;
        if (item.polled) {
            ASSERT_FALSE(events.isEmpty());
            EXPECT_EQ(events.takeFirst(), QStringLiteral("status ExportingData"));
        }
        EXPECT_EQ(events, item.events);
        EXPECT_EQ(service_requests(QStringLiteral("/jobs/")).isEmpty(), !item.polled);
        // A failed generate loses nothing: the old file is as it was, no
        // job folder or piece of a result is left.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old geodatabase"));
        // Folders are listed as well as files, so a job folder left behind would show up next to
        // the old geodatabase.
        EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ "field.geodatabase" }));
    }
}

TEST_F(GenerateGeodatabaseTest, BadRepliesEndTheJobInBoundedTime)
{
    const QString not_json = QStringLiteral("The service did not return a JSON object.");
    const QString failed = QStringLiteral("The geodatabase job ended with the status Failed.");
    {
        SCOPED_TRACE("createReplica cut short");
        // JSON that breaks off cannot be parsed, so it ends with the same message as a page of
        // HTML, and no job is followed.
        arm(*server, "createReplica", "truncated");
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("generateError")));
        EXPECT_EQ(log.events,
            QStringList({ QStringLiteral("error -1|") + not_json + "|",
                QStringLiteral("generateError -1|") + not_json + "|" }));
        EXPECT_TRUE(service_requests(QStringLiteral("/jobs/")).isEmpty());
    }
    {
        // A service that answers every poll with a page of HTML is given up
        // after five polls, not asked for ever.
        SCOPED_TRACE("status pages of HTML");
        server->clearRequests();
        // The failure is armed for 100 replies, far more than the five polls that are borne. The
        // first four leave the job Pending and the fifth ends it as Failed, which is why four
        // Pending statuses are expected and not five.
        feature_control(*server,
            QJsonObject { { "fail", QJsonObject { { "kind", "replicaJob" }, { "mode", "html" }, { "times", 100 } } } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("generateError -1|") + failed));
        EXPECT_EQ(service_requests(QStringLiteral("/jobs/")).size(), 5);
        // Each page is told as it comes; the generate ends once, saying
        // what the last page was.
        EXPECT_EQ(log.events.count(QStringLiteral("error -1|") + not_json + "|" + not_json), 5);
        EXPECT_EQ(log.events.filter(QStringLiteral("generateError")),
            QStringList({ QStringLiteral("generateError -1|") + failed + "|" + not_json }));
        // Each answer that left the job where it was is reported as such.
        EXPECT_EQ(log.events.count(QStringLiteral("status Pending")), 4);
        // Most of the 100 armed failures are still unused at this point and would otherwise hit
        // the polls of the next block.
        feature_control(*server, QJsonObject { { "disarm", true } });
    }
    {
        SCOPED_TRACE("result cut short");
        load_sites(*server, 0, 30, 1);
        // The job is done at the first poll, so what fails is the transfer of the result and not
        // the job.
        replica_switches(*server, QJsonObject { { "polls", 0 }, { "dropResult", true } });
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("complete")));
        ASSERT_EQ(log.events.size(), 4);
        EXPECT_EQ(log.events[0], QStringLiteral("status Completed"));
        // The beginning alone is compared, since the rest of the text is the address of the
        // download.
        EXPECT_TRUE(log.events[1].startsWith(QStringLiteral("error -1||Unable to download the geodatabase: http")));
        // A failed download still ends in a complete event; its empty path is what tells the
        // caller that there is no geodatabase.
        EXPECT_EQ(log.events[3], QStringLiteral("complete "));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_TRUE(
            QDir(QFileInfo(target).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
}

// A task deleted while its request drips (a byte now and then, never idle
// long enough to time out) ends the request rather than waiting for the
// server.
TEST_F(GenerateGeodatabaseTest, DeletionDuringADrippingReplyReturnsPromptly)
{
    const QString dripping = server->httpUrl(QStringLiteral("/drip/Sync/FeatureServer")).toString();
    for (int i = 0; i < 2; ++i) {
        server->clearRequests();
        // The task is held by a pointer so that its destruction happens at a chosen moment and can
        // be timed.
        auto task = std::make_unique<GeodatabaseSyncTask>(dripping, nullptr);
        task->generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        // The deletion must fall into a request that is under way, so the test first waits until
        // the server has seen one.
        ASSERT_TRUE(wait_until([&] { return !server->requests().isEmpty(); }));
        QElapsedTimer clock;
        clock.start();
        // The call returns when the destructor has finished, so the clock measures any waiting the
        // destructor does for its request.
        task.reset();
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

// A task deleted while it follows its job: between two polls, or while the
// poll that came due drips (as every poll after the first does here). The
// deletion ends at once and asks the service nothing more.
TEST_F(GenerateGeodatabaseTest, DeletionWhileTheJobIsFollowedAsksNothingMore)
{
    // With 1000 running replies the job cannot end by itself while the test lasts.
    replica_switches(*server, QJsonObject { { "polls", 1000 }, { "dripStatus", true } });
    const auto status_polls = [&] { return service_requests(QStringLiteral("/jobs/")).size(); };
    const struct
    {
        const char* moment;
        int interval_ms;
        int polls_seen; // before the deletion
    } cases[] = { { "between two polls", 5000, 1 }, { "while the due poll drips", 50, 2 } };
    // In the first case the interval is 5 s and the deletion may take 1 s, so a destructor that
    // sat out the interval would fail. In the second the next poll comes after 50 ms and is still
    // dripping when the task goes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        // The interval is set through the class and not through a task, so it outlives this test.
        // It is set before the task is made and put back to 50 ms at the end, the value the timing
        // of the other tests rests on.
        Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds(c.interval_ms));
        server->clearRequests();
        auto task = std::make_unique<GeodatabaseSyncTask>(service_url(), nullptr);
        task->generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        ASSERT_TRUE(wait_until([&] { return status_polls() >= c.polls_seen; }));
        const int polls_before = status_polls();
        // Were one more poll already recorded, the deletion would fall into another moment than
        // the case names, so the count must match exactly.
        ASSERT_EQ(polls_before, c.polls_seen);
        QElapsedTimer clock;
        clock.start();
        task.reset();
        EXPECT_LT(clock.elapsed(), 1000);
        // Read after a while: a poll sent late would have reached the server.
        QThread::msleep(300);
        // The count is compared with the one taken just before the deletion, so a poll sent during
        // the destructor would show as well.
        EXPECT_EQ(status_polls(), polls_before);
    }
    Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds(50));
}

// An error reply while the job runs is told on geodatabaseError and
// polling goes on: the job's own end is the generate's one end, a
// completion or a single generateGeodatabaseError.
TEST_F(GenerateGeodatabaseTest, AnErrorReplyMidJobIsToldAndTheJobEndsOnce)
{
    // The service's text fills both the message and the detail of an error met while polling, so
    // it appears twice.
    const QString service_error
        = QStringLiteral("error 500|Unable to complete operation.|Unable to complete operation.");
    const QString failed = QStringLiteral("The geodatabase job ended with the status Failed.");
    const struct
    {
        const char* name;
        const char* end; // null: the job completes
        QStringList last_events;
    } cases[] = {
        { "then Completed", nullptr, { QStringLiteral("complete ") + target } },
        { "then Failed", "Failed",
            { QStringLiteral("error -1||") + failed, QStringLiteral("generateError -1|") + failed + "|" } },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        feature_control(*server, QJsonObject { { "reset", true } });
        load_sites(*server, 0, 2, 1);
        QJsonObject switches { { "polls", 2 } };
        if (item.end)
            switches.insert("end", item.end);
        // The failure below skips one reply, so the second poll gets the error. In order: poll 1
        // gives ExportingData, poll 2 the error and the unchanged ExportingData, poll 3
        // ExportingData again, and poll 4 the job's end.
        replica_switches(*server, switches);
        feature_control(*server,
            QJsonObject {
                { "fail", QJsonObject { { "kind", "replicaJob" }, { "mode", "jsonError" }, { "skip", 1 } } } });
        EXPECT_EQ(generate_to_the_end(),
            QStringList({ "status ExportingData", service_error, "status ExportingData", "status ExportingData" })
                + item.last_events);
        if (!item.end) {
            EXPECT_EQ(geodatabase_rows(target, QStringLiteral("Sites")).size(), 2);
        }
    }
    {
        SCOPED_TRACE("createReplica error beside its status URL");
        feature_control(*server, QJsonObject { { "reset", true } });
        load_sites(*server, 0, 2, 1);
        // The createReplica reply carries an error and a status URL together. The URL decides: the
        // error is told once, the job is followed, and no generateError comes.
        replica_switches(*server, QJsonObject { { "polls", 0 }, { "replyError", true } });
        EXPECT_EQ(generate_to_the_end(),
            QStringList({ "error 400|Request noted with a warning.|", "status Completed",
                QStringLiteral("complete ") + target }));
    }
}

// A status text the task does not know tells nothing of whether the job
// ended. A few such replies in a row are borne; the fifth ends the job
// Failed, with an error that names the status.
TEST_F(GenerateGeodatabaseTest, StatusTextsNoOneKnowsAreBorneAFewTimesThenEndTheJob)
{
    const QString exploded = QStringLiteral("The geodatabase job ended with the status Exploded.");
    const QString unknown = QStringLiteral("The job's status Exploded is no status this task knows.");
    // The two cases sit on either side of the limit, with five polls each. Four unknown replies
    // followed by a known one let the job complete, while a fifth unknown reply ends it.
    const struct
    {
        const char* name;
        QJsonObject switches;
        int polls;
        QStringList last_events;
    } cases[] = {
        { "four while the job runs", { { "polls", 4 }, { "pollStatus", "Reticulating" } }, 5,
            { QStringLiteral("complete ") + target } },
        { "at the end", { { "polls", 0 }, { "end", "Exploded" } }, 5,
            { QStringLiteral("error -1||") + exploded,
                QStringLiteral("generateError -1|") + exploded + "|" + unknown } },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        feature_control(*server, QJsonObject { { "reset", true } });
        load_sites(*server, 0, 2, 1);
        replica_switches(*server, item.switches);
        server->clearRequests();
        // An empty list means that the job did not end within 30 s; the assertion after it catches
        // that before the counts are compared.
        const QStringList events = generate_to_the_end(30000);
        ASSERT_FALSE(events.isEmpty());
        EXPECT_EQ(service_requests(QStringLiteral("/jobs/")).size(), item.polls);
        // The job stays where it was while its status cannot be read.
        const QStringList statuses = events.filter(QRegularExpression(QStringLiteral("^status ")));
        EXPECT_EQ(statuses, QStringList({ "status Pending", "status Pending", "status Pending", "status Pending" }));
        // The statuses and the other events are compared as two separate lists, so their order
        // among each other is not tested here.
        EXPECT_EQ(events.filter(QRegularExpression(QStringLiteral("^(?!status )"))), item.last_events);
    }
}

TEST_F(GenerateGeodatabaseTest, CancelKeepsTheJobAndTheSameRequestTakesItUp)
{
    load_sites(*server, 0, 5, 1);
    // The job stays running for as long as the test needs, so it is the cancel that stops the
    // polling and not the job's end.
    replica_switches(*server, QJsonObject { { "polls", 100000 } });
    auto* credentials = new UserCredentials;
    credentials->setToken(
        QStringLiteral("SECRET-TOKEN"), QStringLiteral("tallyform-tests"), QDateTime::currentDateTime().addDays(1));
    GeodatabaseSyncTask task(service_url(), credentials);
    // The credentials become a child of the task and are deleted with it, so they need no delete
    // of their own.
    credentials->setParent(&task);
    const GenerateGeodatabaseParameters parameters = sites_and_wells();
    {
        Signal_log log(task);
        task.generateGeodatabase(parameters, target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("status ExportingData")));
        // The status received from the task serves as the handle for cancelling, so at least one
        // must have arrived.
        task.cancelJob(log.statuses.first());
        ASSERT_TRUE(log.wait_for(QStringLiteral("status Cancelled")));
        QThread::msleep(100);
        QCoreApplication::processEvents();
        // Cancelled has to be the last word: neither a complete event nor an error may follow when
        // a job is cancelled between polls.
        EXPECT_EQ(log.events.last(), QStringLiteral("status Cancelled"));
        QObject::disconnect(&task, nullptr, &task, nullptr);
    }
    // The folder is worked out from the parameters, so the very same parameters must be passed
    // here and in the second generate for the recorded job to be found.
    const QString job_folder = task.get_impl()->generate_job_folder(parameters);
    EXPECT_TRUE(QFileInfo(job_folder).fileName().contains(QLatin1Char('-')));
    const QStringList files = QDir(job_folder).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList({ "GeodatabaseSyncStatusInfo", "GeodatbasePath", "RequestParameters" }));
    // The mask holds every permission bit of the group and of other users. The recorded files may
    // have none of them, nor the owner's execute bit, and their owner must be able to read and
    // write them.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    for (const QString& name : files) {
        QFile file(QDir(job_folder).filePath(name));
        EXPECT_EQ(file.permissions() & (others | QFile::ExeOwner), 0) << name.toStdString();
        EXPECT_TRUE(file.permissions().testFlag(QFile::ReadOwner) && file.permissions().testFlag(QFile::WriteOwner));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("SECRET-TOKEN")) << name.toStdString();
    }
    // The job's folder and the one above it are closed to others too. The owner's execute bit is
    // not tested here, since a folder needs it to be entered.
    EXPECT_EQ(QFile(job_folder).permissions() & others, 0);
    EXPECT_EQ(QFile(QFileInfo(job_folder).absolutePath()).permissions() & others, 0);

    // The same request with useCachedJob follows the recorded job.
    replica_switches(*server, QJsonObject { { "polls", 0 } });
    // The requests of the first generate are dropped, so that a createReplica found below could
    // come from the second one alone.
    server->clearRequests();
    {
        Signal_log log(task);
        task.generateGeodatabase(parameters, target, true);
        ASSERT_TRUE(log.wait_for(QStringLiteral("complete")));
        EXPECT_EQ(log.events.last(), QStringLiteral("complete ") + target);
        QObject::disconnect(&task, nullptr, &task, nullptr);
    }
    // No createReplica but at least one poll is the proof that the recorded job was taken up and
    // no new one was started.
    EXPECT_TRUE(service_requests(QStringLiteral("/createReplica")).isEmpty());
    EXPECT_FALSE(service_requests(QStringLiteral("/jobs/")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(job_folder));
    EXPECT_EQ(geodatabase_rows(target, QStringLiteral("Sites")).size(), 5);
}

TEST_F(GenerateGeodatabaseTest, OnlyTheSameRequestResumes)
{
    load_sites(*server, 0, 3, 1);
    replica_switches(*server, QJsonObject { { "polls", 100000 } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    const GenerateGeodatabaseParameters parameters = sites_and_wells();
    // Every case needs a fresh recorded job, since the generate that completes removes the folder.
    // A failed ASSERT inside the lambda returns from the lambda and not from the test.
    const auto cancel_first_job = [&] {
        Signal_log log(task);
        task.generateGeodatabase(parameters, target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("status ExportingData")));
        task.cancelJob(log.statuses.first());
        ASSERT_TRUE(log.wait_for(QStringLiteral("status Cancelled")));
        QObject::disconnect(&task, nullptr, &task, nullptr);
    };
    // The folders lie in the target's folder, the task's recovery folder
    // once it generated.
    task.setRecoveryDir(QFileInfo(target).absolutePath());
    const QString job_folder = task.get_impl()->generate_job_folder(parameters);
    const QString request_file = QDir(job_folder).filePath(generate_job::request_parameters_file);
    const QString status_file = QDir(job_folder).filePath(generate_job::status_info_file);
    // In the first case the files stay intact and only the flag is missing; the others ask for the
    // cached job but spoil what was recorded. All of them must lead to a new job.
    const struct
    {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        { "without useCachedJob", [] {} },
        { "edited request",
            [&] {
                // Opening for writing alone empties the file first, so the new text replaces the
                // recorded request. It names layer 3 besides 0 and 1 and so no longer matches the
                // parameters.
                QFile file(request_file);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("{\"layers\":\"0,1,3\",\"async\":\"true\"}");
            } },
        { "status not JSON",
            [&] {
                // The text breaks off inside a string, as a file would whose writing was
                // interrupted.
                QFile file(status_file);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("{\"updateUrl\":\"http://127.0.0.1:1/jobs/x");
            } },
        { "status naming a local file",
            [&] {
                // This file is valid JSON, so it is the kind of address that must be refused, not
                // the form of the text.
                QFile file(status_file);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("{\"updateUrl\":\"file:///etc/passwd\",\"jobId\":\"x\"}");
            } },
        { "status missing", [&] { QFile::remove(status_file); } },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        replica_switches(*server, QJsonObject { { "polls", 100000 } });
        cancel_first_job();
        item.spoil();
        // The switch back to 0 comes after the cancel, so the first job was still running when it
        // was recorded and the new one ends at its first poll.
        replica_switches(*server, QJsonObject { { "polls", 0 } });
        server->clearRequests();
        Signal_log log(task);
        task.generateGeodatabase(parameters, target, std::string(item.name) != "without useCachedJob");
        ASSERT_TRUE(log.wait_for(QStringLiteral("complete")));
        // Exactly one createReplica since the cancel shows that the recorded job was set aside and
        // that one new job replaced it.
        EXPECT_EQ(service_requests(QStringLiteral("/createReplica")).size(), 1);
        QObject::disconnect(&task, nullptr, &task, nullptr);
    }

    // Another output spatial reference is another job, in another folder.
    GenerateGeodatabaseParameters projected = parameters;
    projected.setOutSpatialReference(SpatialReference(3857));
    EXPECT_NE(task.get_impl()->generate_job_folder(projected), job_folder);
}

TEST_F(GenerateGeodatabaseTest, CancelDuringTheDownload)
{
    load_sites(*server, 0, 3, 1);
    // The result is held back, which leaves time for the cancel to fall between the request for
    // the download and its reply.
    replica_switches(*server, QJsonObject { { "polls", 1 }, { "resultDelay", 3 } });
    GeodatabaseSyncTask task(service_url(), nullptr);
    Signal_log log(task);
    task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
    ASSERT_TRUE(log.wait_for(QStringLiteral("status ExportingData")));
    // The recorded request proves that the download has begun; a cancel before it would test the
    // polling instead.
    ASSERT_TRUE(wait_until([&] { return !service_requests(QStringLiteral("/replicafiles/")).isEmpty(); }));
    QThread::msleep(200);
    task.cancelJob(log.statuses.first());
    ASSERT_TRUE(log.wait_for(QStringLiteral("complete")));
    // A cancel during the download ends differently from one between polls: after Cancelled a
    // complete event with an empty path follows.
    EXPECT_EQ(log.events, QStringList({ "status ExportingData", "status Cancelled", "complete " }));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(GenerateGeodatabaseTest, TokenGoesOnlyToTheServiceHost)
{
    // The server's own certificate is added to the default configuration, so that https requests
    // to it are accepted. This comes before any task is made, because a default set later does not
    // change requests that already have their configuration.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(server->certificatePath());
    QSslConfiguration::setDefaultConfiguration(tls);
    load_sites(*server, 0, 3, 1);
    // Both rounds use these credentials with a task of their own, so neither task is made their
    // parent and the test deletes them at the end.
    auto* credentials = new UserCredentials;
    credentials->setToken(
        QStringLiteral("SECRET-TOKEN"), QStringLiteral("tallyform-tests"), QDateTime::currentDateTime().addDays(1));
    for (const bool other_host : { false, true }) {
        SCOPED_TRACE(other_host ? "result on another host" : "result on the service host");
        server->clearRequests();
        replica_switches(*server, QJsonObject { { "polls", 0 }, { "otherHost", other_host } });
        // Tokens go over https only.
        GeodatabaseSyncTask task(server->httpsUrl(service_path).toString(), credentials);
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("complete")));
        EXPECT_EQ(log.events.last(), QStringLiteral("complete ") + target);
        const QList<RecordedRequest> downloads = service_requests(QStringLiteral("/replicafiles/"));
        // Without a download the loop below would check nothing and pass.
        ASSERT_FALSE(downloads.isEmpty());
        // In the second round the download has to go to localhost and in the first to a different
        // host name, which shows that the switch took effect before the token is judged.
        EXPECT_EQ(downloads[0].header("Host").startsWith("localhost"), other_host);
        // A request without a token item reads as an empty string, which is what the other host
        // must get, for every download request and not just the first.
        for (const RecordedRequest& download : downloads)
            EXPECT_EQ(form_value(download, "token"), other_host ? QString() : QStringLiteral("SECRET-TOKEN"));
    }
    // By now the tasks of both rounds are gone, so nothing uses the credentials any more.
    delete credentials;
}

TEST_F(GenerateGeodatabaseTest, DestroyingTheTaskStopsItsJob)
{
    load_sites(*server, 0, 3, 1);
    replica_switches(*server, QJsonObject { { "polls", 100000 } });
    // The clock is declared outside the block because it has to outlive the task: it starts as the
    // last step inside and is read once the closing brace has run the destructor.
    QElapsedTimer clock;
    {
        GeodatabaseSyncTask task(service_url(), nullptr);
        Signal_log log(task);
        task.generateGeodatabase(GenerateGeodatabaseParameters(), target, false);
        ASSERT_TRUE(log.wait_for(QStringLiteral("status ExportingData")));
        clock.start();
    }
    EXPECT_LT(clock.elapsed(), 5000);
    // The job was marked cancelled: its folder stays for a later resume.
    EXPECT_TRUE(QFileInfo::exists(QDir(QFileInfo(target).absolutePath()).filePath(generate_job::folder)));
}

} // namespace generate_geodatabase_test
