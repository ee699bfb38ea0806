// Every call of the public map and its graphics layer on objects in their
// first state: a map without view, one attached to a view but without a
// layer (so without spatial reference), and a layer on no map. Each call
// answers or refuses; none may end the process with an engine exception
// (CTest runs each case in a fresh process; the sanitizer build runs it too).

#include "map/Map.h"
#include "map/Map_impl.h"

#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "geometry/Polyline.h"
#include "layers/GraphicsLayer.h"
#include "symbology/SimpleMarkerSymbol.h"

#include "Attached_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace first_state_test {

// Each ordered comparison with NaN is false, so a check such as value < 0 lets it through; that is
// why it is tried beside the negative numbers.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The geometries a first-state caller may hand over: empty ones, ones
// without spatial reference, and ones on the edge of the doubles.
std::vector<std::function<Geometry*()>> awkward_geometries()
{
    // Factories rather than objects: each call makes a fresh geometry that belongs to the caller,
    // so one run cannot pass a changed object to the next.
    return {
        [] { return new Point(); },
        [] { return new Point(not_a_number, not_a_number); },
        [] { return new Point(1e300, -1e300); },
        [] { return new Envelope(); },
        [] { return new Envelope(infinity, -infinity, 1, 1); },
        [] { return new Polygon(); },
        [] { return new Polyline(); },
    };
}

// Each map call, with the values that trouble it most.
void call_everything(Map& map)
{
    // Results are mostly dropped, since the check is that each call comes back. The run ends by
    // removing all layers, so a caller must finish with its own layers on the map first.
    map.setExtent(Envelope());
    map.setExtent(Envelope(not_a_number, 0, 1, 1));
    map.setFullExtent(Envelope(0, 0, 1e300, 1e300));
    map.extent();
    map.fullExtent();
    map.scale();
    map.minScale();
    map.maxScale();
    // Zero and negatives are no scale or duration, NaN slips through comparisons, and 1e300 is
    // finite but overflows a float or an int.
    for (const double value : { 0.0, -1.0, not_a_number, infinity, 1e300 }) {
        map.setScale(value);
        map.setMinScale(value);
        map.setMaxScale(value);
        map.zoom(value);
        map.zoom(value, Point());
        map.zoomToScale(value);
        map.zoomToScale(value, Point(1e300, 1e300));
        map.zoomToResolution(value);
        map.zoomToResolution(value, Point(not_a_number, 0));
        map.setRotation(value);
        map.setRotation(value, -1, 1e9f);
        map.setAnimationDuration(value);
    }
    for (const auto& make : awkward_geometries()) {
        // The map receives only a reference; the geometry is deleted at the end of each round,
        // after both calls.
        std::unique_ptr<Geometry> geometry(make());
        map.zoomTo(*geometry);
        map.panTo(*geometry);
    }
    map.resolution();
    map.rotation();
    map.spatialReference();
    // The integer limits are tried because simple arithmetic on them overflows: the negative of
    // the smallest int does not fit an int.
    for (const int pixel : { 0, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() })
        map.toMapPoint(pixel, pixel);
    map.toScreenPoint(Point());
    map.toScreenPoint(Point(not_a_number, infinity));
    map.toScreenPoint(Point(1e300, 1e300));
    map.setLogoVisible(true);
    map.setHidingNoDataTiles(false);
    map.setWrapAroundEnabled(true);
    map.setTimeExtent(nullptr);
    map.refresh();
    map.width();
    map.height();
    map.setAnimationMode(-1);
    map.setPanTolerance(-5);
    map.setMouseWheelZoomDirection(42);
    map.grid();
    map.mapUnits();
    map.positionDisplay();
    // Both indexes miss on each map used here, which holds one layer at most: -1 lies before the
    // first and 5 past the last.
    map.layerByIndex(-1);
    map.layerByIndex(5);
    map.layerByName(QString());
    map.moveLayer(0, 3);
    map.removeLayerAt(-1);
    map.removeLayer(nullptr);
    map.addLayer(nullptr);
    map.insertLayer(nullptr, -3);
    // Comes after the null insertions, so the count of 0 holds whether the map began empty or with
    // a layer.
    map.removeAllLayers();
    EXPECT_EQ(map.layerCount(), 0);
}

// Runs a graphics layer through its calls with one graphic whose point is itself out of range. The
// calls by id are made for the id the layer gave out and for two others, so that both the found
// and the not-found paths are taken. At the end the layer must be empty.
void call_everything(GraphicsLayer& layer)
{
    auto* graphic = new Graphic(Point(not_a_number, 1e300), SimpleMarkerSymbol());
    const qint64 id = layer.addGraphic(graphic);
    // The id comes from addGraphic; -1 and the largest qint64 stand for ids that belong to no
    // graphic.
    for (const qint64 each : { id, qint64(-1), std::numeric_limits<qint64>::max() }) {
        layer.graphic(each);
        layer.updateGraphic(each, QVariantMap { { "a", 1 } });
        layer.updateGraphic(each, Polygon());
        layer.updateGraphic(each, SimpleMarkerSymbol());
        // The cast picks the overload that takes a graphic; a bare nullptr would not say which
        // pointer type is meant.
        layer.updateGraphic(each, static_cast<Graphic*>(nullptr));
        layer.moveGraphic(each, Point(infinity, not_a_number));
        layer.updateGraphicDrawOrder(each, std::numeric_limits<int>::min());
        layer.bringGraphicToFront(each);
        layer.sendGraphicToBack(each);
        layer.isGraphicVisible(each);
        layer.setGraphicVisible(each, false);
        layer.isGraphicSelected(each);
        layer.selectGraphic(each);
        layer.unselectGraphic(each);
    }
    layer.graphicIds();
    layer.numberOfGraphics();
    layer.maxDrawOrder();
    layer.minDrawOrder();
    layer.selectionIds();
    layer.clearSelection();
    layer.setSelectionColor(QColor());
    layer.selectionSymbol();
    layer.setSelectionSymbol(SimpleMarkerSymbol());
    layer.hasRenderer();
    layer.renderer();
    layer.setRenderer(nullptr);
    layer.renderingMode();
    layer.setMarkerRotationMode(99);
    layer.findGraphics(not_a_number, infinity, -1, -1);
    layer.removeGraphic(id);
    // The only graphic was removed by id just before, so this also tries clearing a layer that has
    // nothing left.
    layer.removeAllGraphics();
    EXPECT_EQ(layer.numberOfGraphics(), 0);
}

TEST(FirstState, AMapWithoutViewAnswersEveryCall)
{
    Map map;
    call_everything(map);
    EXPECT_FALSE(map.isMapReady());
}

TEST(FirstState, AMapWithoutSpatialReferenceAnswersEveryCall)
{
    Attached_map attached;
    // The case rests on this state, so the test stops here if the map already has a spatial
    // reference.
    ASSERT_TRUE(attached.map.spatialReference().isEmpty());
    call_everything(attached.map);
    // One engine step after all the calls, so that values they left behind are also taken up by
    // the engine. It must not make the map ready.
    attached.step();
    EXPECT_FALSE(attached.map.isMapReady());
}

TEST(FirstState, AGraphicsLayerOnNoMapOrAnUnreadyMapAnswersEveryCall)
{
    // Never added to a map, so its calls have no map to turn to.
    GraphicsLayer alone;
    call_everything(alone);

    Attached_map attached;
    auto* layer = new GraphicsLayer;
    attached.map.addLayer(layer);
    // The layer's run comes first, while it is still on the map; the map's own run below ends by
    // removing it.
    call_everything(*layer);
    call_everything(attached.map);
}

} // namespace first_state_test
