/*
 * Checks the public layer and its implementation apart from any real service: the answers without
 * an implementation, ownership, where the type comes from, and the state after leaving a map. A
 * layer forwards to its implementation, which holds the engine layer, the status and the map
 * pointer. The fixture layer finishes its initialisation within the call, so the tests read its
 * status straight away. Leaving a map resets the layer to uninitialised and drops its engine
 * layer, but does not delete it.
 */
#include "map/Layer.h"
#include "map/LayerType.h"
#include "map/Layer_impl.h"
#include "map/Map.h"

#include "Attached_map.h"
#include "Fixture_layer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace {

TEST(LayerBase, WithoutImplementationAnswersFixedValues)
{
    Layer layer(nullptr);
    EXPECT_EQ(layer.layerType(), LayerTypeNoType);
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
    // -1 tells a layer without implementation from one that has not begun, which answers 0 in the
    // next test.
    EXPECT_EQ(layer.progress(), -1);
    EXPECT_FALSE(layer.isInitialized());
    EXPECT_TRUE(layer.name().isEmpty());
    EXPECT_TRUE(layer.resolutions().isEmpty());
    EXPECT_EQ(layer.implementation(), nullptr);
    // Has nothing to forward to, so it must return quietly and leave the status as it was.
    layer.initialize();
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
}

TEST(LayerBase, AdoptsItsImplementation)
{
    // A QPointer turns null when its object is deleted, so the check after the inner scope shows
    // that the layer deleted its implementation.
    QPointer<Layer_impl> impl = new Layer_impl;
    {
        Layer layer(impl);
        EXPECT_EQ(impl->parent(), &layer);
        EXPECT_EQ(layer.implementation(), impl.data());
        EXPECT_EQ(layer.progress(), 0);
    }
    EXPECT_TRUE(impl.isNull());
}

TEST(LayerBase, BaseInitialisationOnlyWarns)
{
    Layer layer(new Layer_impl);
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
    EXPECT_EQ(layer.layerType(), LayerTypeNoType);
    layer.initialize();
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
    EXPECT_FALSE(layer.isInitialized());
}

TEST(LayerBase, TypeFollowsTheEngineLayerUnlessTheSubclassSetsOne)
{
    // A derived type is kept: group layers set theirs in their constructors.
    auto* impl = new Layer_impl;
    Layer layer(impl);
    impl->set_layer(test::engine_graphics_layer(3857));
    EXPECT_EQ(layer.layerType(), LayerTypeGraphics);
    // The type was derived from the first engine layer and is kept, though this one is of another
    // kind.
    impl->set_layer(Vexa_runtimecore::Map_renderer::Group_layer_2D::create(nullptr));
    EXPECT_EQ(layer.layerType(), LayerTypeGraphics);
    auto* group = new Layer_impl;
    Layer group_layer(group);
    // No type is derived from a group engine layer, so it stays NoType until a subclass sets one.
    group->set_layer(Vexa_runtimecore::Map_renderer::Group_layer_2D::create(nullptr));
    EXPECT_EQ(group_layer.layerType(), LayerTypeNoType);
    // Type 2 is set over an engine graphics layer, so a type that was set wins over the derived
    // one.
    std::unique_ptr<Layer> tiled(test::fixture_layer(test::engine_graphics_layer(3857), 2));
    tiled->initialize();
    EXPECT_EQ(tiled->layerType(), LayerTypeTerrixTiledMapService);
    EXPECT_EQ(tiled->implementation()->spatial_reference().wkid(), 3857);
}

TEST(LayerBase, DetachingForgetsMapAndEngineLayer)
{
    Map map;
    std::unique_ptr<Layer> layer(test::fixture_layer(test::engine_graphics_layer(3857)));
    QSignalSpy complete(layer->implementation(), &Layer_impl::layer_create_complete);
    layer->initialize();
    EXPECT_EQ(complete.count(), 1);
    EXPECT_TRUE(layer->isInitialized());
    Layer_impl* impl = layer->implementation();
    // Sets the map pointer alone; the layer is not in the map's list, so detaching is tried by
    // itself.
    impl->set_map(&map);
    EXPECT_EQ(impl->map(), &map);
    impl->detach_from_map();
    EXPECT_EQ(impl->map(), nullptr);
    EXPECT_EQ(impl->get_layer(), nullptr);
    EXPECT_EQ(layer->status(), LayerStatusUninitialized);
    // A detached layer still takes a new status; detaching resets it but does not freeze it.
    impl->set_status(LayerStatusErrored);
    EXPECT_EQ(layer->status(), LayerStatusErrored);
}

TEST(LayerBase, LeavesItsMapBeforeItGoes)
{
    test::Attached_map attached;
    auto* layer = test::fixture_layer(test::engine_graphics_layer(3857));
    ASSERT_TRUE(attached.map.addLayer(layer));
    EXPECT_EQ(layer->map(), &attached.map);
    EXPECT_TRUE(layer->isInitialized());
    auto* kept = test::fixture_layer(test::engine_graphics_layer(3857));
    ASSERT_TRUE(attached.map.addLayer(kept));
    // Removing hands the layer back alive: it is read below and deleted by the test at the end.
    attached.map.removeLayer(kept);
    EXPECT_EQ(kept->status(), LayerStatusUninitialized);
    EXPECT_EQ(kept->implementation()->get_layer(), nullptr);
    // Deleted while still on the map. Its destructor must take it out of the list, or the map
    // would keep a dangling pointer.
    delete layer;
    EXPECT_EQ(attached.map.layerCount(), 0);
    delete kept;
}

} // namespace
