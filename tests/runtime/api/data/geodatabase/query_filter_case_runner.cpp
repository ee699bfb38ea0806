// Runs one file of local query translation cases (tests/data/runtime/api/
// data/query_filter). Each case builds a public Query from "query" and
// translates it for the table "Points" (fields OBJECTID, NAME, STATUS,
// POP, STATE, OBJECTID_1 and the shape SHAPE) of a geodatabase made here; "expect"
// names the filter's parts to compare exactly ("where", "subfields",
// "groupBy", "orderBy", "limit", "distinct", "returnGeometry", "idsOnly",
// "relation"), or "error" the message of a refused query. The case file is
// read with Qt's own JSON reader.

#include "data/Local_query_filter.h"
#include "features/OutStatistics.h"
#include "features/Query.h"
#include "geometry/Envelope.h"

#include "common/json/JSON_object.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

using namespace VexaRuntimeQt;

namespace {

// OBJECTID is a prefix of OBJECTID_1, so a case can tell whether whole field names are matched.
const char* const layer = R"({"id":0,"name":"Points","type":"Feature Layer","geometryType":"vexaGeometryPoint",
"objectIdField":"OBJECTID","capabilities":"Query,Editing",
"extent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,"spatialReference":{"wkid":4326}},"fields":[
{"name":"OBJECTID","alias":"OBJECTID","type":"vexaFieldTypeOID"},{"name":"NAME","alias":"NAME","type":"vexaFieldTypeString","length":50},
{"name":"STATUS","alias":"STATUS","type":"vexaFieldTypeInteger"},{"name":"POP","alias":"POP","type":"vexaFieldTypeInteger"},
{"name":"STATE","alias":"STATE","type":"vexaFieldTypeString","length":8},
{"name":"OBJECTID_1","alias":"OBJECTID_1","type":"vexaFieldTypeInteger"}]})";

// A missing key arrives as an undefined value and gives an empty list; an entry that is no string
// becomes an empty one.
QStringList strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& entry : value.toArray())
        list.append(entry.toString());
    return list;
}

// Nearly every setter is called even when the case lacks its key, so Query's own defaults do not
// show through: without "returnGeometry" the query asks for no geometry.
Query query_of(const QJsonObject& json)
{
    Query query;
    query.setWhere(json.value("where").toString());
    QList<qint64> ids;
    // The ids pass through double, which is exact up to 2^53; an entry that is no number becomes
    // 0.
    for (const QJsonValue& id : json.value("objectIds").toArray())
        ids.append(qint64(id.toDouble()));
    query.setObjectIds(ids);
    query.setOutFields(strings(json.value("outFields")));
    query.setReturnGeometry(json.value("returnGeometry").toBool());
    query.setReturnIdsOnly(json.value("returnIdsOnly").toBool());
    query.setReturnDistinctValues(json.value("returnDistinctValues").toBool());
    // -1 stands in for a missing or fractional value, while an explicit 0 is passed on as 0.
    query.setMaxFeatures(json.value("maxFeatures").toInt(-1));
    query.setGroupByFieldsForStatistics(strings(json.value("groupBy")));
    // The presence of the key adds the geometry, whatever its value. The box is fixed, since of
    // the spatial part only the relation is compared.
    if (json.contains("spatialRel")) {
        query.setGeometry(Envelope(1, 1, 2, 2, SpatialReference(4326)));
        query.setSpatialRelationship(SpatialRelationship(json.value("spatialRel").toInt()));
    }
    QList<OutStatistics> statistics;
    for (const QJsonValue& value : json.value("outStatistics").toArray()) {
        const QJsonObject entry = value.toObject();
        OutStatistics statistic;
        statistic.setStatisticsType(statisticsTypeFromString(entry.value("statisticType").toString()));
        statistic.setOnStatisticField(entry.value("onStatisticField").toString());
        statistic.setOutStatisticFieldName(entry.value("outStatisticFieldName").toString());
        statistics.append(statistic);
    }
    query.setOutStatistics(statistics);
    QList<OrderByField> order;
    // Each entry is a pair such as ["POP", "DESC"]. Any other direction, a lower-case "desc" or
    // none at all, sorts ascending.
    for (const QJsonValue& value : json.value("orderBy").toArray()) {
        const QJsonArray pair = value.toArray();
        order.append({ pair.at(0).toString(),
            pair.at(1).toString() == QLatin1String("DESC") ? OrderByFieldsDescending : OrderByFieldsAscending });
    }
    query.setOrderByFields(order);
    return query;
}

// Returns one text per mismatch, and an empty list for a case that passed. Only Local_query_error
// is caught; another exception would end the whole run.
QStringList run_case(const QJsonObject& test, const Vexa_runtimecore::Map_renderer::Feature_cache::Data_source& source)
{
    QStringList failures;
    // A key absent from "expect" is not compared, so a case names just the parts it is about. The
    // JSON type counts as well: "5" does not equal 5. Values are wrapped in an array for printing
    // because a QJsonDocument holds only an object or an array.
    const auto check = [&](const char* key, const QJsonValue& actual) {
        const QJsonObject expect = test.value("expect").toObject();
        if (expect.contains(key) && expect.value(key) != actual)
            failures.append(
                QStringLiteral("%1: expected %2, got %3")
                    .arg(key,
                        QString::fromUtf8(
                            QJsonDocument(QJsonArray { expect.value(key) }).toJson(QJsonDocument::Compact)),
                        QString::fromUtf8(QJsonDocument(QJsonArray { actual }).toJson(QJsonDocument::Compact))));
    };
    try {
        // A refused query throws here and skips all the checks below.
        const Local_query_filter local
            = Local_query_filter::from_query(source, query_of(test.value("query").toObject()));
        // This does not end the case: the parts listed in "expect" are still compared.
        if (test.contains("error"))
            failures.append(QStringLiteral("translated; expected the error ") + test.value("error").toString());
        check("where", QString::fromStdString(local.filter.where_clause));
        check("subfields", QString::fromStdString(local.filter.subfields));
        check("groupBy", QString::fromStdString(local.filter.group_by));
        check("orderBy", QString::fromStdString(local.filter.order_by));
        // The cast settles which QJsonValue constructor is used, whatever integer type the limit
        // has.
        check("limit", double(local.filter.limit));
        check("distinct", local.filter.distinct);
        check("returnGeometry", local.return_geometry);
        check("idsOnly", local.ids_only);
        // -1 means that no relation is set, so a case can demand that with "relation": -1.
        check("relation", local.filter.spatial_relationship ? *local.filter.spatial_relationship : -1);
    } catch (const Local_query_error& error) {
        // The whole message has to match. In a case without "error" the expected text is empty, so
        // any message is reported.
        if (test.value("error").toString() != QString::fromUtf8(error.what()))
            failures.append(QStringLiteral("refused: ") + QString::fromUtf8(error.what()));
    }
    return failures;
}

} // namespace

// Exits with 0 when all cases pass, 1 when at least one fails and 2 when the arguments or the case
// file cannot be used.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <case file>\n", argv[0]);
        return 2;
    }
    // The last argument is the file; any before it are ignored.
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", argv[argc - 1]);
        return 2;
    }
    QJsonParseError error;
    // Unparsable text yields an empty object and so an empty array. Valid JSON without cases is
    // turned down as well, or a run that checked nothing would count as passed.
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll(), &error).object().value("cases").toArray();
    if (error.error != QJsonParseError::NoError || cases.isEmpty()) {
        std::fprintf(stderr, "%s: no cases (%s)\n", argv[argc - 1], qPrintable(error.errorString()));
        return 2;
    }
    // Declared before the cache and the source, so the directory is removed only after both are
    // released.
    QTemporaryDir folder;
    auto cache = Vexa_runtimecore::Map_renderer::Feature_cache::create(
        QDir(folder.path()).filePath("cases.geodatabase").toStdString(), false);
    // One source serves all cases. It gets no rows, as only the translation is tested and no query
    // is run.
    auto source = cache->add_feature_source(std::make_shared<Vexa_runtimecore::Common::JSON_object>(layer), 0);
    int failed = 0;
    for (const QJsonValue& value : cases) {
        const QJsonObject test = value.toObject();
        const QStringList failures = run_case(test, *source);
        if (failures.isEmpty())
            continue;
        // Counts cases, not mismatches: a case with three wrong parts adds 1.
        ++failed;
        std::printf("FAIL %s\n", qPrintable(test.value("name").toString()));
        for (const QString& failure : failures)
            std::printf("    %s\n", qPrintable(failure));
    }
    std::printf("%d of %d cases failed\n", failed, int(cases.size()));
    return failed == 0 ? 0 : 1;
}
