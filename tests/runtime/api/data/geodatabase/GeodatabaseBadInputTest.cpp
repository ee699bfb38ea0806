// Geodatabase files whose layer definitions are no JSON, name fields the
// table lacks or list a hundred thousand fields, and rows with NaN
// coordinates: tables stay usable or empty, queries answer or fail, in
// bounded time. Edits of features with a hundred thousand attributes, NaN
// geometries, values that convert to nothing and ids at the 64-bit limits.

#include "Geodatabase_fixture.h"

#include "data/FeatureQueryIterator.h"
#include "data/FeatureResult.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "features/Feature.h"
#include "geometry/Point.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <cmath>
#include <limits>

namespace geodatabase_bad_input_test {

using namespace VexaRuntimeQt;
using namespace geodatabase_test;

void set_layer_definition(const Geodatabase_file& file, const QByteArray& definition)
{
    const QString text = QDir(file.folder.path()).filePath("definition.json");
    QFile out(text);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(definition);
    out.close();
    sqlite(
        file.path, QStringLiteral("update GDB_ServiceItems set ItemInfo = readfile('%1') where ItemId = 0;").arg(text));
}

TEST(GeodatabaseBadInput, layer_definitions_that_are_no_json_or_name_other_fields)
{
    for (const QByteArray& definition :
        { QByteArray("not json at all"), QByteArray("[1,2,3]"),
            QByteArray(
                R"({"id":0,"name":"Parcels","type":"Feature Layer","geometryType":"vexaGeometryPoint",)"
                R"("fields":[{"name":"GHOST","type":"vexaFieldTypeString"},{"name":"NAME","type":"vexaFieldTypeString"}]})") }) {
        Geodatabase_file file(5);
        set_layer_definition(file, definition);
        Geodatabase geodatabase(file.path);
        for (GeodatabaseFeatureTable* table : geodatabase.geodatabaseFeatureTables()) {
            const QList<qint64> ids = table->queryIdsNow(Query());
            EXPECT_LE(ids.size(), 5);
            for (qint64 id : ids) {
                std::unique_ptr<Feature> feature(table->feature(id));
                if (feature) {
                    EXPECT_FALSE(feature->attributes().contains(QStringLiteral("GHOST")));
                }
            }
        }
    }
}

TEST(GeodatabaseBadInput, a_hundred_thousand_fields_stay_bounded)
{
    Geodatabase_file file(5);
    QByteArray definition = R"({"id":0,"name":"Parcels","type":"Feature Layer","geometryType":"vexaGeometryPoint",)"
                            R"("objectIdField":"OBJECTID","capabilities":"Query","fields":[)"
                            R"({"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},)"
                            R"({"name":"NAME","type":"vexaFieldTypeString","alias":"Name"})";
    for (int i = 0; i < 100000; ++i)
        definition += ",{\"name\":\"F" + QByteArray::number(i) + "\",\"type\":\"vexaFieldTypeInteger\"}";
    definition += "]}";
    set_layer_definition(file, definition);
    QElapsedTimer timer;
    timer.start();
    Geodatabase geodatabase(file.path);
    // The engine refuses a definition whose fields its table does not
    // hold: the file opens to no tables, its path kept.
    EXPECT_EQ(geodatabase.path(), file.path);
    EXPECT_TRUE(geodatabase.geodatabaseFeatureTables().isEmpty());
    EXPECT_EQ(geodatabase.geodatabaseFeatureTableByLayerId(0), nullptr);

    // Read by a table over a source that is already open, the engine
    // refuses the definition too: the table reports it and stays empty.
    Geodatabase_file other(5);
    auto cache = Mr::Feature_cache::open(other.path.toStdString(), false);
    set_layer_definition(other, definition);
    Geodatabase shared(cache, other.path);
    ASSERT_FALSE(shared.geodatabaseFeatureTables().isEmpty());
    GeodatabaseFeatureTable* parcels = shared.geodatabaseFeatureTables().first();
    EXPECT_FALSE(parcels->get_table_impl()->initialization_error().isEmpty());
    EXPECT_FALSE(parcels->get_table_impl()->is_initialized());
    EXPECT_TRUE(parcels->fields().isEmpty());
    QSignalSpy errors(parcels, &FeatureTable::queryIdsError);
    EXPECT_TRUE(parcels->queryIdsNow(Query()).isEmpty());
    EXPECT_EQ(errors.count(), 1);
    EXPECT_LT(timer.elapsed(), 60000);
}

TEST(GeodatabaseBadInput, rows_with_nan_coordinates)
{
    Geodatabase_file file(3);
    {
        auto cache = Mr::Feature_cache::open(file.path.toStdString(), false);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        try {
            cache->feature_sources().front()->add_row(point_row(nan, nan, "nan"), true);
        } catch (...) {
            // The engine may refuse the row; what it stores is read below.
        }
    }
    Geodatabase geodatabase(file.path);
    GeodatabaseFeatureTable* parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
    ASSERT_TRUE(parcels);
    QSignalSpy complete(parcels, &FeatureTable::queryFeaturesComplete);
    parcels->queryFeatures(Query());
    ASSERT_TRUE(complete.wait(60000));
    std::unique_ptr<FeatureResult> result(complete.first().first().value<FeatureResult*>());
    ASSERT_TRUE(result);
    auto* features = static_cast<FeatureQueryIterator*>(result->iterator());
    int read = 0;
    while (features->hasNext()) {
        features->next();
        ++read;
    }
    EXPECT_GE(read, 3);
}

TEST(GeodatabaseBadInput, edits_of_odd_features_and_ids)
{
    Geodatabase_file file(3);
    Geodatabase geodatabase(file.path);
    GeodatabaseFeatureTable* parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
    ASSERT_TRUE(parcels);
    const QString before = sqlite(file.path, "select * from Parcels order by OBJECTID;");

    QVariantMap many;
    for (int i = 0; i < 100000; ++i)
        many.insert(QStringLiteral("EXTRA_%1").arg(i), i);
    many.insert(QStringLiteral("NAME"), QStringLiteral("many"));
    // A pointer and a list convert to none of the table's types.
    many.insert(QStringLiteral("STATUS"), QVariant::fromValue(static_cast<QObject*>(parcels)));
    many.insert(QStringLiteral("AREA"), QVariantList { 1, 2 });
    QElapsedTimer timer;
    timer.start();
    auto* wide = new Feature(Point(1, 1, SpatialReference(4326)), many);
    const qint64 id = parcels->addFeature(wide);
    ASSERT_NE(id, -1);
    EXPECT_EQ(sqlite(file.path,
                  QStringLiteral("select NAME || '|' || ifnull(STATUS, 'null') || '|' || ifnull(AREA, 'null') "
                                 "from Parcels where OBJECTID = %1;")
                      .arg(id)),
        "many|null|null\n");
    EXPECT_LT(timer.elapsed(), 20000);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An added feature belongs to the table.
    parcels->addFeature(new Feature(Point(nan, nan, SpatialReference(4326)), { { "NAME", "nan" } }));
    Feature moved(Point(nan, 1, SpatialReference(4326)), {});
    parcels->updateFeature(1, &moved);
    std::unique_ptr<Feature> first(parcels->feature(1));
    ASSERT_TRUE(first) << "the row is still readable";

    // Ids no row has: nothing is written, nothing is deleted.
    const QString now = sqlite(file.path, "select * from Parcels order by OBJECTID;");
    Feature change(Geometry(), { { "NAME", "x" } });
    for (qint64 odd : { std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), qint64(-1) }) {
        EXPECT_TRUE(parcels->updateFeature(odd, &change));
        EXPECT_FALSE(parcels->checkFeatureExists(odd));
        EXPECT_EQ(parcels->feature(odd), nullptr);
        parcels->deleteFeature(odd);
    }
    EXPECT_EQ(sqlite(file.path, "select * from Parcels order by OBJECTID;"), now);
    EXPECT_NE(now, before);
}

} // namespace geodatabase_bad_input_test
