/*
 * Puts the encoding of query parameters into URLs to the test of an independent decoder. Random
 * but repeatable queries become parameter maps, and each map is written to a temporary file both
 * as an encoded URL and as the JSON it should decode to. A Python script run as a child process
 * then reads that file and has to report the full count. A second test fixes the text of single
 * values and the percent-encoding of reserved characters. The first test needs python3 on the path
 * and TF_FEATURES_TEST_DIR defined as a string literal.
 */
#include "features/OutStatistics.h"
#include "features/Query.h"
#include "geometry/geometry_json.h"
#include "query/rest_parameter_encoding.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace query_oracle_test {

using namespace VexaRuntimeQt;

// Each text has to end in its closing brace, because generated_query inserts the spatial reference
// just before the last character. It also picks with % 5, so a text added here is not drawn until
// that number changes.
const char* const geometry_texts[] = {
    R"({"x":-12.5,"y":41.25})",
    R"({"points":[[1,2],[3.5,-4]]})",
    R"({"paths":[[[0,0],[10,5],[20,-3.125]]]})",
    R"({"rings":[[[0,0],[0,10],[10,10],[10,0],[0,0]]]})",
    R"({"xmin":-1,"ymin":-2,"xmax":3,"ymax":4})",
};

// The pieces hold characters that mean something in a URL, such as &, +, #, ;, = and ?, besides
// quotes, outer blanks and letters beyond ASCII. '100%25' shows up double decoding: decoded once
// too often, it turns into '100%'.
const QStringList where_pieces { QStringLiteral("NAME = 'O''Brien'"), QStringLiteral("POP + 1 > 2"),
    QStringLiteral("A & B"), QStringLiteral("CODE LIKE 'X%_'"), QStringLiteral("STADT = 'Zürich'"),
    QStringLiteral("NOTE = '東京 #1'"), QStringLiteral("X = \"quoted\""), QStringLiteral("K=V;Q?"),
    QStringLiteral("PCT = '100%25'"), QStringLiteral("  spaced  ") };

// The draws happen in a fixed order, so a seed always gives the same queries. Adding, removing or
// moving a draw changes everything generated after it.
Query generated_query(std::mt19937& random)
{
    // The remainder runs from 0 to 99, so chance(80) holds for 0 to 79.
    auto chance = [&random](int percent) { return int(random() % 100) < percent; };
    Query query;
    if (chance(80)) {
        QStringList parts;
        const int count = 1 + int(random() % 3);
        for (int i = 0; i < count; ++i)
            parts.append(where_pieces.at(int(random() % where_pieces.size())));
        query.setWhere(parts.join(QStringLiteral(" AND ")));
    }
    if (chance(60)) {
        const int wkid = chance(50) ? 4326 : 3857;
        QString text = QString::fromLatin1(geometry_texts[random() % 5]);
        // Makes {"x":1} into {"x":1,"spatialReference":{"wkid":4326}}, for example.
        text.insert(text.size() - 1, QStringLiteral(",\"spatialReference\":{\"wkid\":%1}").arg(wkid));
        query.setGeometry(geometry_from_json(text));
        query.setSpatialRelationship(static_cast<SpatialRelationship>(random() % 8));
    }
    if (chance(40))
        query.setText(where_pieces.at(int(random() % where_pieces.size())));
    if (chance(50))
        query.setOutFields({ QStringLiteral("NAME"), QStringLiteral("Größe"), QStringLiteral("*") });
    // The last id is 2^53 + 1, the first whole number a double cannot hold; an id turned into a
    // double would end in 2 instead of 3.
    if (chance(40))
        query.setObjectIds({ qint64(random() % 1000), -1, 9007199254740993LL });
    if (chance(30))
        query.setOutSpatialReference(SpatialReference(chance(50) ? 4326 : 102100));
    if (chance(30))
        query.setMaxAllowableOffset(double(random() % 1000) / 7.0);
    if (chance(30))
        query.setGeometryPrecision(int(random() % 9));
    if (chance(30))
        query.setOrderByFields({ { QStringLiteral("NAME"), OrderByFieldsDescending }, { QStringLiteral("POP"), OrderByFieldsAscending } });
    if (chance(30)) {
        OutStatistics statistic;
        statistic.setStatisticsType(static_cast<StatisticsType>(random() % 8));
        statistic.setOnStatisticField(QStringLiteral("POP"));
        // Quotes need escaping in the JSON of the statistic, and the ampersand and blanks need it
        // in the URL, so both layers are at work on one name.
        statistic.setOutStatisticFieldName(QStringLiteral("out \"name\" & more"));
        query.setOutStatistics({ statistic });
        query.setGroupByFieldsForStatistics({ QStringLiteral("STATE"), QStringLiteral("CITY") });
    }
    if (chance(20))
        query.setGeodatabaseVersion(QStringLiteral("sde.Übung+1"));
    query.setReturnGeometry(chance(50));
    query.setReturnIdsOnly(chance(20));
    query.setReturnCountOnly(chance(20));
    query.setReturnDistinctValues(chance(20));
    query.setReturnZ(chance(20));
    query.setReturnM(chance(20));
    return query;
}

// Python's form decoding of the query string of each URL the query task
// would send gives back exactly the items of the parameter map.
TEST(QueryOracleTest, ParseQsGivesBackTheParameterMap)
{
    // The fixed seed makes a failing case appear again on each run.
    std::mt19937 random(217);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile cases(folder.filePath(QStringLiteral("cases.tsv")));
    ASSERT_TRUE(cases.open(QIODevice::WriteOnly));
    constexpr int count = 300;
    for (int i = 0; i < count; ++i) {
        const QVariantMap parameters = generated_query(random).toParameterMap();
        QJsonObject expected;
        for (auto entry = parameters.constBegin(); entry != parameters.constEnd(); ++entry)
            expected.insert(entry.key(), rest_parameter_text(entry.value()));
        // The URL is only built and written down; no request is sent to this address.
        const QUrl url = url_with_rest_parameters(
            QUrl(QStringLiteral("http://127.0.0.1:1/rest/services/A/FeatureServer/0/query")), parameters);
        // A tab can part the two columns because compact JSON stays on one line and escapes tabs
        // and line breaks inside strings.
        cases.write(url.toEncoded() + '\t' + QJsonDocument(expected).toJson(QJsonDocument::Compact) + '\n');
    }
    // Closing writes out what is still buffered, so it has to come before the child process opens
    // the file.
    cases.close();

    QProcess oracle;
    oracle.start(QStringLiteral("python3"),
        { QStringLiteral(TF_FEATURES_TEST_DIR "/query_string_oracle.py"), cases.fileName() });
    // -1 means no time limit. The call also returns false when the process could not be started,
    // for instance without python3.
    ASSERT_TRUE(oracle.waitForFinished(-1));
    EXPECT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(oracle.readAllStandardOutput()).trimmed();
    // Both placeholders are filled by the one arg call, so the expected output is "300 300".
    EXPECT_EQ(out, QStringLiteral("%1 %1").arg(count)) << oracle.readAllStandardError().toStdString();
}

TEST(QueryOracleTest, ValueTexts)
{
    EXPECT_EQ(rest_parameter_text(true), QStringLiteral("true"));
    EXPECT_EQ(rest_parameter_text(false), QStringLiteral("false"));
    EXPECT_EQ(rest_parameter_text(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(rest_parameter_text(QVariantList { QVariantMap { { "a", 1 } } }), QStringLiteral(R"([{"a":1}])"));
    // A blank must become %20 and a real plus %2B, because form decoding turns a bare "+" into a
    // blank.
    EXPECT_EQ(rest_parameters_query({ { "where", "POP + 1 > 2 & A=B #%" } }),
        QByteArray("where=POP%20%2B%201%20%3E%202%20%26%20A%3DB%20%23%25"));
    // A query string already on the URL is kept, and the new parameters follow it after "&".
    const QUrl url = url_with_rest_parameters(QUrl(QStringLiteral("http://127.0.0.1:1/q?token=t")), { { "a", "+" } });
    EXPECT_EQ(url.toEncoded(), QByteArray("http://127.0.0.1:1/q?token=t&a=%2B"));
}

} // namespace query_oracle_test
