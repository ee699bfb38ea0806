// A feature layer over a local geodatabase table made through the engine's
// feature cache: its initialisation and errors, the settings that wait for
// the binding, the selection and hidden features, and hit tests on a public
// map the engine steps.

#include "layers/FeatureLayer.h"
#include "layers/Feature_layer_impl.h"

#include "data/FeatureQueryIterator.h"
#include "data/Feature_table_impl.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "features/Feature.h"
#include "features/Query.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "map/LayerType.h"
#include "map/Map.h"
#include "map/Map_impl.h"
#include "symbology/Renderer_impl.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SimpleRenderer.h"

#include "Fixture_layer.h"
#include "Test_view.h"
#include "WaitUntil.h"

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace feature_layer_test {

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;
namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Gdb = Vexa_runtimecore::Geodatabase;

// The name and geometry type go into the JSON text as they are, without escaping, so neither may
// hold a quote or a backslash. The tests read several of the fixed values back, such as the scale
// range of 500000 to 100, so a change here must be matched there.
std::string layer_json(int id, const std::string& name, const std::string& geometry_type)
{
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name + "\",\"type\":\"Feature Layer\",\"geometryType\":\""
        + geometry_type
        + "\",\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Query,Editing\",\"minScale\":500000,"
          "\"maxScale\":100,"
          "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":1280,\"ymax\":1280,\"spatialReference\":{\"wkid\":3857}},"
          "\"drawingInfo\":{\"transparency\":0,\"renderer\":{\"type\":\"simple\",\"symbol\":{\"type\":\"vexaSMS\","
          "\"style\":\"vexaSMSCircle\",\"color\":[255,0,0,255],\"size\":8}}},"
          "\"fields\":[{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\",\"alias\":\"OBJECTID\"},"
          "{\"name\":\"STATUS\",\"type\":\"vexaFieldTypeInteger\",\"alias\":\"Status\",\"editable\":true,"
          "\"nullable\":true}]}";
}

// "Sites": points 1 to 20 at (60 i, 60 i) with STATUS i mod 4; "Zones":
// one polygon.
struct Sites_file
{
    Sites_file()
    {
        // The cache is local to the constructor, so this handle on the file is gone before the
        // fixture's Geodatabase opens the same path.
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto sites = cache->add_feature_source(
            std::make_shared<Vexa_runtimecore::Common::JSON_object>(layer_json(0, "Sites", "vexaGeometryPoint")), 0);
        // No row is given an OBJECTID. The tests count on the table numbering rows from 1 in the
        // order they are added, so that site i has object id i. STATUS cycles through 1, 2, 3, 0,
        // so sites 1, 5, 9, 13 and 17 share STATUS 1 and no site has a STATUS above 3.
        for (int i = 1; i <= 20; ++i) {
            sites->add_row(
                { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(60 * i, 60 * i)) },
                    { "STATUS", Gdb::Row_value(std::int32_t(i % 4)) } },
                true);
        }
        // This source is added without a row; the tests use it just for the geometry type in its
        // description.
        cache->add_feature_source(
            std::make_shared<Vexa_runtimecore::Common::JSON_object>(layer_json(1, "Zones", "vexaGeometryPolygon")), 1);
    }
    // Must stay declared before `path`, whose initialiser reads the folder's name; members are
    // initialised in order of declaration. The folder and the file in it are removed when this
    // member is destroyed.
    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(QStringLiteral("sites.geodatabase"));
};

// Null when the layer has no engine layer yet or has one of another type. The pointer is borrowed
// and shares no ownership, so use it only while the layer lives.
Mr::Feature_source_layer* engine_of(FeatureLayer& layer)
{
    return dynamic_cast<Mr::Feature_source_layer*>(layer.implementation()->get_layer().get());
}

// The creation errors the layer reported while `run` ran.
QStringList errors_of(FeatureLayer& layer, const std::function<void()>& run)
{
    // The spy is connected before `run` and read straight after it, with no turn of the event loop
    // between. Only errors emitted during the call itself are returned; one posted for later would
    // be missed.
    QSignalSpy errors(&layer, &Layer::layerCreateError);
    run();
    QStringList texts;
    for (const QList<QVariant>& error : errors)
        texts.append(error.first().toString());
    return texts;
}

Query where(const QString& clause)
{
    Query query;
    query.setWhere(clause);
    return query;
}

// The order of the members matters: the file is written before the geodatabase opens it, and on
// destruction the geodatabase goes first, before the folder is removed. `sites` is borrowed from
// the geodatabase and must not be used once that is deleted.
struct Feature_layer : ::testing::Test
{
    void SetUp() override
    {
        sites = geodatabase->geodatabaseFeatureTable(QStringLiteral("Sites"));
        ASSERT_TRUE(sites);
    }
    // A bound layer over Sites.
    std::unique_ptr<FeatureLayer> ready_layer()
    {
        auto layer = std::make_unique<FeatureLayer>(sites);
        // EXPECT is used because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns one. A failure here is recorded, but the test carries
        // on with the layer it gets.
        EXPECT_EQ(errors_of(*layer, [&] { layer->initialize(); }), QStringList());
        EXPECT_EQ(layer->status(), LayerStatusInitialized);
        return layer;
    }
    // Runs a query selection and returns the ids selected afterwards. The result has to arrive
    // through the event loop: `wait` counts only signals emitted while it waits, so one emitted
    // inside the select call would not satisfy it. With `changes` false the helper waits 300 ms to
    // see that no signal comes.
    QList<qint64> after_query(FeatureLayer& layer, const Query& query, SelectionMethod method, bool changes = true)
    {
        QSignalSpy changed(&layer, &FeatureLayer::selectedFeaturesChanged);
        layer.selectFeaturesByQuery(query, method);
        if (changes)
            EXPECT_TRUE(changed.wait(30000));
        else
            EXPECT_FALSE(changed.wait(300));
        return layer.selectionIds();
    }

    Sites_file file;
    std::unique_ptr<Geodatabase> geodatabase = std::make_unique<Geodatabase>(file.path);
    GeodatabaseFeatureTable* sites = nullptr;
};

TEST_F(Feature_layer, initialisation_errors)
{
    FeatureLayer without_table;
    EXPECT_EQ(without_table.layerType(), LayerTypeFeature);
    EXPECT_EQ(errors_of(without_table, [&] { without_table.initialize(); }), QStringList { "No feature table type" });
    EXPECT_EQ(without_table.status(), LayerStatusErrored);
    // Calling the implementation directly passes by the check in `initialize` and reaches the
    // later one, which has its own message.
    EXPECT_EQ(errors_of(without_table, [&] { without_table.get_feature_layer_impl()->initialize_native_layer(); }),
        QStringList { "FeatureTable not defined for the FeatureLayer." });

    auto layer = ready_layer();
    // A second call reports an error but must not disturb a layer that works: the status stays
    // initialised.
    EXPECT_EQ(errors_of(*layer, [&] { layer->initialize(); }), QStringList { "Layer already initialized" });
    EXPECT_EQ(layer->status(), LayerStatusInitialized);

    // A table that reports an error, one that has no source, one that is
    // not initialised when the map is ready.
    GeodatabaseFeatureTable unbound;
    FeatureLayer waiting(&unbound);
    waiting.initialize();
    EXPECT_EQ(waiting.status(), LayerStatusInitializing);
    // Emitting the table's own signal by hand stands for a failed binding. The layer passes the
    // table's text on unchanged and goes from initialising to errored.
    EXPECT_EQ(errors_of(waiting,
                  [&] { emit unbound.get_impl()->initialize_complete(QStringLiteral("Schema info not found.")); }),
        QStringList { "Schema info not found." });
    EXPECT_EQ(waiting.status(), LayerStatusErrored);

    GeodatabaseFeatureTable empty;
    FeatureLayer over_empty(&empty);
    EXPECT_EQ(errors_of(over_empty, [&] { over_empty.get_feature_layer_impl()->on_init_feature_table(QString()); }),
        QStringList { "Feature table is empty" });
    // A fresh layer, so that the error the previous one reported cannot affect the result. It was
    // never initialised, and the map becoming ready is what makes it report the table.
    FeatureLayer before_map(&empty);
    EXPECT_EQ(errors_of(before_map, [&] { before_map.get_feature_layer_impl()->on_map_ready(); }),
        QStringList { "Feature table not set" });
}

TEST_F(Feature_layer, waits_for_the_table_then_applies_what_was_set)
{
    GeodatabaseFeatureTable later;
    FeatureLayer layer(&later);
    SimpleRenderer renderer(SimpleMarkerSymbol(Qt::blue, 6, SimpleMarkerSymbolStyleSquare), nullptr);
    // Everything from here to the opacity is set while no engine layer exists. The layer has to
    // keep the values, answer its getters from them, and hand them over once the table is bound.
    layer.setRenderer(&renderer);
    layer.setSelectionColor(QColor(10, 20, 30, 40));
    layer.setEnableLabels(true);
    layer.setDefinitionExpression(QStringLiteral("STATUS = 1"));
    layer.setVisible(false);
    layer.setOpacity(0.5);
    EXPECT_EQ(layer.renderer(), &renderer);
    EXPECT_TRUE(layer.isEnableLabels()) << "pending";
    EXPECT_EQ(layer.selectionColor(), QColor(10, 20, 30, 40));

    QSignalSpy complete(&layer, &Layer::layerCreateComplete);
    layer.initialize();
    EXPECT_EQ(complete.count(), 0) << "the table is not yet initialised";
    // Binding the table completes the layer within this call; the count is checked next without
    // turning the event loop.
    later.setGeodatabaseTable(geodatabase.get(), 0);
    ASSERT_EQ(complete.count(), 1);
    EXPECT_EQ(layer.status(), LayerStatusInitialized);

    Mr::Feature_source_layer* engine = engine_of(layer);
    ASSERT_TRUE(engine);
    EXPECT_EQ(layer.renderer(), &renderer) << "the same object before and after";
    EXPECT_EQ(engine->renderer(), renderer.get_impl()->engine_renderer());
    EXPECT_EQ(layer.selectionColor(), QColor(10, 20, 30, 40));
    EXPECT_TRUE(engine->labels_enabled());
    ASSERT_TRUE(engine->definition_expression());
    EXPECT_EQ(*engine->definition_expression(), "STATUS = 1");
    EXPECT_FALSE(engine->visible()) << "binding keeps a hidden layer hidden";
    EXPECT_FLOAT_EQ(engine->opacity(), 0.5f);
    // The test never sets a scale, so these values come from the table's description in
    // `layer_json`.
    EXPECT_DOUBLE_EQ(layer.minScale(), 500000);
    EXPECT_DOUBLE_EQ(layer.maxScale(), 100);
    EXPECT_EQ(layer.geometryType(), GeometryTypePoint);

    // An empty expression is not handed over.
    FeatureLayer plain(sites);
    plain.initialize();
    EXPECT_FALSE(engine_of(plain)->definition_expression());
    auto* zones = geodatabase->geodatabaseFeatureTable(QStringLiteral("Zones"));
    FeatureLayer polygons(zones);
    // The geometry type is known from the table alone, before the layer is initialised. Without a
    // table the general geometry type is returned.
    EXPECT_EQ(polygons.geometryType(), GeometryTypePolygon);
    EXPECT_EQ(FeatureLayer().geometryType(), GeometryTypeGeometry);
}

// Alpha is in the highest byte and red in the lowest. The first case has four different channels,
// so any swap shows: red 0x11, green 0x22, blue 0x33 and alpha 0x44 give 0x44332211. The last case
// checks that a fully transparent colour keeps its blue.
TEST(FeatureLayerColor, packed_alpha_blue_green_red)
{
    struct Case
    {
        QColor color;
        quint32 word;
    };
    for (const Case& c : { Case { QColor(0x11, 0x22, 0x33, 0x44), 0x44332211u }, Case { QColor(Qt::red), 0xFF0000FFu },
             Case { QColor(0, 0, 255, 0), 0x00FF0000u } })
        EXPECT_EQ(Feature_layer_impl::packed_color(c.color), c.word) << c.color.name(QColor::HexArgb).toStdString();
}

TEST_F(Feature_layer, a_repeated_selection_colour_changes_the_engine_once)
{
    auto layer = ready_layer();
    Feature_layer_impl* impl = layer->get_feature_layer_impl();
    // Yellow equals the colour the engine starts with, so it does not count as a change. Of the
    // two equal calls that follow, only the first counts.
    layer->setSelectionColor(QColor(Qt::yellow));
    EXPECT_EQ(impl->selection_color_changes(), 0) << "the engine's own colour";
    layer->setSelectionColor(QColor(1, 2, 3));
    layer->setSelectionColor(QColor(1, 2, 3));
    EXPECT_EQ(impl->selection_color_changes(), 1);
    EXPECT_EQ(layer->selectionColor(), QColor(1, 2, 3));
}

TEST_F(Feature_layer, selection_by_ids_iterators_and_queries)
{
    auto layer = ready_layer();
    QSignalSpy changed(layer.get(), &FeatureLayer::selectedFeaturesChanged);
    layer->selectFeaturesByIds({ 1, 2 }, false);
    layer->selectFeature(3);
    EXPECT_EQ(layer->selectionIds(), (QList<qint64> { 1, 2, 3 })) << "selectFeature adds";
    EXPECT_TRUE(layer->isFeatureSelected(2));
    layer->unselectFeaturesByIds({ 17, 18 });
    // One signal for each of the three calls above, whatever number of ids a call carries.
    EXPECT_EQ(changed.count(), 3) << "unselecting what is not selected still tells once";
    EXPECT_EQ(layer->selectionIds(), (QList<qint64> { 1, 2, 3 }));

    QList<Feature*> features;
    for (qint64 id : { 5, 6 })
        features.append(sites->feature(id));
    // The iterator works on features the test owns, so they are deleted only after its last use.
    FeatureQueryIterator iterator(features);
    layer->selectFeaturesFromIterator(&iterator);
    EXPECT_EQ(layer->selectionIds(), (QList<qint64> { 5, 6 })) << "replaced";
    ASSERT_TRUE(iterator.hasNext()) << "rewound";
    EXPECT_EQ(iterator.next()->uniqueId(), 5);
    qDeleteAll(features);

    const QList<Feature*> selected = layer->selectedFeatures();
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected.at(1)->uniqueId(), 6);
    qDeleteAll(selected);

    // STATUS = 1: sites 1, 5, 9, 13, 17.
    EXPECT_EQ(after_query(*layer, where("STATUS = 1"), SelectionMethodAdd), (QList<qint64> { 1, 5, 6, 9, 13, 17 }));
    // The clause matches 1 to 5, of which only 1 and 5 are selected, so four ids remain.
    EXPECT_EQ(after_query(*layer, where("OBJECTID < 6"), SelectionMethodSubtract), (QList<qint64> { 6, 9, 13, 17 }));
    EXPECT_EQ(after_query(*layer, where("STATUS = 2"), SelectionMethodNew), (QList<qint64> { 2, 6, 10, 14, 18 }));
    // No row has STATUS 9, so adding changes nothing and no signal is expected. The same clause as
    // a new selection does signal, because it empties the old one.
    EXPECT_EQ(
        after_query(*layer, where("STATUS = 9"), SelectionMethodAdd, false), (QList<qint64> { 2, 6, 10, 14, 18 }));
    EXPECT_EQ(after_query(*layer, where("STATUS = 9"), SelectionMethodNew), QList<qint64>())
        << "a new selection with no match clears the old one";
}

TEST_F(Feature_layer, many_ids_hidden_features_and_a_destroyed_table)
{
    auto layer = ready_layer();
    QList<qint64> many;
    for (qint64 i = 0; i < 100000; ++i)
        many.append(i);
    // The extreme values check that ids far outside the table's range are dropped like the other
    // unknown ones. Of 0 to 99999 only 1 to 20 exist.
    many.append(std::numeric_limits<qint64>::max());
    many.append(std::numeric_limits<qint64>::min());
    QElapsedTimer timer;
    timer.start();
    layer->selectFeaturesByIds(many, false);
    EXPECT_EQ(layer->selectionIds().size(), 20) << "only ids the table holds";
    // A generous limit, meant to catch a cost per id that grows with the size of the list.
    EXPECT_LT(timer.elapsed(), 20000);

    EXPECT_TRUE(layer->featureVisible(4));
    layer->setFeatureVisible(4, false);
    EXPECT_FALSE(layer->featureVisible(4));
    layer->setFeatureVisible(4, true);
    EXPECT_TRUE(layer->featureVisible(4));

    // Deletes the geodatabase while the layer still refers to its table. The layer must then see a
    // null table and return an empty selection; the last call has no expectation and passes if it
    // returns normally.
    delete geodatabase.release();
    EXPECT_EQ(layer->get_feature_layer_impl()->feature_table(), nullptr);
    EXPECT_TRUE(layer->selectedFeatures().isEmpty());
    layer->selectFeaturesByQuery(where("STATUS = 1"), SelectionMethodNew);
}

TEST_F(Feature_layer, finds_the_features_under_a_screen_point)
{
    Test_view view;
    Map map;
    map.implementation()->attach_view(&view);
    map.implementation()->engine_map()->graphics_ready();
    std::unique_ptr<Layer> base(fixture_layer(engine_graphics_layer(3857, -64000, -64000, 64000, 64000)));
    ASSERT_TRUE(map.addLayer(base.get()));
    // The map becomes ready only as the engine is stepped, and the test steps it by hand; the
    // extent is set after that.
    map.implementation()->engine_map()->pulse();
    ASSERT_TRUE(map.isMapReady());
    map.setExtent(Envelope(0, 0, 1280, 1280));
    FeatureLayer layer(sites);
    ASSERT_TRUE(map.addLayer(&layer));
    // No call to `initialize` is needed: adding the layer to a ready map does it.
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    QList<qint64> found;
    const Point at(600, 600, SpatialReference(3857));
    // Features are not there to hit at once, so the test repeats the search and pulses the engine
    // between tries, for up to 20 seconds. The screen point is worked out anew each time.
    test_support::wait_until(
        [&] {
            const Point screen = map.toScreenPoint(at);
            found = layer.findFeatures(int(screen.x()), int(screen.y()), 2, -1);
            return !found.isEmpty();
        },
        20000, [&] { map.implementation()->engine_map()->pulse(); });
    // Site i lies at (60 i, 60 i), so (600, 600) is site 10.
    EXPECT_EQ(found, QList<qint64> { 10 });
    const QList<qint64> all = layer.findFeatures(64, 64, 200, -1);
    EXPECT_LE(all.size(), 10) << "at most 10 for a negative maximum";
    EXPECT_FALSE(all.isEmpty());
    // The layer is a local declared after the map and is destroyed before it, so it is taken out
    // of the map first.
    map.removeLayer(&layer);
}

} // namespace feature_layer_test
