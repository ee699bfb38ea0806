// A feature-service table against the portal stand-in's "Sites" service:
// its initialisation from the layer's page into a private geodatabase, and
// its pending edits sent back with "applyEdits", with the stand-in
// refusing some and answering badly on purpose. What the service accepted
// is read back from the stand-in's store.

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "WaitUntil.h"

#include "data/AttachmentInfo.h"
#include "data/FeatureQueryIterator.h"
#include "data/FeatureResult.h"
#include "data/FeatureTableType.h"
#include "data/GeodatabaseAttachment.h"
#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureServiceTable.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "data/Geodatabase_feature_service_table_impl.h"
#include "features/Query.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "layers/FeatureLayer.h"
#include "map/LayerType.h"
#include "map/Map.h"
#include "map/Map_impl.h"

#include "Fixture_layer.h"
#include "Test_view.h"

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/map/Map.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <random>

namespace service_table_test {

using namespace VexaRuntimeQt;

// Path of the service's root page. layer_url() appends a layer number to it. Used bare, as in the
// test of a page that is no layer, it names the service itself and gives the table nothing to
// build from.
const QString sites_path = QStringLiteral("/server/rest/services/Sites/FeatureServer");

// Posts the command as compact JSON and parses whatever comes back. A reply that is empty or no
// JSON object gives an empty object rather than an error, so a caller that needs the answer has to
// check it, as the fifty-session test does with the "database" path.
QJsonObject control(const TestPortalServer& server, const QJsonObject& command)
{
    const QByteArray body = QJsonDocument(command).toJson(QJsonDocument::Compact);
    return QJsonDocument::fromJson(
        StandInControl::send(server.httpUrl(QStringLiteral("/_server/featureservice")), "POST", body))
        .object();
}

void arm(const TestPortalServer& server, const char* kind, const char* mode, double delay = 0)
{
    QJsonObject fail { { "kind", kind }, { "mode", mode } };
    // A delay of zero or less leaves the key out, so modes that don't wait are sent without one.
    if (delay > 0)
        fail.insert("delay", delay);
    control(server, QJsonObject { { "fail", fail } });
}

using test_support::wait_until;

// What the table's signals delivered, in order.
struct Outcomes
{
    // The lambdas capture this and have no context object, so the connections last as long as the
    // table does. An Outcomes must therefore stay where it was built, neither copied nor moved,
    // for as long as the table can emit.
    explicit Outcomes(GeodatabaseFeatureServiceTable& table)
    {
        QObject::connect(&table, &FeatureTable::initializeComplete, [this](const QString& e) { initialised << e; });
        QObject::connect(&table, &GeodatabaseFeatureServiceTable::applyFeatureEditsComplete,
            [this](const QList<GeodatabaseEditError>& r, const QString& e) {
                // The text and the error list are appended in the same slot, so applied and errors
                // have equal lengths whenever a waiting test looks, and errors.last() belongs to
                // applied.last().
                applied << e;
                errors << r;
            });
    }
    QStringList initialised;
    QStringList applied;
    // One list for each answer, at the same index as its text in applied. An upload in which the
    // service refused single edits has an empty text there and the refusals here, so a test has to
    // look at both.
    QList<QList<GeodatabaseEditError>> errors;
};

// One server process is shared by the whole suite, since starting it for each test would be slow,
// and so it is static: gtest builds a new fixture object for each test. The members are public
// because free functions further down, such as query_requests() and stored_attachments(), reach
// the server from outside the class.
class Service_table : public ::testing::Test
{
public:
    static void SetUpTestSuite() { server = std::make_unique<TestPortalServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    // The server outlives each test, so its state and its request log are cleared here; the tests
    // count on object ids starting at 1 again. A fatal failure in SetUp() keeps gtest from running
    // the test's body, so no test waits on a server that isn't there.
    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        control(*server, QJsonObject { { "reset", true } });
        server->clearRequests();
    }

    static QString layer_url(int layer) { return server->httpUrl(sites_path + QStringLiteral("/%1").arg(layer)).toString(); }

    // A table over the layer, initialised (an empty text when it went well).
    static QString initialise(GeodatabaseFeatureServiceTable& table, Outcomes& outcomes)
    {
        // The count is taken before the call because an answer may arrive inside initialize()
        // itself. Waiting for growth rather than for a non-empty list lets one Outcomes serve
        // several attempts, as in the initialisation test, without an older answer being taken for
        // the new one.
        const int before = outcomes.initialised.size();
        table.initialize();
        if (!wait_until([&] { return outcomes.initialised.size() > before; }))
            return QStringLiteral("no answer");
        return outcomes.initialised.last();
    }

    // Works as initialise() does: an empty text means that the upload as a whole went through, and
    // "no answer" that the wait ran out. An empty text doesn't mean that each edit was accepted;
    // refusals are in outcomes.errors.last().
    static QString apply(GeodatabaseFeatureServiceTable& table, Outcomes& outcomes)
    {
        const int before = outcomes.applied.size();
        table.applyFeatureEdits();
        if (!wait_until([&] { return outcomes.applied.size() > before; }))
            return QStringLiteral("no answer");
        return outcomes.applied.last();
    }

    // The local id of the new row (negative until the service gives one);
    // the table owns the feature it stored.
    static qint64 add_site(GeodatabaseFeatureServiceTable& table, const QString& name, double x)
    {
        GeodatabaseFeature* feature = table.createNewFeature(
            QVariantMap { { "NAME", name }, { "POP", 7 } }, Point(x, 10, SpatialReference(4326)));
        // A null feature is treated like a failed add, so both end as -1, and deleting null below
        // does nothing. After a successful add the pointer must not be deleted here, because the
        // table has taken the feature over.
        const qint64 id = feature ? table.addFeature(feature) : -1;
        if (id == -1)
            delete feature;
        return id;
    }

    // The service's stored rows of layer 0: name by object id.
    static QMap<qint64, QString> stored_sites()
    {
        const QJsonDocument summary = QJsonDocument::fromJson(
            StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "GET", QByteArray()));
        // QMap keeps its keys in ascending order, which lets the tests compare keys() directly
        // with an ordered list of ids.
        QMap<qint64, QString> sites;
        for (const QJsonValue& value : summary.object().value("features").toArray()) {
            const QJsonObject feature = value.toObject();
            // Layers number their rows independently: the first row of layer 8 has id 1, as has
            // the first of layer 0. Without this filter rows of different layers would overwrite
            // each other in the map.
            if (feature.value("service").toString() == "Sites" && feature.value("layer").toInt() == 0)
                sites.insert(feature.value("objectId").toVariant().toLongLong(),
                    feature.value("attributes").toObject().value("NAME").toString());
        }
        return sites;
    }

    static QList<qint64> pending_adds(GeodatabaseFeatureServiceTable& table)
    {
        // The table answers null when no add is pending. Turning that into an empty list lets the
        // tests compare sizes and contents without a null check.
        GeodatabaseFeatureTableIterator* added = table.addedFeatures();
        return added ? added->featureIds() : QList<qint64>();
    }

    // The applyEdits requests the table sent.
    static QList<RecordedRequest> apply_requests()
    {
        // Matches on the end of the path, so uploads to any layer are found. Attachment changes go
        // to other paths, such as "/addAttachment", and are not counted. The list follows the
        // server's log; calling last() on it needs at least one upload since the last
        // clearRequests().
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server->requests())
            if (request.path.endsWith(QStringLiteral("/applyEdits")))
                found.append(request);
        return found;
    }

    // Exists between SetUpTestSuite() and TearDownTestSuite(). Resetting it there, rather than
    // leaving it to static destruction, ends the server before the program starts to unwind its
    // globals.
    static inline std::unique_ptr<TestPortalServer> server;
};

// Walks one table through the states in order: no URL, a service error, success, and a second
// attempt after success. A failed attempt must leave the table open for another; a successful one
// closes it for good.
TEST_F(Service_table, initialisation_reports_each_refusal_then_builds_the_table)
{
    GeodatabaseFeatureServiceTable table;
    Outcomes outcomes(table);
    EXPECT_EQ(initialise(table, outcomes), "URL not specified");
    EXPECT_TRUE(table.isReadOnly());
    EXPECT_EQ(table.featureTableType(), FeatureTableTypeGeodatabaseFeatureServiceTable);

    // The service's own error, then success once it answers.
    table.setUrl(layer_url(0));
    // The error goes to the next page request only. The attempt on the following line fails with
    // the service's own message, and the one after it finds the service answering normally.
    arm(*server, "layer", "jsonError");
    EXPECT_EQ(initialise(table, outcomes), "Unable to complete operation.");
    // Set between the failed and the successful attempt, so it shows that a failure does not
    // freeze the settings. The last page request must then carry the value, which is checked below
    // on pages.last().
    table.setUseAdvancedSymbology(true);
    EXPECT_EQ(initialise(table, outcomes), "");
    EXPECT_EQ(table.tableName(), "Sites");
    EXPECT_FALSE(table.isReadOnly());
    EXPECT_EQ(initialise(table, outcomes), "Already initialized");
    const QList<RecordedRequest> pages = server->requests();
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(QUrlQuery(pages.last().query).queryItemValue("returnAdvancedSymbols"), "true");

    // Settings that the service was read with stay as they were.
    table.setUrl(layer_url(1));
    EXPECT_EQ(table.url(), layer_url(0));
    table.setUseAdvancedSymbology(false);
    EXPECT_TRUE(table.useAdvancedSymbology());
    // Unlike the URL, the buffer factor can still be changed after initialisation. Anything below
    // 1 is stored as 1: 0.5 and -3 both give 1, while 2.5 stays. NaN is listed separately because
    // it compares false with every number, so a plain "less than 1" test would let it through.
    for (const auto& [factor, stored] : std::vector<std::pair<double, double>> { { 0.5, 1 }, { 2.5, 2.5 },
             { -3, 1 }, { std::nan(""), 1 } }) {
        table.setBufferFactor(factor);
        EXPECT_EQ(table.bufferFactor(), stored) << factor;
    }
    // A GUID no row has gives -1, the same value that stands for a failed add.
    EXPECT_EQ(table.lookupObjectId(QUuid::createUuid()), -1);
}

TEST_F(Service_table, a_second_initialisation_while_one_runs_is_refused)
{
    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    // The slow page keeps the first attempt running while the second is made. Without it the first
    // might be finished, and the second refused with "Already initialized" instead.
    arm(*server, "layer", "slow", 0.5);
    table.initialize();
    table.initialize();
    ASSERT_TRUE(wait_until([&] { return outcomes.initialised.size() == 2; }));
    // The refusal overtakes the attempt it was refused for: it is delivered first, and the success
    // of the first call last. The refused call must not disturb the running one.
    EXPECT_EQ(outcomes.initialised.first(), "Currently Initializing");
    EXPECT_EQ(outcomes.initialised.last(), "");
}

TEST_F(Service_table, the_editing_capability_in_any_letter_case_makes_it_editable_by_both_flags)
{
    // Layer 0 "Query,Editing", 1 "Query", 6 "create,editing".
    for (const auto& [layer, read_only] : std::vector<std::pair<int, bool>> { { 0, false }, { 1, true }, { 6, false } }) {
        // A new table for each layer, since a table can be initialised successfully only once.
        // Both flags are checked because they have to stay opposites: layer 6 writes "editing" in
        // lower case and must still come out as editable and not read-only.
        GeodatabaseFeatureServiceTable table(layer_url(layer));
        Outcomes outcomes(table);
        ASSERT_EQ(initialise(table, outcomes), "") << layer;
        EXPECT_EQ(table.isReadOnly(), read_only) << layer;
        EXPECT_EQ(table.isEditable(), !read_only) << layer;
    }
}

// The service's root page is valid JSON and no service error, so the request itself succeeds. The
// failure comes a step later, when the table tries to build its geodatabase from a page without a
// layer's description, and hence with a different text from that of a service error.
TEST_F(Service_table, a_page_that_is_no_layer_fails_to_build_the_geodatabase)
{
    GeodatabaseFeatureServiceTable table(server->httpUrl(sites_path).toString());
    Outcomes outcomes(table);
    EXPECT_EQ(initialise(table, outcomes), "Error creating geodatabase");
    EXPECT_FALSE(table.get_service_table_impl()->is_initialized());
}

TEST_F(Service_table, pages_the_cache_cannot_take_end_with_a_clear_error)
{
    // 10^4 fields are more columns than a table may have; an HTML page is
    // no layer at all.
    QJsonArray fields { QJsonObject { { "name", "OBJECTID" }, { "type", "vexaFieldTypeOID" } } };
    // With OBJECTID this makes 10,001 fields. The page is well formed and complete otherwise, so
    // the column count alone is what has to stop it.
    for (int i = 0; i < 10000; ++i)
        fields.append(QJsonObject { { "name", QStringLiteral("F%1").arg(i) }, { "type", "vexaFieldTypeInteger" } });
    const QJsonObject wide { { "id", 0 }, { "name", "Wide" }, { "type", "Feature Layer" },
        { "geometryType", "vexaGeometryPoint" }, { "objectIdField", "OBJECTID" }, { "capabilities", "Query,Editing" },
        { "fields", fields } };
    control(*server, QJsonObject { { "page", QJsonObject { { "service", "Sites" }, { "layer", 0 }, { "json", wide } } } });
    for (const bool html : { false, true }) {
        if (html)
            arm(*server, "layer", "html");
        GeodatabaseFeatureServiceTable table(layer_url(0));
        Outcomes outcomes(table);
        EXPECT_EQ(initialise(table, outcomes), "Error creating geodatabase") << html;
        EXPECT_TRUE(table.isReadOnly()) << html;
        // The path must be empty after a failure, so that nobody opens or removes a file on the
        // strength of a geodatabase that was never completed.
        EXPECT_TRUE(table.get_service_table_impl()->geodatabase_path().isEmpty()) << html;
    }
}

TEST_F(Service_table, the_private_geodatabase_is_the_users_own_and_goes_with_the_table)
{
    // Kept outside the block below, because the path has to be known after the table, which could
    // tell it, is gone.
    QString path;
    {
        GeodatabaseFeatureServiceTable table(layer_url(0));
        Outcomes outcomes(table);
        ASSERT_EQ(initialise(table, outcomes), "");
        path = table.get_service_table_impl()->geodatabase_path();
        ASSERT_TRUE(QFileInfo::exists(path));
        // The folder that holds the file directly. It is private to the table, and the end of the
        // test expects it to disappear together with the file.
        const QFileInfo folder(QFileInfo(path).path());
        // Masks out the read and execute bits of group and others and expects none of them to be
        // set. Execute on a folder is the right to enter it, so without either bit other accounts
        // can neither list it nor open the file by a known name.
        EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
            QFile::Permissions());
        // A pending row means that the file has been written to when the table is destroyed, so
        // the clean-up is tested on a cache in use rather than on a fresh one.
        ASSERT_NE(add_site(table, QStringLiteral("kept"), 1), -1);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    // SQLite keeps its write-ahead log beside the database under the same name with "-wal" added.
    // Left behind, it would hold the user's rows and keep the folder from being removed.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).path()));
}

TEST_F(Service_table, refusals_before_any_request_come_at_once)
{
    GeodatabaseFeatureServiceTable table;
    Outcomes outcomes(table);
    // The three calls meet the checks in their order. Without a URL the first one answers; with a
    // URL but no initialisation the table is still read-only; initialised and editable, it has
    // nothing to send. A change in the order of the checks would change these texts.
    table.applyFeatureEdits();
    table.setUrl(layer_url(0));
    table.applyFeatureEdits();
    ASSERT_EQ(initialise(table, outcomes), "");
    table.applyFeatureEdits();
    // In the caller's thread: no event loop turned for these.
    EXPECT_EQ(outcomes.applied,
        QStringList({ "Service URL undefined", "Table has read only privileges", "No pending edits available" }));
    EXPECT_TRUE(apply_requests().isEmpty());
}

TEST_F(Service_table, accepted_adds_take_the_service_ids_and_refused_ones_stay_pending)
{
    // 56 rows already there: the next id the service gives is 57.
    QJsonArray rows;
    for (int i = 0; i < 56; ++i)
        rows.append(QJsonObject { { "attributes", QJsonObject { { "NAME", QStringLiteral("old %1").arg(i) } } } });
    // The rows are loaded into the service only. Initialising reads the layer's page and not its
    // rows, so the table doesn't know these 56, and its own adds must still end under ids that
    // don't collide with them.
    control(*server, QJsonObject { { "load", QJsonObject { { "service", "Sites" }, { "layer", 0 }, { "features", rows } } } });

    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    // All three ids are local ones for now. The refused add is placed between two accepted ones on
    // purpose: the table must match results to edits so that the third add gets 58 and not the
    // refusal.
    const qint64 first = add_site(table, QStringLiteral("first"), 1);
    const qint64 refused = add_site(table, QStringLiteral("REFUSE"), 2);
    const qint64 second = add_site(table, QStringLiteral("second"), 3);
    ASSERT_NE(first, -1);
    ASSERT_NE(refused, -1);
    ASSERT_NE(second, -1);
    // One refused edit does not make the upload fail: the text is empty and the refusal comes in
    // the error list.
    EXPECT_EQ(apply(table, outcomes), "");
    ASSERT_EQ(outcomes.errors.last().size(), 1);
    const GeodatabaseEditError error = outcomes.errors.last().first();
    // 1 is the code for an add; the refused attachment add further down reports the same number.
    EXPECT_EQ(error.editOperation(), 1);
    // The error names the local id, since the service gave the row none. It is the id under which
    // the caller can find the row again.
    EXPECT_EQ(error.objectId(), refused);
    EXPECT_EQ(error.error().code(), 1000);
    EXPECT_EQ(error.error().description(), "Refused by attribute.");

    // One POST of f, adds in that order.
    const QList<RecordedRequest> sent = apply_requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().method, "POST");
    const QUrlQuery form(QString::fromUtf8(sent.first().body));
    // Names only, in the order sent. With no updates or deletes pending their keys are left out
    // altogether instead of being sent with empty lists.
    QStringList keys;
    for (const auto& item : form.queryItems())
        keys << item.first;
    EXPECT_EQ(keys, QStringList({ "f", "adds" }));

    // The accepted rows are 57 and 58 locally too; only the refused one is
    // pending.
    std::unique_ptr<Feature> renumbered(table.feature(57));
    ASSERT_TRUE(renumbered);
    EXPECT_EQ(renumbered->attributeValue("NAME").toString(), "first");
    // The row has moved from its local id to 57 and must not be reachable under both. feature()
    // hands its result to the caller, hence the unique_ptr even around an expected null.
    EXPECT_FALSE(std::unique_ptr<Feature>(table.feature(first)));
    EXPECT_EQ(pending_adds(table), QList<qint64>({ refused }));
    EXPECT_EQ(stored_sites().value(57), "first");
    EXPECT_EQ(stored_sites().value(58), "second");
    // 56 loaded rows and the two accepted adds make 58; the refused one left nothing behind in the
    // service.
    EXPECT_EQ(stored_sites().size(), 58);

    // Updated and deleted afterwards: the next request carries both, and the
    // refused add once more.
    std::unique_ptr<Feature> changed(table.feature(57));
    changed->setAttributeValue("NAME", "renamed");
    // The update is stored from the feature passed in, which stays the caller's: the unique_ptr
    // still frees it. The id is given separately and decides which row is changed.
    ASSERT_TRUE(table.updateFeature(57, changed.get()));
    ASSERT_TRUE(table.deleteFeature(58));
    EXPECT_EQ(apply(table, outcomes), "");
    const QUrlQuery again(QString::fromUtf8(apply_requests().last().body));
    QStringList again_keys;
    for (const auto& item : again.queryItems())
        again_keys << item.first;
    // The three kinds of edit travel in one request, in this order. The refused add goes along
    // again without the caller doing anything, because it has stayed pending.
    EXPECT_EQ(again_keys, QStringList({ "f", "adds", "updates", "deletes" }));
    EXPECT_EQ(again.queryItemValue("deletes"), "58");
    EXPECT_EQ(stored_sites().value(57), "renamed");
    EXPECT_FALSE(stored_sites().contains(58));
    ASSERT_EQ(outcomes.errors.last().size(), 1);
    // The refused row has the same local id after two uploads, so a caller that remembers the id
    // from the first error can still use it.
    EXPECT_EQ(outcomes.errors.last().first().objectId(), refused);
    // No pending update is told by a null iterator, no pending delete by an empty list.
    EXPECT_TRUE(table.updatedFeatures() == nullptr);
    EXPECT_TRUE(table.deletedFeatures().isEmpty());
}

// Rows the service never had go in no "deletes": beside a stored row only
// its id goes, and alone they leave nothing to send (the engine lists a
// kept add deleted again under no change at all).
TEST_F(Service_table, deletes_name_only_rows_the_service_has)
{
    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    // After the upload the two rows stand for the two cases: "REFUSE" keeps its negative local id
    // because the service never took it, and "kept" becomes row 1 of the service. The assertions
    // that follow make sure of this before anything is deleted.
    const qint64 refused = add_site(table, QStringLiteral("REFUSE"), 1);
    ASSERT_NE(add_site(table, QStringLiteral("kept"), 2), -1);
    ASSERT_EQ(apply(table, outcomes), "");
    ASSERT_LT(refused, 0);
    ASSERT_EQ(stored_sites().keys(), QList<qint64> { 1 });
    // Reads the newest upload. "(none)" separates a request without the key from one with an empty
    // list, which would look alike otherwise. It must be called only when an upload has been
    // recorded.
    const auto sent_deletes = [] {
        const QUrlQuery form(QString::fromUtf8(apply_requests().last().body));
        return form.hasQueryItem("deletes") ? form.queryItemValue("deletes") : QStringLiteral("(none)");
    };

    // Both rows are deleted locally, but the request may name 1 alone: the other id is negative
    // and means nothing to the service.
    ASSERT_TRUE(table.deleteFeature(refused));
    ASSERT_TRUE(table.deleteFeature(1));
    EXPECT_EQ(apply(table, outcomes), "");
    EXPECT_EQ(sent_deletes(), "1");
    EXPECT_TRUE(stored_sites().isEmpty());

    // A refused add deleted again cancels out. With no other edit pending, the apply has to be
    // answered locally instead of sending an empty request.
    const qint64 again = add_site(table, QStringLiteral("REFUSE"), 3);
    ASSERT_EQ(apply(table, outcomes), "");
    ASSERT_TRUE(table.deleteFeature(again));
    // Clears the uploads made so far, so that the check for an empty list below speaks of the last
    // apply alone.
    server->clearRequests();
    EXPECT_EQ(apply(table, outcomes), "No pending edits available");
    EXPECT_TRUE(apply_requests().isEmpty());
    EXPECT_TRUE(pending_adds(table).isEmpty());
    EXPECT_TRUE(table.deletedFeatures().isEmpty());
}

TEST_F(Service_table, replies_that_accept_nothing_keep_every_edit_pending)
{
    // One way of answering badly: error tells whether the apply as a whole must end with a text,
    // pending how many of the two adds must still wait afterwards.
    struct Case
    {
        const char* mode;
        bool error;
        int pending;
    };
    // "shortResults" leaves the second add without a result: it stays.
    const std::vector<Case> cases { { "jsonError", true, 2 }, { "html", true, 2 }, { "empty", true, 2 },
        { "truncated", true, 2 }, { "array", true, 2 }, { "commitThenDrop", true, 2 }, { "http500", true, 2 },
        { "shortResults", false, 1 } };
    for (const Case& c : cases) {
        // SetUp() runs once for the test and not for each case, so the store is reset here;
        // otherwise rows of earlier cases would add to the counts.
        control(*server, QJsonObject { { "reset", true } });
        GeodatabaseFeatureServiceTable table(layer_url(0));
        Outcomes outcomes(table);
        ASSERT_EQ(initialise(table, outcomes), "") << c.mode;
        add_site(table, QStringLiteral("a"), 1);
        add_site(table, QStringLiteral("b"), 2);
        arm(*server, "applyEdits", c.mode);
        const QString error = apply(table, outcomes);
        EXPECT_EQ(!error.isEmpty(), c.error) << c.mode << " " << error.toStdString();
        EXPECT_EQ(pending_adds(table).size(), c.pending) << c.mode;
        if (!c.error) {
            ASSERT_EQ(outcomes.errors.last().size(), 1) << c.mode;
            // An edit for which the reply has no result is reported with code -1, as distinct from
            // a refusal by the service, which brings the service's own code, such as 1000 above.
            EXPECT_EQ(outcomes.errors.last().first().error().code(), -1) << c.mode;
        }
        // Sent again, now answered: nothing is left pending and the service
        // holds each row once more than it accepted before.
        const int accepted_before = stored_sites().size();
        EXPECT_EQ(apply(table, outcomes), "") << c.mode;
        EXPECT_TRUE(pending_adds(table).isEmpty()) << c.mode;
        EXPECT_EQ(stored_sites().size(), accepted_before + c.pending) << c.mode;
        // Nothing goes a third time.
        EXPECT_EQ(apply(table, outcomes), "No pending edits available") << c.mode;
    }
}

// Results for edits never sent are ignored, and a reply of 20 MB ends the
// apply without a crash: whatever the reply, the service holds exactly the
// local rows that are no longer pending.
TEST_F(Service_table, replies_with_results_never_asked_for_or_of_twenty_megabytes)
{
    for (const char* mode : { "extraResults", "huge" }) {
        SCOPED_TRACE(mode);
        control(*server, QJsonObject { { "reset", true } });
        GeodatabaseFeatureServiceTable table(layer_url(0));
        Outcomes outcomes(table);
        ASSERT_EQ(initialise(table, outcomes), "");
        add_site(table, QStringLiteral("a"), 1);
        add_site(table, QStringLiteral("b"), 2);
        arm(*server, "applyEdits", mode);
        const QString error = apply(table, outcomes);
        // For "huge" either outcome is allowed, an error or success, as long as there is an
        // answer. What must hold in both cases is the agreement of store and table checked below.
        ASSERT_NE(error, "no answer");
        if (QLatin1String(mode) == QLatin1String("extraResults")) {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(outcomes.errors.last().isEmpty());
        }
        // Rows with a positive id are those that the service has numbered. The rest of the local
        // rows are pending adds under negative ids.
        QList<qint64> served;
        QList<qint64> pending = pending_adds(table);
        Query every;
        every.setWhere("1=1");
        for (const qint64 id : table.queryIdsNow(every))
            if (id > 0)
                served.append(id);
        EXPECT_EQ(served, stored_sites().keys());
        // Two rows were added, so served and pending must make 2 together. More would mean that a
        // row is counted on both sides, fewer that an accepted or unsent row was lost.
        EXPECT_EQ(served.size() + pending.size(), 2);
        EXPECT_FALSE(std::unique_ptr<Feature>(table.feature(900001)));
        // Whatever stayed pending goes now.
        const QString again = apply(table, outcomes);
        EXPECT_TRUE(again.isEmpty() || again == "No pending edits available") << again.toStdString();
        EXPECT_EQ(stored_sites().size(), 2);
        EXPECT_TRUE(pending_adds(table).isEmpty());
    }
}

TEST_F(Service_table, a_second_apply_while_one_runs_is_refused)
{
    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    add_site(table, QStringLiteral("once"), 1);
    // The delay keeps the first upload on the wire while the second call is made.
    arm(*server, "applyEdits", "slow", 0.5);
    table.applyFeatureEdits();
    table.applyFeatureEdits();
    ASSERT_TRUE(wait_until([&] { return outcomes.applied.size() == 2; }));
    // The refusal is delivered first, although its call came second. One request and one stored
    // row then show that the refused call neither sent the add again nor queued it for later.
    EXPECT_EQ(outcomes.applied, QStringList({ "Apply edits already in progress", "" }));
    EXPECT_EQ(apply_requests().size(), 1);
    EXPECT_EQ(stored_sites().size(), 1);
}

// The form a query request carried: its URL's items and, for a POST, its
// body's, decoded as a form decodes them.
QUrlQuery query_form(const RecordedRequest& request)
{
    // Looks in both places so that the tests needn't know which method was chosen; a long list of
    // ids, for instance, may travel in a body rather than in the URL.
    QString text = request.query;
    if (request.method == "POST")
        text += QLatin1Char('&') + QString::fromUtf8(request.body);
    // Must come before the percent decoding. A plus sign stands for a space, while a real plus
    // arrives as "%2B"; decoded first, it would be turned into a space as well.
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    QUrlQuery form;
    // A POST without a query in its URL gives a text that starts with "&"; skipping empty parts
    // keeps that from becoming a nameless item.
    for (const QString& part : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The split is at the first "=" alone, so a value may contain more of them: "where=1=1"
        // gives the name "where" and the value "1=1".
        const int equals = part.indexOf(QLatin1Char('='));
        form.addQueryItem(QUrl::fromPercentEncoding(part.left(equals).toUtf8()),
            QUrl::fromPercentEncoding(part.mid(equals + 1).toUtf8()));
    }
    return form;
}

// Requests for rows of layer 0, whichever service they name. Page requests and uploads have other
// endings and are left out, so the size of this list is the number of queries that the table has
// sent.
QList<RecordedRequest> query_requests()
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : Service_table::server->requests())
        if (request.path.endsWith(QStringLiteral("/0/query")))
            found.append(request);
    return found;
}

using Envelope_2D = Vexa_runtimecore::Geometry::Envelope_2D;
// Passed to process_request() by the tests in which the scale plays no part; a real one, 1000, is
// given where a second request is made with ids held.
const double no_scale = std::numeric_limits<double>::quiet_NaN();

// Row i is called "s" and i, has a POP of i and lies at (i, i). On a store just reset its object
// id is i too, so one number identifies the row in every respect: "POP > 4" of 6 rows leaves ids 5
// and 6, at (5, 5) and (6, 6).
void load_sites(const TestPortalServer& server, int count)
{
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QJsonObject { { "attributes", QJsonObject { { "NAME", QStringLiteral("s%1").arg(i) }, { "POP", i } } },
            { "geometry", QJsonObject { { "x", i }, { "y", i } } } });
    control(server, QJsonObject { { "load", QJsonObject { { "service", "Sites" }, { "layer", 0 }, { "features", rows } } } });
}

// An update carries its geometry only when the layer allows geometry
// updates and the row has one; its attributes go in any case.
TEST_F(Service_table, updates_carry_a_geometry_only_where_the_layer_takes_one)
{
    // The layer's own page is fetched once and then altered for each case, so that the cases
    // differ from the ordinary layer in nothing but the ownership rule and the geometry setting.
    QJsonObject page = QJsonDocument::fromJson(
        StandInControl::send(server->httpUrl(sites_path + QStringLiteral("/0?f=json")), "GET", QByteArray()))
                           .object();
    ASSERT_FALSE(page.isEmpty());
    // The stored row has no creator: without the ownership rule anyone may
    // update it.
    page.remove("ownershipBasedAccessControlForFeatures");
    struct Case
    {
        const char* name;
        bool allowed;
        bool located;
        bool geometry_sent;
    };
    // The second case is the one that matters most: the row has a geometry and was moved, yet the
    // update must go without it. Where the last member isn't given it is false.
    for (const Case& c : { Case { "allowed, moved", true, true, true }, Case { "not allowed", false, true, false },
             Case { "a row without a geometry", true, false, false } }) {
        SCOPED_TRACE(c.name);
        control(*server, QJsonObject { { "reset", true } });
        QJsonObject row { { "attributes", QJsonObject { { "NAME", "kept" } } } };
        if (c.located)
            row.insert("geometry", QJsonObject { { "x", 1 }, { "y", 1 } });
        control(*server,
            QJsonObject { { "load",
                QJsonObject { { "service", "Sites" }, { "layer", 0 }, { "features", QJsonArray { row } } } } });
        page.insert("allowGeometryUpdates", c.allowed);
        control(*server,
            QJsonObject { { "page", QJsonObject { { "service", "Sites" }, { "layer", 0 }, { "json", page } } } });
        GeodatabaseFeatureServiceTable table(layer_url(0));
        Outcomes outcomes(table);
        ASSERT_EQ(initialise(table, outcomes), "");
        // Counts answers to the service query. The slot receives the result as its own and deletes
        // it, since nothing but its arrival is of interest here.
        int answered = 0;
        QObject::connect(
            &table, &GeodatabaseFeatureServiceTable::queryServiceFeaturesComplete, [&](FeatureResult* result) {
                delete result;
                ++answered;
            });
        Query every;
        every.setWhere("1=1");
        // Initialising alone brings no rows, so the query is what puts row 1 into the local table.
        // Without it there would be nothing for updateFeature() to change.
        table.queryServiceFeatures(every);
        ASSERT_TRUE(wait_until([&] { return answered == 1; }));
        ASSERT_EQ(table.numberOfFeatures(), 1);
        // A located row is moved from (1, 1) to (5, 5), so there is a new geometry that could be
        // sent; the other row gets an empty geometry. The name changes in each case, which gives
        // the service something to accept.
        Feature change(
            c.located ? Geometry(Point(5, 5, SpatialReference(4326))) : Geometry(), { { "NAME", "renamed" } });
        ASSERT_TRUE(table.updateFeature(1, &change));
        server->clearRequests();
        ASSERT_EQ(apply(table, outcomes), "");
        ASSERT_EQ(apply_requests().size(), 1);
        // FullyDecoded undoes the form's percent encoding, which the JSON parser below couldn't
        // read.
        const QString sent
            = QUrlQuery(QString::fromUtf8(apply_requests().first().body)).queryItemValue("updates", QUrl::FullyDecoded);
        const QJsonArray updates = QJsonDocument::fromJson(sent.toUtf8()).array();
        ASSERT_EQ(updates.size(), 1) << sent.toStdString();
        const QJsonObject update = updates.first().toObject();
        // Tests for the presence of the key and not for its value: an update without a geometry
        // must leave the key out altogether.
        EXPECT_EQ(update.contains("geometry"), c.geometry_sent) << sent.toStdString();
        EXPECT_EQ(update.value("attributes").toObject().value("NAME").toString(), "renamed");
        EXPECT_EQ(stored_sites().value(1), "renamed");
    }
}

TEST_F(Service_table, data_requests_ask_for_what_the_table_lacks_in_the_buffered_envelope)
{
    load_sites(*server, 6);
    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    // With a factor of 2, the envelope from (0, 0) to (10, 10) is asked for as (-10, -10) to (20,
    // 20), 10 more on each side. The six sites would be inside either way; it's the box in the
    // request, checked below, that shows the buffer.
    table.setBufferFactor(2);
    Geodatabase_feature_service_table_impl& impl = *table.get_service_table_impl();
    EXPECT_TRUE(table.extent().isEmpty());
    // Calls the implementation directly, in the place of a map: the ids already held, none here,
    // the visible envelope, and the scale.
    impl.process_request({}, Envelope_2D(0, 0, 10, 10), no_scale);
    ASSERT_TRUE(wait_until([&] { return table.numberOfFeatures() == 6; }));
    // The table's extent is that of the sites fetched, (1, 1) to (6, 6).
    const Envelope fetched = table.extent();
    EXPECT_EQ(QList<double>({ fetched.xMin(), fetched.yMin(), fetched.xMax(), fetched.yMax() }),
        QList<double>({ 1, 1, 6, 6 }));
    ASSERT_EQ(query_requests().size(), 1);
    const QUrlQuery first = query_form(query_requests().first());
    // With neither a definition expression nor ids to leave out, the clause is one that is true
    // for each row, since the query has to carry some "where".
    EXPECT_EQ(first.queryItemValue("where"), "1=1");
    EXPECT_EQ(first.queryItemValue("outFields"), "*");
    const QJsonObject box = QJsonDocument::fromJson(first.queryItemValue("geometry").toUtf8()).object();
    EXPECT_EQ(box.value("xmin").toDouble(), -10);
    EXPECT_EQ(box.value("ymin").toDouble(), -10);
    EXPECT_EQ(box.value("xmax").toDouble(), 20);
    EXPECT_EQ(box.value("ymax").toDouble(), 20);
    EXPECT_TRUE(first.queryItemValue("outSR").contains("4326")) << first.queryItemValue("outSR").toStdString();

    // 2,500 ids held: the first 2,000 are left out; with a definition
    // expression both restrict the query.
    std::deque<qint64> held;
    for (qint64 id = 1; id <= 2500; ++id)
        held.push_back(id);
    // Set after the first fetch, so that the next request has both a definition and held ids to
    // combine.
    table.setDefinitionExpression("POP > 2");
    impl.process_request(held, Envelope_2D(0, 0, 10, 10), 1000);
    // Waits for the request and not for a row count, since what counts is the clause that was
    // sent. Looking for "NOT IN" passes over other queries, such as the first one.
    ASSERT_TRUE(wait_until([&] {
        for (const RecordedRequest& request : query_requests())
            if (query_form(request).queryItemValue("where").contains("NOT IN"))
                return true;
        return false;
    }));
    QString where;
    for (const RecordedRequest& request : query_requests())
        if (query_form(request).queryItemValue("where").contains("NOT IN"))
            where = query_form(request).queryItemValue("where");
    // The definition expression stands in brackets, so an OR inside it couldn't loosen the part
    // about the ids. The ids come in the order in which they were held.
    EXPECT_TRUE(where.startsWith("(POP > 2) AND OBJECTID NOT IN (1,2,3,")) << where.left(60).toStdString();
    // Ids 2,001 to 2,500 are not named, which keeps the request within bounds. The service may
    // send those rows again, so an import must cope with rows that the table already has.
    EXPECT_TRUE(where.endsWith(",1999,2000)")) << where.right(30).toStdString();
}

// Every import is one cache transaction: its listeners, the map among
// them, hear of the rows once.
TEST_F(Service_table, an_import_tells_the_listeners_once)
{
    // Counts calls and rows separately: six rows in one call is what is wanted, and six calls with
    // one row each would give the same number of rows. The counters are atomic so that the
    // callback may run on another thread than the one polling them.
    struct Counter : Vexa_runtimecore::Map_renderer::Feature_cache::Data_source::Data_changed_callback
    {
        void on_data_changed(const std::vector<Vexa_runtimecore::Map_renderer::Row_change>& changes,
            const Vexa_runtimecore::Geometry::Envelope&) override
        {
            ++calls;
            rows += int(changes.size());
        }
        std::atomic<int> calls { 0 };
        std::atomic<int> rows { 0 };
    };
    load_sites(*server, 6);
    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    const auto counter = std::make_shared<Counter>();
    // Registered after initialisation and before the request, so that it hears of the import and
    // of nothing earlier. It is added as a shared pointer but removed by the plain one.
    table.get_service_table_impl()->data_source()->add_data_changed_callback(counter);
    table.get_service_table_impl()->process_request({}, Envelope_2D(0, 0, 10, 10), no_scale);
    ASSERT_TRUE(wait_until([&] { return table.numberOfFeatures() == 6; }));
    // A wait of its own, because the new row count may be visible a moment before the listeners
    // are told. Checking the calls right after the count could find 0.
    ASSERT_TRUE(wait_until([&] { return counter->calls.load() > 0; }));
    EXPECT_EQ(counter->calls.load(), 1);
    EXPECT_EQ(counter->rows.load(), 6);
    table.get_service_table_impl()->data_source()->remove_data_changed_callback(counter.get());
}

TEST_F(Service_table, of_the_requests_that_arrive_during_a_query_only_the_newest_goes_out_after_it)
{
    load_sites(*server, 3);
    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    Geodatabase_feature_service_table_impl& impl = *table.get_service_table_impl();
    // Holds the first query open, so that the next three requests all arrive while it runs.
    arm(*server, "query", "slow", 0.5);
    // The upper corner names the request: this one, ending at 1, goes out at once. Those ending at
    // 2 and 3 are each replaced by the next, and the one ending at 4 is still waiting when the
    // reply comes. Two queries go out for four requests.
    impl.process_request({}, Envelope_2D(0, 0, 1, 1), no_scale);
    impl.process_request({}, Envelope_2D(0, 0, 2, 2), no_scale);
    impl.process_request({}, Envelope_2D(0, 0, 3, 3), no_scale);
    impl.process_request({}, Envelope_2D(0, 0, 4, 4), no_scale);
    ASSERT_TRUE(wait_until([&] { return query_requests().size() == 2; }));
    // Time for a third that must not come.
    wait_until([&] { return query_requests().size() != 2; }, 700);
    ASSERT_EQ(query_requests().size(), 2);
    const QJsonObject box
        = QJsonDocument::fromJson(query_form(query_requests().last()).queryItemValue("geometry").toUtf8()).object();
    // 4 marks the newest request. The buffer factor was not set here, and the envelope goes out as
    // it was given.
    EXPECT_EQ(box.value("xmax").toDouble(), 4);
    EXPECT_EQ(table.numberOfFeatures(), 3);
}

TEST_F(Service_table, service_queries_keep_the_definition_expression_whatever_the_callers_clause)
{
    load_sites(*server, 6);
    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    table.setDefinitionExpression("POP > 4");
    // Before any data request a refresh only drops rows: nothing is asked.
    table.refreshFeatures(false);
    EXPECT_TRUE(query_requests().isEmpty());

    // Holds a feature count for each answer, or -1 for a null result, so that a missing result
    // can't be mistaken for an empty one.
    QList<qint64> results;
    QStringList errors;
    // What the result's features carry: the row's object id, attributes
    // and point in the table's reference.
    QStringList features;
    QObject::connect(&table, &GeodatabaseFeatureServiceTable::queryServiceFeaturesComplete,
        [&](FeatureResult* result) {
            results << (result ? result->featureCount() : -1);
            // Everything needed is copied into strings while the result exists, because the
            // features are reached through its iterator and the slot deletes the result at the
            // end.
            auto* iterator = result ? static_cast<FeatureQueryIterator*>(result->iterator()) : nullptr;
            while (iterator && iterator->hasNext()) {
                const Feature* feature = iterator->next();
                const Point point(feature->geometry());
                features << QStringLiteral("%1 %2 %3 %4,%5 %6")
                                .arg(feature->uniqueId())
                                .arg(feature->attributeValue("OBJECTID").toLongLong())
                                .arg(feature->attributeValue("NAME").toString())
                                .arg(point.x())
                                .arg(point.y())
                                .arg(feature->spatialReference().wkid());
            }
            delete result;
        });
    QObject::connect(&table, &GeodatabaseFeatureServiceTable::queryServiceFeaturesError,
        [&](const ServiceError& error) { errors << error.message(); });
    Query query;
    // Chosen to break out of a careless combination. "POP > 4 AND NAME = 's1' OR 1=1" would match
    // all six rows, as AND binds tighter than OR. With each part in brackets the definition still
    // holds, and two rows remain.
    query.setWhere("NAME = 's1' OR 1=1");
    table.queryServiceFeatures(query);
    ASSERT_TRUE(wait_until([&] { return results.size() == 1; }));
    EXPECT_EQ(results.first(), 2);
    EXPECT_EQ(features, (QStringList { "5 5 s5 5,5 4326", "6 6 s6 6,6 4326" }));
    EXPECT_EQ(query_form(query_requests().last()).queryItemValue("where"), "(POP > 4) AND (NAME = 's1' OR 1=1)");
    EXPECT_EQ(query_form(query_requests().last()).queryItemValue("outFields"), "*");
    // The rows of a service query are also stored in the table, and here they are the only ones in
    // it.
    EXPECT_EQ(table.numberOfFeatures(), 2);

    arm(*server, "query", "jsonError");
    // A failure arrives by its own signal. The number of results must stay 1, so a caller gets one
    // answer to a query and not both kinds.
    table.queryServiceFeatures(query);
    ASSERT_TRUE(wait_until([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors.first(), "Unable to complete operation.");
    EXPECT_EQ(results.size(), 1);
}

// A table deleted while its request is on the wire ends the request rather
// than waiting for the server: the layer's page dripping (a byte now and
// then, never idle long enough to time out), a service query and an upload
// whose replies wait.
TEST_F(Service_table, deletion_during_a_dripping_reply_returns_promptly)
{
    // Takes the pointer by reference so that the table is destroyed between the two clock readings
    // and not later, at the end of the caller's scope. The result is in milliseconds.
    const auto timed_deletion = [](std::unique_ptr<GeodatabaseFeatureServiceTable>& table) {
        QElapsedTimer clock;
        clock.start();
        table.reset();
        return clock.elapsed();
    };
    {
        auto table = std::make_unique<GeodatabaseFeatureServiceTable>(
            server->httpUrl(QStringLiteral("/drip/Sites/FeatureServer/0")).toString());
        table->initialize();
        // Deletion is worth timing only once the request is under way, so the test waits until the
        // server has seen it.
        ASSERT_TRUE(wait_until([&] { return !server->requests().isEmpty(); }));
        EXPECT_LT(timed_deletion(table), 1000);
    }
    load_sites(*server, 2);
    // Each entry arms its own delay and starts one operation. The delay is far longer than the
    // limit checked below, so a destructor that waited for the reply would be noticed.
    const std::function<void(GeodatabaseFeatureServiceTable&)> operations[] = {
        [](GeodatabaseFeatureServiceTable& table) {
            arm(*server, "query", "slow", 30);
            table.queryServiceFeatures(Query());
        },
        [](GeodatabaseFeatureServiceTable& table) {
            arm(*server, "applyEdits", "slow", 30);
            // A failed ASSERT returns from the lambda and not from the test, which then fails at
            // the wait below because no request comes.
            ASSERT_NE(add_site(table, "s9", 9), -1);
            table.applyFeatureEdits();
        },
    };
    for (const auto& start : operations) {
        auto table = std::make_unique<GeodatabaseFeatureServiceTable>(layer_url(0));
        Outcomes outcomes(*table);
        ASSERT_EQ(initialise(*table, outcomes), "");
        // Clears the layer's page out of the log. Otherwise the wait below would be satisfied by
        // the request that initialised the table, before the operation has sent anything.
        server->clearRequests();
        start(*table);
        ASSERT_TRUE(wait_until([&] { return !server->requests().isEmpty(); }));
        EXPECT_LT(timed_deletion(table), 1000);
    }
    // Clears any delay still armed, so that it can't reach a request made later.
    control(*server, QJsonObject { { "disarm", true } });
}

TEST_F(Service_table, a_feature_layer_initialises_its_table_in_the_maps_reference_and_fetches_the_extent)
{
    load_sites(*server, 4);
    test::Test_view view;
    Map map;
    // The map needs a view, its graphics and a first layer before it becomes ready; the pulse lets
    // the engine take that step. The base layer is in 4326 and so decides the map's spatial
    // reference.
    map.implementation()->attach_view(&view);
    map.implementation()->engine_map()->graphics_ready();
    std::unique_ptr<Layer> base(test::fixture_layer(test::engine_graphics_layer(4326, -180, -90, 180, 90)));
    ASSERT_TRUE(map.addLayer(base.get()));
    map.implementation()->engine_map()->pulse();
    ASSERT_TRUE(map.isMapReady());
    // Set before the feature layer is added, so that there is a definite extent to fetch as soon
    // as the table is bound. It covers the four sites, at (1, 1) to (4, 4).
    map.setExtent(Envelope(0, 0, 10, 10, SpatialReference(4326)));

    GeodatabaseFeatureServiceTable table(layer_url(0));
    FeatureLayer layer(&table);
    ASSERT_TRUE(map.addLayer(&layer));
    // The test never calls initialize() on the table: adding its layer to a ready map does so. The
    // wait ends on failure too, and the next line tells the two apart.
    ASSERT_TRUE(wait_until([&] { return layer.status() != LayerStatusInitializing; }));
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_EQ(table.spatialReference().wkid(), 4326);
    // The map's extent is fetched once the table is bound.
    ASSERT_TRUE(wait_until([&] { return table.numberOfFeatures() == 4; }));
    ASSERT_FALSE(query_requests().isEmpty());
    EXPECT_FALSE(query_form(query_requests().first()).queryItemValue("geometry").isEmpty());
    // The layer is a local declared after the map and so is destroyed before it; it is taken off
    // first, so that the map doesn't keep a layer that no longer exists.
    map.removeLayer(&layer);

    // A table that fails to initialise leaves the layer errored with its text.
    GeodatabaseFeatureServiceTable broken;
    FeatureLayer failed(&broken);
    QStringList reported;
    // Connected before the layer is added, since a missing URL is refused without any request and
    // the error may be reported at once.
    QObject::connect(&failed, &Layer::layerCreateError, [&](const QString& error) { reported << error; });
    ASSERT_TRUE(map.addLayer(&failed));
    ASSERT_TRUE(wait_until([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported.last(), "URL not specified");
    EXPECT_EQ(failed.status(), LayerStatusErrored);
    map.removeLayer(&failed);
}

// On a map that has layers but is not ready yet, the table waits for
// "mapReady()" and then takes the map's spatial reference, not the
// service's.
TEST_F(Service_table, a_feature_layer_on_a_map_not_yet_ready_waits_for_it)
{
    load_sites(*server, 2);
    test::Test_view view;
    Map map;
    map.implementation()->attach_view(&view);
    // Its reference is 3857 while the service's is 4326, so the value read at the end shows which
    // of the two the table took.
    std::unique_ptr<Layer> base(test::fixture_layer(test::engine_graphics_layer(3857, -64000, -64000, 64000, 64000)));
    ASSERT_TRUE(map.addLayer(base.get()));
    ASSERT_FALSE(map.isMapReady());
    GeodatabaseFeatureServiceTable table(layer_url(0));
    FeatureLayer layer(&table);
    ASSERT_TRUE(map.addLayer(&layer));
    // Half a second in which events are handled. A table that started too early would have sent
    // its page request by then; checking without the pause would prove nothing.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(layer.status(), LayerStatusInitializing);
    EXPECT_TRUE(server->requests().isEmpty()) << "nothing asked before the map is ready";

    // From here the map can become ready. The layer, added long before, must notice that by itself
    // and start initialising its table.
    map.implementation()->engine_map()->graphics_ready();
    map.implementation()->engine_map()->pulse();
    ASSERT_TRUE(wait_until([&] { return map.isMapReady() && layer.status() != LayerStatusInitializing; }));
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_EQ(table.spatialReference().wkid(), 3857) << "the map's, not the service's 4326";
    map.removeLayer(&layer);
}

// Random sessions of local adds, updates and deletes, some refused by the
// service: after each apply the service holds exactly the local rows that
// are not pending, with the same names and points, and exactly the refused
// rows are pending.
TEST_F(Service_table, after_random_sessions_the_service_holds_what_it_accepted_and_only_refusals_stay_pending)
{
    GeodatabaseFeatureServiceTable table(layer_url(0));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    // A fixed seed makes the sequence of edits the same on each run, so a failing session can be
    // repeated and found by its number.
    std::mt19937 random(2027);
    const auto local_rows = [&] {
        // Each row becomes "NAME@x", for example "n12@40", read through the table's own interface.
        // service_rows builds the same text from the service's summary, so the two maps can be
        // compared value by value.
        QMap<qint64, QString> rows;
        Query every;
        every.setWhere("1=1");
        for (const qint64 id : table.queryIdsNow(every)) {
            std::unique_ptr<Feature> feature(table.feature(id));
            const Point point(feature->geometry());
            rows.insert(id, feature->attributeValue("NAME").toString() + QStringLiteral("@%1").arg(point.x()));
        }
        return rows;
    };
    const auto service_rows = [&] {
        const QJsonDocument summary = QJsonDocument::fromJson(
            StandInControl::send(server->httpUrl(QStringLiteral("/_server/featureservice")), "GET", QByteArray()));
        QMap<qint64, QString> rows;
        for (const QJsonValue& value : summary.object().value("features").toArray()) {
            const QJsonObject feature = value.toObject();
            if (feature.value("layer").toInt() == 0)
                rows.insert(feature.value("objectId").toVariant().toLongLong(),
                    feature.value("attributes").toObject().value("NAME").toString()
                        + QStringLiteral("@%1").arg(feature.value("geometry").toObject().value("x").toDouble()));
        }
        return rows;
    };
    for (int session = 0; session < 30; ++session) {
        // Taken once at the start of a session, so the edits choose among rows from earlier
        // sessions. A row may have been deleted by an earlier edit of the same session, and that
        // is why feature() can give null below.
        const QList<qint64> present = local_rows().keys();
        const int edits = 1 + int(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // 0 adds a row, 1 renames one and 2 deletes one. An empty table is always given an
            // add, since there is nothing to choose from and the remainder by its size would
            // divide by zero.
            const int kind = int(random() % 3);
            // A refused name stays refused until it is renamed.
            const QString name = random() % 8 == 0 ? QStringLiteral("REFUSE") : QStringLiteral("n%1").arg(random() % 1000);
            const double x = double(random() % 100);
            if (kind == 0 || present.isEmpty()) {
                ASSERT_NE(add_site(table, name, x), -1);
                continue;
            }
            const qint64 id = present.at(int(random() % present.size()));
            if (kind == 1) {
                std::unique_ptr<Feature> feature(table.feature(id));
                if (!feature)
                    continue;
                feature->setAttributeValue("NAME", name);
                table.updateFeature(id, feature.get());
            } else if (id > 0) {
                // Reached only for positive ids. Pending adds are never deleted here, so a refused
                // add stays until a rename makes it acceptable.
                table.deleteFeature(id);
            }
        }
        const QString error = apply(table, outcomes);
        // A session can end without an edit, when its only choice was to delete a pending add. The
        // text for nothing to send is then the right answer.
        ASSERT_TRUE(error.isEmpty() || error == "No pending edits available") << session << " " << error.toStdString();
        // Pending now: what the service refused, and only that.
        const QMap<qint64, QString> local = local_rows();
        // Refused adds and refused updates are gathered together: an add has a negative id, a
        // refused rename the positive id of a row that the service already has.
        QSet<qint64> pending;
        for (const qint64 id : pending_adds(table))
            pending.insert(id);
        if (GeodatabaseFeatureTableIterator* updated = table.updatedFeatures())
            for (const qint64 id : updated->featureIds())
                pending.insert(id);
        for (const qint64 id : pending)
            EXPECT_TRUE(local.value(id).startsWith("REFUSE")) << session << " pending " << id;
        // The opposite direction to the check above, for adds: a refused one must not have dropped
        // out of the pending list.
        for (auto it = local.begin(); it != local.end(); ++it)
            if (it.value().startsWith("REFUSE") && it.key() < 0) {
                EXPECT_TRUE(pending.contains(it.key())) << session << " refused add " << it.key();
            }
        // The service: every local row that is not a pending add, as the
        // service last accepted it.
        const QMap<qint64, QString> service = service_rows();
        for (auto it = local.begin(); it != local.end(); ++it) {
            if (it.key() < 0)
                continue;
            ASSERT_TRUE(service.contains(it.key())) << session << " missing " << it.key();
            // A row whose rename was refused still has its older name in the service, so the
            // values are compared only for rows with nothing pending. That the service has the row
            // at all is required of both kinds.
            if (!pending.contains(it.key())) {
                EXPECT_EQ(service.value(it.key()), it.value()) << session << " row " << it.key();
            }
        }
        // The other direction: the service may keep no row that is unknown locally, unless its
        // deletion is still waiting.
        for (auto it = service.begin(); it != service.end(); ++it)
            EXPECT_TRUE(local.contains(it.key()) || table.deletedFeatures().contains(it.key()))
                << session << " kept on the service " << it.key();
    }
}

// The stand-in's stored attachments: bytes by id.
QMap<qint64, QByteArray> stored_attachments()
{
    // Collects the attachments of all layers, unlike stored_sites(), so a test using it should
    // work with one layer. The bytes come as base64 in the summary. The map is ordered by id, and
    // so values() lists them in the order in which the ids were given.
    const QJsonDocument summary = QJsonDocument::fromJson(StandInControl::send(
        Service_table::server->httpUrl(QStringLiteral("/_server/featureservice")), "GET", QByteArray()));
    QMap<qint64, QByteArray> found;
    for (const QJsonValue& value : summary.object().value("attachments").toArray())
        found.insert(value.toObject().value("id").toVariant().toLongLong(),
            QByteArray::fromBase64(value.toObject().value("data").toString().toLatin1()));
    return found;
}

// Attachment changes not yet taken by the service, new or refused, are
// sent by the next attachment upload whatever feature uploads came in
// between.
TEST_F(Service_table, attachment_changes_outlive_feature_uploads_in_between)
{
    GeodatabaseFeatureServiceTable table(layer_url(8));
    Outcomes outcomes(table);
    QStringList applied;
    QList<QList<GeodatabaseEditError>> errors;
    QObject::connect(&table, &GeodatabaseFeatureServiceTable::applyAttachmentEditsComplete,
        [&](const QList<GeodatabaseEditError>& result, const QString& error) {
            applied << error;
            errors << result;
        });
    // Counts finished local adds. The attachment is stored in the table first and sent only by
    // applyAttachmentEdits(), so this signal says nothing about the service.
    int added = 0;
    QObject::connect(&table, &GeodatabaseFeatureTable::addAttachmentComplete, [&] { ++added; });
    ASSERT_EQ(initialise(table, outcomes), "");
    // The first row of the layer, which gets id 1 from the service. The rest of the test uses that
    // number directly.
    add_site(table, QStringLiteral("photographed"), 1);
    ASSERT_EQ(apply(table, outcomes), "");
    const auto apply_attachments = [&] {
        const int answers = applied.size();
        table.applyAttachmentEdits();
        return wait_until([&] { return applied.size() > answers; }) ? applied.last() : QStringLiteral("no answer");
    };
    // Buffer and attachment are locals, so the lambda returns only after the table has reported
    // the add as finished; leaving earlier would destroy the bytes while they might still be read.
    const auto add_photo = [&](const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        GeodatabaseAttachment attachment(&buffer, QStringLiteral("p.jpg"), QStringLiteral("image/jpeg"));
        const int before = added;
        table.addAttachment(1, &attachment);
        return wait_until([&] { return added > before; });
    };
    // Gives each additional site a name of its own. The first of them becomes row 2, which a later
    // step deletes.
    int site = 0;
    const auto feature_upload = [&] {
        add_site(table, QStringLiteral("another %1").arg(++site), 2);
        return apply(table, outcomes);
    };

    {
        SCOPED_TRACE("new, a feature upload in between");
        ASSERT_TRUE(add_photo("first"));
        ASSERT_EQ(feature_upload(), "");
        EXPECT_EQ(apply_attachments(), "");
        // The blocks build on one another, since the store isn't reset between them: after this
        // one it holds "first", after the next "first" and "kept".
        EXPECT_EQ(stored_attachments().values(), QList<QByteArray> { "first" });
    }
    {
        SCOPED_TRACE("new, a feature upload keeping a refused add in between");
        ASSERT_TRUE(add_photo("kept"));
        add_site(table, QStringLiteral("REFUSE"), 3);
        ASSERT_EQ(feature_upload(), "");
        // Makes sure that the upload in between really kept something pending. The refused site is
        // sent again with each later upload and refused each time.
        ASSERT_EQ(outcomes.errors.last().size(), 1) << "the refused add";
        EXPECT_EQ(apply_attachments(), "");
        EXPECT_EQ(stored_attachments().values(), (QList<QByteArray> { "first", "kept" }));
    }
    for (const bool deleting : { false, true }) {
        SCOPED_TRACE(deleting ? "new, a feature upload of a delete in between"
                              : "new, a feature upload of an update in between");
        const int stored = stored_attachments().size();
        ASSERT_TRUE(add_photo(deleting ? "before a delete" : "before an update"));
        if (deleting) {
            // Row 2 is the site uploaded in the first block. It has no attachment, so its deletion
            // takes none along and the count below should still go up by one.
            ASSERT_TRUE(table.deleteFeature(2));
        } else {
            std::unique_ptr<Feature> feature(table.feature(1));
            feature->setAttributeValue("NAME", "renamed");
            ASSERT_TRUE(table.updateFeature(1, feature.get()));
        }
        ASSERT_EQ(apply(table, outcomes), "");
        EXPECT_EQ(apply_attachments(), "");
        EXPECT_EQ(stored_attachments().size(), stored + 1);
    }
    {
        SCOPED_TRACE("refused, a feature upload in between");
        ASSERT_TRUE(add_photo("second"));
        // Refuses one attachment add. The photo must then survive a feature upload as a refused
        // change, where the blocks above tested new ones.
        arm(*server, "addAttachment", "refuse");
        EXPECT_EQ(apply_attachments(), "");
        ASSERT_EQ(errors.last().size(), 1);
        ASSERT_EQ(feature_upload(), "");
        EXPECT_EQ(apply_attachments(), "");
        // The second attempt sends "second" without the caller adding it again, and this time
        // there is no refusal.
        EXPECT_TRUE(errors.last().isEmpty());
        EXPECT_TRUE(stored_attachments().values().contains("second"));
    }
}

// A second attachment upload while one runs would send the same changes
// twice: it is refused, and the first sends each change once.
TEST_F(Service_table, a_second_attachment_apply_while_one_runs_is_refused)
{
    GeodatabaseFeatureServiceTable table(layer_url(8));
    Outcomes outcomes(table);
    QStringList applied;
    QObject::connect(&table, &GeodatabaseFeatureServiceTable::applyAttachmentEditsComplete,
        [&](const QList<GeodatabaseEditError>&, const QString& error) { applied << error; });
    int added = 0;
    QObject::connect(&table, &GeodatabaseFeatureTable::addAttachmentComplete, [&] { ++added; });
    ASSERT_EQ(initialise(table, outcomes), "");
    add_site(table, QStringLiteral("photographed"), 1);
    ASSERT_EQ(apply(table, outcomes), "");
    QBuffer buffer;
    buffer.setData("once");
    GeodatabaseAttachment attachment(&buffer, QStringLiteral("p.jpg"), QStringLiteral("image/jpeg"));
    table.addAttachment(1, &attachment);
    // The photo has to be stored locally before the uploads start; otherwise the first call could
    // find nothing pending.
    ASSERT_TRUE(wait_until([&] { return added == 1; }));
    arm(*server, "addAttachment", "slow", 0.5);
    table.applyAttachmentEdits();
    table.applyAttachmentEdits();
    ASSERT_TRUE(wait_until([&] { return applied.size() == 2; }));
    EXPECT_EQ(applied, QStringList({ "Apply attachment edits already in progress", "" }));
    // A single copy in the store shows that the second call sent nothing. Two uploads of one
    // pending add would have created two attachments.
    EXPECT_EQ(stored_attachments().values(), QList<QByteArray> { "once" });
}

// What the sqlite3 tool prints for a statement on a file, one line each.
QStringList sqlite_lines(const QString& file, const QString& sql)
{
    // A separate program reads the files, so the comparison doesn't depend on the code under test
    // to report its own contents.
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), { file, sql });
    // The wait also returns false when the tool could not be started. The failure is recorded
    // without ending the test, since a function that returns a value can't use ASSERT; the caller
    // goes on with an empty list.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "sqlite3 failed: " << tool.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Fifty seeded sessions over the layer with attachments: local adds,
// renames, deletes, attachment adds and deletes, some refused, each
// session sent with applyFeatureEdits and applyAttachmentEdits. After each,
// the sqlite3 tool reads both files: the service's store holds the names
// and attachment bytes of every local row that is not pending, and only
// those; the points agree; exactly the refused edits are pending.
TEST_F(Service_table, after_fifty_sessions_with_attachments_the_store_and_the_file_hold_the_same)
{
    GeodatabaseFeatureServiceTable table(layer_url(8));
    Outcomes outcomes(table);
    ASSERT_EQ(initialise(table, outcomes), "");
    Geodatabase_feature_service_table_impl& impl = *table.get_service_table_impl();
    const QString local_file = impl.geodatabase_path();
    const QString store_file = control(*server, QJsonObject { { "summary", "brief" } }).value("database").toString();
    ASSERT_FALSE(store_file.isEmpty());
    // The "_evw" view beside the table is what the rows are read from. The name goes in double
    // quotes because it is used as an identifier in SQL.
    const QString rows_view
        = QLatin1Char('"') + QString::fromStdString(impl.data_source()->table_name()) + QStringLiteral("_evw\"");
    // The attachment view is found by its ending instead of being worked out. In LIKE an
    // underscore matches any one character, so the pattern is a little wider than it looks; the
    // check for exactly one match guards against picking a wrong view.
    const QStringList attachment_views = sqlite_lines(local_file,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND name LIKE '%__ATTACH_evw';"));
    ASSERT_EQ(attachment_views.size(), 1);
    const QString attachments_view = QLatin1Char('"') + attachment_views.first() + QLatin1Char('"');

    QStringList applied_attachments;
    QList<QList<GeodatabaseEditError>> attachment_errors;
    QObject::connect(&table, &GeodatabaseFeatureServiceTable::applyAttachmentEditsComplete,
        [&](const QList<GeodatabaseEditError>& result, const QString& error) {
            applied_attachments << error;
            attachment_errors << result;
        });
    // Shared by attachment adds and deletes. They are made one at a time, each waiting for this
    // count to grow, so one counter is enough.
    int attachment_answers = 0;
    QObject::connect(&table, &GeodatabaseFeatureTable::addAttachmentComplete, [&] { ++attachment_answers; });
    QObject::connect(&table, &GeodatabaseFeatureTable::deleteAttachmentComplete, [&] { ++attachment_answers; });

    // id -> "NAME@x" (x read through the table), and the attachments
    // "id|feature|bytes in hex".
    const auto local_rows = [&] {
        QMap<qint64, QString> rows;
        for (const QString& line :
            sqlite_lines(local_file, QStringLiteral("SELECT OBJECTID || '|' || NAME FROM %1;").arg(rows_view))) {
            // The part before the first "|" is the id and the whole rest is the name. The x is
            // taken through the table because the file's own form of the geometry isn't read here;
            // a row that the table can't give shows as -1, which no added site uses.
            const qint64 id = line.section(QLatin1Char('|'), 0, 0).toLongLong();
            std::unique_ptr<Feature> feature(table.feature(id));
            rows.insert(id,
                line.section(QLatin1Char('|'), 1)
                    + QStringLiteral("@%1").arg(feature ? Point(feature->geometry()).x() : -1.0));
        }
        return rows;
    };
    // Builds the same "NAME@x" from the JSON columns of the store. The service and layer are
    // filtered because its tables hold the rows of all layers.
    const auto service_rows = [&] {
        QMap<qint64, QString> rows;
        for (const QString& line : sqlite_lines(store_file,
                 QStringLiteral("SELECT objectId || '|' || json_extract(attributes, '$.NAME') || '@' || "
                                "json_extract(geometry, '$.x') FROM features WHERE service = 'Sites' AND layer = 8;")))
            rows.insert(line.section(QLatin1Char('|'), 0, 0).toLongLong(), line.section(QLatin1Char('|'), 1));
        return rows;
    };
    // Attachments refer to their row by GlobalID and not by object id, hence the join. Both sides
    // are put in upper case, so a difference in letter case doesn't lose a match.
    const auto local_attachments = [&] {
        return sqlite_lines(local_file,
            QStringLiteral("SELECT a.ATTACHMENTID || '|' || r.OBJECTID || '|' || hex(a.DATA) FROM %1 a JOIN %2 r "
                           "ON upper(a.REL_GLOBALID) = upper(r.GlobalID) ORDER BY a.ATTACHMENTID;")
                .arg(attachments_view, rows_view));
    };
    // Has the same three parts and the same order as the local query, so that the two lists can be
    // compared as they are.
    const auto service_attachments = [&] {
        return sqlite_lines(store_file,
            QStringLiteral("SELECT id || '|' || objectId || '|' || hex(data) FROM attachments "
                           "WHERE service = 'Sites' AND layer = 8 ORDER BY id;"));
    };
    // SQLite may print a whole number as "12.0" where Qt prints "12". Turning the part after "@"
    // into a number and back gives "12" for both, so that only real differences in position are
    // left.
    const auto normalised = [](QMap<qint64, QString> rows) {
        for (QString& value : rows)
            value = value.section(QLatin1Char('@'), 0, 0) + QLatin1Char('@')
                + QString::number(value.section(QLatin1Char('@'), 1).toDouble());
        return rows;
    };

    std::mt19937 random(5050);
    // Rows that were ever given an attachment. The sessions never delete those, which keeps the
    // comparison of attachments apart from the question of what becomes of them when their row
    // goes. An id stays in the set even if its attachment is removed later.
    QSet<qint64> with_attachments;
    for (int session = 0; session < 50; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        const QList<qint64> present = local_rows().keys();
        // The edits follow the pattern of the previous random test: one to three of them, chosen
        // among the rows present at the start of the session.
        for (int e = 0, edits = 1 + int(random() % 3); e < edits; ++e) {
            const int kind = int(random() % 3);
            const QString name
                = random() % 8 == 0 ? QStringLiteral("REFUSE") : QStringLiteral("n%1").arg(random() % 1000);
            const double x = double(random() % 100);
            if (kind == 0 || present.isEmpty()) {
                ASSERT_NE(add_site(table, name, x), -1);
                continue;
            }
            const qint64 id = present.at(int(random() % present.size()));
            if (kind == 1) {
                std::unique_ptr<Feature> feature(table.feature(id));
                if (!feature)
                    continue;
                feature->setAttributeValue("NAME", name);
                table.updateFeature(id, feature.get());
            } else if (id > 0 && !with_attachments.contains(id)) {
                table.deleteFeature(id);
            }
        }
        // Attachments of rows the service has: a new one, or one of theirs
        // removed.
        QList<qint64> served;
        // Read again after the edits, since rows may have been deleted. Only positive ids qualify,
        // because a pending add has no row in the service to attach anything to.
        for (const qint64 id : local_rows().keys())
            if (id > 0)
                served.append(id);
        if (!served.isEmpty() && random() % 2 == 0) {
            const qint64 id = served.at(int(random() % served.size()));
            QBuffer buffer;
            // Session and row are part of the bytes, so an attachment that ended on the wrong row
            // or was overwritten by another would show up in the comparison.
            buffer.setData(QStringLiteral("photo %1 of %2").arg(session).arg(id).toUtf8());
            GeodatabaseAttachment attachment(
                &buffer, QStringLiteral("p%1.jpg").arg(session), QStringLiteral("image/jpeg"));
            const int before = attachment_answers;
            table.addAttachment(id, &attachment);
            ASSERT_TRUE(wait_until([&] { return attachment_answers > before; }));
            with_attachments.insert(id);
        }
        const QStringList stored = local_attachments();
        if (!stored.isEmpty() && random() % 4 == 0) {
            const QString line = stored.at(int(random() % stored.size()));
            const qint64 attachment = line.section(QLatin1Char('|'), 0, 0).toLongLong();
            // Attachments without a positive id are left alone, as pending rows are: a deletion is
            // tried only on what the service has numbered.
            if (attachment > 0) {
                const int before = attachment_answers;
                table.deleteAttachment(line.section(QLatin1Char('|'), 1, 1).toLongLong(), attachment);
                ASSERT_TRUE(wait_until([&] { return attachment_answers > before; }));
            }
        }
        // Armed in about one session in five, whether or not an attachment is waiting to be sent.
        if (random() % 5 == 0)
            arm(*server, "addAttachment", "refuse");

        // Features go first, attachments second. That order lets each session also check that a
        // feature upload leaves the attachment changes waiting.
        const QString error = apply(table, outcomes);
        ASSERT_TRUE(error.isEmpty() || error == "No pending edits available") << error.toStdString();
        const int before = applied_attachments.size();
        table.applyAttachmentEdits();
        ASSERT_TRUE(wait_until([&] { return applied_attachments.size() > before; }));
        ASSERT_TRUE(applied_attachments.last().isEmpty()
            || applied_attachments.last() == "No pending attachment edits available")
            << applied_attachments.last().toStdString();
        // A refusal that found no attachment to refuse would still be armed and hit a later
        // session, so it is withdrawn after each one.
        control(*server, QJsonObject { { "disarm", true } });

        // Pending rows: the refused ones, and only those.
        const QMap<qint64, QString> local = normalised(local_rows());
        QSet<qint64> pending;
        for (const qint64 id : pending_adds(table))
            pending.insert(id);
        if (GeodatabaseFeatureTableIterator* updated = table.updatedFeatures())
            for (const qint64 id : updated->featureIds())
                pending.insert(id);
        for (const qint64 id : pending)
            EXPECT_TRUE(local.value(id).startsWith("REFUSE")) << "pending " << id;
        for (auto it = local.begin(); it != local.end(); ++it)
            if (it.value().startsWith("REFUSE") && it.key() < 0) {
                EXPECT_TRUE(pending.contains(it.key())) << "refused add " << it.key();
            }
        // The store holds every local row the service has, as last accepted.
        const QMap<qint64, QString> service = normalised(service_rows());
        for (auto it = local.begin(); it != local.end(); ++it) {
            if (it.key() < 0)
                continue;
            ASSERT_TRUE(service.contains(it.key())) << "missing " << it.key();
            if (!pending.contains(it.key())) {
                EXPECT_EQ(service.value(it.key()), it.value()) << "row " << it.key();
            }
        }
        // Stricter than in the test before: no deletion may be left waiting, so each row in the
        // store has to exist locally.
        for (auto it = service.begin(); it != service.end(); ++it)
            EXPECT_TRUE(local.contains(it.key())) << "kept on the service " << it.key();
        // Attachments: the same bytes on both sides but the refused adds,
        // which are exactly what is pending.
        const QList<QVariantMap> waiting = impl.added_attachments();
        // Each refused add is waiting and nothing else is. When there was nothing to send, both
        // sides are expected to be empty.
        EXPECT_EQ(waiting.size(), attachment_errors.last().size());
        EXPECT_TRUE(impl.deleted_attachments().isEmpty());
        QStringList accepted;
        for (const QString& line : local_attachments()) {
            // An attachment counts as refused if its id is among the waiting adds. Those are taken
            // out of the local list, and what is left must equal the store in ids, rows and bytes.
            bool refused = false;
            for (const QVariantMap& row : waiting)
                refused = refused
                    || row.value("ATTACHMENTID").toLongLong() == line.section(QLatin1Char('|'), 0, 0).toLongLong();
            if (!refused)
                accepted.append(line);
        }
        EXPECT_EQ(accepted, service_attachments());
    }
}

TEST_F(Service_table, attachment_changes_go_one_request_each_and_refused_ones_stay_pending)
{
    GeodatabaseFeatureServiceTable table(layer_url(8));
    Outcomes outcomes(table);
    QStringList applied;
    QList<QList<GeodatabaseEditError>> errors;
    QObject::connect(&table, &GeodatabaseFeatureServiceTable::applyAttachmentEditsComplete,
        [&](const QList<GeodatabaseEditError>& result, const QString& error) {
            applied << error;
            errors << result;
        });
    const auto apply_attachments = [&] {
        const int before = applied.size();
        table.applyAttachmentEdits();
        return wait_until([&] { return applied.size() > before; }) ? applied.last() : QStringLiteral("no answer");
    };
    // Asked before initialisation, when the table is still read-only; the later call, on an
    // editable table without changes, must give the other text.
    EXPECT_EQ(apply_attachments(), "Table has read only privileges");
    ASSERT_EQ(initialise(table, outcomes), "");
    ASSERT_TRUE(table.hasAttachments());
    EXPECT_EQ(apply_attachments(), "No pending attachment edits available");
    add_site(table, QStringLiteral("photographed"), 1);
    ASSERT_EQ(apply(table, outcomes), "");
    // stored_sites() looks at layer 0 alone, so an empty result shows that the upload went to the
    // layer in the table's URL.
    ASSERT_EQ(stored_sites().size(), 0) << "layer 8, not 0";

    int added = 0;
    QObject::connect(&table, &GeodatabaseFeatureTable::addAttachmentComplete, [&] { ++added; });
    const QByteArray first_bytes("first photo");
    const QByteArray second_bytes("second photo");
    // The first name contains quotes and a line break, characters that have a meaning of their own
    // in the header of a multipart body. The second is plain and serves as the one to be refused.
    for (const auto& [bytes, name] : { std::pair { first_bytes, QStringLiteral("one \"q\"\r\n.jpg") },
             std::pair { second_bytes, QStringLiteral("two.jpg") } }) {
        QBuffer buffer;
        buffer.setData(bytes);
        GeodatabaseAttachment attachment(&buffer, name, QStringLiteral("image/jpeg"));
        table.addAttachment(1, &attachment);
        // The expected count is fixed when the wait begins, after the call. This relies on
        // addAttachment() reporting through the event loop; a signal sent inside the call would
        // already be counted and the wait would aim one too high.
        ASSERT_TRUE(wait_until([&, expected = added + 1] { return added == expected; }));
    }
    // The second add is refused.
    control(*server,
        QJsonObject { { "fail", QJsonObject { { "kind", "addAttachment" }, { "mode", "refuse" }, { "skip", 1 } } } });
    // The "skip" of 1 lets the first add pass and refuses the second. As with features, the text
    // stays empty and the refusal is in the list.
    EXPECT_EQ(apply_attachments(), "");
    ASSERT_EQ(errors.last().size(), 1);
    const GeodatabaseEditError refused = errors.last().first();
    EXPECT_TRUE(refused.isAttachment());
    EXPECT_EQ(refused.editOperation(), 1);
    // The id is that of the feature the attachment belongs to. isAttachment() is what tells such
    // an error from one about the feature itself.
    EXPECT_EQ(refused.objectId(), 1);
    EXPECT_EQ(refused.error().code(), 1016);
    QMap<qint64, QByteArray> stored = stored_attachments();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first(), first_bytes);
    // The hostile name reached the part's header escaped.
    QByteArray upload;
    // Takes the body of the first upload alone, the one with the unusual name; the condition on
    // the empty text keeps later ones from replacing it.
    for (const RecordedRequest& request : server->requests())
        if (request.path.endsWith("/1/addAttachment") && upload.isEmpty())
            upload = request.body;
    // Each quote becomes %22, the carriage return %0D and the line feed %0A. Sent as they are, a
    // quote would end the file name and the line break would end the header line.
    EXPECT_TRUE(upload.contains("filename=\"one %22q%22%0D%0A.jpg\"")) << upload.left(300).toStdString();
    EXPECT_EQ(table.get_service_table_impl()->added_attachments().size(), 1);

    // Sent again and taken; then a local delete goes as deleteAttachments.
    EXPECT_EQ(apply_attachments(), "");
    EXPECT_TRUE(errors.last().isEmpty());
    stored = stored_attachments();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.last(), second_bytes);
    EXPECT_TRUE(table.get_service_table_impl()->added_attachments().isEmpty());
    bool failed = false;
    QList<qint64> local;
    // Reads the table's own list. Equal ids on both sides matter for what follows, because a
    // delete or an update names the attachment to the service by this id.
    for (const AttachmentInfo& info : table.get_service_table_impl()->attachment_infos(1, failed))
        local << info.attachmentId();
    EXPECT_EQ(local, stored.keys()) << "local attachments take the service's ids";
    int deleted = 0;
    QObject::connect(&table, &GeodatabaseFeatureTable::deleteAttachmentComplete, [&] { ++deleted; });
    // The first of the two is deleted, so the last key remains for the update and for the second
    // table below.
    table.deleteAttachment(1, stored.firstKey());
    ASSERT_TRUE(wait_until([&] { return deleted == 1; }));
    EXPECT_EQ(apply_attachments(), "");
    EXPECT_EQ(stored_attachments().keys(), QList<qint64>({ stored.lastKey() }));
    const RecordedRequest removal = server->requests().last();
    EXPECT_TRUE(removal.path.endsWith("/1/deleteAttachments"));
    // The ids are sent twice, in the URL and in the body, and both places must agree.
    EXPECT_EQ(QUrlQuery(removal.query).queryItemValue("attachmentIds"), QString::number(stored.firstKey()));
    EXPECT_EQ(removal.body, "attachmentIds=" + QByteArray::number(stored.firstKey()));

    // A replaced attachment goes as updateAttachment with its id.
    int updated = 0;
    QObject::connect(&table, &GeodatabaseFeatureTable::updateAttachmentComplete, [&] { ++updated; });
    QBuffer buffer;
    buffer.setData("replaced photo");
    GeodatabaseAttachment replacement(&buffer, QStringLiteral("three.png"), QStringLiteral("image/png"));
    // The replacement has another name, type and content but keeps its id. The store must show the
    // new bytes under that same id, not a new attachment beside the old one.
    table.updateAttachment(1, stored.lastKey(), &replacement);
    ASSERT_TRUE(wait_until([&] { return updated == 1; }));
    EXPECT_EQ(apply_attachments(), "");
    EXPECT_TRUE(errors.last().isEmpty());
    EXPECT_EQ(stored_attachments().value(stored.lastKey()), QByteArray("replaced photo"));
    const RecordedRequest replacing = server->requests().last();
    EXPECT_TRUE(replacing.path.endsWith("/1/updateAttachment"));
    EXPECT_TRUE(replacing.body.contains("name=\"attachmentId\"")) << replacing.body.left(400).toStdString();
    // The list of changes is empty again after the update was taken, so an accepted change isn't
    // sent twice.
    EXPECT_EQ(apply_attachments(), "No pending attachment edits available");

    // Another table holds the feature but not its attachments: the list and
    // the bytes come from the service, then from its own store.
    GeodatabaseFeatureServiceTable reader(layer_url(8));
    Outcomes reader_outcomes(reader);
    ASSERT_EQ(initialise(reader, reader_outcomes), "");
    // The site lies at (1, 10), on the upper edge of this envelope, which counts as inside. A
    // fetch of rows brings no attachments, so this table knows the feature and nothing of its
    // photo.
    reader.get_service_table_impl()->process_request({}, Envelope_2D(-10, -10, 10, 10), no_scale);
    ASSERT_TRUE(wait_until([&] { return reader.numberOfFeatures() == 1; }));
    QList<QList<AttachmentInfo>> listed;
    QObject::connect(&reader, &GeodatabaseFeatureTable::queryAttachmentInfosComplete,
        [&](const QList<AttachmentInfo>& infos) { listed << infos; });
    // Counts the lists asked of the service for feature 1, by whichever table.
    const auto list_requests = [] {
        int count = 0;
        for (const RecordedRequest& request : server->requests())
            count += request.path.endsWith("/1/attachments") ? 1 : 0;
        return count;
    };
    // The first round has to ask the service; the second must give the same answer from what the
    // first one stored. The count of requests after the loop tells them apart, since the answers
    // don't.
    for (int round = 0; round < 2; ++round) {
        reader.queryAttachmentInfos(1);
        ASSERT_TRUE(wait_until([&] { return listed.size() == round + 1; }));
        ASSERT_EQ(listed.last().size(), 1);
        EXPECT_EQ(listed.last().first().attachmentId(), stored.lastKey());
        EXPECT_EQ(listed.last().first().name(), "three.png");
    }
    EXPECT_EQ(list_requests(), 1) << "the second list is the local one";
    std::unique_ptr<GeodatabaseAttachment> fetched;
    // The slot receives the attachment as its own, and the unique_ptr takes it over.
    QObject::connect(&reader, &GeodatabaseFeatureTable::retrieveAttachmentComplete,
        [&](GeodatabaseAttachment* attachment, qint64) { fetched.reset(attachment); });
    reader.retrieveAttachment(1, stored.lastKey());
    ASSERT_TRUE(wait_until([&] { return fetched != nullptr; }));
    // The bytes are those of the replacement, so the second table got the attachment as it stands
    // in the service after the update.
    EXPECT_EQ(fetched->data(), QByteArray("replaced photo"));
}

} // namespace service_table_test
