/*
 * Drives the public Map together with its implementation and a live engine map, mostly through an
 * Attached_map whose step() lets the engine's work take effect. The tests follow a layer from
 * addLayer, which binds and initialises it and hands its engine layer over, to removal, which
 * undoes that, and check that the public list and the engine's list stay the same. The map becomes
 * ready when its first layer brings a spatial reference, and several settings act differently
 * before and after that point. Layers belong to the test, not to the map, so they are held in
 * unique_ptrs beside it.
 */
#include "map/Map.h"
#include "core/Exception.h"
#include "core/TimeExtent.h"
#include "core/Time_extent_impl.h"
#include "geometry/Envelope.h"
#include "map/Layer.h"
#include "map/LayerType.h"
#include "map/Layer_impl.h"
#include "map/Map_impl.h"
#include "network/UserCredentials.h"

#include "Attached_map.h"
#include "Fixture_layer.h"

#include "map_renderer/display/Time_extent.h"
#include "map_renderer/map/Group_layer_2D.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <thread>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace {

using Owned_layer = std::unique_ptr<Layer>;

// A map that is not attached to a view has no engine map, so these values come from the Map and
// its implementation alone.
TEST(Map, NewMapDefaults)
{
    Map map;
    EXPECT_FALSE(map.isMapReady());
    EXPECT_TRUE(map.extent().isEmpty());
    EXPECT_TRUE(map.fullExtent().isEmpty());
    EXPECT_EQ(map.layerCount(), 0);
    EXPECT_EQ(map.animationMode(), 1);
    EXPECT_EQ(map.animationDuration(), 0.5);
    EXPECT_EQ(map.panTolerance(), 5);
    EXPECT_TRUE(map.isKeyboardEnabled());
    EXPECT_TRUE(map.isPanAnimationEnabled());
    EXPECT_TRUE(map.isHidingNoDataTiles());
    EXPECT_TRUE(map.isZoomByPinchingEnabled());
    EXPECT_TRUE(map.isMapPanningByMagnifierEnabled());
    EXPECT_FALSE(map.isWrapAroundEnabled());
    EXPECT_FALSE(map.isZoomSnapEnabled());
    EXPECT_FALSE(map.isPanToleranceEnabled());
    EXPECT_FALSE(map.isRotationByPinchingEnabled());
    EXPECT_FALSE(map.isMagnifierOnPressAndHoldEnabled());
    EXPECT_EQ(map.mouseWheelZoomDirection(), 0);
    EXPECT_EQ(map.timeExtent(), nullptr);
    EXPECT_FALSE(map.isLogoVisible());
    EXPECT_NE(map.implementation()->credentials(), nullptr);
    // The credentials object is a child of the implementation and is freed with it.
    EXPECT_EQ(map.implementation()->credentials()->parent(), map.implementation());
}

TEST(Map, AttachMakesTheEngineMapWithTheMapsSettings)
{
    Attached_map attached;
    Map& map = attached.map;
    EXPECT_TRUE(map.isLogoVisible());
    EXPECT_FALSE(map.implementation()->logo_image().isNull());
    ASSERT_NE(map.implementation()->engine_map(), nullptr);
    // Offscreen screens have ratio 1: the engine viewport is the view's size.
    EXPECT_EQ(map.width(), 128);
    EXPECT_EQ(map.height(), 128);
    const auto background = attached.engine().background_color();
    EXPECT_EQ(background, (std::array<std::uint8_t, 4> { 238, 238, 238, 255 }));
    EXPECT_TRUE(attached.engine().fill_background());
    EXPECT_EQ(attached.engine().rotation(), 0);
    // Half of the medium or small magnifier image's width.
    EXPECT_GT(map.implementation()->magnifier_radius(), 0);
    // Attaching alone does not make the map ready. It still needs a spatial reference, which comes
    // from a layer.
    EXPECT_FALSE(map.isMapReady());
    EXPECT_TRUE(map.extent().isEmpty());
}

TEST(Map, BecomesReadyWithItsFirstLayersSpatialReference)
{
    Attached_map attached;
    QSignalSpy ready(&attached.map, &Map::mapReady);
    // Declared after the map and so destroyed before it, while still inserted. That works because
    // a deleted layer takes itself out of the map.
    Owned_layer layer(fixture_layer(engine_graphics_layer(3857, 0, 0, 1280, 1280)));
    ASSERT_TRUE(attached.map.addLayer(layer.get()));
    attached.step();
    // A second step must not announce readiness again, which the count of 1 checks.
    attached.step();
    EXPECT_TRUE(attached.map.isMapReady());
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(attached.map.spatialReference().wkid(), 3857);
    EXPECT_FALSE(attached.map.extent().isEmpty());
    // Removing every layer leaves the map ready.
    attached.map.removeAllLayers();
    attached.step();
    EXPECT_TRUE(attached.map.isMapReady());
    EXPECT_EQ(ready.count(), 1);
}

// An implementation with a type that initialises itself but supplies no engine layer, which
// separates binding to a map from being held by the engine.
class Layer_without_engine_layer : public Layer_impl
{
public:
    int layer_type() const override { return LayerTypeGraphics; }

protected:
    // Sets the status directly, so the layer counts as initialised although nothing was created
    // for the engine.
    void internal_init() override { set_status(LayerStatusInitialized); }
};

// A false result has two meanings here. A null, incomplete or already held layer is refused
// outright, while one that cannot reach the engine is still bound to the map and initialised.
TEST(Map, RefusesLayersItCannotHold)
{
    Attached_map attached;
    Attached_map other;
    // The plain Layer_impl supplies no usable layer type, and the next layer has no implementation
    // at all.
    Owned_layer no_type(new Layer(new Layer_impl));
    Owned_layer no_implementation(new Layer(nullptr));
    Owned_layer held(fixture_layer(engine_graphics_layer(3857)));
    ASSERT_TRUE(other.map.addLayer(held.get()));
    EXPECT_FALSE(attached.map.addLayer(nullptr));
    EXPECT_FALSE(attached.map.addLayer(no_type.get()));
    EXPECT_FALSE(attached.map.addLayer(no_implementation.get()));
    EXPECT_FALSE(attached.map.addLayer(held.get()));
    // Adding a layer a second time to the map that already holds it is refused too, so it cannot
    // be listed twice.
    EXPECT_FALSE(other.map.addLayer(held.get()));
    EXPECT_EQ(other.map.layerCount(), 1);
    EXPECT_EQ(attached.map.layerCount(), 0);
    // Free again once removed from the first map.
    other.map.removeLayer(held.get());
    EXPECT_TRUE(attached.map.addLayer(held.get()));

    // No engine layer: bound, initialised and connected all the same.
    Owned_layer without_engine_layer(new Layer(new Layer_without_engine_layer));
    // The call reports failure because nothing reached the engine, but the lines below show that
    // the layer is bound and ready to use.
    EXPECT_FALSE(attached.map.insertLayer(without_engine_layer.get(), 0));
    EXPECT_EQ(without_engine_layer->implementation()->map(), &attached.map);
    EXPECT_TRUE(without_engine_layer->isInitialized());

    // No engine map before attach.
    Map unattached;
    Owned_layer layer(fixture_layer(engine_graphics_layer(3857)));
    // The same split as above: the call returns false and the list stays empty, yet the layer is
    // bound to this map.
    EXPECT_FALSE(unattached.addLayer(layer.get()));
    EXPECT_EQ(layer->implementation()->map(), &unattached);
    EXPECT_TRUE(layer->isInitialized());
    EXPECT_EQ(unattached.layerCount(), 0);
}

TEST(Map, KeepsItsListInTheEnginesOrder)
{
    Attached_map attached;
    Map& map = attached.map;
    Owned_layer a(fixture_layer(engine_graphics_layer(3857), 7, QStringLiteral("Roads")));
    Owned_layer b(fixture_layer(engine_graphics_layer(3857), 7, QString()));
    Owned_layer c(fixture_layer(engine_graphics_layer(3857), 7, QStringLiteral("Parcels")));
    ASSERT_TRUE(map.addLayer(a.get()));
    ASSERT_TRUE(map.addLayer(b.get()));
    ASSERT_TRUE(map.insertLayer(c.get(), 0));
    // Translates the engine's layers into public ones by comparing engine layer pointers, so the
    // two orders can be compared directly. Engine layers without a public counterpart would be
    // left out.
    const auto engine_order = [&] {
        QList<Layer*> order;
        for (int i = 0; i < attached.engine().layer_count(); ++i) {
            for (Layer* layer : map.layers()) {
                if (layer->implementation()->get_layer() == attached.engine().layer_at(i))
                    order.append(layer);
            }
        }
        return order;
    };
    EXPECT_EQ(map.layers(), (QList<Layer*> { c.get(), a.get(), b.get() }));
    EXPECT_EQ(engine_order(), map.layers());
    // Names are matched without regard to case.
    EXPECT_EQ(map.layerByName(QStringLiteral("rOADS")), a.get());
    EXPECT_EQ(map.layerByName(QStringLiteral("Rivers")), nullptr);
    // The layer with an empty name is left out, so three layers give two names, in map order.
    EXPECT_EQ(map.layerNames(), (QStringList { QStringLiteral("Parcels"), QStringLiteral("Roads") }));
    EXPECT_EQ(map.layerByIndex(3), nullptr);
    EXPECT_EQ(map.layerByIndex(-1), nullptr);
    EXPECT_TRUE(map.containsLayer(b.get()));

    // Moving a layer onto its own index succeeds and changes nothing. In the next line index 7
    // lies outside the list, so the move is refused and the order stays.
    EXPECT_TRUE(map.moveLayer(1, 1));
    EXPECT_FALSE(map.moveLayer(0, 7));
    EXPECT_EQ(map.layers(), (QList<Layer*> { c.get(), a.get(), b.get() }));
    EXPECT_EQ(engine_order(), map.layers());
    // The target is the index in the finished list: moving 0 to 2 turns c, a, b into a, b, c.
    EXPECT_TRUE(map.moveLayer(0, 2));
    EXPECT_EQ(map.layers(), (QList<Layer*> { a.get(), b.get(), c.get() }));
    EXPECT_EQ(engine_order(), map.layers());

    // Indexes outside the list are ignored, on both sides.
    map.removeLayerAt(7);
    map.removeLayerAt(-1);
    EXPECT_EQ(map.layerCount(), 3);
    map.removeLayer(b.get());
    EXPECT_EQ(map.layers(), (QList<Layer*> { a.get(), c.get() }));
    EXPECT_EQ(engine_order(), map.layers());
    // Removal resets the layer completely: no map, no engine layer, and the status it had before
    // it was added. That is what allows it to be added again.
    EXPECT_EQ(b->status(), LayerStatusUninitialized);
    EXPECT_EQ(b->implementation()->map(), nullptr);
    EXPECT_EQ(b->implementation()->get_layer(), nullptr);
}

// The map does not own its layers; one deleted while in it leaves it.
TEST(Map, ALayerDeletedWhileInTheMapLeavesIt)
{
    Attached_map attached;
    Owned_layer kept(fixture_layer(engine_graphics_layer(3857)));
    // A raw pointer, because the test itself deletes this layer while the map still lists it.
    auto* deleted = fixture_layer(engine_graphics_layer(3857));
    attached.map.addLayer(deleted);
    attached.map.addLayer(kept.get());
    delete deleted;
    EXPECT_EQ(attached.map.layers(), QList<Layer*> { kept.get() });
    // The engine's list must shrink together with the public one, and the survivor must be the
    // layer that was kept.
    ASSERT_EQ(attached.engine().layer_count(), 1);
    EXPECT_EQ(attached.engine().layer_at(0), kept->implementation()->get_layer());
}

TEST(Map, RemovingAGroupRemovesItsSubLayersFirst)
{
    Attached_map attached;
    auto group = Vexa_runtimecore::Map_renderer::Group_layer_2D::create(nullptr);
    group->add(engine_graphics_layer(3857));
    group->add(engine_graphics_layer(3857));
    Owned_layer layer(fixture_layer(group, LayerTypeGroup));
    ASSERT_TRUE(attached.map.addLayer(layer.get()));
    attached.map.removeLayer(layer.get());
    // The sub-layers are cleared exactly once as part of removing the group, which leaves the
    // engine group empty as well.
    EXPECT_EQ(fixture_of(layer.get())->remove_all_calls, 1);
    EXPECT_EQ(group->count(), 0);
    EXPECT_EQ(layer->status(), LayerStatusUninitialized);
    EXPECT_EQ(attached.engine().layer_count(), 0);
}

TEST(Map, KeepsTheResolutionsOfItsLayers)
{
    Attached_map attached;
    Owned_layer a(fixture_layer(engine_graphics_layer(3857), 2, QString(), { 2, 8 }));
    Owned_layer b(fixture_layer(engine_graphics_layer(3857), 2, QString(), { 4 }));
    attached.map.addLayer(a.get());
    attached.step();
    attached.map.addLayer(b.get());
    // The lists of both layers are merged and sorted from coarse to fine: {2, 8} and {4} give 8,
    // 4, 2.
    EXPECT_EQ(attached.map.resolutionList(), (Resolution_list { 8, 4, 2 }));
    attached.map.removeLayer(a.get());
    // Removing one layer takes none of its resolutions away, although only 4 still belongs to a
    // layer. The list is cleared when the last layer leaves.
    EXPECT_EQ(attached.map.resolutionList().size(), 3);
    attached.map.removeLayer(b.get());
    EXPECT_TRUE(attached.map.resolutionList().isEmpty());
    EXPECT_TRUE(attached.map.isMapReady());
}

// The mismatch is reported only for a tiled layer added to a map that already has its reference.
// The first layer defines that reference and so cannot conflict with it.
TEST(Map, ReportsATiledLayerInAnotherSpatialReference)
{
    const QString message = QStringLiteral("Tiled layer has different spatial reference from the map.");
    {
        // The first layer defines the map's reference.
        Attached_map attached;
        QSignalSpy errors(&attached.map, &Map::layerAddError);
        Owned_layer tiled(fixture_layer(engine_graphics_layer(4326, -180, -90, 180, 90), 2));
        ASSERT_TRUE(attached.map.addLayer(tiled.get()));
        attached.step();
        EXPECT_EQ(attached.map.spatialReference().wkid(), 4326);
        EXPECT_EQ(errors.count(), 0);
    }
    Attached_map attached;
    QSignalSpy errors(&attached.map, &Map::layerAddError);
    Owned_layer base(fixture_layer(engine_graphics_layer(3857)));
    attached.map.addLayer(base.get());
    // The step gives the map its reference from the base layer. Without it the layers added below
    // would have nothing to differ from.
    attached.step();
    ASSERT_TRUE(attached.map.isMapReady());
    Owned_layer graphics(fixture_layer(engine_graphics_layer(4326)));
    Owned_layer tiled(fixture_layer(engine_graphics_layer(4326), 2));
    Owned_layer matching(fixture_layer(engine_graphics_layer(3857), 2));
    // Of these three only the second counts: a graphics layer may differ, and the last one
    // matches. Hence exactly one error.
    attached.map.addLayer(graphics.get());
    attached.map.addLayer(tiled.get());
    attached.map.addLayer(matching.get());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).value<Layer*>(), tiled.get());
    EXPECT_EQ(errors.at(0).at(1).toString(), message);
    // The signal is a report and not a refusal, so the layer stays in the map.
    EXPECT_TRUE(attached.map.containsLayer(tiled.get()));
}

TEST(Map, ProgressIsTheAverageOverItsLayers)
{
    Attached_map attached;
    QSignalSpy progress(&attached.map, &Map::layerProgress);
    Owned_layer a(fixture_layer(engine_graphics_layer(3857)));
    Owned_layer b(fixture_layer(engine_graphics_layer(3857)));
    attached.map.addLayer(a.get());
    attached.map.addLayer(b.get());
    // Emitted directly on the implementation, so no real loading is needed to produce a progress
    // report.
    emit a->implementation()->layer_progress(50);
    ASSERT_EQ(progress.count(), 1);
    // A layer with an implementation keeps no progress of its own: 0.
    EXPECT_EQ(progress.at(0).at(0).toInt(), 0);
    attached.map.removeLayer(a.get());
    // Removal must disconnect the layer, so its later signals no longer reach the map and the
    // count stays at 1.
    emit a->implementation()->layer_progress(60);
    EXPECT_EQ(progress.count(), 1);
}

TEST(Map, ReadsAndSetsTheEngineView)
{
    Attached_map attached;
    Map& map = attached.map;
    Owned_layer layer(fixture_layer(engine_graphics_layer(3857, 0, 0, 1280, 1280)));
    map.addLayer(layer.get());
    attached.step();
    ASSERT_TRUE(map.isMapReady());

    attached.engine().set_rotation(-30);
    // The engine keeps -30 as it was given, while the map reports the same angle as a positive
    // one: -30 + 360 = 330.
    EXPECT_DOUBLE_EQ(map.rotation(), 330);
    attached.engine().set_rotation(0);

    // Bounds in any order, the envelope's reference ignored.
    map.setExtent(Envelope(0, 0, 1280, 1280, SpatialReference(4326)));
    const Envelope extent = map.extent();
    EXPECT_NEAR(extent.xMin(), 0, 1e-6);
    EXPECT_NEAR(extent.yMax(), 1280, 1e-6);
    EXPECT_EQ(extent.spatialReference().wkid(), 3857);
    // 1280 map units across 128 pixels make 10 units per pixel.
    EXPECT_NEAR(map.resolution(), 10, 1e-9);

    const double scale = map.scale();
    // Zero, NaN and negative scales are ignored, so the scale has to be the same after all three
    // calls.
    map.setScale(0);
    map.setScale(std::numeric_limits<double>::quiet_NaN());
    map.setScale(-5);
    EXPECT_DOUBLE_EQ(map.scale(), scale);
    map.setScale(scale / 2);
    // The tolerance grows with the scale, since a fixed one would be too strict for large values.
    EXPECT_NEAR(map.scale(), scale / 2, scale * 1e-9);

    // Shown, made the full extent and the limit for zooming out.
    map.setFullExtent(Envelope(640, 640, 0, 0));
    EXPECT_NEAR(map.resolution(), 5, 1e-9);
    // The resolution that shows the full extent becomes the engine's upper limit, so zooming out
    // ends there.
    EXPECT_NEAR(attached.engine().max_resolution(), 5, 1e-9);
    const Envelope full = map.fullExtent();
    EXPECT_EQ(full.xMin(), 0);
    EXPECT_EQ(full.xMax(), 640);
}

TEST(Map, ShowsOneLogoAtMost)
{
    Attached_map attached;
    Map& map = attached.map;
    ASSERT_TRUE(map.isLogoVisible());
    // Taken as a baseline, since attaching may already have repainted the view.
    const int repaints = attached.view.repaints;
    map.setLogoVisible(true);
    // Showing a logo that is already visible must not cost a repaint. Only a real change asks for
    // one.
    EXPECT_EQ(attached.view.repaints, repaints);
    map.setLogoVisible(false);
    EXPECT_FALSE(map.isLogoVisible());
    EXPECT_EQ(attached.view.repaints, repaints + 1);
    map.setLogoVisible(true);
    map.setLogoVisible(true);
    EXPECT_TRUE(map.isLogoVisible());
    // One call hides the logo although it was shown twice, so repeated calls do not pile up.
    map.setLogoVisible(false);
    EXPECT_FALSE(map.isLogoVisible());
}

// The setting can be changed freely until the map has its spatial reference. After that the setter
// throws and leaves the value as it was.
TEST(Map, NoDataTilesAreSetBeforeTheMapIsReady)
{
    Attached_map attached;
    attached.map.setHidingNoDataTiles(false);
    EXPECT_FALSE(attached.map.isHidingNoDataTiles());
    Owned_layer layer(fixture_layer(engine_graphics_layer(3857)));
    attached.map.addLayer(layer.get());
    attached.step();
    ASSERT_TRUE(attached.map.isMapReady());
    // A plain try block is used because the message is checked too. FAIL catches the case in which
    // nothing is thrown.
    try {
        attached.map.setHidingNoDataTiles(true);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(),
            "Showing or hiding of 'no data' tiles should be configured before the map has a valid spatial reference");
    }
    // The refused call must not have changed the value before throwing.
    EXPECT_FALSE(attached.map.isHidingNoDataTiles());
}

// The map's time extent takes two routes: to the engine, where null changes nothing, and to each
// time-aware layer, which is told even about null. Graphics layers are never told.
TEST(Map, TimeExtentGoesToTheEngineAndToTimeAwareLayers)
{
    Attached_map attached;
    Owned_layer graphics(fixture_layer(engine_graphics_layer(3857)));
    Owned_layer dynamic(fixture_layer(engine_graphics_layer(3857), LayerTypeTerrixDynamicMapService));
    Owned_layer feature_service(fixture_layer(engine_graphics_layer(3857), LayerTypeTerrixFeatureService));
    Owned_layer image(fixture_layer(engine_graphics_layer(3857), LayerTypeTerrixImageService));
    for (Layer* layer : { graphics.get(), dynamic.get(), feature_service.get(), image.get() })
        attached.map.addLayer(layer);
    // Insertion hands time-aware layers the map's (null) extent.
    EXPECT_EQ(fixture_of(dynamic.get())->time_extent_calls, 1);
    EXPECT_EQ(fixture_of(graphics.get())->time_extent_calls, 0);

    const auto before = attached.engine().time_extent();
    attached.map.setTimeExtent(nullptr);
    EXPECT_EQ(attached.engine().time_extent(), before);
    // Each of these layers has now been called twice, once on insertion and once for the null
    // extent.
    for (Layer* layer : { dynamic.get(), feature_service.get(), image.get() })
        EXPECT_EQ(fixture_of(layer)->time_extent_calls, 2);
    EXPECT_EQ(fixture_of(graphics.get())->time_extent_calls, 0);

    TimeExtent extent(
        QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC));
    attached.map.setTimeExtent(&extent);
    // The map returns the caller's own object and not a copy, and the layers receive the same
    // pointer.
    EXPECT_EQ(attached.map.timeExtent(), &extent);
    EXPECT_EQ(fixture_of(image.get())->last_time_extent, &extent);
    // The implementation is a direct child of the public object. It supplies the engine's form of
    // the extent, so start and end can be compared without converting dates here.
    const auto* impl = extent.findChild<Time_extent_impl*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(attached.engine().time_extent().start, impl->engine_extent()->start);
    EXPECT_EQ(attached.engine().time_extent().end, impl->engine_extent()->end);
}

// Each implementation signal reaches the public map once; the render
// thread's extent change arrives queued on the map's thread.
TEST(Map, RelaysEachSignalOnce)
{
    // No view is needed, because the signals are emitted by hand on the implementation.
    Map map;
    Map_impl* impl = map.implementation();
    QSignalSpy extent(&map, &Map::extentChanged);
    QSignalSpy ready(&map, &Map::mapReady);
    QSignalSpy rect(&map, &Map::rectChanged);
    QSignalSpy double_click(&map, &Map::mouseDoubleClick);
    QSignalSpy key(&map, &Map::keyPress);
    emit impl->map_ready();
    emit impl->rect_changed(QRectF(0, 0, 4, 4));
    QMouseEvent mouse(QEvent::MouseButtonDblClick, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    emit impl->mouse_double_click(mouse);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    emit impl->key_press(press);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(rect.count(), 1);
    EXPECT_EQ(double_click.count(), 1);
    EXPECT_EQ(key.count(), 1);
    // Counts the signals, slots and invokable methods that Map itself declares, without inherited
    // ones. Adding or removing one changes this number and is a reminder to look at the relays.
    EXPECT_EQ(map.metaObject()->methodCount() - map.metaObject()->methodOffset(), 15);

    // A signal emitted on another thread is queued for the map's thread. After join the emission
    // is over, yet the count is still 0 because no event loop has run.
    std::thread render_thread([impl] { emit impl->extent_changed(); });
    render_thread.join();
    EXPECT_EQ(extent.count(), 0);
    // Waiting runs the event loop, which delivers the queued call. It returns as soon as the
    // signal arrives, and the limit of five seconds applies only if it never does.
    EXPECT_TRUE(extent.wait(5000));
    EXPECT_EQ(extent.count(), 1);
}

} // namespace
