// Graphics found by screen point on a public map drawn by the engine, in
// both rendering modes, at the screen's pixel ratio (this executable runs
// once as it is and once under QT_SCALE_FACTOR=2), and the search of a
// layer that is gone.

#include "layers/GraphicsLayer.h"
#include "layers/Graphics_layer_impl.h"
#include "layers/graphics_search.h"

#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "map/Map.h"
#include "map/Map_impl.h"
#include "symbology/SimpleMarkerSymbol.h"

#include "Fixture_layer.h"
#include "Test_view.h"

#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <limits>
#include <memory>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace GraphicsSearchTest {

TEST(GraphicsSearchTest, PointToleranceAndLimitScaleWithTheRatio)
{
    struct Case
    {
        float x, y;
        int tolerance, max_results;
        double ratio;
        int expected_x, expected_y;
        unsigned expected_tolerance;
        int expected_max;
    };
    const Case cases[] = {
        { 10, 20, 0, -1, 2, 20, 40, 2, 10 },
        { 10, 20, 0, -1, 1, 10, 20, 1, 10 },
        { 10.7f, 20.2f, 3, 4, 1.5, 16, 30, 4, 4 },
        { 10, 20, -5, 0, 2, 20, 40, 2, 0 },
        { 1e30f, -1e30f, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 2,
            std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 4294967294u,
            std::numeric_limits<int>::max() },
    };
    // The second run of this executable is at ratio 2.
    EXPECT_EQ(primary_screen_ratio(), qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2.0 : 1.0);
    for (const Case& c : cases) {
        const Graphics_search search = graphics_search(c.x, c.y, c.tolerance, c.max_results, c.ratio);
        EXPECT_EQ(search.x, c.expected_x);
        EXPECT_EQ(search.y, c.expected_y);
        EXPECT_EQ(search.tolerance, c.expected_tolerance);
        EXPECT_EQ(search.max_results, c.expected_max);
    }
}

class GraphicsSearchOnMap : public testing::TestWithParam<RenderingMode>
{
protected:
    void SetUp() override
    {
        map.implementation()->attach_view(&view);
        engine().graphics_ready();
        base.reset(fixture_layer(engine_graphics_layer(3857, -64000, -64000, 64000, 64000)));
        ASSERT_TRUE(map.addLayer(base.get()));
        engine().pulse();
        ASSERT_TRUE(map.isMapReady());
        map.setExtent(Envelope(0, 0, 1280, 1280));
        layer = std::make_unique<GraphicsLayer>(GetParam());
        ASSERT_TRUE(map.addLayer(layer.get()));
        engine().pulse();
    }

    Vexa_runtimecore::Map_renderer::Map& engine() { return *map.implementation()->engine_map(); }

    // Steps the map (which serves the engine's queued hit tests) until the
    // answer arrives.
    QList<qint64> find(float x, float y, int tolerance, int max_results)
    {
        QSignalSpy spy(layer.get(), &GraphicsLayer::graphicIdsComplete);
        layer->findGraphics(x, y, tolerance, max_results);
        QElapsedTimer timer;
        timer.start();
        while (spy.isEmpty() && timer.elapsed() < 30000) {
            engine().pulse();
            spy.wait(10);
        }
        EXPECT_EQ(spy.size(), 1);
        return spy.isEmpty() ? QList<qint64>() : spy.first().first().value<QList<qint64>>();
    }

    Test_view view;
    Map map;
    std::unique_ptr<Layer> base;
    std::unique_ptr<GraphicsLayer> layer;
};

TEST_P(GraphicsSearchOnMap, FindsTheGraphicsUnderTheLogicalPoint)
{
    const Point at(400, 800, SpatialReference(3857));
    const qint64 id = layer->addGraphic(new Graphic(at, SimpleMarkerSymbol(Qt::red, 4, SimpleMarkerSymbolStyleCircle)));
    const qint64 far = layer->addGraphic(new Graphic(
        Point(1200, 100, SpatialReference(3857)), SimpleMarkerSymbol(Qt::red, 4, SimpleMarkerSymbolStyleCircle)));
    ASSERT_GE(far, 0);
    layer->addGraphic(new Graphic(
        Point(900, 300, SpatialReference(3857)), SimpleMarkerSymbol(Qt::red, 4, SimpleMarkerSymbolStyleCircle)));
    engine().pulse();
    const Point screen = map.toScreenPoint(at);
    SCOPED_TRACE(primary_screen_ratio());
    EXPECT_EQ(find(float(screen.x()), float(screen.y()), 2, -1), QList<qint64> { id });
    // 20 logical pixels away, with a tolerance of 2: nothing.
    EXPECT_TRUE(find(float(screen.x() + 20), float(screen.y()), 2, -1).isEmpty());
    // A huge tolerance finds all three, at most the maximum. (A maximum of
    // 1 asks the dynamic engine layer for a pixel pick in its next drawn
    // frame, which this windowless map never draws.)
    EXPECT_EQ(find(float(screen.x()), float(screen.y()), 100000, -1).size(), 3);
    EXPECT_EQ(find(float(screen.x()), float(screen.y()), 100000, 2).size(), 2);
}

TEST_P(GraphicsSearchOnMap, ALayerGoneBeforeTheAnswerHearsNothing)
{
    layer->addGraphic(new Graphic(
        Point(400, 800, SpatialReference(3857)), SimpleMarkerSymbol(Qt::red, 4, SimpleMarkerSymbolStyleCircle)));
    int answers = 0;
    QObject::connect(layer.get(), &GraphicsLayer::graphicIdsComplete, [&answers] { ++answers; });
    layer->findGraphics(40, 40, 1000, -1);
    layer.reset();
    for (int i = 0; i < 20; ++i) {
        engine().pulse();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(answers, 0);
}

// Layers deleted at every moment of their search's answer, which the search
// worker emits outside a map: none hears it, and the answer's relay to the
// public layer goes whole with the layer (the sanitizer build's
// LeakSanitizer found the relay's slot lost when the worker queued the
// answer while the layer was being torn down).
TEST(GraphicsSearchTest, LayersGoneWhileTheirAnswersAreOnTheWayHearNothing)
{
    int answers = 0;
    for (int i = 0; i < 2000; ++i) {
        auto layer = std::make_unique<GraphicsLayer>();
        QObject::connect(layer.get(), &GraphicsLayer::graphicIdsComplete, [&answers] { ++answers; });
        layer->findGraphics(1, 2, 3, 4);
        QElapsedTimer waited;
        waited.start();
        while (waited.nsecsElapsed() < (i % 200) * 500) { }
        layer.reset();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, 0);
}

INSTANTIATE_TEST_SUITE_P(BothModes, GraphicsSearchOnMap, testing::Values(RenderingModeStatic, RenderingModeDynamic));

} // namespace GraphicsSearchTest
