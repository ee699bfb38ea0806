// The QML feature-service table against the feature-service stand-in's
// "Sites" service: settings fixed by initialisation, the refusals that end
// an apply before any request, a service query, local adds, updates and
// deletes sent with "applyEdits" (the service's rows then equal the table's
// and an uploaded add answers its service id) with the service's refusal
// read back as an edit error.

#include "Sync_stand_in.h"

#include "Log_capture.h"

#include "features/QmlFeatureEditError.h"
#include "features/QmlFeatureResult.h"
#include "geodatabase/QmlGeodatabaseAttachment.h"
#include "geodatabase/QmlGeodatabaseAttachmentModel.h"
#include "geodatabase/QmlGeodatabaseEditError.h"
#include "geodatabase/QmlGeodatabaseFeature.h"
#include "geodatabase/QmlGeodatabaseFeatureServiceTable.h"
#include "geometry/QmlSpatialReference.h"
#include "plugin/QmlUtils.h"
#include "values/QmlUserCredentials.h"

#include "data/GeodatabaseAttachment.h"
#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureServiceTable.h"
#include "data/Geodatabase_feature_service_table_impl.h"
#include "features/Query.h"
#include "geometry/Point.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>
#include <string>
#include <vector>

namespace qml_service_table_stand_in_test {

using namespace sync_stand_in;

// Checks the table from several sides: its status, signals and errors, the requests the server
// recorded, and the rows each side stores. A test sets the URL, initialises, edits, applies, and
// waits for the apply to end before it reads the errors, which belong to the latest apply.
// feature_control() and arm() tell the server beforehand to fail or delay a coming request. The
// attachment tests use layer 8 and first upload one feature, which the service stores as feature
// 1, the id their request paths contain. Attachment edits go out through an explicit apply or
// through the feature's attachment model, which applies its own edits.
const QString sites_path = QStringLiteral("/server/rest/services/Sites/FeatureServer/0");

// The helpers are static and work on one server shared by the suite. Its request list grows with
// each step, so a test that needs the requests of one step alone has to clear the list or pick
// them out by path.
class QmlServiceTableStandInTest : public Sync_stand_in_test
{
protected:
    static void SetUpTestSuite()
    {
        Sync_stand_in_test::SetUpTestSuite();
        // A function-local static is initialised once per process, so the types are registered a
        // single time even when googletest runs the suite set-up again, as it does when tests are
        // repeated.
        static const bool registered = [] {
            QmlUtils::registerTypes("Terrix.Velkit.Runtime");
            return true;
        }();
        Q_UNUSED(registered)
    }

    static QUrl sites_url() { return server->httpUrl(sites_path); }

    // The ids of the attachments the service holds for feature 1 of layer 8.
    static QList<qint64> server_attachment_ids()
    {
        // Asked of the service over HTTP and not through a table, so the answer is independent of
        // what the table has stored.
        const QJsonObject listing = QJsonDocument::fromJson(
            StandInControl::send(
                server->httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/8/1/attachments?f=json")),
                "GET", QByteArray()))
                                        .object();
        QList<qint64> ids;
        // The number goes through a QVariant to become a 64-bit id; an entry without an id would
        // read as 0.
        for (const QJsonValue& info : listing.value("attachmentInfos").toArray())
            ids << info.toObject().value("id").toVariant().toLongLong();
        return ids;
    }

    // Waits for the status to leave Uninitialized and then demands Initialized, so a failed
    // initialisation returns false at once instead of using up the wait.
    static bool initialise(QmlGeodatabaseFeatureServiceTable& table)
    {
        table.initialize();
        return wait_until([&] { return table.featureTableStatus() != QmlEnums::FeatureTableStatusUninitialized; })
            && table.featureTableStatus() == QmlEnums::FeatureTableStatusInitialized;
    }

    // Returns the new row's local id, or -1 when the feature could not be made or added. A feature
    // that was not added is deleted here, and deleting null does nothing; after a successful add
    // it is left alone.
    static qint64 add_site(QmlGeodatabaseFeatureServiceTable& table, const QString& name, double x)
    {
        GeodatabaseFeatureServiceTable* rt = table.rtServiceTable();
        GeodatabaseFeature* feature = rt->createNewFeature(
            QVariantMap { { "NAME", name }, { "POP", 7 } }, Point(x, 10, SpatialReference(4326)));
        const qint64 id = feature ? rt->addFeature(feature) : -1;
        if (id == -1)
            delete feature;
        return id;
    }

    // The service's stored rows of the layer, by name.
    static QStringList stored_names()
    {
        const QJsonDocument summary = QJsonDocument::fromJson(
            StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "GET", QByteArray()));
        QStringList names;
        for (const QJsonValue& value : summary.object().value("features").toArray()) {
            const QJsonObject feature = value.toObject();
            // The summary lists the features of all services and layers together, so both have to
            // be matched. Without the layer check, the rows added to layer 8 would be listed too.
            if (feature.value("service").toString() == "Sites" && feature.value("layer").toInt() == 0)
                names << feature.value("attributes").toObject().value("NAME").toString();
        }
        return names;
    }
};

TEST_F(QmlServiceTableStandInTest, SettingsTakeEffectOnlyBeforeInitialisation)
{
    QmlGeodatabaseFeatureServiceTable table;
    // Both connections write into one list, because a spy for each signal would give the counts
    // but not show that "url" comes before "valid".
    std::vector<std::string> order;
    QObject::connect(&table, &QmlGeodatabaseFeatureServiceTable::urlChanged, [&] { order.push_back("url"); });
    QObject::connect(&table, &QmlGeodatabaseFeatureServiceTable::validChanged, [&] { order.push_back("valid"); });
    EXPECT_FALSE(table.isValid());
    table.setUrl(sites_url());
    // The same URL again signals both again: setUrl() does not compare.
    table.setUrl(sites_url());
    EXPECT_EQ(order, (std::vector<std::string> { "url", "valid", "url", "valid" }));
    EXPECT_TRUE(table.isValid());

    QSignalSpy credentials(&table, &QmlGeodatabaseFeatureServiceTable::credentialsChanged);
    QSignalSpy reference(&table, &QmlGeodatabaseFeatureServiceTable::spatialReferenceChanged);
    // Null over a value that is already null is no change, so neither setter signals.
    table.setCredentials(nullptr);
    table.setSpatialReference(nullptr);
    EXPECT_EQ(credentials.count(), 0);
    EXPECT_EQ(reference.count(), 0);
    EXPECT_EQ(table.rtServiceTable()->credentials(), nullptr);
    QmlUserCredentials user;
    user.setUserName(QStringLiteral("surveyor"));
    table.setCredentials(&user);
    EXPECT_EQ(credentials.count(), 1);
    // The QML side returns the very object it was given, while the runtime table holds the
    // credentials which that object wraps.
    EXPECT_EQ(table.credentials(), &user);
    EXPECT_EQ(table.rtServiceTable()->credentials(), user.userCredentials());

    QSignalSpy buffer(&table, &QmlGeodatabaseFeatureServiceTable::bufferFactorChanged);
    // The signal tells of the write and not of its outcome: 0.5 is signalled although the factor
    // stays 1.0. Writing 1.0 afterwards equals the held value and stays silent.
    table.setBufferFactor(0.5);
    EXPECT_EQ(buffer.count(), 1);
    EXPECT_EQ(table.bufferFactor(), 1.0);
    table.setBufferFactor(1.0);
    EXPECT_EQ(buffer.count(), 1);
    EXPECT_EQ(table.queryServiceFeaturesResult(), nullptr);

    ASSERT_TRUE(initialise(table));
    // Made after the table is initialised, so it holds what the late calls write and nothing from
    // the set-up.
    Log_capture log;
    QSignalSpy urls(&table, &QmlGeodatabaseFeatureServiceTable::urlChanged);
    QSignalSpy symbology(&table, &QmlGeodatabaseFeatureServiceTable::useAdvancedSymbologyChanged);
    // From here on each setter has to leave its value alone, log its message and send no signal. A
    // second initialize() is turned down in the same way.
    table.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/other")));
    QmlUserCredentials other;
    table.setCredentials(&other);
    QmlSpatialReference mercator(SpatialReference(3857), nullptr);
    table.setSpatialReference(&mercator);
    table.setUseAdvancedSymbology(true);
    table.initialize();
    for (const char* message : { "Cannot set the URL on an already initialized GeodatabaseFeatureServiceTable",
             "Cannot set credentials on an already initialized GeodatabaseFeatureServiceTable",
             "Cannot set the SpatialReference on an already initialized GeodatabaseFeatureServiceTable",
             "Cannot set advanced symbology on an already initialized GeodatabaseFeatureServiceTable",
             "Already initialized" })
        EXPECT_TRUE(log.contains(QString::fromLatin1(message))) << message;
    EXPECT_EQ(table.url(), sites_url());
    EXPECT_EQ(table.credentials(), &user);
    EXPECT_FALSE(table.useAdvancedSymbology());
    EXPECT_EQ(urls.count(), 0);
    // This spy has run since before initialisation and still shows the one accepted change, while
    // the spies for the URL and the symbology were made after it and must stay at 0.
    EXPECT_EQ(credentials.count(), 1);
    EXPECT_EQ(reference.count(), 0);
    EXPECT_EQ(symbology.count(), 0);
}

TEST_F(QmlServiceTableStandInTest, AppliesThatCannotSendErrBeforeTheCallReturns)
{
    QmlGeodatabaseFeatureServiceTable table;
    Log_capture log;
    QSignalSpy status(&table, &QmlGeodatabaseFeatureServiceTable::applyFeatureEditsStatusChanged);
    table.applyFeatureEdits();
    // There is no wait before this check: the refusal is signalled inside the call, unlike the end
    // of an apply that sends a request.
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(table.applyFeatureEditsStatus(), QmlEnums::ApplyEditsStatusErrored);
    QQmlListProperty<QmlGeodatabaseEditError> errors = table.applyFeatureEditsErrors();
    // No single edit was at fault, so the list is empty although the status is Errored; the reason
    // is found in the log.
    EXPECT_EQ(errors.count(&errors), 0);
    EXPECT_TRUE(log.contains(QStringLiteral("Service URL undefined")));

    table.setUrl(sites_url());
    ASSERT_TRUE(initialise(table));
    table.applyFeatureEdits();
    // The status was Errored before and is Errored again, yet it is signalled a second time, so a
    // listener learns of each refused call.
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(table.applyFeatureEditsStatus(), QmlEnums::ApplyEditsStatusErrored);
    EXPECT_TRUE(log.contains(QStringLiteral("No pending edits available")));
    // Neither call reached the server.
    EXPECT_TRUE(service_requests(QStringLiteral("/applyEdits")).isEmpty());
}

TEST_F(QmlServiceTableStandInTest, LocalAddsReachTheServiceAndARefusalComesBackAsAnEditError)
{
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(sites_url());
    ASSERT_TRUE(initialise(table));
    // The service turns down a row of this name. It is added ahead of the good one, so the test
    // also shows that a refusal does not hold back the add after it. The local id is kept to be
    // compared with the one in the error.
    const qint64 refused = add_site(table, QStringLiteral("REFUSE"), 2);
    ASSERT_NE(add_site(table, QStringLiteral("first"), 1), -1);
    ASSERT_NE(refused, -1);

    table.applyFeatureEdits();
    EXPECT_EQ(table.applyFeatureEditsStatus(), QmlEnums::ApplyEditsStatusInProgress);
    // A second call while the first runs is refused, not queued.
    table.applyFeatureEdits();
    ASSERT_TRUE(wait_until([&] { return table.applyFeatureEditsStatus() != QmlEnums::ApplyEditsStatusInProgress; }));
    // One refused row is enough to end the apply as Errored, although the other row was stored.
    EXPECT_EQ(table.applyFeatureEditsStatus(), QmlEnums::ApplyEditsStatusErrored);
    QList<RecordedRequest> sent;
    for (const RecordedRequest& request : server->requests())
        if (request.path == sites_path + QStringLiteral("/applyEdits"))
            sent.append(request);
    // Both adds travel in one request, and the second applyFeatureEdits() call added none.
    ASSERT_EQ(sent.size(), 1);
    const QUrlQuery form(QString::fromUtf8(sent[0].body));
    // The body is a url-encoded form whose "adds" field is a json array, so the field must be
    // fully decoded before it can be parsed.
    const QJsonArray adds = QJsonDocument::fromJson(form.queryItemValue("adds", QUrl::FullyDecoded).toUtf8()).array();
    EXPECT_EQ(adds.size(), 2);
    EXPECT_TRUE(stored_names().contains(QStringLiteral("first")));
    EXPECT_FALSE(stored_names().contains(QStringLiteral("REFUSE")));

    QQmlListProperty<QmlGeodatabaseEditError> errors = table.applyFeatureEditsErrors();
    ASSERT_EQ(errors.count(&errors), 1);
    // at() builds a new wrapper on each call, owned by the caller, so two reads of the same index
    // give different pointers and errors have to be compared by content.
    const std::unique_ptr<QmlGeodatabaseEditError> error(errors.at(&errors, 0));
    const std::unique_ptr<QmlGeodatabaseEditError> again(errors.at(&errors, 0));
    EXPECT_NE(error.get(), again.get());
    // A refused add has no service id, so the error names the row by its local one.
    EXPECT_EQ(error->objectId(), QString::number(refused));
    EXPECT_EQ(error->editOperationString(), QStringLiteral("Add"));
    // error() hands over an object too, hence the unique_ptr.
    const std::unique_ptr<QmlFeatureEditError> cause(error->error());
    EXPECT_EQ(cause->code(), 1000);
}

TEST_F(QmlServiceTableStandInTest, AddsUpdatesAndDeletesReachTheServiceWhoseRowsThenEqualTheTables)
{
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(sites_url());
    ASSERT_TRUE(initialise(table));
    // Rows of this table's own (the layer lets only their creator edit
    // them), uploaded once.
    const auto apply = [&] {
        table.applyFeatureEdits();
        // False both when the wait runs out and when the apply ends in any status but Completed.
        return wait_until([&] { return table.applyFeatureEditsStatus() != QmlEnums::ApplyEditsStatusInProgress; })
            && table.applyFeatureEditsStatus() == QmlEnums::ApplyEditsStatusCompleted;
    };
    for (const char* name : { "kept", "renamed", "deleted" })
        ASSERT_NE(add_site(table, QLatin1String(name), 1), -1);
    // The first upload gives the three rows service ids, so that the later update and delete
    // concern rows the service knows.
    ASSERT_TRUE(apply());

    GeodatabaseFeatureServiceTable* rt = table.rtServiceTable();
    // The path of the table's local database, which is read below with the sqlite3 tool to see the
    // stored rows without going through the table.
    const QString local_db = rt->get_service_table_impl()->geodatabase_path();
    const auto local_rows = [&] {
        return sqlite_lines(
            local_db, QStringLiteral("SELECT OBJECTID || '|' || NAME FROM Sites_evw ORDER BY OBJECTID;"));
    };
    // Both queries produce "id|name" lines ordered by id, so the two stores can be compared as
    // plain lists.
    const auto service_rows = [&] {
        return sqlite_lines(store_path(),
            QStringLiteral("SELECT objectId || '|' || json_extract(attributes, '$.NAME') FROM features "
                           "WHERE service = 'Sites' AND layer = 0 ORDER BY objectId;"));
    };
    const QStringList served = service_rows();
    ASSERT_EQ(served.size(), 3);
    // Equal straight after the upload, so the local rows have already changed their local ids for
    // the service's.
    ASSERT_EQ(local_rows(), served);
    // The list is in id order, and the id is the part before the '|'. Row 0 is left alone, to show
    // that the second apply keeps rows nobody edited.
    const qint64 renamed = served[1].section('|', 0, 0).toLongLong();
    const qint64 deleted = served[2].section('|', 0, 0).toLongLong();

    const qint64 added = add_site(table, QStringLiteral("added"), 4);
    ASSERT_LT(added, 0) << "a local add has a local id until it is uploaded";
    // Before the upload a local id has no service id to answer with, which is told by -1.
    EXPECT_EQ(table.lookupObjectId(QString::number(added)), QStringLiteral("-1"));
    // The feature read back belongs to the caller. Its edit is handed to the table by
    // updateFeature().
    std::unique_ptr<GeodatabaseFeature> feature(static_cast<GeodatabaseFeature*>(rt->feature(renamed)));
    ASSERT_TRUE(feature);
    feature->setAttributeValue(QStringLiteral("NAME"), QStringLiteral("renamed here"));
    ASSERT_TRUE(rt->updateFeature(renamed, feature.get()));
    ASSERT_TRUE(rt->deleteFeature(deleted));
    // Drops the requests of the first upload, so those gathered below belong to the second apply.
    server->clearRequests();

    ASSERT_TRUE(apply());
    QList<RecordedRequest> sent;
    for (const RecordedRequest& request : server->requests())
        if (request.path == sites_path + QStringLiteral("/applyEdits"))
            sent.append(request);
    // The add, the update and the delete share one request.
    ASSERT_EQ(sent.size(), 1);
    const QUrlQuery form(QString::fromUtf8(sent[0].body));
    // Reads one field of the form as a json array. A missing field gives an empty array, which the
    // size checks then report.
    const auto list = [&](const char* name) {
        return QJsonDocument::fromJson(form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded).toUtf8()).array();
    };
    ASSERT_EQ(list("adds").size(), 1);
    EXPECT_EQ(list("adds")[0].toObject().value("attributes").toObject().value("NAME").toString(), "added");
    ASSERT_EQ(list("updates").size(), 1);
    const QJsonObject update = list("updates")[0].toObject().value("attributes").toObject();
    EXPECT_EQ(update.value("OBJECTID").toVariant().toLongLong(), renamed);
    EXPECT_EQ(update.value("NAME").toString(), "renamed here");
    // Unlike the other two, "deletes" is plain id text rather than a json array of objects.
    EXPECT_EQ(form.queryItemValue(QStringLiteral("deletes")), QString::number(deleted));

    // The upload renumbered the add to the service's id, which the table
    // answers for its local id; the two stores then hold the same rows.
    const QStringList now = service_rows();
    EXPECT_EQ(local_rows(), now);
    ASSERT_EQ(now.size(), 3);
    // Picks the line "id|added" and cuts out its id. If there is no such line, value(0) gives an
    // empty text, which reads as 0 and fails the next check.
    const QString given = now.filter(QStringLiteral("|added")).value(0).section('|', 0, 0);
    EXPECT_GT(given.toLongLong(), 0);
    // Three kinds of id are asked for: the old local id leads to the service's id, a service id
    // leads to itself, and the id of a deleted row gives -1.
    EXPECT_EQ(table.lookupObjectId(QString::number(added)), given);
    EXPECT_EQ(table.lookupObjectId(given), given);
    EXPECT_EQ(table.lookupObjectId(QString::number(deleted)), QStringLiteral("-1"));
    // No number asks for id 0, which no row has.
    EXPECT_EQ(table.lookupObjectId(QStringLiteral("x")), QStringLiteral("-1"));
}

TEST_F(QmlServiceTableStandInTest, AServiceQueryCompletesWithItsResultAndRefusesASecondMeanwhile)
{
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(sites_url());
    ASSERT_TRUE(initialise(table));
    Log_capture log;
    QSignalSpy status(&table, &QmlGeodatabaseFeatureServiceTable::queryServiceFeaturesStatusChanged);
    table.queryServiceFeatures(QVariantMap { { "where", "1=1" } });
    EXPECT_EQ(table.queryServiceFeaturesStatus(), QmlEnums::QueryFeaturesStatusInProgress);
    // Refused while the first query runs: it is logged, and the signal count of 1 checked below
    // shows that it did not end in a signal of its own.
    table.queryServiceFeatures(QVariant());
    EXPECT_TRUE(log.contains(QStringLiteral("There is a queryServiceFeatures operation currently in progress.")));
    // Going to InProgress is not signalled, so the first signal marks the end of the query.
    ASSERT_TRUE(wait_until([&] { return status.count() > 0; }));
    EXPECT_EQ(status.count(), 1);
    ASSERT_EQ(table.queryServiceFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted)
        << table.queryServiceFeaturesError().toStdString();
    // Each read of the result makes a new wrapper owned by the caller, so the two are compared by
    // their counts.
    const std::unique_ptr<QmlFeatureResult> first(table.queryServiceFeaturesResult());
    const std::unique_ptr<QmlFeatureResult> second(table.queryServiceFeaturesResult());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->featureCount(), second->featureCount());

    // A service that fails the query: Errored with its message.
    arm(*server, "query", "jsonError");
    // An empty variant is accepted as a query here. The failure was armed just before, so it meets
    // this request.
    table.queryServiceFeatures(QVariant());
    ASSERT_TRUE(wait_until([&] { return status.count() > 1; }));
    EXPECT_EQ(table.queryServiceFeaturesStatus(), QmlEnums::QueryFeaturesStatusErrored);
    EXPECT_FALSE(table.queryServiceFeaturesError().isEmpty());
}

TEST_F(QmlServiceTableStandInTest, AttachmentEditsReachTheServiceWithTheirBytesAndRefusalsErr)
{
    // Layer 8 keeps attachments.
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(server->httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/8")));
    ASSERT_TRUE(initialise(table));
    ASSERT_NE(add_site(table, QStringLiteral("photographed"), 1), -1);
    // The feature goes up first, because attachment requests are addressed under its service id.
    table.applyFeatureEdits();
    ASSERT_TRUE(wait_until([&] { return table.applyFeatureEditsStatus() != QmlEnums::ApplyEditsStatusInProgress; }));
    ASSERT_EQ(table.applyFeatureEditsStatus(), QmlEnums::ApplyEditsStatusCompleted);

    GeodatabaseFeatureServiceTable* rt = table.rtServiceTable();
    int added = 0;
    QObject::connect(rt, &GeodatabaseFeatureTable::addAttachmentComplete, [&] { ++added; });
    for (const char* bytes : { "first photo", "second photo" }) {
        // The buffer and the attachment live for one turn of the loop, and the wait at its end
        // keeps them in being until the add has completed.
        QBuffer buffer;
        buffer.setData(bytes);
        GeodatabaseAttachment attachment(&buffer, QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg"));
        rt->addAttachment(1, &attachment);
        // The target is worked out once, when the lambda is made. Written as added + 1 inside the
        // body, it would move along with the counter and could not be reached.
        ASSERT_TRUE(wait_until([&, expected = added + 1] { return added == expected; }));
    }
    // The second upload is refused by the service.
    feature_control(*server,
        QJsonObject { { "fail", QJsonObject { { "kind", "addAttachment" }, { "mode", "refuse" }, { "skip", 1 } } } });
    QSignalSpy status(&table, &QmlGeodatabaseFeatureServiceTable::applyAttachmentEditsStatusChanged);
    table.applyAttachmentEdits();
    // A second call while the first runs is refused; the two recorded uploads below show that it
    // sent nothing.
    table.applyAttachmentEdits();
    ASSERT_TRUE(wait_until([&] { return status.count() > 0; }));
    EXPECT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusErrored);
    QQmlListProperty<QmlGeodatabaseEditError> errors = table.applyAttachmentEditsErrors();
    // The first attachment went through, so the list holds the refused one alone.
    ASSERT_EQ(errors.count(&errors), 1);
    const std::unique_ptr<QmlGeodatabaseEditError> refused(errors.at(&errors, 0));
    EXPECT_TRUE(refused->isAttachment());
    EXPECT_EQ(refused->editOperationString(), QStringLiteral("Add"));

    QList<QByteArray> uploads;
    for (const RecordedRequest& request : server->requests())
        if (request.path.endsWith(QStringLiteral("/8/1/addAttachment")))
            uploads << request.body;
    // The requests are kept in the order received, and the attachments go up in the order in which
    // they were added.
    ASSERT_EQ(uploads.size(), 2) << "one request per attachment, the second call refused";
    EXPECT_TRUE(uploads[0].contains("first photo"));
    EXPECT_TRUE(uploads[1].contains("second photo"));

    // The refused one is still pending and goes on the next call.
    table.applyAttachmentEdits();
    ASSERT_TRUE(wait_until([&] { return status.count() > 1; }));
    EXPECT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusCompleted);
    errors = table.applyAttachmentEditsErrors();
    // The list belongs to the latest apply, so the earlier refusal is gone from it.
    EXPECT_EQ(errors.count(&errors), 0);
}

TEST_F(QmlServiceTableStandInTest, TheAttachmentModelSendsItsEditsButAReadSendsNothing)
{
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(server->httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/8")));
    ASSERT_TRUE(initialise(table));
    ASSERT_NE(add_site(table, QStringLiteral("photographed"), 1), -1);
    table.applyFeatureEdits();
    ASSERT_TRUE(wait_until([&] { return table.applyFeatureEditsStatus() != QmlEnums::ApplyEditsStatusInProgress; }));
    // read owns the feature that the next pointer refers to, so it has to stay in scope for as
    // long as feature is used.
    std::unique_ptr<QmlFeature> read(table.feature(QStringLiteral("1")));
    auto* feature = qobject_cast<QmlGeodatabaseFeature*>(read.get());
    ASSERT_NE(feature, nullptr);
    // The model asks for the feature's attachments once made: none yet.
    QSignalSpy listed(table.rtServiceTable(), &GeodatabaseFeatureTable::queryAttachmentInfosComplete);
    QmlGeodatabaseAttachmentModel* model = feature->attachmentModel();
    ASSERT_TRUE(wait_until([&] { return listed.count() == 1; }));
    // Counts over the whole recorded list: endsWith() gives true or false, which adds 1 or 0.
    const auto sent = [](const char* part) {
        int found = 0;
        for (const RecordedRequest& request : server->requests())
            found += request.path.endsWith(QLatin1String(part));
        return found;
    };

    // A local add: its row arrives, its data is fetched, then it is sent.
    QBuffer buffer;
    buffer.setData("field photo");
    QmlGeodatabaseAttachment attachment(
        std::make_shared<GeodatabaseAttachment>(&buffer, QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg")),
        nullptr);
    // There is no applyAttachmentEdits() call in this test; the model starts the upload itself.
    model->append(&attachment);
    ASSERT_TRUE(wait_until([&] { return sent("/8/1/addAttachment") == 1; }));
    // A request is recorded before its answer has been handled, so the arrival on the server is
    // not enough. The row's new id may be read only after the apply has completed.
    ASSERT_TRUE(wait_until([&] { return table.applyAttachmentEditsStatus() == QmlEnums::ApplyEditsStatusCompleted; }));
    ASSERT_EQ(model->count(), 1);
    // The row takes the id the upload gave in place of its local one, and
    // a refresh reads the same.
    const qint64 renumbered = model->getInfo(0).value(QStringLiteral("attachmentId")).toLongLong();
    EXPECT_GT(renumbered, 0);
    model->refresh();
    ASSERT_TRUE(wait_until([&] { return listed.count() == 2; }));
    ASSERT_EQ(model->count(), 1);
    EXPECT_EQ(model->getInfo(0).value(QStringLiteral("attachmentId")).toLongLong(), renumbered);

    // Reading the row's data uploads nothing.
    QSignalSpy uploads(&table, &QmlGeodatabaseFeatureServiceTable::applyAttachmentEditsStatusChanged);
    model->fetchData(0);
    ASSERT_TRUE(wait_until([&] { return model->isDataLocal(0); }));
    // Runs pending events once more, so that an upload queued by the read would have its chance to
    // show before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(uploads.count(), 0);

    // A remove deletes the row locally and then sends the delete.
    model->remove(0, 1);
    ASSERT_TRUE(wait_until([&] { return sent("/8/1/deleteAttachments") == 1; }));
    ASSERT_TRUE(wait_until([&] { return uploads.count() == 1; }));
    EXPECT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusCompleted);
    EXPECT_EQ(model->count(), 0);
}

TEST_F(QmlServiceTableStandInTest, TheAttachmentModelReplacesAndDeletesThroughTheService)
{
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(server->httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/8")));
    ASSERT_TRUE(initialise(table));
    ASSERT_NE(add_site(table, QStringLiteral("photographed"), 1), -1);
    table.applyFeatureEdits();
    ASSERT_TRUE(wait_until([&] { return table.applyFeatureEditsStatus() != QmlEnums::ApplyEditsStatusInProgress; }));
    std::unique_ptr<QmlFeature> read(table.feature(QStringLiteral("1")));
    auto* feature = qobject_cast<QmlGeodatabaseFeature*>(read.get());
    ASSERT_NE(feature, nullptr);
    QSignalSpy listed(table.rtServiceTable(), &GeodatabaseFeatureTable::queryAttachmentInfosComplete);
    QmlGeodatabaseAttachmentModel* model = feature->attachmentModel();
    ASSERT_TRUE(wait_until([&] { return listed.count() == 1; }));
    // The count of this spy serves as the test's clock: 1 and 2 are the two appends, 3 the
    // replacement, 4 the refused delete and 5 its repeat.
    QSignalSpy applied(&table, &QmlGeodatabaseFeatureServiceTable::applyAttachmentEditsStatusChanged);
    const auto attachment = [](const char* name, const char* bytes) {
        auto data = std::make_shared<QBuffer>();
        data->setData(bytes);
        return std::make_unique<QmlGeodatabaseAttachment>(
            std::make_shared<GeodatabaseAttachment>(data.get(), QLatin1String(name), QStringLiteral("image/jpeg")),
            nullptr);
    };
    // Copies the matching requests in the order they came, so the last entry belongs to the latest
    // attempt.
    const auto bodies = [](const char* part) {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server->requests())
            if (request.path.endsWith(QLatin1String(part)))
                found << request;
        return found;
    };
    for (const char* name : { "north.jpg", "south.jpg" }) {
        const auto added = attachment(name, name);
        // Read before append(), so the wait below is for this upload's end and not an earlier one.
        // The appends go one at a time, because an apply called while another runs is refused.
        const int before = applied.count();
        model->append(added.get());
        ASSERT_TRUE(wait_until([&] { return applied.count() > before; }));
        ASSERT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusCompleted);
    }
    model->refresh();
    // The listing has to be finished and both rows present before their ids are read by position.
    ASSERT_TRUE(wait_until([&] { return listed.count() == 2 && model->count() == 2; }));
    // Kept as text, since they are compared below with request bodies, form fields and the error's
    // id.
    const QString north = model->getInfo(0).value(QStringLiteral("attachmentId")).toString();
    const QString south = model->getInfo(1).value(QStringLiteral("attachmentId")).toString();

    // A replacement goes to updateAttachment with its bytes and the
    // service's id of the row it replaces.
    const auto replacement = attachment("north v2.jpg", "retaken north photo");
    model->set(0, replacement.get());
    ASSERT_TRUE(wait_until([&] { return applied.count() == 3; }));
    EXPECT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusCompleted);
    const QList<RecordedRequest> updates = bodies("/8/1/updateAttachment");
    ASSERT_EQ(updates.size(), 1);
    EXPECT_TRUE(updates[0].body.contains("retaken north photo"));
    EXPECT_TRUE(updates[0].body.contains(north.toUtf8()));
    // The row in the model carries the new name before any refresh has read it back.
    EXPECT_EQ(model->getInfo(0).value(QStringLiteral("name")).toString(), QStringLiteral("north v2.jpg"));
    model->refresh();
    ASSERT_TRUE(wait_until([&] { return listed.count() == 3 && model->count() == 2; }));
    // The replaced row is listed after the untouched one now.
    const int replaced = model->getInfo(0).value(QStringLiteral("attachmentId")).toString() == north ? 0 : 1;
    const int untouched = 1 - replaced;
    EXPECT_EQ(model->getInfo(replaced).value(QStringLiteral("name")).toString(), QStringLiteral("north v2.jpg"));
    EXPECT_EQ(model->getInfo(untouched).value(QStringLiteral("attachmentId")).toString(), south);
    // The bytes have to be fetched before they can be compared; the refreshed row is read by the
    // index found above.
    model->fetchData(replaced);
    ASSERT_TRUE(wait_until([&] { return model->isDataLocal(replaced); }));
    EXPECT_EQ(model->get(replaced)->rtAttachment()->data(), QByteArray("retaken north photo"));

    // A delete the service refuses: the row is gone here, the refusal is
    // the table's, and the delete stays pending for the next apply.
    feature_control(
        *server, QJsonObject { { "fail", QJsonObject { { "kind", "deleteAttachments" }, { "mode", "refuse" } } } });
    model->remove(untouched);
    // Checked without a wait: the model drops the row before the service has answered.
    EXPECT_EQ(model->count(), 1);
    ASSERT_TRUE(wait_until([&] { return applied.count() == 4; }));
    EXPECT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusErrored);
    QQmlListProperty<QmlGeodatabaseEditError> errors = table.applyAttachmentEditsErrors();
    ASSERT_EQ(errors.count(&errors), 1);
    const std::unique_ptr<QmlGeodatabaseEditError> refused(errors.at(&errors, 0));
    EXPECT_EQ(refused->editOperationString(), QStringLiteral("Delete"));
    // The error names the attachment by the service's id, because the row had one before it was
    // removed.
    EXPECT_EQ(refused->attachmentObjectId(), south);
    // error() returns an object the caller owns; the temporary unique_ptr keeps it until the whole
    // comparison has been made.
    EXPECT_EQ(std::unique_ptr<QmlFeatureEditError>(refused->error())->description(),
        QStringLiteral("Attachment delete refused."));
    EXPECT_EQ(model->count(), 1);
    // The model does not repeat a refused delete by itself, so the table is asked to.
    table.applyAttachmentEdits();
    ASSERT_TRUE(wait_until([&] { return applied.count() == 5; }));
    errors = table.applyAttachmentEditsErrors();
    EXPECT_EQ(errors.count(&errors), 0);
    EXPECT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusCompleted);
    const QList<RecordedRequest> deletes = bodies("/8/1/deleteAttachments");
    // The refused request and its repeat are both recorded, and the second one names the same
    // attachment.
    ASSERT_EQ(deletes.size(), 2);
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(deletes[1].body)).queryItemValue(QStringLiteral("attachmentIds")), south);
}

TEST_F(QmlServiceTableStandInTest, AnAppendWhileTheFirstQueryRunsIsListedOnce)
{
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(server->httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/8")));
    ASSERT_TRUE(initialise(table));
    ASSERT_NE(add_site(table, QStringLiteral("photographed"), 1), -1);
    table.applyFeatureEdits();
    ASSERT_TRUE(wait_until([&] { return table.applyFeatureEditsStatus() != QmlEnums::ApplyEditsStatusInProgress; }));
    std::unique_ptr<QmlFeature> read(table.feature(QStringLiteral("1")));
    auto* feature = qobject_cast<QmlGeodatabaseFeature*>(read.get());
    ASSERT_NE(feature, nullptr);
    // The model's first listing is slow to answer: the add made meanwhile
    // completes first, and the answer then lists it as well.
    feature_control(*server,
        QJsonObject {
            { "fail", QJsonObject { { "kind", "attachmentInfos" }, { "mode", "slow" }, { "delay", 0.5 } } } });
    QSignalSpy listed(table.rtServiceTable(), &GeodatabaseFeatureTable::queryAttachmentInfosComplete);
    // Creating the model sends the listing that is now held back for half a second, which leaves
    // time for the append below to finish first.
    QmlGeodatabaseAttachmentModel* model = feature->attachmentModel();
    QBuffer buffer;
    buffer.setData("field photo");
    QmlGeodatabaseAttachment attachment(
        std::make_shared<GeodatabaseAttachment>(&buffer, QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg")),
        nullptr);
    model->append(&attachment);
    // The number of listings is left open here: at least one must have answered, and by then the
    // upload may have completed already.
    ASSERT_TRUE(wait_until([&] { return listed.count() >= 1; }));
    ASSERT_TRUE(wait_until([&] { return table.applyAttachmentEditsStatus() == QmlEnums::ApplyEditsStatusCompleted; }));
    // Gives late events time to arrive, so that a second row for the same attachment would be
    // present when the count is checked.
    QTest::qWait(100);
    ASSERT_EQ(model->count(), 1);
    // The row took the id the upload gave, which the service lists.
    EXPECT_EQ(QList<qint64> { model->getInfo(0).value(QStringLiteral("attachmentId")).toLongLong() },
        server_attachment_ids());
}

TEST_F(QmlServiceTableStandInTest, AttachmentAnswersWithoutIdsEndErroredWithTheirError)
{
    const QUrl layer = server->httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/8"));
    QmlGeodatabaseFeatureServiceTable table;
    table.setUrl(layer);
    ASSERT_TRUE(initialise(table));
    ASSERT_NE(add_site(table, QStringLiteral("photographed"), 1), -1);
    table.applyFeatureEdits();
    ASSERT_TRUE(wait_until([&] { return table.applyFeatureEditsStatus() != QmlEnums::ApplyEditsStatusInProgress; }));
    std::unique_ptr<QmlFeature> read(table.feature(QStringLiteral("1")));
    auto* feature = qobject_cast<QmlGeodatabaseFeature*>(read.get());
    ASSERT_NE(feature, nullptr);
    QSignalSpy listed(table.rtServiceTable(), &GeodatabaseFeatureTable::queryAttachmentInfosComplete);
    // The first listing is made and finished before any failure is armed, so the failures below
    // meet the requests they are meant for.
    QmlGeodatabaseAttachmentModel* model = feature->attachmentModel();
    ASSERT_TRUE(wait_until([&] { return listed.count() == 1; }));

    // An add the service calls a success without its id: stored there, so
    // not sent again, and reported.
    feature_control(
        *server, QJsonObject { { "fail", QJsonObject { { "kind", "addAttachment" }, { "mode", "noIds" } } } });
    QSignalSpy applied(&table, &QmlGeodatabaseFeatureServiceTable::applyAttachmentEditsStatusChanged);
    QBuffer buffer;
    buffer.setData("field photo");
    QmlGeodatabaseAttachment attachment(
        std::make_shared<GeodatabaseAttachment>(&buffer, QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg")),
        nullptr);
    model->append(&attachment);
    ASSERT_TRUE(wait_until([&] { return applied.count() == 1; }));
    // The service called the add a success, yet the apply ends Errored, since there is no id to
    // give to the local row.
    EXPECT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusErrored);
    QQmlListProperty<QmlGeodatabaseEditError> errors = table.applyAttachmentEditsErrors();
    ASSERT_EQ(errors.count(&errors), 1);
    const std::unique_ptr<QmlGeodatabaseEditError> unnamed(errors.at(&errors, 0));
    EXPECT_EQ(unnamed->editOperationString(), QStringLiteral("Add"));
    EXPECT_EQ(std::unique_ptr<QmlFeatureEditError>(unnamed->error())->description(),
        QStringLiteral("The service returned no id for the added attachment."));
    EXPECT_EQ(unnamed->attachmentObjectId(), model->getInfo(0).value(QStringLiteral("attachmentId")).toString());
    // The row keeps its negative local id, and the error refers to that same id.
    EXPECT_LT(model->getInfo(0).value(QStringLiteral("attachmentId")).toLongLong(), 0);
    // With nothing left to send, this apply ends Errored without an edit error, like one called on
    // a table that has no edits.
    table.applyAttachmentEdits();
    ASSERT_TRUE(wait_until([&] { return applied.count() == 2; }));
    EXPECT_EQ(table.applyAttachmentEditsStatus(), QmlEnums::ApplyEditsStatusErrored);
    errors = table.applyAttachmentEditsErrors();
    EXPECT_EQ(errors.count(&errors), 0) << "the add is not sent a second time";
    // The service holds one copy, so the add was stored the first time and not repeated.
    EXPECT_EQ(server_attachment_ids().size(), 1);

    // A list without ids, read by a table that has no copy of its own yet:
    // its listing ends Errored and the model shows no rows.
    QmlGeodatabaseFeatureServiceTable fresh;
    fresh.setUrl(layer);
    ASSERT_TRUE(initialise(fresh));
    // The new table has no rows until a service query brings them; feature 1 can be read after
    // that.
    fresh.queryServiceFeatures(QVariantMap { { "where", "1=1" } });
    ASSERT_TRUE(
        wait_until([&] { return fresh.queryServiceFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
    std::unique_ptr<QmlFeature> again(fresh.feature(QStringLiteral("1")));
    auto* served = qobject_cast<QmlGeodatabaseFeature*>(again.get());
    ASSERT_NE(served, nullptr);
    // Armed before the model is made, because making it sends the listing that must fail.
    feature_control(
        *server, QJsonObject { { "fail", QJsonObject { { "kind", "attachmentInfos" }, { "mode", "noIds" } } } });
    QSignalSpy refused(fresh.rtServiceTable(), &GeodatabaseFeatureTable::queryAttachmentInfosError);
    QmlGeodatabaseAttachmentModel* unreadable = served->attachmentModel();
    ASSERT_TRUE(wait_until([&] { return refused.count() == 1; }));
    // Waits a little longer, so rows that a late event might still bring in would be counted.
    QTest::qWait(100);
    EXPECT_EQ(unreadable->count(), 0);
    // The next listing, whole again, brings the row under the service's id.
    unreadable->refresh();
    ASSERT_TRUE(wait_until([&] { return unreadable->count() == 1; }));
    // The id comes from the service's own listing. value(0) gives 0 for an empty list instead of
    // reading past its end, so a missing entry fails the comparison.
    EXPECT_EQ(
        unreadable->getInfo(0).value(QStringLiteral("attachmentId")).toLongLong(), server_attachment_ids().value(0));
}

} // namespace qml_service_table_stand_in_test
