// The feature layer from QML's side over local geodatabases the test makes
// (support/Geodatabase_file.h and a file of points): a new table remakes the
// public layer in its place in the map with the old display settings, the
// selection calls and their signals, and the settings that compare.

#include "Geodatabase_file.h"
#include "MapFixture.h"
#include "SignalOrder.h"

#include "features/QmlFeature.h"
#include "features/QmlFeatureTable.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "layers/QmlFeatureLayer.h"
#include "layers/QmlGraphicsLayer.h"
#include "layers/QmlLayerFactory.h"
#include "symbology/QmlRenderer.h"

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "layers/FeatureLayer.h"
#include "map/Map.h"

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <QProcess>
#include <QQmlListReference>

#include <algorithm>

using qml_geodatabase_test::Geodatabase_file;

namespace {

// "Points": points 1 to 20 at (60 i, 60 i) in Web Mercator with STATUS
// i mod 4, the layer the selections run on.
struct Points_file
{
    // Writes the file while the fixture is being built. The member initialisers have run by then,
    // so path is set, and the two handles are locals that end with the constructor, before SetUp
    // opens the file.
    Points_file()
    {
        namespace Mr = Vexa_runtimecore::Map_renderer;
        namespace Gdb = Vexa_runtimecore::Geodatabase;
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto points = cache->add_feature_source(
            std::make_shared<Vexa_runtimecore::Common::JSON_object>(
                "{\"id\":0,\"name\":\"Points\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
                "\"objectIdField\":\"OBJECTID\",\"capabilities\":\"Query,Editing\","
                "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":1280,\"ymax\":1280,\"spatialReference\":{\"wkid\":3857}},"
                "\"fields\":[{\"name\":\"OBJECTID\",\"type\":\"vexaFieldTypeOID\",\"alias\":\"OBJECTID\"},"
                "{\"name\":\"STATUS\",\"type\":\"vexaFieldTypeInteger\",\"alias\":\"Status\",\"editable\":true,"
                "\"nullable\":true}]}"),
            0);
        // Row 4 lies at (240, 240) with STATUS 0. STATUS 1 falls on rows 1, 5, 9, 13 and 17, which
        // the query in the selection test relies on.
        for (int i = 1; i <= 20; ++i)
            points->add_row(
                { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(60 * i, 60 * i)) },
                    { "STATUS", Gdb::Row_value(std::int32_t(i % 4)) } },
                true);
    }
    // Must stay declared before path, whose initialiser uses it. The folder is removed with this
    // object, so the object has to outlive a geodatabase opened on the file.
    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(QStringLiteral("points.geodatabase"));
};

} // namespace

// Keeps three geodatabase files open and wraps their tables for QML. Files, geodatabases and table
// wrappers depend on each other in that order, so they are built that way and released in reverse.
// Helpers place a layer in a running map or wait for a selection signal.
class FeatureLayerTest : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        geodatabase = std::make_unique<VexaRuntimeQt::Geodatabase>(file.path);
        // The order matters: sites() and owners() pick these tables by index.
        for (const char* name : { "Sites", "Owners" }) {
            VexaRuntimeQt::GeodatabaseFeatureTable* rtTable = geodatabase->geodatabaseFeatureTable(QLatin1String(name));
            ASSERT_TRUE(rtTable) << name;
            // Without a parent, the wrapper belongs to the unique_ptr alone.
            tables.emplace_back(new QmlFeatureTable(rtTable, nullptr));
        }
        pointsGeodatabase = std::make_unique<VexaRuntimeQt::Geodatabase>(pointsFile.path);
        points.reset(
            new QmlFeatureTable(pointsGeodatabase->geodatabaseFeatureTable(QStringLiteral("Points")), nullptr));
        otherGeodatabase = std::make_unique<VexaRuntimeQt::Geodatabase>(otherFile.path);
        sites2.reset(new QmlFeatureTable(otherGeodatabase->geodatabaseFeatureTable(QStringLiteral("Sites")), nullptr));
    }
    void TearDown() override
    {
        // The base is torn down first, while the tables and geodatabases still exist.
        MapFixture::TearDown();
        // The wrappers go before the geodatabases that handed out the tables they wrap.
        tables.clear();
        sites2.reset();
        points.reset();
        pointsGeodatabase.reset();
        geodatabase.reset();
        otherGeodatabase.reset();
    }

    QmlFeatureTable* sites() const { return tables.at(0).get(); }
    QmlFeatureTable* owners() const { return tables.at(1).get(); }

    // A layer over the table at index 2 of a ready map, initialised.
    QmlFeatureLayer* placedLayer(QmlMap*& map, QmlFeatureTable* table)
    {
        // May be null, so callers check the returned layer before using it or the map.
        map = readyMap(4326);
        if (!map)
            return nullptr;
        // The map takes the layers it is given.
        auto* between = new QmlGraphicsLayer;
        auto* layer = new QmlFeatureLayer;
        layer->setFeatureTable(table);
        // Takes index 1, so that the feature layer lands at 2 with a neighbour below it; a layer
        // put back in the wrong place would show.
        EXPECT_TRUE(map->addLayer(between));
        EXPECT_TRUE(map->addLayer(layer));
        EXPECT_TRUE(serveUntil([&] {
            // The map is stepped on each poll, since nobody else drives it while the test waits.
            step(map);
            return layer->status() == QmlEnums::LayerStatusInitialized;
        })) << qPrintable(layer->error());
        return layer;
    }

    // Serves events until the layer reports a selection change.
    bool selectionChangedBy(QmlFeatureLayer* layer, const std::function<void()>& change)
    {
        // The spy exists before the change is made, so a signal sent during the call itself counts
        // as well as a later one.
        QSignalSpy changed(layer, &QmlFeatureLayer::selectionChanged);
        change();
        return serveUntil([&] { return changed.count() > 0; });
    }

    // The files are declared ahead of the geodatabases that open them and are therefore destroyed
    // after them.
    Geodatabase_file file { 30 };
    // A second file: the Sites of another table.
    Geodatabase_file otherFile { 3 };
    std::unique_ptr<VexaRuntimeQt::Geodatabase> geodatabase;
    std::vector<std::unique_ptr<QmlFeatureTable>> tables;
    std::unique_ptr<VexaRuntimeQt::Geodatabase> otherGeodatabase;
    std::unique_ptr<QmlFeatureTable> sites2;
    Points_file pointsFile;
    std::unique_ptr<VexaRuntimeQt::Geodatabase> pointsGeodatabase;
    std::unique_ptr<QmlFeatureTable> points;
};

TEST_F(FeatureLayerTest, aNewTableRemakesTheLayerInItsPlaceWithItsSettings)
{
    QmlMap* map = nullptr;
    QmlFeatureLayer* layer = placedLayer(map, sites());
    ASSERT_TRUE(layer);
    EXPECT_EQ(map->rtMap()->layers().indexOf(layer->rtFeatureLayer()), 2);
    auto* renderer = make<QmlRenderer>(QStringLiteral(
        "SimpleRenderer { json: ({ type: \"simple\", symbol: { type: \"vexaSMS\", style: \"vexaSMSSquare\", "
        "color: [0, 0, 255, 255], size: 6 } }) }"));
    ASSERT_TRUE(renderer);
    // From here on the layer gets a distinct value for each setting, so the later checks can tell
    // a carried value from a fresh layer's own.
    layer->setVisible(false);
    layer->setOpacity(0.5);
    layer->setSelectionColor(QColor(255, 0, 255));
    layer->setRenderer(renderer);
    layer->setEnableLabels(true);
    layer->setDefinitionExpression(QStringLiteral("OBJECTID > 1"));
    // A QPointer turns null when its object is deleted, which is how the end of the old layer is
    // seen further down.
    QPointer<VexaRuntimeQt::FeatureLayer> old = layer->rtFeatureLayer();
    ASSERT_FALSE(layer->isVisible());
    ASSERT_EQ(layer->opacity(), 0.5);
    ASSERT_TRUE(layer->enableLabels());

    // Recording starts only now, so the setters above leave no names and the list shows what the
    // change of table emits.
    SignalOrder order(layer);
    layer->setFeatureTable(sites2.get());
    ASSERT_TRUE(layer->rtFeatureLayer());
    EXPECT_NE(layer->rtFeatureLayer(), old.data());
    EXPECT_EQ(layer->featureTable(), sites2.get());
    EXPECT_EQ(map->rtMap()->layers().indexOf(layer->rtFeatureLayer()), 2) << "the same place";
    // Still three layers: the new one replaces the old one and is not added beside it.
    EXPECT_EQ(map->rtMap()->layerCount(), 3);
    EXPECT_FALSE(map->rtMap()->containsLayer(old));
    EXPECT_FALSE(layer->isVisible());
    EXPECT_DOUBLE_EQ(layer->opacity(), 0.5);
    EXPECT_EQ(layer->selectionColor(), QColor(255, 0, 255));
    EXPECT_TRUE(layer->enableLabels());
    EXPECT_EQ(layer->definitionExpression(), QStringLiteral("OBJECTID > 1"));
    // The getter hands out a wrapper that the caller has to delete.
    std::unique_ptr<QmlRenderer> carried(layer->renderer());
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->rendererType(), QmlEnums::RendererTypeSimple);
    const QStringList settings { "visibleChanged", "opacityChanged", "selectionColorChanged", "rendererChanged",
        "enableLabelsChanged", "definitionExpressionChanged", "featureTableChanged" };
    QStringList emitted;
    // Other signals, such as those of the status, may come in between and are dropped. The
    // comparison then demands each setting once, in this order, with featureTableChanged last.
    for (const QString& name : order.names)
        if (settings.contains(name))
            emitted << name;
    EXPECT_EQ(emitted, settings);

    // The carried renderer is the layer's own: the old layer may go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old layer is deleted through deleteLater, so the call above has to deliver that event
    // before the pointer can be null.
    EXPECT_TRUE(old.isNull());
    ASSERT_TRUE(serveUntil([&] {
        step(map);
        return layer->status() == QmlEnums::LayerStatusInitialized;
    }));
    // Read again after the old layer has gone and the new one has initialised, which would fail if
    // the renderer had belonged to the old layer.
    EXPECT_EQ(std::unique_ptr<QmlRenderer>(layer->renderer())->rendererType(), QmlEnums::RendererTypeSimple);

    // Null changes nothing; the same table again remakes the layer.
    order.names.clear();
    const VexaRuntimeQt::FeatureLayer* current = layer->rtFeatureLayer();
    layer->setFeatureTable(nullptr);
    EXPECT_TRUE(order.names.isEmpty());
    EXPECT_EQ(layer->rtFeatureLayer(), current);
    layer->setFeatureTable(sites());
    EXPECT_NE(layer->rtFeatureLayer(), current);
    EXPECT_TRUE(order.names.contains("featureTableChanged"));
    EXPECT_TRUE(order.names.contains("rendererChanged")) << "the renderer is always set";
    EXPECT_EQ(map->rtMap()->layers().indexOf(layer->rtFeatureLayer()), 2);

    // Settings that compare.
    order.names.clear();
    // These are the values the layer has carried through both changes of table, so no setter may
    // signal.
    layer->setDefinitionExpression(QStringLiteral("OBJECTID > 1"));
    layer->setEnableLabels(true);
    layer->setSelectionColor(QColor(255, 0, 255));
    EXPECT_TRUE(order.names.isEmpty()) << qPrintable(order.names.join(' '));
}

TEST_F(FeatureLayerTest, selectionCallsReachThePublicLayerAndSignal)
{
    auto* layer = make<QmlFeatureLayer>(QStringLiteral("FeatureLayer {}"));
    ASSERT_TRUE(layer);
    layer->setFeatureTable(points.get());
    // This layer is in no map, so the test starts it itself.
    layer->initialize();
    ASSERT_TRUE(serveUntil([&] { return layer->status() == QmlEnums::LayerStatusInitialized; }));
    EXPECT_EQ(layer->geometryTypeString(), QStringLiteral("vexaGeometryPoint"));

    // Every selection call is answered by the public layer's change signal,
    // and the selection holds what the sqlite3 tool finds for the same rows.
    EXPECT_TRUE(selectionChangedBy(layer, [&] { layer->selectFeaturesByIds({ "2", "x" }, false); }));
    // "x" is no id and is dropped without spoiling the rest of the call.
    EXPECT_EQ(layer->selectionIds(), QStringList { "2" });
    EXPECT_TRUE(selectionChangedBy(layer, [&] { layer->selectFeature(QStringLiteral("3")); }));
    // A single select adds to the selection.
    EXPECT_EQ(layer->selectionIds(), (QStringList { "2", "3" }));
    EXPECT_TRUE(layer->isFeatureSelected(QStringLiteral("3")));
    // STATUS 1 holds for 1, 5, 9, 13 and 17, and row 20, with STATUS 0, comes in by its id. The
    // earlier 2 and 3 are not among them, which shows that a query replaces the selection.
    const QString where = QStringLiteral("STATUS = 1 OR OBJECTID = 20");
    EXPECT_TRUE(selectionChangedBy(layer, [&] { layer->selectFeaturesByQuery(QVariantMap { { "where", where } }); }));
    const QStringList found
        = qml_geodatabase_test::sqlite(pointsFile.path, "SELECT OBJECTID FROM Points WHERE " + where + " ORDER BY 1;")
              .split('\n', Qt::SkipEmptyParts);
    // Without this, an empty answer from the tool would match an empty selection and prove
    // nothing.
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(layer->selectionIds(), found) << "a new selection";
    // Each read of selectedFeatures wraps features of its own, which the
    // wrappers a script holds keep.
    std::vector<std::unique_ptr<QObject>> held;
    // The ids are collected in list order, so the comparison below checks the order too.
    QStringList wrapped;
    {
        QQmlListReference firstRead(layer, "selectedFeatures");
        ASSERT_EQ(firstRead.count(), found.size());
        for (int i = 0; i < firstRead.count(); ++i) {
            // Kept beyond the block, so the first read's wrappers outlive the list reference they
            // came from.
            held.emplace_back(firstRead.at(i));
            wrapped << qobject_cast<QmlFeature*>(held.back().get())->uniqueId();
        }
    }
    EXPECT_EQ(wrapped, found);
    QQmlListReference secondRead(layer, "selectedFeatures");
    std::unique_ptr<QObject> again(secondRead.at(0));
    // The first wrapper is still held, so its address cannot have been reused and a different
    // pointer means a different object.
    EXPECT_NE(again.get(), held.front().get());
    EXPECT_EQ(qobject_cast<QmlFeature*>(held.front().get())->uniqueId(), found.first()) << "still readable";
    // With true the ids join the selection: once 2 is taken out again, exactly the query's rows
    // remain. Had the call replaced them, nothing would be left.
    EXPECT_TRUE(selectionChangedBy(layer, [&] { layer->selectFeaturesByIds({ "2" }, true); }));
    EXPECT_TRUE(selectionChangedBy(layer, [&] { layer->unselectFeaturesByIds({ "2" }); }));
    EXPECT_EQ(layer->selectionIds(), found);
    EXPECT_TRUE(selectionChangedBy(layer, [&] { layer->clearSelection(); }));
    EXPECT_TRUE(layer->selectionIds().isEmpty());
    QQmlListReference selected(layer, "selectedFeatures");
    EXPECT_EQ(selected.count(), layer->selectionIds().size());
    // The index equal to the count is one past the end and gives null, here even in an empty list.
    EXPECT_EQ(selected.at(selected.count()), nullptr);

    // Null iterators are ignored.
    QSignalSpy changed(layer, &QmlFeatureLayer::selectionChanged);
    // The null calls must send no signal, so they are counted directly; selectionChangedBy would
    // wait for one.
    layer->selectFeaturesFromIterator(nullptr);
    layer->unselectFeaturesFromIterator(nullptr);
    EXPECT_EQ(changed.count(), 0);

    SignalOrder order(layer);
    layer->setDefinitionExpression(QStringLiteral("STATUS = 2"));
    layer->setDefinitionExpression(QStringLiteral("STATUS = 2"));
    // One name for two calls: the second sets an equal expression.
    EXPECT_EQ(order.names, QStringList { "definitionExpressionChanged" });
}

TEST_F(FeatureLayerTest, aTableWithoutGeometryHasNoGeometryTypeName)
{
    auto* layer = make<QmlFeatureLayer>(QStringLiteral("FeatureLayer {}"));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->featureTable(), nullptr) << "no table yet";
    layer->setFeatureTable(owners());
    // The type name is read right after the table is set, with no initialising in between; a table
    // without shapes gives an empty string.
    EXPECT_TRUE(layer->geometryTypeString().isEmpty());
    EXPECT_EQ(layer->featureTable(), owners());
}

// The factory's wrapper of a public feature layer: one per layer, reading the
// layer's table through the table factory, which picks the geodatabase type.
TEST_F(FeatureLayerTest, theFactoryWrapsAPublicLayerOnceWithItsTable)
{
    // On the stack and declared before the wrapper, so it outlives it.
    VexaRuntimeQt::FeatureLayer rtLayer(sites()->rtFeatureTable());
    std::unique_ptr<QmlLayer> wrapper(QmlLayerFactory::create(&rtLayer));
    auto* layer = qobject_cast<QmlFeatureLayer*>(wrapper.get());
    ASSERT_TRUE(layer);
    // The same wrapper comes back. It is compared as a plain pointer, because a second owner would
    // delete it twice.
    EXPECT_EQ(QmlLayerFactory::create(&rtLayer), wrapper.get());
    EXPECT_EQ(layer->rtFeatureLayer(), &rtLayer);
    QmlFeatureTable* table = layer->featureTable();
    ASSERT_TRUE(table);
    EXPECT_TRUE(qobject_cast<QmlGeodatabaseFeatureTable*>(table)) << table->metaObject()->className();
    // The layer's table wrapper is another object than sites(), but both stand on the same public
    // table.
    EXPECT_EQ(table->rtFeatureTable(), sites()->rtFeatureTable());
    EXPECT_EQ(layer->featureTable(), table) << "kept once read";
}

// A feature layer on a file that is no mobile geodatabase, or on none, ends
// errored with an error naming the file and why; it never waits for ever.
TEST_F(FeatureLayerTest, aLayerOnAMissingOrForeignFileEndsErroredNamingIt)
{
    // Writes the bytes into the test's folder and returns the full path, which the layer's error
    // must later contain. The file is closed when the lambda ends.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Bytes without meaning but equal in each run: index 1 gives 7919 % 251 = 138.
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    // The header of a database file, then nothing.
    QFile real(file.path);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    // The SQLite header is 100 bytes long, so this copy begins like a real database and has no
    // content behind it.
    const QByteArray head = real.read(100);
    const QString geojson = write(QStringLiteral("site.geojson"),
        R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"NAME":"a"},)"
        R"("geometry":{"type":"Point","coordinates":[1,2]}}]})");
    const QString geopackage = folder.filePath(QStringLiteral("sites.gpkg"));
    // A GeoPackage is itself an SQLite database, so this file opens as one and has to be refused
    // for what it holds. The test needs ogr2ogr on the path; if it cannot be run, the result is
    // not 0 and the test stops here.
    ASSERT_EQ(QProcess::execute(QStringLiteral("ogr2ogr"), { QStringLiteral("-f"), QStringLiteral("GPKG"), geopackage, geojson }), 0);
    QDir(folder.path()).mkdir(QStringLiteral("folder.geodatabase"));
    const struct
    {
        QString path;
        // One of these texts in the error is enough, since some files may be refused at either of
        // two points.
        QStringList why;
    } cases[] = {
        { folder.filePath(QStringLiteral("missing.geodatabase")), { QStringLiteral("no such file") } },
        { write(QStringLiteral("noise.geodatabase"), noise), { QStringLiteral("not a mobile geodatabase") } },
        { write(QStringLiteral("empty.geodatabase"), QByteArray()), { QStringLiteral("not a mobile geodatabase"), QStringLiteral("has no layer 0") } },
        { write(QStringLiteral("head.geodatabase"), head), { QStringLiteral("not a mobile geodatabase") } },
        { geopackage, { QStringLiteral("not a mobile geodatabase"), QStringLiteral("has no layer 0") } },
        { folder.filePath(QStringLiteral("folder.geodatabase")), { QStringLiteral("is a folder") } },
    };
    QmlMap* map = readyMap(4326);
    ASSERT_TRUE(map);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto* table = make<QmlGeodatabaseFeatureTable>(
            QStringLiteral("GeodatabaseFeatureTable { geodatabase: Geodatabase { path: \"%1\" }"
                           " featureServiceLayerId: 0 }")
                .arg(c.path));
        ASSERT_TRUE(table);
        // The map takes the layers it is given.
        auto* layer = new QmlFeatureLayer;
        layer->setFeatureTable(table);
        EXPECT_TRUE(map->addLayer(layer));
        // Waits until the layer has either succeeded or failed, so a file that is wrongly accepted
        // is reported at once by the next check and not as a wait that ran out.
        EXPECT_TRUE(serveUntil([&] {
            step(map);
            return layer->status() != QmlEnums::LayerStatusInitializing
                && layer->status() != QmlEnums::LayerStatusUninitialized;
        }));
        EXPECT_EQ(layer->status(), QmlEnums::LayerStatusErrored);
        const QString error = layer->error();
        // The whole path has to be in the message, so the user can tell which file is meant.
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
        EXPECT_TRUE(std::any_of(c.why.begin(), c.why.end(), [&](const QString& why) { return error.contains(why); }))
            << error.toStdString();
    }

    // The tables such a file lists, if any, fail the same way.
    VexaRuntimeQt::Geodatabase foreign(geopackage);
    // If the GeoPackage lists no tables the loop does not run, and that is accepted too.
    for (VexaRuntimeQt::GeodatabaseFeatureTable* table : foreign.geodatabaseFeatureTables()) {
        auto* layer = new QmlFeatureLayer;
        // The wrapper is a child of its layer and is deleted with it.
        layer->setFeatureTable(new QmlFeatureTable(table, layer));
        EXPECT_TRUE(map->addLayer(layer));
        EXPECT_TRUE(serveUntil([&] {
            step(map);
            return layer->status() == QmlEnums::LayerStatusErrored;
        })) << layer->status();
        EXPECT_TRUE(layer->error().contains(geopackage)) << layer->error().toStdString();
    }
}
