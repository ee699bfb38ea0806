// The QML feature table over a public geodatabase table: the statuses of
// its two queries, a query refused while one runs, completions and errors,
// ids as decimal text for edits and numbers for query results, ids that are
// no number refused, and the small edit answers.

#include "FeaturesFixture.h"

#include "Geodatabase_file.h"
#include "Log_capture.h"

#include "core/QmlError.h"
#include "features/QmlEditCapabilities.h"
#include "features/QmlEditInfo.h"
#include "features/QmlFeature.h"
#include "features/QmlFeatureQueryIterator.h"
#include "features/QmlFeatureResult.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlFeatureTableFactory.h"
#include "features/QmlQuery.h"
#include "geometry/QmlGeometry.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"

#include <QSignalSpy>
#include <QTest>

using namespace qml_geodatabase_test;

// Drives a QmlFeatureTable over a geodatabase file that each test gets new, with twelve Parcels
// rows. SetUp opens the file, takes the table from the geodatabase and wraps it; TearDown undoes
// this in reverse. Queries are asynchronous, so their tests start one and then wait for the status
// to change, while edits answer at once with an id or a bool. Edits are mostly checked by reading
// the file through sqlite, so that the wrapper's answer is not its own proof.
class FeatureTableTest : public FeaturesFixture
{
protected:
    // The base goes first here and last in TearDown. A failed ASSERT in SetUp makes GoogleTest
    // skip the test body, which is why the tests use table without a null check.
    void SetUp() override
    {
        FeaturesFixture::SetUp();
        geodatabase = std::make_unique<VexaRuntimeQt::Geodatabase>(file.path);
        rtTable = geodatabase->geodatabaseFeatureTable(QStringLiteral("Parcels"));
        ASSERT_TRUE(rtTable);
        table.reset(new QmlFeatureTable(rtTable, nullptr));
    }
    void TearDown() override
    {
        // The wrapper was built on a table that came from the geodatabase, so it has to go before
        // the geodatabase does. After the next line rtTable must not be used any more.
        table.reset();
        geodatabase.reset();
        FeaturesFixture::TearDown();
    }

    // Gives a feature in the map form a script would pass. Only NAME varies; STATUS 1 and the
    // point (5, 6) are the same for each parcel, so tests tell rows apart by name.
    static QVariantMap parcel(const QString& name)
    {
        return { { "attributes", QVariantMap { { "NAME", name }, { "STATUS", 1 } } },
            { "geometry", QVariantMap { { "x", 5 }, { "y", 6 } } } };
    }

    // Twelve rows with the ids 1 to 12, so the first row a test adds gets 13. Declared before the
    // geodatabase because members are destroyed in reverse order: the file object then outlives
    // the geodatabase opened on it.
    Geodatabase_file file { 12 };
    std::unique_ptr<VexaRuntimeQt::Geodatabase> geodatabase;
    // Borrowed from the geodatabase; nothing here deletes it.
    VexaRuntimeQt::GeodatabaseFeatureTable* rtTable = nullptr;
    std::unique_ptr<QmlFeatureTable> table;
};

TEST_F(FeatureTableTest, QueryIdsRunsReadyInProgressCompletedAndRefusesASecondStart)
{
    EXPECT_EQ(table->featureTableStatus(), QmlEnums::FeatureTableStatusInitialized);
    EXPECT_EQ(table->tableName(), QStringLiteral("Parcels"));
    EXPECT_EQ(table->queryIdsStatus(), QmlEnums::QueryIdsStatusReady);
    // Attached before the first query, so that it sees both the change to InProgress and the one
    // to Completed.
    QSignalSpy changed(table.get(), &QmlFeatureTable::queryIdsStatusChanged);
    Log_capture log;
    table->queryIds(QVariantMap { { "where", "STATUS >= 0" } });
    EXPECT_EQ(table->queryIdsStatus(), QmlEnums::QueryIdsStatusInProgress);
    // No event loop runs between the two calls, so the first query is still in progress as far as
    // the wrapper can tell. The refusal shows in the log; it leaves the status alone and emits no
    // signal, which the count of two further down confirms.
    table->queryIds(QVariantMap { { "where", "1=1" } });
    EXPECT_EQ(table->queryIdsStatus(), QmlEnums::QueryIdsStatusInProgress);
    EXPECT_TRUE(log.contains("queryIds blocked. There is a queryIds operation currently in progress."));
    EXPECT_TRUE(log.contains(" Please try again when the current operation has completed."));
    // qWaitFor keeps the event loop running, which lets the completion arrive. It returns as soon
    // as the status fits; the 30000 ms are only the upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->queryIdsStatus() == QmlEnums::QueryIdsStatusCompleted; }, 30000));
    EXPECT_EQ(changed.count(), 2);
    const QVariantList ids = table->queryIdsResults();
    ASSERT_EQ(ids.size(), 12);
    for (int i = 0; i < ids.size(); ++i) {
        // The ids come as 64-bit numbers in ascending order: index 0 holds 1 and index 11 holds
        // 12.
        EXPECT_EQ(ids.at(i).userType(), QMetaType::LongLong);
        EXPECT_EQ(ids.at(i).toLongLong(), i + 1);
    }

    // A failing query errs and keeps the old results.
    table->queryIds(QVariantMap { { "where", "NO_SUCH_COLUMN = 1" } });
    // The bad column is reported through the status, not by the call. That the query ran at all
    // shows that a completed query no longer blocks the next one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->queryIdsStatus() == QmlEnums::QueryIdsStatusErrored; }, 30000));
    EXPECT_FALSE(table->queryIdsError().isEmpty());
    EXPECT_EQ(table->queryIdsResults().size(), 12);
}

TEST_F(FeatureTableTest, QueryFeaturesSharesOneResultAmongItsWrappers)
{
    // Before the first query there is no result object, not an empty one.
    EXPECT_EQ(table->queryFeaturesResult(), nullptr);
    QmlQuery query;
    query.setWhere(QStringLiteral("OBJECTID <= 3"));
    // The query is passed as a QObject pointer inside a variant. It lives on the stack of this
    // test and so outlasts the wait below.
    table->queryFeatures(QVariant::fromValue(static_cast<QObject*>(&query)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return table->queryFeaturesStatus() == QmlEnums::QueryFeaturesStatusCompleted; }, 30000));
    // Each read makes a new wrapper that the caller has to delete, hence the unique_ptr. Both
    // wrappers lead to the same public result.
    std::unique_ptr<QmlFeatureResult> first(table->queryFeaturesResult());
    std::unique_ptr<QmlFeatureResult> second(table->queryFeaturesResult());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->rtFeatureResult(), second->rtFeatureResult());
    EXPECT_EQ(first->featureCount(), QStringLiteral("3"));
}

TEST_F(FeatureTableTest, EditsAnswerDecimalIdsAndRefuseIdsThatAreNoNumber)
{
    const QString id = table->addFeature(parcel("added"));
    EXPECT_EQ(id, QStringLiteral("13"));
    // The ids come back in the order of the input: "a" gets 14 and "b" gets 15, which the read of
    // row 14 below confirms.
    EXPECT_EQ(table->addFeatures({ parcel("a"), parcel("b") }), (QStringList { "14", "15" }));
    std::unique_ptr<QmlFeature> read(table->feature(QStringLiteral("14")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->attributeValue("NAME").toString(), QStringLiteral("a"));

    QList<QPair<QmlEnums::Category, QString>> errors;
    QObject::connect(table.get(), &QmlObject::error, [&](QmlError* error) {
        // Category and text are copied inside the handler, so the checks do not depend on how long
        // the QmlError lives.
        errors.append({ error->category(), error->description() });
    });
    // The whole text must be an integer: a fraction or digits followed by letters are refused like
    // plain letters and the empty string. Four texts with two calls each give eight errors, and
    // the list below adds the ninth.
    for (const char* bad : { "x", "", "1.5", "12abc" }) {
        EXPECT_FALSE(table->deleteFeature(QString::fromLatin1(bad))) << bad;
        EXPECT_FALSE(table->updateFeature(QString::fromLatin1(bad), parcel("changed"))) << bad;
    }
    // One bad id refuses the whole list with a single error, before the valid "1" is touched.
    EXPECT_FALSE(table->deleteFeatures({ "1", "x" }));
    ASSERT_EQ(errors.size(), 9);
    EXPECT_EQ(errors.first().first, QmlEnums::CategoryParameter);
    EXPECT_TRUE(errors.first().second.contains("featureId"));
    EXPECT_TRUE(errors.last().second.contains("featureIds"));
    // Nothing was deleted: row 1 (the one a list with "x" also named) stays.
    EXPECT_EQ(sqlite(file.path, "SELECT count(*) FROM Parcels;").trimmed(), QStringLiteral("15"));

    EXPECT_TRUE(table->updateFeature(QStringLiteral("2"), parcel("renamed")));
    EXPECT_EQ(sqlite(file.path, "SELECT NAME FROM Parcels WHERE OBJECTID = 2;").trimmed(), QStringLiteral("renamed"));
    // Sites takes part in no relationship class: the fixture's Parcels class
    // keys its owners by their object id, which a cascade may not null, so
    // the engine refuses to delete a parcel.
    QmlFeatureTable sites(geodatabase->geodatabaseFeatureTable(QStringLiteral("Sites")), nullptr);
    EXPECT_TRUE(sites.deleteFeature(QStringLiteral("3")));
    EXPECT_EQ(sqlite(file.path, "SELECT count(*) FROM Sites;").trimmed(), QStringLiteral("3"));
    // Row 3 has just been deleted, so three ids find two features: a missing id is left out and
    // leaves no null entry. The caller owns the features, hence qDeleteAll.
    const QList<QObject*> found = sites.features({ "1", "3", "4" });
    EXPECT_EQ(found.size(), 2);
    qDeleteAll(found);
    // An empty list of ids means no features, not all of them.
    EXPECT_TRUE(sites.features({}).isEmpty());

    Log_capture log;
    EXPECT_EQ(table->addFeature(QVariant(7)), QStringLiteral("-1"));
    EXPECT_TRUE(log.contains("Unknown"));
}

// A list element that is no map describes no feature: it is skipped (its
// id -1), not stored as an empty row; a null single argument is the
// caller's mistake and reaches no table.
TEST_F(FeatureTableTest, ElementsThatAreNoMapAndNullArgumentsAddNothing)
{
    QList<QPair<QmlEnums::Category, QString>> errors;
    QObject::connect(table.get(), &QmlObject::error, [&](QmlError* error) {
        errors.append({ error->category(), error->description() });
    });
    Log_capture log;
    QObject notAFeature;
    // The answer has one entry for each element, so a caller can match ids to input by position.
    // The two maps at the ends get 13 and 14, the four elements between them -1.
    const QStringList ids = table->addFeatures(
        { parcel("a"), QVariant(7), QStringLiteral("x"), QVariant::fromValue(&notAFeature), QVariant(), parcel("b") });
    EXPECT_EQ(ids, (QStringList { "13", "-1", "-1", "-1", "-1", "14" }));
    EXPECT_TRUE(log.contains("Unknown"));
    // Inside a list even a null variant is only skipped and logged; no error signal is raised,
    // unlike for a null single argument below.
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(sqlite(file.path, "SELECT count(*) FROM Parcels;").trimmed(), QStringLiteral("14"));
    EXPECT_EQ(sqlite(file.path, "SELECT count(*) FROM Parcels WHERE NAME IS NULL;").trimmed(), QStringLiteral("0"));

    // The element skipped takes its id along: "b" still updates row 2.
    EXPECT_TRUE(table->updateFeatures({ "1", "2" }, { QVariant(5), parcel("renamed") }));
    EXPECT_EQ(sqlite(file.path, "SELECT NAME FROM Parcels WHERE OBJECTID = 2;").trimmed(), QStringLiteral("renamed"));
    // Ids and features pair up by index. If only the 5 were dropped and its id kept, the map would
    // land on row 1.
    EXPECT_NE(sqlite(file.path, "SELECT NAME FROM Parcels WHERE OBJECTID = 1;").trimmed(), QStringLiteral("renamed"));

    // The second variant is valid but holds a null object pointer, so a test for an invalid
    // variant alone would let it through.
    for (const QVariant& null : { QVariant(), QVariant::fromValue(static_cast<QObject*>(nullptr)) }) {
        // Emptied on each pass, so that the two errors are one from the add and one from the
        // update.
        errors.clear();
        EXPECT_EQ(table->addFeature(null), QStringLiteral("-1"));
        EXPECT_FALSE(table->updateFeature(QStringLiteral("3"), null));
        ASSERT_EQ(errors.size(), 2);
        EXPECT_EQ(errors.at(0).first, QmlEnums::CategoryParameter);
        EXPECT_EQ(errors.at(1).first, QmlEnums::CategoryParameter);
    }
    EXPECT_EQ(sqlite(file.path, "SELECT count(*) FROM Parcels;").trimmed(), QStringLiteral("14"));
}

// One call adding a hundred thousand features takes them all in one
// transaction, each with its own id.
TEST_F(FeatureTableTest, AHundredThousandMapsInOneAddAreAllStored)
{
    QVariantList maps;
    maps.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        maps.append(parcel(QString::number(i)));
    const QStringList ids = table->addFeatures(maps);
    ASSERT_EQ(ids.size(), 100000);
    EXPECT_EQ(ids.first(), QStringLiteral("13"));
    // The ids run on without a gap from 13, so the last one is 13 + 100000 - 1 = 100012.
    EXPECT_EQ(ids.last(), QStringLiteral("100012"));
    EXPECT_EQ(ids.count(QStringLiteral("-1")), 0);
    // Each map has its own NAME, so equal counts of rows and distinct names show that none was
    // lost or stored twice. sqlite separates the two columns with a bar.
    EXPECT_EQ(sqlite(file.path, "SELECT count(*), count(DISTINCT NAME) FROM Parcels WHERE OBJECTID > 12;").trimmed(),
        QStringLiteral("100000|100000"));
}

// What a script leaves out of its query map keeps a new query's value: the
// features come with their geometry.
TEST_F(FeatureTableTest, QueryMapWithOnlyAWhereClauseReturnsGeometry)
{
    table->queryFeatures(QVariantMap { { "where", "OBJECTID <= 3" } });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return table->queryFeaturesStatus() == QmlEnums::QueryFeaturesStatusCompleted; }, 30000));
    std::unique_ptr<QmlFeatureResult> result(table->queryFeaturesResult());
    ASSERT_TRUE(result);
    std::unique_ptr<QmlFeatureIterator> iterator(result->iterator());
    // Only a view of the object that iterator owns; the cast gives access to hasNext and next.
    auto* features = qobject_cast<QmlFeatureQueryIterator*>(iterator.get());
    ASSERT_TRUE(features);
    int count = 0;
    while (features->hasNext()) {
        std::unique_ptr<QmlFeature> feature(features->next());
        ASSERT_TRUE(feature);
        std::unique_ptr<QmlGeometry> geometry(feature->geometry());
        ASSERT_TRUE(geometry);
        EXPECT_TRUE(geometry->property("valid").toBool());
        ++count;
    }
    // Without this count an empty result would pass, since the loop would never run its checks.
    EXPECT_EQ(count, 3);
}

TEST_F(FeatureTableTest, InitializeCompletionOfAnUnboundTableReturnsToUninitialized)
{
    VexaRuntimeQt::GeodatabaseFeatureTable unbound;
    QmlFeatureTable wrapper(&unbound, nullptr);
    EXPECT_EQ(wrapper.featureTableStatus(), QmlEnums::FeatureTableStatusUninitialized);
    QSignalSpy status(&wrapper, &QmlFeatureTable::featureTableStatusChanged);
    QSignalSpy error(&wrapper, &QmlFeatureTable::initializationErrorChanged);
    // The completion handler is called directly, so the test needs neither a real initialization
    // nor a wait.
    wrapper.onInitializeComplete(QStringLiteral("no table"));
    EXPECT_EQ(wrapper.featureTableStatus(), QmlEnums::FeatureTableStatusErrored);
    EXPECT_EQ(wrapper.initializationError(), QStringLiteral("no table"));
    // An empty text reports no error, but the table is still unbound, so the status goes back to
    // Uninitialized and not on to Initialized. The earlier error text stays, which is why its
    // signal is counted once and the status signal twice.
    wrapper.onInitializeComplete(QString());
    EXPECT_EQ(wrapper.featureTableStatus(), QmlEnums::FeatureTableStatusUninitialized);
    EXPECT_EQ(wrapper.initializationError(), QStringLiteral("no table"));
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(error.count(), 1);
}

TEST_F(FeatureTableTest, FactoryWrapsNullAsNullAndPlainTablesAnew)
{
    EXPECT_EQ(QmlFeatureTableFactory::create(nullptr, nullptr), nullptr);
    VexaRuntimeQt::FeatureTable plain;
    // The factory keeps no wrapper for reuse: the same table wrapped twice gives two objects, each
    // deleted by its caller.
    std::unique_ptr<QmlFeatureTable> one(QmlFeatureTableFactory::create(&plain, nullptr));
    std::unique_ptr<QmlFeatureTable> two(QmlFeatureTableFactory::create(&plain, nullptr));
    ASSERT_TRUE(one && two);
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(one->featureTableType(), QmlEnums::FeatureTableTypeNoType);
}

TEST_F(FeatureTableTest, EditAnswersHoldTheirValues)
{
    QObject* capabilities = make("EditCapabilities {}");
    ASSERT_TRUE(capabilities);
    for (const char* flag : { "isCreate", "isDelete", "isUpdate" })
        EXPECT_TRUE(capabilities->property(flag).toBool()) << flag;

    // The date does not fit into 32 bits, so any narrowing on its way to the decimal text would
    // show.
    QmlEditInfo info(
        VexaRuntimeQt::EditInfo(QStringLiteral("ann"), 1500000000000LL, VexaRuntimeQt::ActionTypeEdit), nullptr);
    EXPECT_EQ(info.userId(), QStringLiteral("ann"));
    EXPECT_EQ(info.dateValue(), QStringLiteral("1500000000000"));
    EXPECT_EQ(info.action(), QmlEnums::ActionTypeEdit);
    EXPECT_EQ(info.displayPattern(), QmlEnums::DateDisplayPatternFull);
    QObject* empty = make("EditInfo {}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->property("userId").toString(), QString());
    // An unset date reads as "0", while an unset user reads as empty text.
    EXPECT_EQ(empty->property("dateValue").toString(), QStringLiteral("0"));
}
