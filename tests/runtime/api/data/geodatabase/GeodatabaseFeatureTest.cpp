// Features bound to a geodatabase table and the iterators over its rows,
// by ids and over a query's cursor.

#include "Geodatabase_fixture.h"

#include "data/FeatureIteratorType.h"
#include "data/FeatureResult.h"
#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "data/Geodatabase_feature_table_iterator_impl.h"
#include "features/FeatureLayerInfo.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "symbology/SimpleMarkerSymbol.h"

#include <QSignalSpy>

#include <atomic>
#include <initializer_list>

namespace geodatabase_feature_test {

using namespace VexaRuntimeQt;
using namespace geodatabase_test;

// Twenty generated rows with ids 1 to 20. The geodatabase is a plain member, so features a test
// holds in its own variables are freed before the table they are bound to.
struct Parcels_file : ::testing::Test
{
    void SetUp() override
    {
        parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
        ASSERT_TRUE(parcels);
    }
    Geodatabase_file file { 20 };
    Geodatabase geodatabase { file.path };
    GeodatabaseFeatureTable* parcels = nullptr;
};

// The table's renderer draws both a feature the caller makes and one read
// from a row (each finds its table through the feature that owns it).
TEST_F(Parcels_file, a_feature_takes_its_symbol_from_its_tables_renderer)
{
    // The renderer goes into the open table's layer info and not into the file, so the symbols
    // must come from the table's present state.
    parcels->get_table_impl()->layer_info()->setJson(QString::fromStdString(parcels_json("Create,Delete,Query,Update,Editing",
        ",\"drawingInfo\":{\"renderer\":{\"type\":\"simple\",\"symbol\":{\"type\":\"vexaSMS\","
        "\"style\":\"vexaSMSCircle\",\"color\":[200,10,20,255],\"size\":9}}}")));
    const GeodatabaseFeature made({ { "NAME", "a" } }, parcels, Point(3, 4, SpatialReference(4326)));
    const std::unique_ptr<Feature> read(parcels->feature(3));
    ASSERT_TRUE(read);
    for (const Feature* feature : std::initializer_list<const Feature*> { &made, read.get() }) {
        // The alpha of 255 in the JSON is also QColor's default, so three components are enough to
        // compare.
        const SimpleMarkerSymbol symbol(feature->symbol());
        EXPECT_EQ(symbol.color(), QColor(200, 10, 20)) << feature->toJson().toStdString();
        EXPECT_EQ(symbol.size(), 9);
    }
}

TEST_F(Parcels_file, a_feature_keeps_what_fits_its_table)
{
    const Point point(3, 4, SpatialReference(4326));
    // Field names match without regard to case here, and the caller's spelling stays: "name" is
    // kept for NAME. The keys come in the map's order, where capitals sort before small letters.
    GeodatabaseFeature kept({ { "name", "a" }, { "POP_2010", 5 }, { "NOT_A_FIELD", 1 } }, parcels, point);
    EXPECT_EQ(kept.attributes().keys(), (QStringList { "POP_2010", "name" })) << "only the unknown name goes";
    EXPECT_FALSE(kept.geometry().isEmpty());
    EXPECT_EQ(kept.spatialReference().wkid(), 4326);
    EXPECT_EQ(kept.table(), parcels);

    Polygon polygon;
    polygon.startPath(0, 0);
    polygon.lineTo(1, 0);
    polygon.lineTo(1, 1);
    // The geometry and the attributes are judged apart, so a shape of the wrong type costs only
    // the shape.
    GeodatabaseFeature wrong_type({ { "NAME", "b" } }, parcels, polygon);
    EXPECT_TRUE(wrong_type.geometry().isEmpty()) << "a polygon in a point table";
    EXPECT_EQ(wrong_type.attributeValue("NAME").toString(), QStringLiteral("b")) << "the attributes stay";

    // A geometry in another spatial reference is projected into the table's own and not dropped.
    // One degree of longitude is about 111319.49 m in Web Mercator, so 1113194.9 gives x = 10.
    const Point mercator(1113194.9, 1118890.0, SpatialReference(3857));
    GeodatabaseFeature projected({}, parcels, mercator);
    ASSERT_FALSE(projected.geometry().isEmpty());
    EXPECT_EQ(projected.geometry().spatialReference().wkid(), 4326);
    EXPECT_NEAR(Point(projected.geometry()).x(), 10.0, 1e-3);

    // Without a table no name is a known field, so even NAME goes.
    GeodatabaseFeature free_feature({ { "NAME", "c" } }, nullptr, point);
    EXPECT_TRUE(free_feature.attributes().isEmpty());
    EXPECT_TRUE(free_feature.symbol().isEmpty()) << "a default symbol without renderer";
    // This feature has a table, but its definition has no renderer, and the result is the same
    // empty symbol.
    EXPECT_TRUE(kept.symbol().isEmpty());

    // The copy belongs to the caller and stays bound to the same table, so it must not outlive
    // that table either.
    std::unique_ptr<Feature> copy(kept.createInstance());
    ASSERT_TRUE(qobject_cast<GeodatabaseFeature*>(copy.get()));
    EXPECT_EQ(static_cast<GeodatabaseFeature*>(copy.get())->table(), parcels);
    EXPECT_EQ(copy->attributes(), kept.attributes());
}

TEST_F(Parcels_file, factories_and_existence)
{
    // Parent of the features made below; it frees them at the end of the test.
    QObject owner;
    EXPECT_TRUE(parcels->createNewFeature(&owner)->attributes().isEmpty());
    EXPECT_EQ(parcels->createNewFeature({ { "NAME", "n" } }, Geometry(), &owner)->attributeValue("NAME"), "n");
    FeatureTemplate empty_template;
    // A template without a prototype, like a type without templates below, gives null and not a
    // blank feature.
    EXPECT_EQ(parcels->createFeatureWithTemplate(empty_template, Geometry(), &owner), nullptr);
    FeatureType no_templates;
    EXPECT_EQ(parcels->createFeatureWithType(no_templates, Geometry(), &owner), nullptr);
    FeatureTemplate filled;
    // STATUS is a field of the table and OTHER is not, so the prototype's attributes pass the same
    // filter as a caller's.
    filled.setJson(QStringLiteral("{\"name\":\"t\",\"prototype\":{\"attributes\":{\"STATUS\":2,\"OTHER\":1}}}"));
    GeodatabaseFeature* from_template = parcels->createFeatureWithTemplate(filled, Geometry(), &owner);
    ASSERT_TRUE(from_template);
    EXPECT_EQ(from_template->attributes().keys(), QStringList { "STATUS" });

    EXPECT_TRUE(parcels->checkFeatureExists(5));
    // The first id past the twenty rows; -1 below is the id a feature has before it is stored.
    EXPECT_FALSE(parcels->checkFeatureExists(21));
    EXPECT_FALSE(parcels->checkFeatureExists(-1));
}

TEST_F(Parcels_file, reads_one_row_by_id)
{
    std::unique_ptr<Feature> feature(parcels->feature(3));
    ASSERT_TRUE(feature);
    EXPECT_EQ(feature->uniqueId(), 3);
    EXPECT_EQ(feature->attributeValue("OBJECTID").toLongLong(), 3);
    EXPECT_FALSE(feature->geometry().isEmpty());
    // The tool ends its output with a newline, which chopped(1) takes off.
    EXPECT_EQ(feature->attributeValue("NAME").toString(),
        sqlite(file.path, "select NAME from Parcels where OBJECTID = 3;").chopped(1));
    // The small "status" finds no field, although the constructor of a bound feature would accept
    // it; the two ways of naming fields do not follow the same rule.
    std::unique_ptr<Feature> named(parcels->feature(3, { QStringLiteral("NAME"), QStringLiteral("status") }));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->attributes().keys(), QStringList { "NAME" }) << "out fields compare case-sensitively";
    // A missing row gives null, not an empty feature, so callers must check before they use it.
    EXPECT_EQ(parcels->feature(99), nullptr);
    EXPECT_EQ(parcels->feature(-1), nullptr);
}

TEST_F(Parcels_file, an_id_iterator_reads_each_row_and_projects_it)
{
    // Row 99 does not exist and is left out of the size and of the walk. The out spatial reference
    // is set before the first row is read, so each geometry comes projected.
    auto* impl = new Geodatabase_feature_table_iterator_impl(parcels, { 2, 4, 99 }, nullptr);
    impl->set_out_spatial_reference(SpatialReference(3857));
    GeodatabaseFeatureTableIterator iterator(impl, nullptr);
    EXPECT_EQ(iterator.iteratorType(), FeatureIteratorTypeGeodatabaseFeatureTable);
    EXPECT_EQ(iterator.size(), 2);
    Feature* second = iterator.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->uniqueId(), 2);
    EXPECT_EQ(second->geometry().spatialReference().wkid(), 3857);
    EXPECT_EQ(iterator.next()->uniqueId(), 4);
    // A step past the end gives null and does not move the iterator, so the previous() that
    // follows still returns row 4.
    EXPECT_EQ(iterator.next(), nullptr);
    // This iterator stands between rows: going back over row 4 puts it between 2 and 4, where the
    // peeks see one on each side and move nothing.
    EXPECT_EQ(iterator.previous()->uniqueId(), 4);
    EXPECT_EQ(iterator.peekPrevious()->uniqueId(), 2);
    EXPECT_EQ(iterator.peekNext()->uniqueId(), 4);
}

TEST_F(Parcels_file, a_cursor_iterator_walks_its_rows_both_ways)
{
    Query query;
    query.setObjectIds({ 1, 2, 3 });
    query.setOutFields({ QStringLiteral("OBJECTID"), QStringLiteral("NAME") });
    query.setReturnDistinctValues(true);
    // The spy must be connected before the query starts, or the signal could come and go unseen.
    // The wait runs the event loop that delivers it.
    QSignalSpy complete(parcels, &FeatureTable::queryFeaturesComplete);
    parcels->queryFeatures(query);
    ASSERT_TRUE(complete.wait(60000));
    // The result handed out by the signal is the receiver's to free.
    std::unique_ptr<FeatureResult> result(complete.first().first().value<FeatureResult*>());
    ASSERT_TRUE(result);
    auto* rows = static_cast<FeatureQueryIterator*>(result->iterator());
    ASSERT_EQ(rows->count(), 3);
    EXPECT_FALSE(rows->hasPrevious());
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids.append(rows->next()->attributeValue("OBJECTID").toLongLong());
    EXPECT_EQ(ids, (QList<qint64> { 1, 2, 3 }));
    EXPECT_FALSE(rows->hasNext());
    EXPECT_EQ(rows->next(), nullptr);
    // Here the iterator stands on a row, unlike the one over ids: after row 3, and a next() that
    // found nothing, previous() gives row 2 and not row 3 again.
    EXPECT_EQ(rows->previous()->attributeValue("OBJECTID").toLongLong(), 2);
    EXPECT_EQ(rows->peekPrevious()->attributeValue("OBJECTID").toLongLong(), 1);
    // The peek reads row 3 without leaving row 2, so the next() after it gives row 3 once more.
    Feature* peeked = rows->peekNext();
    Feature* taken = rows->next();
    EXPECT_EQ(peeked->attributeValue("OBJECTID"), taken->attributeValue("OBJECTID")) << "one row, two features";
    EXPECT_EQ(taken->attributeValue("OBJECTID").toLongLong(), 3);
    // Goes to the place before the first row, so the next step returns row 1 again.
    rows->toFront();
    EXPECT_EQ(rows->next()->attributeValue("OBJECTID").toLongLong(), 1);
    EXPECT_TRUE(rows->next()->geometry().isEmpty()) << "cursor rows are read without geometry";
}

// The annotation column "SE_ANNO_CAD_DATA" is never handed out, nor are
// names the table lacks, even when they are asked for.
TEST(GeodatabaseFeatureTable, out_fields_name_only_what_the_table_hands_out)
{
    // Declared first and so destroyed last: the folder is still there when the geodatabase closes.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("notes.geodatabase"));
    {
        // The block ends the writing cache before the file is opened for the test.
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto notes = cache->add_feature_source(
            parsed("{\"id\":0,\"name\":\"Notes\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
                   "\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Query,Editing\","
                   "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":10,\"ymax\":10,\"spatialReference\":{\"wkid\":4326}},"
                   "\"fields\":["
                + field("OBJECTID", "vexaFieldTypeOID", "OBJECTID", ",\"editable\":false") + ","
                + field("NAME", "vexaFieldTypeString", "Name", ",\"length\":50,\"editable\":true,\"nullable\":true")
                + ","
                + field("SE_ANNO_CAD_DATA", "vexaFieldTypeString", "Annotation",
                    ",\"length\":50,\"editable\":true,\"nullable\":true")
                + "]}"),
            0);
        Gdb::Row_values row = point_row(1, 1, "note");
        // The column gets a real value, so its absence from the attributes below cannot come from
        // a null.
        row["SE_ANNO_CAD_DATA"] = Gdb::Row_value(std::string("cad"));
        notes->add_row(row, true);
    }
    // Shows that the value is in the file and that it is the table which holds it back.
    ASSERT_EQ(sqlite(path, "select SE_ANNO_CAD_DATA from Notes;"), "cad\n");
    Geodatabase geodatabase(path);
    GeodatabaseFeatureTable* notes = geodatabase.geodatabaseFeatureTable(QStringLiteral("Notes"));
    ASSERT_TRUE(notes);
    std::unique_ptr<Feature> whole(notes->feature(1));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->attributes().keys(), (QStringList { "NAME", "OBJECTID" }));
    // Names that are not handed out are passed over without failing the read; the allowed one
    // still comes.
    std::unique_ptr<Feature> named(notes->feature(
        1, { QStringLiteral("NAME"), QStringLiteral("SE_ANNO_CAD_DATA"), QStringLiteral("NOT_A_FIELD") }));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->attributes().keys(), QStringList { "NAME" });
}

// Destroying a table while its background query runs waits for it.
TEST(GeodatabaseFeatureTable, destruction_waits_for_background_work)
{
    // Enough rows that a query cut short could return fewer than all of them.
    Geodatabase_file file(2000);
    auto geodatabase = std::make_unique<Geodatabase>(file.path);
    GeodatabaseFeatureTable* parcels = geodatabase->geodatabaseFeatureTable(QStringLiteral("Parcels"));
    ASSERT_TRUE(parcels);
    // Atomic because several workers may add to it at once.
    std::atomic<int> finished { 0 };
    // A direct connection runs the lambda in the thread that emits, so nothing waits for an event
    // loop that this test never runs. A whole list counts 1 and a cut one 100: seven whole and one
    // cut make 107, which cannot pass for 8.
    QObject::connect(
        parcels->get_impl(), &Feature_table_impl::query_ids_complete, parcels->get_impl(),
        [&finished](const QList<qint64>& ids) { finished += ids.size() == 2000 ? 1 : 100; }, Qt::DirectConnection);
    for (int i = 0; i < 8; ++i)
        parcels->queryIds(Query());
    // Must not return while a worker still runs, since the workers use the table and the lambda
    // writes to the counter on this stack. The count is read straight after, with nothing else to
    // wait for late results.
    geodatabase.reset();
    EXPECT_EQ(finished.load(), 8) << "every worker finished, whole, before the table went";
}

} // namespace geodatabase_feature_test
