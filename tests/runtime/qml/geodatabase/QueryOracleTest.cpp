// Queries of a geodatabase table through QML against the sqlite3 tool on
// the same file: generated where clauses and envelopes select the same ids
// in the same order, the features query counts them and its iterator's
// each() visits exactly those rows with their values, features(ids) and
// feature(id) read them back, and related records are keyed by the parcels
// the relationship joins to an owner.

#include "GeodatabaseFixture.h"

#include "features/QmlFeature.h"
#include "features/QmlFeatureResult.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"

#include <QJSValue>

#include <random>

using namespace qml_geodatabase_test;

namespace {

// Puts each question to the QML table and to the sqlite3 tool and compares the answers as lists of
// text. A generated case becomes a query map through queryMap() and a SELECT through oracleSql(),
// so a change to the filter in one has to be made in the other. queryIds(), queryFeatures() and
// queryRelated() run asynchronously: a test starts one, waits with eventually() until its status
// leaves InProgress, and then reads the answer. Features are walked from a script, as an
// application's QML would do it.
struct Case
{
    QString where;
    // xmin, ymin, xmax, ymax; empty for none.
    std::vector<double> envelope;
};

// Thirty clauses over every column kind, half of them inside an envelope
// whose edges fall between the points' tenths.
std::vector<Case> generatedCases()
{
    // The C++ standard fixes the sequence mt19937 gives for a seed, but not the results of its
    // distributions. A fixed seed and a plain modulo therefore give the same cases with each
    // standard library, and a failure can be repeated.
    std::mt19937 random(5);
    auto number = [&](int bound) { return int(random() % bound); };
    // There are fifteen forms, an odd number, for thirty cases, so each form comes up once with an
    // envelope and once without: "AREA <= %2 AND STATUS >= %1" is used at i = 3, which is odd and
    // gets one, and at i = 18, which does not.
    const QStringList forms { "STATUS = %1", "STATUS <> %1", "AREA > %2", "AREA <= %2 AND STATUS >= %1", "NAME = 'Oak'",
        "NAME = 'O''Brien'", "OWNER = %1 OR STATUS = 0", "STATUS IN (1, %1)", "SURVEYED IS NULL",
        "SURVEYED IS NOT NULL AND AREA < %2", "1=1", "X < %3 AND Y > %3", "NAME LIKE 'O%'", "NOT (STATUS = %1)",
        "AREA BETWEEN %2 AND %4" };
    std::vector<Case> cases;
    for (int i = 0; i < 30; ++i) {
        const QString form = forms.at(i % forms.size());
        // Drawn once and kept, because %2 and %4 must belong together. With area 8000 the last
        // form becomes AREA BETWEEN 8000 AND 11000, so the range is not reversed.
        const int area = number(12000);
        // replace() is used since arg() fills the lowest marker present: in "AREA > %2" it would
        // put the first value, meant for %1, into %2. The copy of form is needed because replace()
        // edits in place. The numbers are drawn whether or not the form has their marker, so the
        // random sequence does not depend on the form's text.
        Case c { QString(form)
                     .replace("%1", QString::number(number(5)))
                     .replace("%2", QString::number(area))
                     .replace("%3", QString::number(number(100)))
                     .replace("%4", QString::number(area + 3000)),
            {} };
        if (i % 2 == 1) {
            // Corners lie between 0.05 and 59.05, and the sides are whole numbers from 10 to 39,
            // so every edge ends in .05: a left edge of 12.05 with a width of 25 ends at 37.05.
            // With no point on an edge, the two sides cannot differ over whether the edge itself
            // counts as inside.
            const double x = number(60) + 0.05;
            const double y = number(60) + 0.05;
            c.envelope = { x, y, x + 10 + number(30), y + 10 + number(30) };
        }
        cases.push_back(c);
    }
    return cases;
}

// A case without an envelope leaves out both geometry and spatialRel. With one, "intersects" for a
// point means the same as the two BETWEEN ranges in oracleSql().
QVariantMap queryMap(const Case& c)
{
    QVariantMap map { { "where", c.where }, { "outFields", "*" } };
    if (!c.envelope.empty()) {
        map.insert("geometry",
            QVariantMap { { "xmin", c.envelope[0] }, { "ymin", c.envelope[1] }, { "xmax", c.envelope[2] },
                { "ymax", c.envelope[3] }, { "spatialReference", QVariantMap { { "wkid", 4326 } } } });
        map.insert("spatialRel", "vexaSpatialRelIntersects");
    }
    return map;
}

QString oracleSql(const Case& c, const QString& columns)
{
    // The parentheses keep an OR in the clause together. Without them "OWNER = 2 OR STATUS = 0 AND
    // X BETWEEN ..." would take every row of owner 2, inside the envelope or not, since AND binds
    // tighter.
    QString sql = "SELECT " + columns + " FROM Parcels WHERE (" + c.where + ")";
    // arg() fills markers by number and not by position, so the envelope's order of xmin, ymin,
    // xmax, ymax puts the first and third values into the X range and the other two into the Y
    // range.
    if (!c.envelope.empty())
        sql += QString(" AND X BETWEEN %1 AND %3 AND Y BETWEEN %2 AND %4")
                   .arg(c.envelope[0])
                   .arg(c.envelope[1])
                   .arg(c.envelope[2])
                   .arg(c.envelope[3]);
    return sql + " ORDER BY OBJECTID;";
}

// Dropping empty parts removes the piece after the last newline, and turns an output without rows
// into an empty list instead of a list with one empty text.
QStringList lines(const QString& text)
{
    return text.split('\n', Qt::SkipEmptyParts);
}

// By the leading id: the table answers a query of every row in its own
// order, not the ids' (the REST query promises none without orderByFields).
QStringList byId(QStringList list)
{
    // Only the part before the first '|' is compared, as a number: "9|Oak|1" comes before
    // "10|Oak|1", which a comparison of text would reverse. A bare id has no '|' and is its own
    // first part.
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.section('|', 0, 0).toLongLong() < b.section('|', 0, 0).toLongLong();
    });
    return list;
}

} // namespace

// googletest constructs a new fixture object for each test, so each has its own file member,
// already built when SetUp() passes its path on. A failed ASSERT in SetUp() keeps the test body
// from running, so the tests can use table without a check of their own.
class QueryOracleTest : public GeodatabaseFixture
{
protected:
    void SetUp() override
    {
        GeodatabaseFixture::SetUp();
        geodatabase = make<QmlGeodatabase>(QStringLiteral("Geodatabase {}"));
        ASSERT_TRUE(geodatabase);
        geodatabase->setPath(file.path);
        table = geodatabase->geodatabaseFeatureTable(QStringLiteral("Parcels"));
        ASSERT_TRUE(table);
        // walk() joins a row as id, name and status with '|', the same text that the tool's SELECT
        // builds with ||, so the two can be compared line by line.
        walker = make(QStringLiteral("QtObject {\n"
                                     "  function walk(result) {\n"
                                     "    var seen = [];\n"
                                     "    result.iterator.each(function(f) {\n"
                                     "      var a = f.attributes;\n"
                                     "      seen.push(a.OBJECTID + '|' + a.NAME + '|' + a.STATUS) });\n"
                                     "    return seen;\n"
                                     "  }\n"
                                     "}"));
    }

    // The first argument is the number of parcels; the tests below count on 500 of them, with ids
    // that do not reach 1000.
    Geodatabase_file file { 500, 5 };
    QmlGeodatabase* geodatabase = nullptr;
    QmlGeodatabaseFeatureTable* table = nullptr;
    QObject* walker = nullptr;
};

TEST_F(QueryOracleTest, GeneratedQueriesSelectWhatSqliteSelects)
{
    for (const Case& c : generatedCases()) {
        SCOPED_TRACE(qPrintable(c.where + (c.envelope.empty() ? QString() : QStringLiteral(" in an envelope"))));
        const QStringList expected = lines(sqlite(file.path, oracleSql(c, "OBJECTID")));

        table->queryIds(queryMap(c));
        // The wait ends on a failure too, so the next line can report the query's own error text
        // rather than a timeout.
        ASSERT_TRUE(eventually([&] { return table->queryIdsStatus() != QmlEnums::QueryIdsStatusInProgress; }));
        ASSERT_EQ(table->queryIdsStatus(), QmlEnums::QueryIdsStatusCompleted) << qPrintable(table->queryIdsError());
        QStringList ids;
        for (const QVariant& id : table->queryIdsResults()) {
            // The type is checked before the conversion to text, which would hide an id that
            // arrived as an int or a string.
            EXPECT_EQ(id.userType(), QMetaType::LongLong);
            ids.append(QString::number(id.toLongLong()));
        }
        EXPECT_EQ(byId(ids), expected);

        table->queryFeatures(queryMap(c));
        ASSERT_TRUE(
            eventually([&] { return table->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; }));
        ASSERT_EQ(table->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted);
        std::unique_ptr<QmlFeatureResult> result(table->queryFeaturesResult());
        ASSERT_TRUE(result);
        // Handed to a script below: the collector must leave it to the test.
        QQmlEngine::setObjectOwnership(result.get(), QQmlEngine::CppOwnership);
        // The count is handed out as text, so the expected size is turned into text as well.
        EXPECT_EQ(result->featureCount(), QString::number(expected.size()));
        QVariant seen;
        // A script function's array comes back as a QJSValue inside the QVariant, and has to pass
        // through toVariant() before it can become a string list.
        QMetaObject::invokeMethod(walker, "walk", Q_RETURN_ARG(QVariant, seen),
            Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject*>(result.get()))));
        const QStringList rows = lines(sqlite(file.path, oracleSql(c, "OBJECTID || '|' || NAME || '|' || STATUS")));
        EXPECT_EQ(byId(seen.value<QJSValue>().toVariant().toStringList()), rows);
    }
}

// Orders as scripts write them, in a query map's text or list and in a Query
// object's list, each giving the rows in sqlite3's order; an order that
// cannot be run fails the query naming the entry, and a Query object given
// an element it cannot read raises a property error naming it.
TEST_F(QueryOracleTest, OrdersFromScriptsSortAsSqliteSorts)
{
    // The cases below address orders by position: 0 to 5 can be run and 6 to 8 are refused, so a
    // new entry in the middle would shift them. One Query object serves all askByQuery() calls,
    // and raised gathers its errors over the whole test.
    QObject* script = make(QStringLiteral(R"(QtObject {
        property var orders: [
            "STATUS DESC, NAME ASC",
            "STATUS DESC,NAME",
            "STATUS",
            "STATUS desc",
            [{ fieldName: "STATUS", order: Enums.OrderByFieldsDescending }, { fieldName: "NAME" }],
            ["STATUS DESC", " NAME"],
            "STATUS SIDEWAYS",
            "NOPE DESC",
            [{ fieldName: "STATUS", order: 7 }]
        ]
        property var raised: []
        property Query query: Query { onError: raised.push(error.description) }
        function askByMap(table, i) {
            table.queryFeatures({ where: "OBJECTID <= 150", outFields: "*", orderByFields: orders[i] })
        }
        function askByQuery(table, i) {
            query.where = "OBJECTID <= 150"
            query.outFields = ["*"]
            query.orderByFields = orders[i]
            table.queryFeatures(query)
        }
        function keys(result, columns) {
            var seen = []
            result.iterator.each(function(f) {
                seen.push(columns.map(function(c) { return f.attributes[c] }).join("|")) })
            return seen
        }
    })"));
    ASSERT_TRUE(script);
    // Returns whether the query ended in time, not whether it succeeded, so callers check the
    // status as well. The wait needs the status to be InProgress once the call returns, or the
    // previous query's end would satisfy it at once.
    const auto ask = [&](const char* how, int index) {
        QMetaObject::invokeMethod(
            script, how, Q_ARG(QVariant, QVariant::fromValue<QObject*>(table)), Q_ARG(QVariant, index));
        return eventually([&] { return table->queryFeaturesStatus() != QmlEnums::QueryFeaturesStatusInProgress; });
    };
    // tool_order is used twice: as the tool's ORDER BY, and as the source of the columns to
    // compare. This local type hides the file's other Case.
    struct Case
    {
        int index;
        const char* tool_order;
    };
    for (const char* how : { "askByMap", "askByQuery" }) {
        for (const Case& c :
            { Case { 0, "STATUS desc, NAME asc" }, Case { 1, "STATUS desc, NAME asc" }, Case { 2, "STATUS asc" },
                Case { 3, "STATUS desc" }, Case { 4, "STATUS desc, NAME asc" }, Case { 5, "STATUS desc, NAME asc" } }) {
            // A Query object's list takes only list forms.
            if (QByteArray(how) == "askByQuery" && c.index < 4)
                continue;
            SCOPED_TRACE(std::string(how) + " " + std::to_string(c.index));
            ASSERT_TRUE(ask(how, c.index));
            ASSERT_EQ(table->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusCompleted)
                << qPrintable(table->queryFeaturesError());
            std::unique_ptr<QmlFeatureResult> result(table->queryFeaturesResult());
            ASSERT_TRUE(result);
            QQmlEngine::setObjectOwnership(result.get(), QQmlEngine::CppOwnership);
            // Only the sorted columns are compared: "STATUS desc, NAME asc" gives STATUS and NAME.
            // Rows equal in both may come in a different order from the table and the tool, but
            // they give the same text, so such ties cannot fail the test.
            QStringList columns;
            for (const QString& term : QString::fromLatin1(c.tool_order).split(','))
                columns.append(term.trimmed().section(' ', 0, 0));
            QVariant seen;
            QMetaObject::invokeMethod(script, "keys", Q_RETURN_ARG(QVariant, seen),
                Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject*>(result.get()))), Q_ARG(QVariant, columns));
            const QStringList expected = lines(sqlite(file.path,
                QStringLiteral("SELECT %1 FROM Parcels WHERE OBJECTID <= 150 ORDER BY %2;")
                    .arg(columns.join(" || '|' || "), QString::fromLatin1(c.tool_order))));
            // No byId() here, since the order of the rows is what is being tested.
            EXPECT_EQ(seen.value<QJSValue>().toVariant().toStringList(), expected);
            // Keeps two empty answers from passing as equal.
            EXPECT_EQ(expected.size(), 150);
        }
    }

    // A text entry is quoted in the message as it was written, an object entry as compact json.
    const std::pair<int, const char*> refusals[]
        = { { 6, "Invalid orderByFields entry: 'STATUS SIDEWAYS'" }, { 7, "Invalid field name: NOPE" },
              { 8, R"(Invalid orderByFields entry: '{"fieldName":"STATUS","order":7}')" } };
    for (const auto& [index, message] : refusals) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(ask("askByMap", index));
        EXPECT_EQ(table->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusErrored);
        EXPECT_EQ(table->queryFeaturesError(), QString::fromLatin1(message));
    }
    ASSERT_TRUE(ask("askByQuery", 8));
    EXPECT_EQ(table->queryFeaturesStatus(), QmlEnums::QueryFeaturesStatusErrored);
    EXPECT_EQ(table->queryFeaturesError(), R"(Invalid orderByFields entry: '{"fieldName":"STATUS","order":7}')");
    // The list holds exactly one message, the same as the table's, so the accepted lists 4 and 5
    // asked through the same Query raised nothing.
    EXPECT_EQ(script->property("raised").value<QJSValue>().toVariant().toStringList(),
        QStringList { table->queryFeaturesError() });
}

TEST_F(QueryOracleTest, FeaturesByIdReadTheRowsSqliteReads)
{
    // No parcel has id 1000, so it is left out of the answer: three features come back, with no
    // null in the fourth place.
    const QStringList ids { "7", "250", "499", "1000" };
    const QList<QObject*> features = table->features(ids);
    ASSERT_EQ(features.size(), 3);
    for (QObject* object : features) {
        auto* feature = qobject_cast<QmlFeature*>(object);
        ASSERT_TRUE(feature);
        // The id is taken from the feature itself, so the check does not depend on the order of
        // the list.
        const QString id = feature->attributeValue("OBJECTID").toString();
        EXPECT_EQ(sqlite(file.path, "SELECT NAME || '|' || STATUS FROM Parcels WHERE OBJECTID = " + id + ";").trimmed(),
            feature->attributeValue("NAME").toString() + "|" + feature->attributeValue("STATUS").toString());
        EXPECT_TRUE(object->inherits("QmlGeodatabaseFeature"));
    }
    // The features in the list belong to the caller.
    qDeleteAll(features);
    std::unique_ptr<QmlFeature> one(table->feature("250"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->attributeValue("AREA").toDouble(),
        sqlite(file.path, "SELECT AREA FROM Parcels WHERE OBJECTID = 250;").trimmed().toDouble());
    // A single read answers null for an id that no row has.
    EXPECT_EQ(table->feature("1000"), nullptr);
}

TEST_F(QueryOracleTest, RelatedResultsAreKeyedByTheJoinedParcels)
{
    // Owner 3 is gone, so the parcels it owned have no related record.
    sqlite(file.path, "DELETE FROM Owners WHERE OBJECTID = 3;");
    QStringList asked;
    for (int id = 1; id <= 40; ++id)
        asked.append(QString::number(id));
    table->queryRelated(QVariantMap { { "objectIds", asked.join(',') }, { "relationshipId", 0 } });
    ASSERT_TRUE(eventually([&] { return table->queryRelatedStatus() != QmlEnums::QueryRelatedStatusInProgress; }));
    ASSERT_EQ(table->queryRelatedStatus(), QmlEnums::QueryRelatedStatusCompleted) << qPrintable(table->relatedError());
    // The inner join drops a parcel whose owner row is missing, which is how the deleted owner
    // shows in the expected list.
    const QStringList joined = lines(sqlite(file.path,
        "SELECT p.OBJECTID FROM Parcels p JOIN Owners o ON o.OBJECTID = p.OWNER "
        "WHERE p.OBJECTID <= 40 ORDER BY p.OBJECTID;"));
    QStringList keys;
    for (auto it = table->relatedResults().constBegin(); it != table->relatedResults().constEnd(); ++it) {
        auto* result = qobject_cast<QmlFeatureResult*>(it.value().value<QObject*>());
        ASSERT_TRUE(result);
        // A parcel may be present in the map with an empty result, so only keys with at least one
        // record are gathered for the comparison.
        if (result->featureCount() != QStringLiteral("0"))
            keys.append(it.key());
    }
    // The keys are text, where "10" sorts before "2"; comparing them as numbers gives the order of
    // the tool's ORDER BY.
    std::sort(
        keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    EXPECT_EQ(keys, joined);
}

TEST_F(QueryOracleTest, WhereClausesWithSqlInThemChangeNothing)
{
    // The clauses add a second statement, close the surrounding parenthesis early, and end in a
    // comment mark. Whether each query completes or fails is left open; what has to hold is the
    // row count afterwards.
    for (const QString& where : { QStringLiteral("1=1; DROP TABLE Parcels"), QStringLiteral("STATUS = 1) OR (1=1"),
             QStringLiteral("NAME = '' ; DELETE FROM Parcels; --'") }) {
        table->queryIds(QVariantMap { { "where", where } });
        ASSERT_TRUE(eventually([&] { return table->queryIdsStatus() != QmlEnums::QueryIdsStatusInProgress; }));
    }
    // The table still has to exist for the tool to print a count, and 500 is the number of rows
    // the file was made with.
    EXPECT_EQ(sqlite(file.path, "SELECT count(*) FROM Parcels;").trimmed(), QStringLiteral("500"));
}
