// Public queries answered by a local table, checked against what the
// sqlite3 tool selects from the same file: generated where clauses over
// text, integer, double and date columns, object-id lists, statistics with
// grouping and ordered rows; and queries the table refuses.

#include "Geodatabase_fixture.h"
#include "Geos_oracle.h"

#include "data/AggregateFeatureIterator.h"
#include "data/FeatureIteratorType.h"
#include "data/FeatureQueryIterator.h"
#include "data/FeatureResult.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "features/Feature.h"
#include "features/OutStatistics.h"
#include "geometry/SpatialReference.h"
#include "geometry/geometry_from_engine.h"

#include "data/local_query.h"
#include "geometry/formats/wkt/wkt_import.h"
#include "map_renderer/features/Data_source.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <optional>

namespace geodatabase_query_test {

using namespace VexaRuntimeQt;
using namespace geodatabase_test;

// The tool's answers to many selects at once, split where each ends.
QList<QStringList> tool_answers(const QString& path, const QStringList& selects)
{
    // The selects run in a single script, each followed by a select of a marker line, so that
    // answers of different lengths, empty ones included, can be told apart in one output.
    QString script;
    for (const QString& select : selects)
        script += select + QStringLiteral(";\nselect '<end>';\n");
    const QStringList lines = sqlite(path, script).split(QLatin1Char('\n'));
    QList<QStringList> answers;
    QStringList current;
    // Blank lines are dropped, so a row whose only column is null or empty text leaves no trace.
    // Selects that may return one wrap the value or use ifnull, as the distinct-values test does
    // with '<' and '>'.
    for (const QString& line : lines) {
        // The marker closes an answer even when no row came before it, so a select without rows
        // adds an empty list and the answers stay in step with the selects. No selected row may
        // itself read "<end>", or it would split its answer in two.
        if (line == QLatin1String("<end>")) {
            answers.append(current);
            current.clear();
        } else if (!line.isEmpty()) {
            current.append(line);
        }
    }
    // Only answers closed by a marker are returned; lines after the last marker are left out.
    // Callers that take first() therefore rely on their select having reached its marker.
    return answers;
}

// The tests of this suite share one file of 2000 rows, written once, while each test opens a
// Geodatabase of its own on it. They must leave the rows unchanged, since the counts and answers
// of the other tests depend on them.
struct Parcels_2000 : ::testing::Test
{
    static void SetUpTestSuite() { file = new Geodatabase_file(2000); }
    static void TearDownTestSuite()
    {
        // The suite is torn down after its last fixture object is destroyed, so no test still has
        // a Geodatabase open on the file at this point.
        delete file;
        file = nullptr;
    }
    void SetUp() override
    {
        // Opening the file anew gives each test a table object without signals or state left over
        // from the test before it.
        geodatabase = std::make_unique<Geodatabase>(file->path);
        parcels = geodatabase->geodatabaseFeatureTable(QStringLiteral("Parcels"));
        ASSERT_TRUE(parcels);
    }
    // Static because SetUpTestSuite runs before a fixture object exists and the pointer has to
    // outlive each of them.
    static Geodatabase_file* file;
    std::unique_ptr<Geodatabase> geodatabase;
    GeodatabaseFeatureTable* parcels = nullptr;
};

Geodatabase_file* Parcels_2000::file = nullptr;

// Where clauses made from a seed: comparisons on every column kind, text
// with quotes, LIKE patterns, IN lists, NULL tests, joined with AND, OR
// and NOT; dates compared with values the file holds.
QString generated_where(std::mt19937& random, const QStringList& dates)
{
    // Gives a number from 0 to n - 1. The remainder is taken unsigned so it cannot be negative,
    // and n must be above zero, which for case 7 means that dates must not be empty.
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const QString texts[] = { "'Oak'", "'O''Brien'", "'Maple \"Big\"'", "'elm'", "''", "'Cedar'" };
    QString term;
    switch (pick(9)) {
    case 0:
        // The texts are complete SQL literals with their quotes: a quote inside a name is doubled,
        // as in 'O''Brien', while double quotes stand for themselves.
        term = QStringLiteral("NAME = ") + texts[pick(6)];
        break;
    case 1:
        // SQLite's LIKE has no escape character unless the clause names one, so the pattern
        // Birch\% looks for a real backslash after Birch. The underscore stands for one character:
        // _lm matches elm.
        term = QStringLiteral("NAME LIKE '") + QStringList { "O%", "%a%", "_lm", "Birch\\%", "%" }.at(pick(5))
            + QLatin1Char('\'');
        break;
    case 2:
        // The middle entry comes and goes, so the list holds either two or three states.
        term = QStringLiteral("STATE IN ('WA'") + (pick(2) ? QStringLiteral(",'CA'") : QString())
            + QStringLiteral(",'OR')");
        break;
    case 3:
        // Compares with a status from 0 to 3, for equality, inequality or a range.
        term = QStringLiteral("STATUS %1 %2").arg(QStringList { "=", "<>", "<", ">=" }.at(pick(4))).arg(pick(4));
        break;
    case 4:
        term = QStringLiteral("POP_2010 ") + (pick(2) ? QStringLiteral("IS NULL") : QStringLiteral("IS NOT NULL"));
        break;
    case 5:
        // The lower bound lies in 0 to 4999 and the upper one in 5000 to 9999, so the range is
        // never reversed. Draws of 1200 and 300 give BETWEEN 1200 AND 5300.
        term = QStringLiteral("POP_2010 BETWEEN %1 AND %2").arg(pick(5000)).arg(5000 + pick(5000));
        break;
    case 6:
        // Dividing by seven gives bounds with a fraction, and the fixed format keeps exponents out
        // of the SQL: a draw of 100 becomes 14.2857.
        term = QStringLiteral("AREA %1 %2").arg(pick(2) ? "<" : ">").arg(double(pick(100000)) / 7.0, 0, 'f', 4);
        break;
    case 7:
        // The dates come as SQL literals made by quote(), so they go into the clause as they are,
        // whatever type the column stores.
        term = QStringLiteral("SURVEYED %1 %2").arg(pick(2) ? "<" : ">=").arg(dates.at(pick(dates.size())));
        break;
    default:
        term = QStringLiteral("SURVEYED IS NULL");
        break;
    }
    // One term in three is negated. NOT over a null comparison stays null in SQL, so a row with a
    // null column is left out by the term and by its negation alike, and the table has to follow
    // that.
    if (pick(3) == 0)
        term = QStringLiteral("NOT (") + term + QLatin1Char(')');
    // Half of the calls add another term, which makes two terms on average and ends the recursion.
    // No parentheses go around the joined parts, so a mix of AND and OR also tests that AND binds
    // tighter.
    if (pick(2) == 0)
        return term + (pick(2) ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + generated_where(random, dates);
    return term;
}

TEST_F(Parcels_2000, generated_id_queries_select_what_sqlite_selects)
{
    // quote() turns each stored value into a literal that can be pasted back into SQL. Ordering by
    // OBJECTID before the limit makes the twenty dates the same on each run over the same file.
    const QStringList dates = tool_answers(file->path,
        { QStringLiteral("select quote(SURVEYED) from Parcels where SURVEYED is not null order by OBJECTID limit 20") })
                                  .first();
    ASSERT_EQ(dates.size(), 20);
    // The fixed seed makes a failing clause come back on the next run. Adding or removing a draw
    // shifts the queries that follow it.
    std::mt19937 random(2024);
    QList<Query> queries;
    QStringList selects;
    for (int i = 0; i < 300; ++i) {
        Query query;
        QString where = generated_where(random, dates);
        // The parentheses keep a clause with OR together when the id list is added with AND;
        // without them the list would bind to the last term alone.
        QString tool_where = QLatin1Char('(') + where + QLatin1Char(')');
        if (random() % 4 == 0) {
            QList<qint64> ids;
            QStringList texts;
            for (int n = 0; n < 5; ++n) {
                // The range of 1 to 2100 goes past the 2000 rows, so some ids may find nothing,
                // and five draws may repeat an id. The tool's IN list returns a row once however
                // often its id is listed, and the table must do the same.
                const qint64 id = 1 + qint64(random() % 2100);
                ids.append(id);
                texts.append(QString::number(id));
            }
            query.setObjectIds(ids);
            tool_where += QStringLiteral(" AND OBJECTID IN (") + texts.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        if (random() % 10 == 0) {
            where.clear();
            // With the where clause cleared, the tool must select by the id list alone, or
            // everything if there is none. Generated clauses never mention OBJECTID, so its first
            // occurrence is the list: "(STATUS = 1) AND OBJECTID IN (5,9)" is cut to "OBJECTID IN
            // (5,9)".
            tool_where
                = query.objectIds().isEmpty() ? QStringLiteral("1") : tool_where.mid(tool_where.indexOf("OBJECTID"));
        }
        query.setWhere(where);
        queries.append(query);
        selects.append(QStringLiteral("select OBJECTID from Parcels where ") + tool_where + " order by OBJECTID");
    }
    const QList<QStringList> expected = tool_answers(file->path, selects);
    // The answers are paired with the queries by position, so a different count would make the
    // comparisons below meaningless.
    ASSERT_EQ(expected.size(), queries.size());
    int matched = 0;
    qint64 rows = 0;
    for (int i = 0; i < queries.size(); ++i) {
        QList<qint64> ids = parcels->queryIdsNow(queries.at(i));
        // The query asks for no order, so the ids are sorted as numbers to match the tool's ORDER
        // BY before they become text. Sorted as text, 10 would come before 9.
        std::sort(ids.begin(), ids.end());
        QStringList texts;
        for (qint64 id : ids)
            texts.append(QString::number(id));
        rows += ids.size();
        // Comparing whole lists catches a missing, an extra and a repeated id. Failures are added
        // one by one, so a single run shows each clause that differs.
        if (texts == expected.at(i))
            ++matched;
        else
            ADD_FAILURE() << selects.at(i).toStdString() << ": " << ids.size() << " ids, the tool "
                          << expected.at(i).size();
    }
    EXPECT_EQ(matched, 300);
    // Two empty lists are equal as well, so the test also asks for more than 6000 ids in total, an
    // average above 20 for each query.
    EXPECT_GT(rows, 300 * 20) << "the queries select rows, not only empty sets";
}

// Starts a features query and runs the event loop until it completes. Callers own the result and
// put it in a unique_ptr. Null means either a completion without a result or no completion within
// a minute, so callers check their error spies to tell a refused query from a timeout.
FeatureResult* wait_for_features(GeodatabaseFeatureTable* table, const Query& query, QSignalSpy& errors)
{
    // The spy must exist before the query starts, or the completion could be missed.
    QSignalSpy complete(table, &FeatureTable::queryFeaturesComplete);
    table->queryFeatures(query);
    // wait() counts only signals that arrive while it runs, so this relies on queryFeatures
    // completing later through the event loop and not inside the call above.
    if (!complete.wait(60000))
        return nullptr;
    (void)errors;
    return complete.first().first().value<FeatureResult*>();
}

TEST_F(Parcels_2000, statistics_by_group_equal_sqlites)
{
    // One statistic asked in two ways: as type, field and group for the table, and as the SQL
    // expression that computes it for the tool.
    struct Case
    {
        StatisticsType type;
        const char* field;
        const char* group;
        const char* tool;
    };
    for (const Case& c : { Case { StatisticsTypeSum, "POP_2010", "STATE", "sum(POP_2010)" },
             Case { StatisticsTypeCount, "OBJECTID", "STATUS", "count(OBJECTID)" },
             Case { StatisticsTypeAverage, "AREA", "STATE", "avg(AREA)" },
             Case { StatisticsTypeMin, "AREA", "STATUS", "min(AREA)" },
             Case { StatisticsTypeMax, "POP_2010", "STATE", "max(POP_2010)" } }) {
        Query query;
        OutStatistics statistic;
        statistic.setStatisticsType(c.type);
        statistic.setOnStatisticField(QString::fromLatin1(c.field));
        // The output name is the same for each case, so the records can be read below without
        // knowing which statistic they hold.
        statistic.setOutStatisticFieldName(QStringLiteral("RESULT"));
        query.setOutStatistics({ statistic });
        query.setGroupByFieldsForStatistics({ QString::fromLatin1(c.group) });
        query.setWhere(QStringLiteral("STATUS <> 3"));
        QSignalSpy errors(parcels, &FeatureTable::queryError);
        std::unique_ptr<FeatureResult> result(wait_for_features(parcels, query, errors));
        ASSERT_TRUE(result) << c.tool;
        EXPECT_EQ(errors.count(), 0);
        auto* records = static_cast<AggregateFeatureIterator*>(result->iterator());
        // The static_cast above checks nothing, so the result type is confirmed before the records
        // are read through it.
        ASSERT_EQ(result->featureResultType(), FeatureResultTypeAggregateFeatureQuery);
        // Keyed by group, because neither side is asked for an order of the groups.
        QMap<QString, double> ours;
        while (records->hasNext()) {
            const QVariantMap record = records->next();
            ours.insert(record.value(QString::fromLatin1(c.group)).toString(), record.value("RESULT").toDouble());
        }
        // In SQL, joining with || gives null as soon as one part is null, and tool_answers drops
        // the empty line that follows. This form therefore suits only groups and results that are
        // not null; the test of every type below quotes its values instead.
        const QStringList tool = tool_answers(file->path,
            { QStringLiteral("select %1 || '|' || %2 from Parcels where STATUS <> 3 group by %1")
                    .arg(QString::fromLatin1(c.group), QString::fromLatin1(c.tool)) })
                                     .first();
        ASSERT_EQ(ours.size(), tool.size()) << c.tool;
        for (const QString& line : tool) {
            const QStringList parts = line.split(QLatin1Char('|'));
            ASSERT_TRUE(ours.contains(parts.at(0))) << line.toStdString();
            // The tolerance is relative, since sums and averages differ widely in size: for an
            // expected 2000000 it allows a difference of 2. For an expected 0 it is 0, and only
            // equality passes.
            EXPECT_NEAR(ours.value(parts.at(0)), parts.at(1).toDouble(), 1e-6 * std::abs(parts.at(1).toDouble()))
                << c.tool << " " << line.toStdString();
        }
    }
}

TEST_F(Parcels_2000, feature_rows_equal_sqlites_and_ids_equal_the_signal)
{
    // Few rows far apart, then most rows with a few gaps (the walk reads
    // those as ranges of ids and leaves the gaps out).
    for (const QString& where :
        { QStringLiteral("NAME LIKE 'O%' AND STATUS = 2"), QStringLiteral("STATUS <> 2 AND OBJECTID % 7 <> 3") }) {
        // Names the clause in the messages of each check below, which do not mention it
        // themselves.
        SCOPED_TRACE(where.toStdString());
        Query query;
        query.setWhere(where);
        query.setOutFields({ QStringLiteral("NAME"), QStringLiteral("POP_2010") });
        QSignalSpy errors(parcels, &FeatureTable::queryError);
        std::unique_ptr<FeatureResult> result(wait_for_features(parcels, query, errors));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->featureResultType(), FeatureResultTypeGeodatabaseFeatureTableQuery);
        EXPECT_EQ(result->fields().size(), 2);
        // The id field is reported and uniqueId() works below although OBJECTID is not among the
        // out fields.
        EXPECT_EQ(result->objectIdFieldName(), QStringLiteral("OBJECTID"));
        EXPECT_EQ(result->displayFieldName(), QStringLiteral("NAME"));
        auto* features = static_cast<FeatureQueryIterator*>(result->iterator());
        QStringList ours;
        while (features->hasNext()) {
            Feature* feature = features->next();
            ASSERT_TRUE(feature);
            EXPECT_EQ(feature->attributes().size(), 2) << "only the out fields";
            EXPECT_FALSE(feature->geometry().isEmpty());
            // A null population reaches the attributes as an invalid value and is written as empty
            // text, which matches the ifnull in the tool's select. A null there would turn the
            // tool's whole line into null.
            const QVariant population = feature->attributeValue(QStringLiteral("POP_2010"));
            ours.append(QString::number(feature->uniqueId()) + '|' + feature->attributeValue("NAME").toString()
                + '|' + (population.isValid() ? QString::number(population.toLongLong()) : QString()));
        }
        const QStringList tool = tool_answers(file->path,
            { QStringLiteral("select OBJECTID || '|' || NAME || '|' || ifnull(POP_2010, '') from Parcels where ")
                + where + QStringLiteral(" order by OBJECTID") })
                                     .first();
        // Our rows are not sorted first, so this also checks that features come in the order of
        // their ids when the query asks for none.
        EXPECT_EQ(ours, tool);
        // Keeps a clause that matches next to nothing from passing as two equal short lists.
        EXPECT_GT(tool.size(), 10);
    }

    Query query;
    query.setWhere(QStringLiteral("NAME LIKE 'O%' AND STATUS = 2"));
    query.setOutFields({ QStringLiteral("NAME"), QStringLiteral("POP_2010") });
    // The same query answered both ways: queryIdsNow returns the ids and also emits the signal,
    // queryIds only emits it. One spy collects both emissions.
    QSignalSpy ids(parcels, &FeatureTable::queryIdsComplete);
    const QList<qint64> now = parcels->queryIdsNow(query);
    // Checked before queryIds is called, so the one emission can only come from queryIdsNow. The
    // later one then sits at index 1.
    ASSERT_EQ(ids.count(), 1);
    EXPECT_EQ(ids.first().first().value<QList<qint64>>(), now);
    parcels->queryIds(query);
    ASSERT_TRUE(ids.wait(60000));
    EXPECT_EQ(ids.at(1).first().value<QList<qint64>>(), now);
}

// The parcels a polygon off the points' lattice picks, as GEOS picks them.
const char* const picking_polygon
    = "POLYGON ((20.5 10.5, 70.5 10.5, 70.5 60.5, 45.5 80.5, 20.5 60.5, 20.5 10.5))";

// Asks GEOS which of the file's points the polygon intersects and returns their ids as text, ready
// to be joined into an IN list or looked up. The expected rows thus do not depend on the engine's
// own spatial test.
QStringList picked_ids(const Geodatabase_file& file)
{
    QString cases;
    // Each point becomes one line with its table, id and WKT: id 7 at 3, 4 gives
    // "row|Parcels|7|POINT (3 4)". The query line comes last and carries number 0, which is also
    // the first part of the key under which the answer is looked up.
    for (auto it = file.locations.constBegin(); it != file.locations.constEnd(); ++it)
        cases += QStringLiteral("row|Parcels|%1|POINT (%2 %3)\n").arg(it.key()).arg(it.value().x()).arg(it.value().y());
    cases += QStringLiteral("query|0|%1\n").arg(QString::fromLatin1(picking_polygon));
    // Empty parts are skipped so that no match gives an empty list; a plain split of empty text
    // would give a list with one empty id.
    return geos_answers(cases).value(QStringLiteral("0|Parcels|Intersects")).split(',', Qt::SkipEmptyParts);
}

// Built from the same WKT that goes to GEOS, so both sides test one shape. The reference 4326 is
// the one the table's own points carry.
Geometry picking_geometry()
{
    return geometry_from_engine(
        Vexa_runtimecore::Geometry::import_from_wkt(0, 0, picking_polygon), SpatialReference(4326));
}

// The sample variance of the numbers of a list, as text to compare; empty
// for no numbers.
std::optional<double> sample_variance(const QString& numbers)
{
    const QStringList values = numbers.split(' ', Qt::SkipEmptyParts);
    // A group whose values are all null or text has no variance at all, which is different from a
    // variance of 0.
    if (values.isEmpty())
        return std::nullopt;
    double mean = 0;
    for (const QString& value : values)
        mean += value.toDouble() / values.size();
    double squares = 0;
    for (const QString& value : values)
        squares += (value.toDouble() - mean) * (value.toDouble() - mean);
    // Divides by one less than the count. For "2 4 6" the mean is 4, the squares add up to 8, and
    // 8 / 2 gives 4. A single number would divide by zero, so it counts as 0.
    return values.size() > 1 ? squares / (values.size() - 1) : 0.0;
}

// Every statistic type over a number and a text field, with and without a
// where clause, grouped or not, with and without a query geometry; sqlite3
// computes them over the same rows (those GEOS picks for the geometry), and
// the deviations from the numbers it lists.
TEST_F(Parcels_2000, statistics_of_every_type_equal_sqlites_over_the_rows_geos_picks)
{
    const QStringList picked = picked_ids(*file);
    ASSERT_GT(picked.size(), 100);
    const StatisticsType types[] = { StatisticsTypeCount, StatisticsTypeSum, StatisticsTypeMin, StatisticsTypeMax,
        StatisticsTypeAverage, StatisticsTypeStandardDeviation, StatisticsTypeVariance };
    // Indexed by the value of the statistic type, so the order must follow the enum: count is 0
    // and avg is 4. The standard deviation and variance, 5 and 6, have no entry, because the
    // sqlite3 tool is not asked for them directly.
    const char* const tool_functions[] = { "count", "sum", "min", "max", "avg" };
    // Counts the values compared, so that the end of the test can tell whether the loops really
    // ran over rows.
    int answers = 0;
    for (const char* where : { "", "STATUS <> 3", "NAME LIKE 'O%' OR POP_2010 > 5000" }) {
        for (const bool grouped : { false, true }) {
            for (const bool spatial : { false, true }) {
                const QString context = QStringLiteral("where '%1'%2%3")
                                            .arg(QString::fromLatin1(where), grouped ? " by STATE" : "",
                                                spatial ? " in the polygon" : "");
                Query query;
                query.setWhere(QString::fromLatin1(where));
                if (grouped)
                    query.setGroupByFieldsForStatistics({ QStringLiteral("STATE") });
                if (spatial)
                    query.setGeometry(picking_geometry());
                QList<OutStatistics> statistics;
                // Each line of the tool starts with its group. A query without grouping has one
                // line and gets the fixed key 'all', which the records below use too, so both
                // kinds go through the same comparison.
                QString tool_columns = grouped ? QStringLiteral("STATE") : QStringLiteral("'all'");
                for (const char* field : { "POP_2010", "NAME" }) {
                    for (const StatisticsType type : types) {
                        OutStatistics statistic;
                        statistic.setStatisticsType(type);
                        statistic.setOnStatisticField(QString::fromLatin1(field));
                        // The output name holds the type's number and the field, as in S1_POP_2010
                        // for the sum. The checks below rebuild the name from the same two parts
                        // to find the value.
                        statistic.setOutStatisticFieldName(QStringLiteral("S%1_%2").arg(int(type)).arg(field));
                        statistics.append(statistic);
                        // quote() keeps the kind of value visible in the text: numbers stay bare,
                        // text gets single quotes and a null becomes the word NULL. The checks
                        // below choose their comparison by that.
                        if (int(type) < 5)
                            tool_columns += QStringLiteral(" || '|' || quote(%1(%2))").arg(tool_functions[type], field);
                    }
                    // Lists the numbers of the group, from which the variance is computed here.
                    // The case turns text into null, which group_concat skips, so NAME adds only
                    // values stored as numbers. The ifnull is needed because a group without
                    // numbers would otherwise make the whole line null.
                    tool_columns += QStringLiteral(
                        " || '|' || ifnull(group_concat(case when typeof(%1) in ('integer', 'real') then %1 end, "
                        "' '), '')")
                                        .arg(QString::fromLatin1(field));
                }
                query.setOutStatistics(statistics);
                // The parentheses hold the OR of the third clause together once the id list
                // follows with AND. An empty clause becomes 1, which is true for each row.
                QString tool_where = *where ? QStringLiteral("(%1)").arg(QString::fromLatin1(where)) : "1";
                // The tool knows no geometry, so the polygon reaches it as the ids GEOS picked.
                if (spatial)
                    tool_where += QStringLiteral(" AND OBJECTID IN (%1)").arg(picked.join(','));
                const QStringList tool = tool_answers(file->path,
                    { QStringLiteral("select %1 from Parcels where %2%3")
                            .arg(tool_columns, tool_where, grouped ? " group by STATE" : "") })
                                             .first();

                QSignalSpy errors(parcels, &FeatureTable::queryError);
                std::unique_ptr<FeatureResult> result(wait_for_features(parcels, query, errors));
                ASSERT_TRUE(result) << context.toStdString();
                // The message reads the first error, which is fine because googletest evaluates it
                // only when the check has failed.
                ASSERT_EQ(errors.count(), 0)
                    << context.toStdString() << ": " << errors.first().first().toString().toStdString();
                auto* records = static_cast<AggregateFeatureIterator*>(result->iterator());
                QMap<QString, QVariantMap> ours;
                while (records->hasNext()) {
                    const QVariantMap record = records->next();
                    ours.insert(grouped ? record.value("STATE").toString() : QStringLiteral("all"), record);
                }
                // Compares the number of groups first; a group missing on our side would otherwise
                // show up below only as an empty record.
                ASSERT_EQ(ours.size(), tool.size()) << context.toStdString();
                for (const QString& line : tool) {
                    const QStringList parts = line.split('|');
                    // One group, then five quoted values and one list of numbers for each of the
                    // two fields: 1 + 2 * 6 = 13. A "|" inside a name would break this count.
                    ASSERT_EQ(parts.size(), 13) << line.toStdString();
                    const QVariantMap record = ours.value(parts.at(0));
                    // Walks the columns in the order the select was built: POP_2010 has its values
                    // at 1 to 5 and its list at 6, NAME has 7 to 11 and 12. A change to the select
                    // has to be repeated here.
                    int column = 1;
                    for (const char* field : { "POP_2010", "NAME" }) {
                        for (int type = 0; type < 5; ++type, ++column) {
                            const QString name = QStringLiteral("S%1_%2").arg(type).arg(field);
                            const QString expected = parts.at(column);
                            const std::string what = context.toStdString() + " " + name.toStdString();
                            ++answers;
                            // A statistic without a value is left out of the record altogether, so
                            // the key must be absent and not merely hold a null.
                            if (expected == QLatin1String("NULL")) {
                                EXPECT_FALSE(record.contains(name)) << what;
                            } else if (expected.startsWith('\'')) {
                                // Takes off the quotes that quote() added: 'Oak' has five
                                // characters, and the three from index 1 are the name.
                                EXPECT_EQ(record.value(name).toString(), expected.mid(1, expected.size() - 2)) << what;
                                // toString() would turn a number into text as well, so the type is
                                // checked on its own.
                                EXPECT_EQ(record.value(name).type(), QVariant::String) << what;
                            } else {
                                EXPECT_NEAR(record.value(name).toDouble(), expected.toDouble(),
                                    1e-9 * std::abs(expected.toDouble()))
                                    << what;
                            }
                        }
                        // The step past the list belongs here: the inner loop stops on it, and the
                        // next field's values start right behind it.
                        const std::optional<double> variance = sample_variance(parts.at(column++));
                        // Types 5 and 6 are the standard deviation and the variance; the first is
                        // the square root of the second, so one computed number serves both.
                        for (const int type : { 5, 6 }) {
                            const QString name = QStringLiteral("S%1_%2").arg(type).arg(field);
                            const std::string what = context.toStdString() + " " + name.toStdString();
                            ++answers;
                            if (!variance) {
                                EXPECT_FALSE(record.contains(name)) << what;
                                continue;
                            }
                            const double value = type == 5 ? std::sqrt(*variance) : *variance;
                            // The small fixed part matters when the variance is 0, where a purely
                            // relative tolerance would leave no room for rounding.
                            EXPECT_NEAR(record.value(name).toDouble(), value, 1e-9 * value + 1e-12) << what;
                        }
                    }
                }
            }
        }
    }
    // Three clauses, grouped or not, with and without the polygon, make 12 queries of 14
    // statistics each. One record per query would give exactly 168 values, so more than that shows
    // that grouping returned several groups.
    EXPECT_GT(answers, 12 * 14);
}

// Distinct values over the rows a geometry picks; a query that fails while
// its rows are read reports the failure instead of an empty answer.
TEST_F(Parcels_2000, distinct_values_in_an_area_and_a_failing_cursor)
{
    const QStringList picked = picked_ids(*file);
    Query query;
    query.setWhere(QStringLiteral("STATUS <> 2"));
    query.setGeometry(picking_geometry());
    query.setOutFields({ QStringLiteral("NAME") });
    query.setReturnGeometry(false);
    // Distinct applies to the out fields, here NAME alone, so each name must come once however
    // many parcels share it.
    query.setReturnDistinctValues(true);
    QSignalSpy errors(parcels, &FeatureTable::queryFeaturesError);
    std::unique_ptr<FeatureResult> result(wait_for_features(parcels, query, errors));
    ASSERT_TRUE(result);
    EXPECT_EQ(errors.count(), 0);
    QStringList ours;
    auto* features = static_cast<FeatureQueryIterator*>(result->iterator());
    while (features->hasNext())
        ours.append(features->next()->attributeValue(QStringLiteral("NAME")).toString());
    // The query asks for no order, so the names are sorted here while the tool sorts its own.
    std::sort(ours.begin(), ours.end());
    // The angle brackets keep an empty name from becoming a blank line, which tool_answers would
    // drop.
    const QStringList tool = tool_answers(file->path,
        { QStringLiteral("select distinct '<' || NAME || '>' from Parcels where STATUS <> 2 and OBJECTID in (%1) "
                         "order by NAME")
                .arg(picked.join(',')) })
                                 .first();
    QStringList expected;
    // Removes the brackets again: "<Oak>" has five characters, of which the middle three are kept.
    for (const QString& name : tool)
        expected.append(name.mid(1, name.size() - 2));
    EXPECT_EQ(ours, expected);
    EXPECT_GT(ours.size(), 3);

    // SQLite fails the step, not the statement: abs() of the least integer.
    Query failing;
    // The clause is valid SQL, but the positive counterpart of that integer does not fit in 64
    // bits, so SQLite reports an overflow once it evaluates the expression. This reaches the error
    // path of reading rows, which a syntax error would not.
    failing.setWhere(QStringLiteral("abs(-9223372036854775807 - 1) > 0"));
    failing.setOutFields({ QStringLiteral("NAME") });
    failing.setReturnDistinctValues(true);
    QSignalSpy failures(parcels, &FeatureTable::queryFeaturesError);
    EXPECT_EQ(wait_for_features(parcels, failing, failures), nullptr);
    // wait_for_features also gives null on a timeout; the single error signal shows that the query
    // did end, and with a failure.
    ASSERT_EQ(failures.count(), 1);
    EXPECT_FALSE(failures.first().first().toString().isEmpty());
}

// A limit counts the rows that match the geometry, not the index's
// candidates; ordered queries hand features out in sqlite3's order.
TEST_F(Parcels_2000, limits_count_matches_and_features_come_in_the_order_asked)
{
    const QStringList picked = picked_ids(*file);
    for (const int limit : { 1, 3, 50, 5000 }) {
        Query query;
        query.setGeometry(picking_geometry());
        query.setMaxFeatures(limit);
        const QList<qint64> ids = parcels->queryIdsNow(query);
        // Small limits are met in full, while 5000 is more than the table holds and must return
        // each match. If the limit cut off candidates before the geometry test, fewer ids than the
        // limit could come back.
        EXPECT_EQ(ids.size(), std::min(limit, int(picked.size()))) << limit;
        // The query does not say which matches to keep under a limit, so only membership is
        // checked.
        for (const qint64 id : ids)
            EXPECT_TRUE(picked.contains(QString::number(id))) << limit << " " << id;
    }

    for (const bool spatial : { false, true }) {
        Query query;
        query.setWhere(QStringLiteral("STATUS = 1"));
        // OBJECTID breaks ties between equal areas. That leaves a single valid order, so the two
        // lists can be compared row by row without sorting.
        query.setOrderByFields({ { QStringLiteral("AREA"), OrderByFieldsDescending },
            { QStringLiteral("OBJECTID"), OrderByFieldsAscending } });
        if (spatial)
            query.setGeometry(picking_geometry());
        QSignalSpy errors(parcels, &FeatureTable::queryFeaturesError);
        std::unique_ptr<FeatureResult> result(wait_for_features(parcels, query, errors));
        ASSERT_TRUE(result);
        QStringList ours;
        auto* features = static_cast<FeatureQueryIterator*>(result->iterator());
        while (features->hasNext())
            ours.append(QString::number(features->next()->uniqueId()));
        const QStringList tool = tool_answers(file->path,
            { QStringLiteral("select OBJECTID from Parcels where STATUS = 1%1 order by AREA desc, OBJECTID")
                    .arg(spatial ? QStringLiteral(" and OBJECTID in (%1)").arg(picked.join(',')) : QString()) })
                                     .first();
        // Compared unsorted, since the order is what is being tested. The second round adds the
        // polygon, where the order must survive the geometry test as well.
        EXPECT_EQ(ours, tool) << spatial;
        EXPECT_GT(tool.size(), 50);
    }
}

// The order-by columns of each row, "|"-joined, nulls as "null": rows tied
// in every column asked for look alike, so the lists compare whatever order
// a tie comes in.
QString order_key(const QVariantMap& values, const QStringList& columns)
{
    // Columns are looked up by their exact letter case, and one the row lacks reads as "null",
    // just like a null value. Callers must therefore pass the names as the attributes spell them.
    QStringList key;
    for (const QString& column : columns) {
        const QVariant value = values.value(column);
        // A double is rounded to a whole number so that a sum held as 12.0 reads "12", as sqlite3
        // prints an integer sum. The keys thus suit columns with whole values; two rows differing
        // only in a fraction would look alike.
        key.append(!value.isValid() || value.isNull()   ? QStringLiteral("null")
                : value.userType() == QMetaType::Double ? QString::number(std::llround(value.toDouble()))
                                                        : value.toString());
    }
    return key.join(QLatin1Char('|'));
}

// The same keys of the rows a select of the tool's answers; `rest` follows
// the column list ("from ... order by ...").
QStringList tool_order_keys(const QString& path, const QStringList& columns, const QString& rest)
{
    QStringList key;
    // Each column gets its own ifnull, since one null would make the joined key null and its line
    // would be dropped. For STATE and CNT the select starts "select ifnull(STATE, 'null') || '|'
    // || ifnull(CNT, 'null')".
    for (const QString& column : columns)
        key.append(QStringLiteral("ifnull(%1, 'null')").arg(column));
    return tool_answers(path, { QStringLiteral("select ") + key.join(QStringLiteral(" || '|' || ")) + ' ' + rest })
        .first();
}

// The keys of the rows a features or statistics query answers, in the order
// they come; empty after an error.
QStringList order_keys(GeodatabaseFeatureTable* table, const Query& query, const QStringList& columns)
{
    QSignalSpy errors(table, &FeatureTable::queryFeaturesError);
    std::unique_ptr<FeatureResult> result(wait_for_features(table, query, errors));
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // list, so this records the failure and the empty list below ends the work.
    EXPECT_TRUE(result && errors.isEmpty())
        << (errors.isEmpty() ? std::string() : errors.first().first().toString().toStdString());
    QStringList keys;
    if (!result)
        return keys;
    // The type of the result decides which iterator class the pointer stands for; the casts
    // themselves do not check it. Both kinds are read in the order they come.
    if (result->featureResultType() == FeatureResultTypeAggregateFeatureQuery) {
        auto* records = static_cast<AggregateFeatureIterator*>(result->iterator());
        while (records->hasNext())
            keys.append(order_key(records->next(), columns));
    } else {
        auto* features = static_cast<FeatureQueryIterator*>(result->iterator());
        while (features->hasNext())
            keys.append(order_key(features->next()->attributes(), columns));
    }
    return keys;
}

// Orders as applications write them in a query's JSON, each against sqlite3's
// ORDER BY on the same file, and written back in the canonical form.
TEST_F(Parcels_2000, orders_as_applications_write_them_equal_sqlites)
{
    // One order in three forms: the JSON value as an application sends it, the ORDER BY it means
    // for the tool, and the text the query must write back.
    struct Case
    {
        const char* member;
        const char* tool_order;
        const char* written;
    };
    // The forms cover one string with commas, a list of strings and a list of objects whose order
    // is a number or a word. A missing direction means ascending, and 1 means descending. Extra
    // blanks and tabs vanish, while the letter case of a field name is kept: "name Asc" is written
    // back as "name ASC".
    for (const Case& c : { Case { R"("STATUS DESC, NAME ASC")", "STATUS desc, NAME asc", "STATUS DESC,NAME ASC" },
             Case { R"("STATUS DESC,NAME")", "STATUS desc, NAME asc", "STATUS DESC,NAME ASC" },
             Case { R"("POP_2010")", "POP_2010 asc", "POP_2010 ASC" },
             Case { R"("STATUS desc")", "STATUS desc", "STATUS DESC" },
             Case { R"("  STATE\tDesc ,  POP_2010  ,name Asc ")", "STATE desc, POP_2010 asc, NAME asc",
                 "STATE DESC,POP_2010 ASC,name ASC" },
             Case { R"("STATUS DESC,NAME ASC")", "STATUS desc, NAME asc", "STATUS DESC,NAME ASC" },
             Case { R"([{"fieldName":"STATUS","order":1}])", "STATUS desc", "STATUS DESC" },
             Case { R"([{"fieldName":"STATE","order":"desc"},{"fieldName":"POP_2010"},{"fieldName":"NAME","order":0}])",
                 "STATE desc, POP_2010 asc, NAME asc", "STATE DESC,POP_2010 ASC,NAME ASC" },
             Case { R"(["STATUS DESC", " NAME"])", "STATUS desc, NAME asc", "STATUS DESC,NAME ASC" } }) {
        SCOPED_TRACE(c.member);
        QStringList columns;
        // The columns to compare come from the tool's order, which spells the names as the table
        // does: "STATUS desc, NAME asc" gives STATUS and NAME. The application's form would not
        // do, since it may write name in lower case.
        for (const QString& term : QString::fromLatin1(c.tool_order).split(QLatin1Char(',')))
            columns.append(term.trimmed().section(QLatin1Char(' '), 0, 0));
        Query query;
        // All fields are requested so that the attributes hold each column of the order. The
        // member goes in unquoted, because it is JSON already.
        query.setJson(QStringLiteral(R"({"where":"OBJECTID <= 600","outFields":"*","orderByFields":%1})")
                          .arg(QString::fromUtf8(c.member)));
        // The order is parsed when the JSON is set, so an entry that cannot be read would already
        // show here, before a query runs.
        EXPECT_EQ(query.orderByFieldsError(), QString());
        EXPECT_EQ(
            query.toParameterMap().value(QStringLiteral("orderByFields")).toString(), QString::fromLatin1(c.written));
        const QStringList tool = tool_order_keys(file->path, columns,
            QStringLiteral("from Parcels where OBJECTID <= 600 order by ") + QString::fromLatin1(c.tool_order));
        EXPECT_EQ(order_keys(parcels, query, columns), tool);
        // The condition on OBJECTID keeps 600 rows, so an order is compared over the whole set and
        // not over a handful.
        EXPECT_EQ(tool.size(), 600);
    }
}

// Statistics ordered by their own output names (in any letter case), by a
// group field and in the list form, against sqlite3's GROUP BY ... ORDER BY.
TEST_F(Parcels_2000, statistics_ordered_by_their_output_names_equal_sqlites)
{
    // The group field, the order as JSON and the same order for the tool. The JSON forms vary the
    // letter case of the output names, as in "total" and "Cnt" for TOTAL and CNT.
    struct Case
    {
        const char* group;
        const char* order;
        const char* tool_order;
    };
    for (const Case& c : { Case { "STATE", R"("CNT DESC, STATE")", "CNT desc, STATE asc" },
             Case { "STATUS", R"("total desc")", "TOTAL desc" }, Case { "STATE", R"("STATE DESC")", "STATE desc" },
             Case { "STATUS", R"([{"fieldName":"Cnt","order":1},"TOTAL"])", "CNT desc, TOTAL asc" } }) {
        SCOPED_TRACE(c.order);
        Query query;
        // Each query asks for the same two statistics, so only the grouping and the order change
        // from case to case.
        query.setJson(QStringLiteral(R"({"where":"STATUS <> 3 OR POP_2010 > 500","groupByFieldsForStatistics":"%1",
            "outStatistics":[{"statisticType":"count","onStatisticField":"OBJECTID","outStatisticFieldName":"CNT"},
                {"statisticType":"sum","onStatisticField":"POP_2010","outStatisticFieldName":"TOTAL"}],
            "orderByFields":%2})")
                          .arg(QString::fromLatin1(c.group), QString::fromUtf8(c.order)));
        // Spelled as the query declares its outputs, because order_key looks them up by exact name
        // even when the order wrote them in another case.
        const QStringList columns { QString::fromLatin1(c.group), "CNT", "TOTAL" };
        // Grouping and order sit in a subselect, so that the outer select can apply ifnull to CNT
        // and TOTAL like ordinary columns.
        const QStringList tool = tool_order_keys(file->path, columns,
            QStringLiteral("from (select %1, count(OBJECTID) as CNT, sum(POP_2010) as TOTAL from Parcels "
                           "where STATUS <> 3 OR POP_2010 > 500 group by %1 order by %2)")
                .arg(QString::fromLatin1(c.group), QString::fromLatin1(c.tool_order)));
        EXPECT_EQ(order_keys(parcels, query, columns), tool);
        // With only one or two groups, a wrong order could too easily pass for the right one.
        EXPECT_GE(tool.size(), 3);
    }
}

// An order entry that cannot be read, or that names no field and no output
// of the statistics: the error names it, and no rows come in another order.
TEST_F(Parcels_2000, orders_that_cannot_be_run_fail_naming_the_entry)
{
    // The JSON value of the order and the complete message expected for it.
    struct Case
    {
        const char* member;
        const char* message;
    };
    // A fragment of a JSON object that ends in a comma, so it can be placed directly before the
    // orderByFields member or be left out.
    const char* statistics = R"("groupByFieldsForStatistics":"STATE","outStatistics":[{"statisticType":"count",
        "onStatisticField":"OBJECTID","outStatisticFieldName":"CNT"}],)";
    // The message quotes the offending entry alone, not the whole order: a text entry as it was
    // written, an object as compact JSON. An empty place between or after commas counts as an
    // entry too and is quoted as ''. The last two entries read well but name no field, so they
    // fail with the other message.
    for (const Case& c : { Case { R"("STATUS SIDEWAYS")", "Invalid orderByFields entry: 'STATUS SIDEWAYS'" },
             Case { R"("STATUS DESC EXTRA")", "Invalid orderByFields entry: 'STATUS DESC EXTRA'" },
             Case { R"("STATUS DESC,,NAME")", "Invalid orderByFields entry: ''" },
             Case { R"("STATUS DESC,")", "Invalid orderByFields entry: ''" },
             Case { R"([{"fieldName":"STATUS","order":2}])",
                 R"(Invalid orderByFields entry: '{"fieldName":"STATUS","order":2}')" },
             Case { R"([{"order":1}])", R"(Invalid orderByFields entry: '{"order":1}')" },
             Case { R"([5])", "Invalid orderByFields entry: '5'" },
             Case { R"({"fieldName":"STATUS"})", R"(Invalid orderByFields entry: '{"fieldName":"STATUS"}')" },
             Case { R"("NOPE DESC")", "Invalid field name: NOPE" },
             Case { R"("CNT DESC")", "Invalid field name: CNT" } }) {
        for (const bool with_statistics : { false, true }) {
            // An output name orders only the statistics it names.
            if (with_statistics && QByteArray(c.member).contains("CNT"))
                continue;
            SCOPED_TRACE(std::string(c.member) + (with_statistics ? " with statistics" : ""));
            Query query;
            query.setJson(
                QStringLiteral(R"({%1"orderByFields":%2})")
                    .arg(with_statistics ? QString::fromUtf8(statistics) : QString(), QString::fromUtf8(c.member)));
            QSignalSpy features_errors(parcels, &FeatureTable::queryFeaturesError);
            QSignalSpy errors(parcels, &FeatureTable::queryError);
            EXPECT_EQ(wait_for_features(parcels, query, errors), nullptr);
            // Null alone could mean a timeout. One error signal with the exact text shows that the
            // query was refused for this entry.
            ASSERT_EQ(features_errors.count(), 1);
            EXPECT_EQ(features_errors.first().first().toString(), QString::fromUtf8(c.message));
            if (with_statistics)
                continue;
            // The ids query is tried only without statistics. It must refuse the same order with
            // the same message, and hand back an empty list instead of ids in some other order.
            QSignalSpy ids_errors(parcels, &FeatureTable::queryIdsError);
            EXPECT_TRUE(parcels->queryIdsNow(query).isEmpty());
            ASSERT_EQ(ids_errors.count(), 1);
            EXPECT_EQ(ids_errors.first().first().toString(), QString::fromUtf8(c.message));
        }
    }
}

// Queries the table refuses, and what is no SQL: error signals with the
// message, then an empty completion, never rows of another statement.
TEST_F(Parcels_2000, refused_queries_fail_with_their_error)
{
    // A where clause, the out fields and the start of the message; the rest of the message may
    // vary.
    struct Case
    {
        const char* where;
        QStringList out_fields;
        const char* message_start;
    };
    // Three of the entries try to end the part of the statement they are placed in and go on with
    // SQL of their own: a field name that closes a parenthesis, a clause that adds a UNION, and
    // one that adds a second statement. The remaining one simply does not parse.
    for (const Case& c : { Case { "", { "NAME) FROM Owners; --" }, "Invalid field name" },
             Case { "1=1) UNION SELECT OBJECTID FROM Owners WHERE (1=1", {}, "Invalid where clause" },
             Case { "this is not sql", {}, "" },
             Case { "NAME = 'x'; DELETE FROM Parcels", {}, "Invalid where clause" } }) {
        Query query;
        query.setWhere(QString::fromLatin1(c.where));
        query.setOutFields(c.out_fields);
        QSignalSpy query_errors(parcels, &FeatureTable::queryError);
        QSignalSpy ids_errors(parcels, &FeatureTable::queryIdsError);
        QSignalSpy ids(parcels, &FeatureTable::queryIdsComplete);
        EXPECT_TRUE(parcels->queryIdsNow(query).isEmpty()) << c.where;
        ASSERT_EQ(ids_errors.count(), 1) << c.where;
        EXPECT_TRUE(ids_errors.first().first().toString().startsWith(QString::fromLatin1(c.message_start)));
        // startsWith() accepts an empty prefix, so this check makes sure on its own that there is
        // some text in the message.
        EXPECT_FALSE(ids_errors.first().first().toString().isEmpty());
        // The completion signal follows an error as well, with no ids, so a listener that waits
        // only for completion is not left waiting.
        EXPECT_EQ(ids.count(), 1);
        EXPECT_TRUE(ids.first().first().value<QList<qint64>>().isEmpty());

        QSignalSpy features_errors(parcels, &FeatureTable::queryFeaturesError);
        QSignalSpy errors(parcels, &FeatureTable::queryError);
        EXPECT_EQ(wait_for_features(parcels, query, errors), nullptr);
        // A refused features query reports through its own error signal and through the general
        // one, once each.
        EXPECT_EQ(features_errors.count(), 1);
        EXPECT_EQ(errors.count(), 1);
    }
    // Counts the rows with the sqlite3 tool, outside the table under test, to show that the DELETE
    // never ran. The other tests of the suite read the same file and need its 2000 rows.
    EXPECT_EQ(sqlite(file->path, QStringLiteral("select count(*) from Parcels;")).trimmed(), QStringLiteral("2000"));

    // Without a source: the table's own message.
    GeodatabaseFeatureTable free_table;
    QSignalSpy errors(&free_table, &FeatureTable::queryIdsError);
    // A table constructed on its own has no data behind it; the query must answer with an error
    // and an empty list.
    EXPECT_TRUE(free_table.queryIdsNow(Query()).isEmpty());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().first().toString(), QStringLiteral("The feature table is not initialized"));
}

// The feature-set names of the engine's field types.
TEST(LocalQuery, field_type_names)
{
    // Several engine types share a name, such as 1, 2 and 3 for integers, so the engine's type
    // cannot be recovered from the name alone.
    const std::pair<int, const char*> names[] = { { 0, "vexaFieldTypeDouble" }, { 1, "vexaFieldTypeInteger" },
        { 2, "vexaFieldTypeInteger" }, { 3, "vexaFieldTypeInteger" }, { 4, "vexaFieldTypeGUID" },
        { 5, "vexaFieldTypeDouble" }, { 6, "vexaFieldTypeDouble" }, { 7, "vexaFieldTypeDate" },
        { 8, "vexaFieldTypeString" }, { 9, "vexaFieldTypeOID" }, { 10, "vexaFieldTypeGlobalID" },
        { 11, "vexaFieldTypeBlob" }, { 12, "vexaFieldTypeGeometry" }, { 13, "vexaFieldTypeRaster" },
        { 14, "vexaFieldTypeXML" }, { 15, "" }, { 200, "" } };
    for (const auto& [type, name] : names)
        EXPECT_EQ(field_type_name(type), QString::fromLatin1(name)) << type;
}

// What a QVariant becomes for each field type: a value, a null value, or
// nothing to write (it does not convert, or the type takes none).
TEST(LocalQuery, variants_as_engine_values)
{
    using Gdb::Value_type;
    // Written with braces and capitals, the form guid_to_text returns, so the same text serves as
    // input and as expected output, also for the value passed as a QUuid.
    const QString guid_text = QStringLiteral("{12345678-9ABC-DEF0-1234-56789ABCDEF0}");
    // Turns the three outcomes into text that can be compared: "nothing" when there is no value to
    // write, "null" for a null value, and otherwise the value itself. The two empty outcomes must
    // stay distinct, since one means that a null is written and the other that the conversion was
    // refused.
    auto text_of = [](const std::optional<Gdb::Row_value>& value, Value_type type) -> std::string {
        if (!value)
            return "nothing";
        if (value->is_null())
            return "null";
        // The getter has to match the type the value was made for, so the type is passed along
        // with it.
        switch (type) {
        case Value_type::int16:
            return std::to_string(value->get_int16());
        case Value_type::int32:
            return std::to_string(value->get_int32());
        case Value_type::int64:
        case Value_type::object_id:
            return std::to_string(value->get_int64());
        case Value_type::float32:
            // to_string writes six decimals, which is why 1.5 is expected as "1.500000".
            return std::to_string(value->get_float());
        case Value_type::float64:
            return std::to_string(value->get_double());
        case Value_type::date:
            return std::to_string(value->get_date().milliseconds());
        case Value_type::guid:
        case Value_type::global_id:
            return Vexa_runtimecore::Map_renderer::Feature_cache::Data_source::guid_to_text(value->get_guid());
        // Reads strings and XML. Blobs, geometries and rasters are expected to give no value and
        // so return before the switch.
        default:
            return value->get_string();
        }
    };
    // A field type, the value offered to it and the text that text_of must give for the outcome.
    struct Case
    {
        Value_type type;
        QVariant value;
        std::string expected;
    };
    // Text converts to a number where it reads as one: "41" does, "forty" does not. The 64-bit
    // case, 2 to the power of 40, would not fit in 32 bits. A date is accepted as a QDateTime or
    // as milliseconds, where 86400000 is one day. A GUID is taken from text or a QUuid but not
    // from a byte array, even one that spells a GUID.
    const Case cases[] = {
        { Value_type::int16, QVariant(), "null" },
        { Value_type::int16, 12, "12" },
        { Value_type::int32, QStringLiteral("41"), "41" },
        { Value_type::int32, QStringLiteral("forty"), "nothing" },
        { Value_type::int64, QVariant(qint64(1) << 40), "1099511627776" },
        { Value_type::object_id, 7, "7" },
        { Value_type::float32, 1.5, "1.500000" },
        { Value_type::float64, QStringLiteral("2.25"), "2.250000" },
        { Value_type::date, QDateTime::fromMSecsSinceEpoch(1500000000000LL, Qt::UTC), "1500000000000" },
        { Value_type::date, qint64(86400000), "86400000" },
        { Value_type::string, QStringLiteral("Ünïcode"), "Ünïcode" },
        { Value_type::xml, QStringLiteral("<a/>"), "<a/>" },
        { Value_type::guid, guid_text, guid_text.toStdString() },
        { Value_type::global_id, QUuid(guid_text), guid_text.toStdString() },
        { Value_type::guid, QVariant(QByteArray("12345678-9abc-def0-1234-56789abcdef0")), "nothing" },
        { Value_type::guid, QStringLiteral("not a guid"), "nothing" },
        { Value_type::blob, QByteArray("bytes"), "nothing" },
        { Value_type::geometry, QStringLiteral("x"), "nothing" },
        { Value_type::raster, QStringLiteral("x"), "nothing" },
        { Value_type::none, 1, "nothing" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_of(variant_to_engine_value(c.type, c.value), c.type), c.expected)
            << int(c.type) << " " << c.value.toString().toStdString();
    }
}

} // namespace geodatabase_query_test
