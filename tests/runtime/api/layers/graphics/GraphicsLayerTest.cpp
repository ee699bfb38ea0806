// The graphics layer without a map: who owns the graphics, updates reaching
// the shared engine graphic, draw order, selection, renderer, marker
// rotation, initialisation, and input the engine must not see.

#include "layers/GraphicsLayer.h"
#include "layers/Graphics_layer_impl.h"

#include "features/Graphic.h"
#include "features/Graphic_impl.h"
#include "geometry/Point.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SimpleRenderer.h"

#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/map/Layer.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

using namespace VexaRuntimeQt;

namespace GraphicsLayerTest {

namespace mr = Vexa_runtimecore::Map_renderer;

// The graphic is made without a parent, so it belongs to the caller until a layer takes it; a test
// that does not hand it to a layer has to delete it.
Graphic* point_graphic(double x = 1, double y = 2)
{
    return new Graphic(Point(x, y), SimpleMarkerSymbol(Qt::blue, 6, SimpleMarkerSymbolStyleCircle));
}

// The parameter is the rendering mode. Each test gets a fresh fixture, so ids, selection and draw
// orders do not carry over from one test to the next.
class GraphicsLayerTest : public testing::TestWithParam<RenderingMode>
{
protected:
    // GetParam() can be used in this initialiser because the parameter is set before the fixture
    // is constructed.
    GraphicsLayer layer { GetParam() };
};

// Reaches past the public layer to the engine's container, so a test can add engine graphics that
// have no public object yet. The cast to a reference throws std::bad_cast if the engine layer is
// not a container.
mr::Graphics_container& container_of(GraphicsLayer& layer)
{
    return dynamic_cast<mr::Graphics_container&>(*layer.graphics_implementation()->get_layer());
}

TEST_P(GraphicsLayerTest, OwnershipOfTheGraphics)
{
    EXPECT_EQ(layer.addGraphic(nullptr), -1);
    EXPECT_EQ(layer.numberOfGraphics(), 0);

    QObject owner;
    // A QPointer turns null when its object is destroyed, so the test can see a deletion without
    // touching freed memory.
    QPointer<Graphic> added = point_graphic();
    // The parent is set first so that addGraphic has one to remove. A graphic left as a child of
    // owner would be deleted by owner at the end of the test, although the layer holds it.
    added->setParent(&owner);
    const qint64 id = layer.addGraphic(added);
    ASSERT_GE(id, 0);
    EXPECT_EQ(added->parent(), nullptr);
    EXPECT_EQ(added->uniqueId(), id);
    EXPECT_EQ(layer.graphic(id), added.data());
    // A graphic on a layer is not taken twice.
    EXPECT_EQ(layer.addGraphic(added), -1);
    layer.removeGraphic(id);
    EXPECT_TRUE(added.isNull());
    EXPECT_EQ(layer.numberOfGraphics(), 0);

    // Deleting a graphic takes it off its layer.
    Graphic* deleted = point_graphic();
    const qint64 deleted_id = layer.addGraphic(deleted);
    delete deleted;
    EXPECT_FALSE(layer.graphicIds().contains(deleted_id));
    EXPECT_EQ(layer.graphic(deleted_id), nullptr);

    // replaceGraphic deletes the object it replaces.
    QPointer<Graphic> first = point_graphic();
    const qint64 replaced_id = layer.addGraphic(first);
    Graphic* second = point_graphic(5, 6);
    EXPECT_TRUE(layer.updateGraphic(replaced_id, second));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(layer.graphic(replaced_id), second);
    // updateGraphic is overloaded for graphics, geometries, symbols and attributes; the cast
    // selects the graphic overload. A null replacement is refused.
    EXPECT_FALSE(layer.updateGraphic(replaced_id, static_cast<Graphic*>(nullptr)));

    // An engine-made graphic gets one object, the same on every call,
    // sharing the engine's graphic.
    auto engine_graphic = mr::Graphic_2D::create();
    const std::int32_t engine_id = container_of(layer).add_graphic(engine_graphic);
    Graphic* wrapped = layer.graphic(engine_id);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(layer.graphic(engine_id), wrapped);
    // Visibility is set by id through the layer and read from the object, which shows that both
    // work on one engine graphic.
    layer.setGraphicVisible(engine_id, false);
    EXPECT_FALSE(wrapped->isVisible());
    EXPECT_EQ(layer.graphic(987654321), nullptr);

    // Three graphics, the first without engine graphic: -1 and two
    // consecutive ids.
    auto* no_engine = new Graphic(new Graphic_impl(std::shared_ptr<mr::Graphic_2D>()), nullptr);
    // The result has one entry for each input, in input order, so a refused graphic leaves a -1 in
    // its place and does not shift the ids after it.
    const QList<qint64> ids
        = layer.graphics_implementation()->add_graphics({ no_engine, point_graphic(), point_graphic() });
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids[0], -1);
    EXPECT_GE(ids[1], 0);
    EXPECT_EQ(ids[2], ids[1] + 1);
    // The refused graphic was not taken by the layer, so the test still owns it.
    delete no_engine;

    QPointer<Graphic> survivor = layer.graphic(ids[1]);
    layer.removeAllGraphics();
    EXPECT_TRUE(survivor.isNull());
    EXPECT_EQ(layer.numberOfGraphics(), 0);
}

// Each id keeps answering its own object through removals one by one, a
// graphic the engine made before the others and wrapped after them, and a
// batch added once the layer has emptied.
TEST_P(GraphicsLayerTest, EveryIdKeepsItsObject)
{
    // This graphic gets its id before the forty below but its public object after them, so the
    // order of ids and the order of objects differ.
    const std::int32_t early_id = container_of(layer).add_graphic(mr::Graphic_2D::create());
    QList<Graphic*> made;
    for (int i = 0; i < 40; ++i)
        made.append(point_graphic(i, i));
    const QList<qint64> ids = layer.graphics_implementation()->add_graphics(made);
    ASSERT_EQ(ids.size(), made.size());
    // The guarded pointers must be made while all forty objects are alive, because the raw ones in
    // made dangle once removals start.
    QList<QPointer<Graphic>> objects(made.cbegin(), made.cend());

    Graphic* early = layer.graphic(early_id);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(layer.graphic(early_id), early);

    // Three in four go, one at a time, the first from the middle.
    for (int i = 20; i < ids.size() + 20; ++i) {
        // The index runs from 20 to 39 and then from 0 to 19. As 20 is divisible by 4 it stays,
        // and 21 is the first to go; in the end 30 are removed and 10 remain.
        const int index = i % ids.size();
        if (index % 4 != 0)
            layer.removeGraphic(ids[index]);
    }
    for (int i = 0; i < ids.size(); ++i) {
        if (i % 4 == 0) {
            EXPECT_EQ(layer.graphic(ids[i]), objects[i].data()) << i;
            ASSERT_FALSE(objects[i].isNull()) << i;
        } else {
            EXPECT_TRUE(objects[i].isNull()) << i;
            EXPECT_EQ(layer.graphic(ids[i]), nullptr) << i;
        }
    }
    EXPECT_EQ(layer.graphic(early_id), early);
    // The 10 graphics that stayed plus the early engine graphic make 11.
    EXPECT_EQ(layer.numberOfGraphics(), ids.size() / 4 + 1);

    // Engine graphics wrapped downwards, as a caller walking the ids from
    // the end wraps them.
    std::vector<std::int32_t> engine_ids;
    for (int i = 0; i < 30; ++i)
        engine_ids.push_back(container_of(layer).add_graphic(mr::Graphic_2D::create()));
    QList<QPointer<Graphic>> wrapped;
    // Walking backwards puts the object for engine_ids[29] at wrapped[0], so wrapped[i] belongs to
    // engine_ids[29 - i].
    for (auto id = engine_ids.rbegin(); id != engine_ids.rend(); ++id)
        wrapped.append(layer.graphic(*id));
    for (int i = 0; i < 30; ++i) {
        ASSERT_FALSE(wrapped[i].isNull()) << i;
        EXPECT_EQ(layer.graphic(engine_ids[29 - i]), wrapped[i].data()) << i;
    }
    // The object for engine_ids[5] sits at wrapped[24], since 29 - 5 is 24.
    layer.removeGraphic(engine_ids[5]);
    EXPECT_TRUE(wrapped[24].isNull());
    EXPECT_EQ(layer.graphic(engine_ids[5]), nullptr);
    // 10 kept, 1 early and 29 engine graphics left: 40.
    EXPECT_EQ(layer.numberOfGraphics(), ids.size() / 4 + 1 + 29);

    QPointer<Graphic> kept = early;
    layer.removeAllGraphics();
    EXPECT_TRUE(kept.isNull());
    for (const QPointer<Graphic>& object : objects)
        EXPECT_TRUE(object.isNull());
    for (const QPointer<Graphic>& object : wrapped)
        EXPECT_TRUE(object.isNull());

    Graphic* again = point_graphic();
    const qint64 again_id = layer.addGraphic(again);
    EXPECT_EQ(layer.graphic(again_id), again);
    // This id was in use until the layer was emptied. Null here shows that the new graphic does
    // not answer to an id from before.
    EXPECT_EQ(layer.graphic(ids.first()), nullptr);
}

// Changes go in by id through the layer and are read back from the Graphic the test still holds,
// so an update that reached a different object would show.
TEST_P(GraphicsLayerTest, UpdatesReachTheObject)
{
    Graphic* graphic = point_graphic();
    // The old key is there to show that an attribute update replaces the whole map and does not
    // merge into it.
    graphic->setAttributes({ { QStringLiteral("old"), 1 } });
    const qint64 id = layer.addGraphic(graphic);
    EXPECT_TRUE(layer.updateGraphic(
        id, QVariantMap { { QStringLiteral("a"), 2 }, { QStringLiteral("b"), QStringLiteral("x") } }));
    EXPECT_EQ(graphic->attributes(), (QVariantMap { { "a", 2 }, { "b", "x" } }));

    EXPECT_TRUE(layer.updateGraphic(id, Point(7, 8, SpatialReference(3857))));
    EXPECT_EQ(Point(graphic->geometry()).x(), 7);
    EXPECT_EQ(graphic->spatialReference().wkid(), 3857);
    const SimpleMarkerSymbol red(Qt::red, 9, SimpleMarkerSymbolStyleSquare);
    EXPECT_TRUE(layer.updateGraphic(id, Symbol(red)));
    EXPECT_EQ(SimpleMarkerSymbol(graphic->symbol()).color(), QColor(Qt::red));
    EXPECT_TRUE(layer.updateGraphicDrawOrder(id, 3));
    EXPECT_EQ(graphic->drawOrder(), 3);
    layer.setGraphicVisible(id, false);
    EXPECT_FALSE(graphic->isVisible());
    EXPECT_FALSE(layer.isGraphicVisible(id));
    layer.moveGraphic(id, Point(10, 11));
    EXPECT_EQ(Point(graphic->geometry()).y(), 11);

    layer.selectGraphic(id);
    EXPECT_TRUE(layer.isGraphicSelected(id));
    EXPECT_TRUE(graphic->isSelected());
    EXPECT_EQ(layer.selectionIds(), QList<qint64> { id });
    layer.unselectGraphic(id);
    EXPECT_FALSE(graphic->isSelected());
    // Selected again so that clearSelection has something to clear.
    layer.selectGraphic(id);
    layer.clearSelection();
    EXPECT_TRUE(layer.selectionIds().isEmpty());

    // Unknown ids, and ids that do not fit the engine's 32 bits (whose low
    // bits would name this graphic): false and nothing changes.
    for (const qint64 unknown : { qint64(987654321), id + (qint64(1) << 32), -id - 1 }) {
        SCOPED_TRACE(unknown);
        // With an id of 5, the loop would try 4294967301, whose low 32 bits are 5, and -6.
        // Narrowing the former without a range check would change this graphic.
        EXPECT_FALSE(layer.updateGraphic(unknown, QVariantMap { { QStringLiteral("c"), 3 } }));
        EXPECT_FALSE(layer.updateGraphic(unknown, Point(0, 0)));
        EXPECT_FALSE(layer.updateGraphicDrawOrder(unknown, 9));
        EXPECT_FALSE(layer.isGraphicVisible(unknown));
        // The graphic is hidden and unselected at this point, so showing or selecting it by
        // mistake would be caught by the checks after the loop.
        layer.setGraphicVisible(unknown, true);
        layer.selectGraphic(unknown);
        layer.moveGraphic(unknown, Point(1, 1));
        layer.removeGraphic(unknown);
        EXPECT_EQ(layer.graphic(unknown), nullptr);
    }
    EXPECT_EQ(graphic->attributes().size(), 2);
    EXPECT_FALSE(graphic->isVisible());
    EXPECT_FALSE(graphic->isSelected());
    EXPECT_EQ(graphic->drawOrder(), 3);
    EXPECT_EQ(layer.numberOfGraphics(), 1);
}

TEST_P(GraphicsLayerTest, DrawOrderToFrontAndBack)
{
    const qint64 a = layer.addGraphic(point_graphic());
    const qint64 b = layer.addGraphic(point_graphic());
    // Both graphics start at draw order 0. Bringing to front takes the highest order plus one,
    // giving 1; sending to back takes the lowest minus one, giving -1.
    EXPECT_TRUE(layer.bringGraphicToFront(a));
    EXPECT_EQ(layer.graphic(a)->drawOrder(), 1);
    EXPECT_TRUE(layer.sendGraphicToBack(b));
    EXPECT_EQ(layer.graphic(b)->drawOrder(), -1);
    layer.updateGraphicDrawOrder(b, 4);
    // The highest order is now 4, held by b, so a moves to 5.
    EXPECT_TRUE(layer.bringGraphicToFront(a));
    EXPECT_EQ(layer.maxDrawOrder(), 5);
    EXPECT_FALSE(layer.bringGraphicToFront(987654321));
    EXPECT_FALSE(layer.sendGraphicToBack(987654321));

    // One above the largest int would overflow, so a is held at the limit and shares it with b.
    // The same is checked below at the smallest int.
    layer.updateGraphicDrawOrder(b, std::numeric_limits<int>::max());
    EXPECT_TRUE(layer.bringGraphicToFront(a));
    EXPECT_EQ(layer.graphic(a)->drawOrder(), std::numeric_limits<int>::max());
    layer.updateGraphicDrawOrder(b, std::numeric_limits<int>::min());
    EXPECT_TRUE(layer.sendGraphicToBack(a));
    EXPECT_EQ(layer.graphic(a)->drawOrder(), std::numeric_limits<int>::min());
    layer.removeAllGraphics();
    // An empty layer answers 0 for both limits, even though the orders last used were at the end
    // of the int range.
    EXPECT_EQ(layer.maxDrawOrder(), 0);
    EXPECT_EQ(layer.minDrawOrder(), 0);
}

TEST_P(GraphicsLayerTest, SelectionColourRendererRotationAndInitialisation)
{
    EXPECT_EQ(layer.selectionColor(), QColor(0, 255, 255, 255));
    mr::Layer& engine = *layer.graphics_implementation()->get_layer();
    // Taking the flag also clears it. This call discards changes left from setting up the layer,
    // so the next reading reflects the colour alone.
    engine.take_changed();
    layer.setSelectionColor(QColor(10, 20, 30, 40));
    EXPECT_EQ(layer.selectionColor(), QColor(10, 20, 30, 40));
    // The canvas redraws for a new colour only.
    EXPECT_EQ(engine.take_changed(), GetParam() == RenderingModeStatic);
    layer.setSelectionColor(QColor(10, 20, 30, 40));
    EXPECT_FALSE(engine.take_changed());

    layer.setSelectionSymbol(Symbol());
    EXPECT_TRUE(layer.selectionSymbol().isEmpty());
    layer.setSelectionSymbol(SimpleMarkerSymbol(Qt::yellow, 12, SimpleMarkerSymbolStyleDiamond));
    EXPECT_FALSE(layer.selectionSymbol().isEmpty());

    EXPECT_FALSE(layer.hasRenderer());
    EXPECT_EQ(layer.renderer(), nullptr);
    // Setting null on a layer that has no renderer must do no harm.
    layer.setRenderer(nullptr);
    // The renderer lives on the stack and is destroyed before the fixture's layer, so the layer
    // must not delete it and has to outlive it without trouble.
    SimpleRenderer renderer(SimpleMarkerSymbol(Qt::green, 5, SimpleMarkerSymbolStyleCross), nullptr);
    layer.setRenderer(&renderer);
    EXPECT_TRUE(layer.hasRenderer());
    EXPECT_EQ(layer.renderer(), &renderer);

    // Static mode stays at rotation mode 1 whatever is set. Dynamic mode starts at 0 and accepts
    // 1, and the out-of-range 7 leaves the earlier value in place.
    if (GetParam() == RenderingModeStatic) {
        EXPECT_EQ(layer.markerRotationMode(), 1);
        layer.setMarkerRotationMode(0);
        EXPECT_EQ(layer.markerRotationMode(), 1);
    } else {
        EXPECT_EQ(layer.markerRotationMode(), 0);
        layer.setMarkerRotationMode(1);
        EXPECT_EQ(layer.markerRotationMode(), 1);
        layer.setMarkerRotationMode(7);
        EXPECT_EQ(layer.markerRotationMode(), 1);
    }
    EXPECT_EQ(layer.renderingMode(), GetParam());
    EXPECT_EQ(layer.layerType(), 7);

    // The spies must exist before initialize is called, since they record only signals emitted
    // after they are connected.
    QSignalSpy complete(&layer, &Layer::layerCreateComplete);
    QSignalSpy error(&layer, &Layer::layerCreateError);
    layer.initialize();
    EXPECT_EQ(layer.status(), 2);
    EXPECT_EQ(complete.count(), 1);
    layer.initialize();
    // ASSERT ends the test here if no error came, before at(0) would index an empty list. The
    // failed second call leaves the status at 2.
    ASSERT_EQ(error.count(), 1);
    EXPECT_EQ(error.at(0).at(0).toString(), QStringLiteral("Layer already initialized"));
    EXPECT_EQ(layer.status(), 2);
}

TEST_P(GraphicsLayerTest, HostileGraphicsAreRefusedOrHarmless)
{
    // NaN and huge coordinates, a symbol without engine symbol, many
    // attributes.
    const qint64 nan_id = layer.addGraphic(new Graphic(Point(std::nan(""), 1), Symbol()));
    // 1e308 is finite but close to the largest double, so doubling it already gives infinity.
    const qint64 huge_id = layer.addGraphic(new Graphic(Point(1e308, -1e308), Symbol()));
    EXPECT_GE(nan_id, 0);
    EXPECT_GE(huge_id, 0);
    EXPECT_TRUE(layer.updateGraphic(huge_id, Symbol()));
    // moveGraphic is given NaN and then an empty point; the test asks only that both calls return.
    layer.moveGraphic(huge_id, Point(std::nan(""), std::nan("")));
    layer.moveGraphic(huge_id, Point());
    QVariantMap many;
    for (int i = 0; i < 1000000; ++i)
        many.insert(QStringLiteral("k%1").arg(i), i);
    EXPECT_TRUE(layer.updateGraphic(nan_id, many));
    EXPECT_EQ(layer.graphic(nan_id)->attributes().size(), 1000000);
    layer.removeAllGraphics();
}

// Every test above runs twice, with the suffix /0 for static and /1 for dynamic mode.
INSTANTIATE_TEST_SUITE_P(BothModes, GraphicsLayerTest, testing::Values(RenderingModeStatic, RenderingModeDynamic));

} // namespace GraphicsLayerTest
