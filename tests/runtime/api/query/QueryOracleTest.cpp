// Two oracles of the query task over the stand-in's SQLite store: the sqlite3
// tool selects the object ids of each generated where clause on the store
// (through the layer view the stand-in publishes), and GDAL's feature-service
// JSON driver reads the reply bytes of the same request; both must agree
// with the FeatureSet the task made.

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "query/QueryTask.h"

#include "Query_stand_in.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace query_oracle_test {

using namespace VexaRuntimeQt;
using namespace query_stand_in;

// Each name strains some step between clause and store: quotes, LIKE wildcards, characters
// reserved in URLs, letters outside ASCII, a tab and outer blanks. The rows and the generated
// clauses both draw on this list, so equality clauses have something to find.
const QStringList names { QStringLiteral("Main"), QStringLiteral("main st"), QStringLiteral("O'Brien"),
    QStringLiteral("100% sure"), QStringLiteral("a_b"), QStringLiteral("A+B"), QStringLiteral("x&y"),
    QStringLiteral("k=v"), QStringLiteral("#1"), QStringLiteral("Zürich"), QStringLiteral("東京"),
    QStringLiteral("tab\there"), QStringLiteral("  spaced "), QStringLiteral("ab") };

// Builds forty rows from the index alone, so each run loads the same store. Row 10, for example,
// has the NAME at index 10, POP 370 % 101 = 67, AREA 2.5 and NOTE "note 2".
QJsonArray oracle_rows()
{
    QJsonArray rows;
    for (int i = 0; i < 40; ++i) {
        QJsonObject attributes { { "NAME", names.at(i % names.size()) }, { "POP", (i * 37) % 101 },
            { "AREA", i * 0.25 } };
        // Rows 0, 3, 6 and so on get no NOTE at all, which gives the IS NULL clauses rows to
        // select.
        if (i % 3 != 0)
            attributes.insert("NOTE", QStringLiteral("note %1").arg(i % 4));
        QJsonArray ring;
        // Three to seven corners on a circle of radius 0.4 around (i, i % 7). The minus before the
        // sine makes the ring run clockwise.
        const int vertices = 3 + i % 5;
        for (int v = 0; v < vertices; ++v)
            ring.append(QJsonArray { i + std::cos(v * 6.283185307179586 / vertices) * 0.4,
                (i % 7) - std::sin(v * 6.283185307179586 / vertices) * 0.4 });
        // The ring is closed with a copy of its first point; computing the angle of a full turn
        // could miss it by a rounding error.
        ring.append(ring.first());
        QJsonArray rings;
        // Appended because braces around a single QJsonArray would copy it instead of nesting it.
        rings.append(ring);
        rows.append(QJsonObject { { "attributes", attributes }, { "geometry", QJsonObject { { "rings", rings } } } });
    }
    return rows;
}

// Makes an SQL string literal by doubling the quotes inside: O'Brien becomes 'O''Brien'. The
// replacement works on a copy, since replace changes the string it is called on.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Draws one of nine clause shapes and fills it from the generator, so the seed fixes the whole
// sequence of clauses.
QString generated_where(std::mt19937& random)
{
    // The plain remainder gives the same picks with each standard library, which
    // std::uniform_int_distribution does not promise. n must be above zero.
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const QString name = names.at(pick(names.size()));
    switch (pick(9)) {
    case 0:
        return QStringLiteral("NAME = ") + quoted(name);
    case 1:
        // The cut name can hold a wildcard itself: "a_b" gives 'a_%', which matches "ab" as well.
        return QStringLiteral("NAME LIKE ") + quoted(name.left(2) + QLatin1Char('%'));
    case 2:
        // ESCAPE belongs to the second LIKE only. The first finds two-character names ending in b,
        // the second a literal percent sign, as in "100% sure".
        return QStringLiteral("NAME LIKE '_b' OR NAME LIKE '%\\%%' ESCAPE '\\'");
    case 3:
        return QStringLiteral("POP + 1 > %1").arg(pick(100));
    case 4:
        return QStringLiteral("NAME IN (%1, %2, 'none')").arg(quoted(name), quoted(names.at(pick(names.size()))));
    case 5:
        return pick(2) ? QStringLiteral("NOTE IS NULL") : QStringLiteral("NOTE IS NOT NULL AND POP < %1").arg(pick(100));
    case 6:
        // The second arg call scans the text with the name already in it, so no entry of names may
        // hold a percent sign followed by a digit.
        return QStringLiteral("NAME <> %1 AND AREA >= %2").arg(quoted(name)).arg(pick(10) * 0.5);
    case 7:
        return QStringLiteral("NOTE = 'note %1' OR NAME = '#1'").arg(pick(4));
    default:
        // The percent sign before " 7" is followed by a blank, so arg leaves it alone and it stays
        // SQL's remainder operator.
        return QStringLiteral("(POP % 7) = %1 AND NAME <> 'k=v'").arg(pick(7));
    }
}

// Runs the sqlite3 tool on the store and returns the ids the clause selects, in ascending order.
// The SQL goes through standard input as UTF-8, so no argument quoting touches the clause.
QList<qint64> sqlite_ids(const QString& database, const QString& view_sql, const QString& where)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), { QStringLiteral("-readonly"), database });
    sqlite.waitForStarted();
    sqlite.write((view_sql + QStringLiteral(";\nSELECT _oid FROM layer_view WHERE ") + where
                     + QStringLiteral(" ORDER BY _oid;\n"))
                     .toUtf8());
    // The end of input is what makes the tool quit; without it the unlimited wait below would not
    // return.
    sqlite.closeWriteChannel();
    EXPECT_TRUE(sqlite.waitForFinished(-1));
    // Keeps a failed run from passing for a clause that selects nothing.
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    QList<qint64> ids;
    // The output ends in a line break, so the last piece of the split is empty and is skipped.
    for (const QByteArray& line : sqlite.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            ids.append(line.trimmed().toLongLong());
    return ids;
}

QList<qint64> set_ids(const FeatureSet& set)
{
    QList<qint64> ids;
    for (const Graphic* feature : set.features())
        ids.append(feature->attributeValue(QStringLiteral("OBJECTID")).toLongLong());
    // Sorted to match the ORDER BY of sqlite_ids; the query itself asks for no order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

using QueryOracleTest = Query_stand_in_test;

TEST_F(QueryOracleTest, WhereClausesSelectWhatSqliteSelects)
{
    load_rows(*server, 0, oracle_rows());
    const QJsonObject summary = feature_control(*server, QJsonObject { { "summary", "brief" } });
    const QString database = summary.value("database").toString();
    const QString view_sql = summary.value("views").toObject().value("Query/0").toString();
    ASSERT_FALSE(view_sql.isEmpty());

    QueryTask task(layer_url(0), nullptr);
    // A fixed seed, so a clause that fails is generated again on the next run.
    std::mt19937 random(226);
    int agreed = 0;
    constexpr int count = 50;
    for (int i = 0; i < count; ++i) {
        Query query;
        query.setWhere(generated_where(random));
        query.setOutFields({ QStringLiteral("OBJECTID") });
        query.setReturnGeometry(false);
        std::unique_ptr<FeatureSet> set(task.execute(query));
        ASSERT_NE(set, nullptr) << query.where().toStdString();
        const QList<qint64> expected = sqlite_ids(database, view_sql, query.where());
        EXPECT_EQ(set_ids(*set), expected) << query.where().toStdString();
        agreed += set_ids(*set) == expected ? 1 : 0;
    }
    EXPECT_EQ(agreed, count);
}

TEST_F(QueryOracleTest, GdalReadsTheSameReply)
{
    load_rows(*server, 0, oracle_rows());
    QueryTask task(layer_url(0), nullptr);
    Query query;
    query.setWhere(QStringLiteral("POP > 20"));
    std::unique_ptr<FeatureSet> set(task.execute(query));
    ASSERT_NE(set, nullptr);
    // Taken before the request is repeated below, while the last entry is still the task's own.
    const RecordedRequest request = service_requests(*server).last();

    // The same request's reply bytes, as the stand-in sends them.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(server->httpUrl(request.path + QLatin1Char('?') + request.query)));
    ASSERT_TRUE(wait_until([reply] { return reply->isFinished(); }));
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("reply.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before the other process opens the file.
    file.close();
    QProcess gdal;
    // Seventeen significant digits: the coordinates come back as sent.
    gdal.start(QStringLiteral("ogr2ogr"), { QStringLiteral("-f"), QStringLiteral("GeoJSON"), QStringLiteral("-lco"),
                                              QStringLiteral("SIGNIFICANT_FIGURES=17"), QStringLiteral("/vsistdout/"),
                                              QStringLiteral("ESRIJSON:") + file.fileName() });
    ASSERT_TRUE(gdal.waitForFinished(-1));
    ASSERT_EQ(gdal.exitCode(), 0) << gdal.readAllStandardError().toStdString();
    const QJsonArray peer = QJsonDocument::fromJson(gdal.readAllStandardOutput()).object().value("features").toArray();

    // Features are paired by position, which relies on both readers keeping the order of the
    // reply.
    const QList<Graphic*> ours = set->features();
    ASSERT_EQ(ours.size(), peer.size());
    // Two readers that both found next to nothing would agree without showing much.
    ASSERT_GT(ours.size(), 10);
    int agreed = 0;
    for (int i = 0; i < ours.size(); ++i) {
        const QJsonObject properties = peer[i].toObject().value("properties").toObject();
        bool same = true;
        for (const QString& name : { QStringLiteral("OBJECTID"), QStringLiteral("NAME"), QStringLiteral("POP"),
                 QStringLiteral("AREA"), QStringLiteral("NOTE") }) {
            const QVariant value = ours[i]->attributeValue(name);
            const QJsonValue other = properties.value(name);
            // A null on our side may be a null or a missing member on the other, as with NOTE in
            // every third row. Other values are compared as text, so an integer and a double of
            // the same value agree.
            const bool equal = value.isNull() ? other.isNull() || other.isUndefined()
                                              : value.toString() == other.toVariant().toString();
            EXPECT_TRUE(equal) << i << " " << name.toStdString();
            same = same && equal;
        }
        const QJsonArray rings = peer[i].toObject().value("geometry").toObject().value("coordinates").toArray();
        const Polygon polygon(ours[i]->geometry());
        ASSERT_EQ(rings.size(), 1);
        const QJsonArray ring = rings[0].toArray();
        // GeoJSON repeats the first position at the end of a ring and pointCount leaves it out: a
        // triangle has 3 points here against 4 positions there.
        ASSERT_EQ(polygon.pointCount(), ring.size() - 1) << i;
        for (int v = 0; v < polygon.pointCount(); ++v) {
            const Point point = polygon.point(v);
            // Exact equality is meant: seventeen digits are enough to bring a double back
            // unchanged.
            const bool vertex = point.x() == ring[v].toArray()[0].toDouble() && point.y() == ring[v].toArray()[1].toDouble();
            EXPECT_TRUE(vertex) << i << " " << v << ": " << point.x() << " " << point.y() << " against "
                                << ring[v].toArray()[0].toDouble() << " " << ring[v].toArray()[1].toDouble();
            same = same && vertex;
        }
        EXPECT_TRUE(same) << i;
        agreed += same ? 1 : 0;
    }
    EXPECT_EQ(agreed, ours.size());
}

} // namespace query_oracle_test
