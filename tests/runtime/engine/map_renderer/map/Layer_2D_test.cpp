/*
 * Pins how a layer is tied to a map and let go again, with the hook counts of Counting_layer as
 * evidence. bind refuses a second map until the layer has been unbound, and an unbind asked for
 * while a use is open takes effect when the last use ends. Layer_change_scope opens and closes
 * such a use, so its braces decide when a check runs. The last tests follow the spatial reference
 * status through an unbind, whether asked for or caused by the death of the map.
 */
#include "map_renderer/map/Layer_2D.h"

#include "fixture_layers.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

namespace Layer_2D_test {

using namespace Map_fixtures;

std::shared_ptr<Map> new_map()
{
    return Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
}

TEST(Layer_2D, binds_to_one_live_map_at_a_time)
{
    const auto map = new_map();
    const auto other = new_map();
    ASSERT_TRUE(map && other);
    const auto layer = std::make_shared<Counting_layer>();
    EXPECT_FALSE(layer->bind(nullptr));
    EXPECT_TRUE(layer->bind(map));
    EXPECT_EQ(layer->get_map(), map);
    EXPECT_FALSE(layer->bind(other));
    // Binding to the map it already has is refused too, as no unbind is pending; the rebinding
    // test shows the case where the same call succeeds.
    EXPECT_FALSE(layer->bind(map));
    EXPECT_EQ(layer->get_map(), map);
    layer->unbind(false);
    EXPECT_FALSE(layer->get_map());
    EXPECT_EQ(layer->unbinds, 1);
    EXPECT_TRUE(layer->bind(other));
}

TEST(Layer_2D, a_failed_on_bind_leaves_the_layer_unbound)
{
    const auto map = new_map();
    const auto layer = std::make_shared<Counting_layer>();
    layer->bind_succeeds = false;
    EXPECT_FALSE(layer->bind(map));
    EXPECT_FALSE(layer->get_map());
    EXPECT_FALSE(layer->begin_use());
    layer->bind_succeeds = true;
    EXPECT_TRUE(layer->bind(map));
}

TEST(Layer_2D, unbind_in_an_open_change_scope_waits_for_the_scope)
{
    const auto map = new_map();
    const auto layer = std::make_shared<Counting_layer>();
    ASSERT_TRUE(layer->bind(map));
    {
        Layer_change_scope scope(layer);
        EXPECT_TRUE(scope.attached());
        EXPECT_EQ(scope.map(), map);
        EXPECT_EQ(layer->active_uses(), 1);
        layer->unbind(false);
        EXPECT_TRUE(layer->unbind_pending());
        EXPECT_EQ(layer->get_map(), map);
        // The hook belongs to the actual unbind, which the closing brace sets off by ending the
        // only use.
        EXPECT_EQ(layer->unbinds, 0);
    }
    EXPECT_FALSE(layer->get_map());
    EXPECT_EQ(layer->unbinds, 1);
    EXPECT_EQ(layer->active_uses(), 0);
}

TEST(Layer_2D, rebinding_to_the_same_map_cancels_a_pending_unbind)
{
    const auto map = new_map();
    const auto other = new_map();
    const auto layer = std::make_shared<Counting_layer>();
    ASSERT_TRUE(layer->bind(map));
    {
        Layer_change_scope scope(layer);
        layer->unbind(false);
        // The layer never left the map, so this just withdraws the request: binds stays at 1.
        EXPECT_TRUE(layer->bind(map));
        EXPECT_FALSE(layer->unbind_pending());
        EXPECT_EQ(layer->binds, 1);
    }
    EXPECT_EQ(layer->get_map(), map);
    EXPECT_EQ(layer->unbinds, 0);
    EXPECT_FALSE(layer->bind(other));
}

TEST(Layer_2D, a_scope_on_an_unbound_or_empty_layer_is_not_attached)
{
    Layer_change_scope empty(nullptr);
    EXPECT_FALSE(empty.attached());
    EXPECT_FALSE(empty.map());
    const auto layer = std::make_shared<Counting_layer>();
    Layer_change_scope unbound(layer);
    EXPECT_FALSE(unbound.attached());
    EXPECT_EQ(layer->active_uses(), 0);
}

TEST(Layer_2D, unbinding_sends_a_settled_status_back_to_pending)
{
    const auto map = new_map();
    const auto layer = std::make_shared<Counting_layer>(std::make_shared<Status_recorder>());
    layer->set_spatial_references(nullptr);
    ASSERT_TRUE(layer->bind(map));
    EXPECT_TRUE(layer->is_spatial_reference_supported(nullptr));
    EXPECT_EQ(layer->spatial_reference_status(), Layer::status_no_spatial_reference);
    layer->unbind(false);
    EXPECT_EQ(layer->spatial_reference_status(), Layer::status_pending);

    // No references were set on this layer, so it has no settled status to take back and must not
    // end up pending.
    const auto never_checked = std::make_shared<Counting_layer>();
    ASSERT_TRUE(never_checked->bind(map));
    never_checked->unbind(false);
    EXPECT_EQ(never_checked->spatial_reference_status(), Layer::status_not_requested);
}

TEST(Layer_2D, a_map_that_dies_unbinds_its_layers)
{
    const auto layer = std::make_shared<Counting_layer>();
    layer->set_spatial_references(nullptr);
    {
        // This is the only owner of the map, so the brace destroys it while the layer lives on.
        // That works only as long as the layer does not keep its map alive.
        const auto map = new_map();
        map->add_layer(layer);
        layer->is_spatial_reference_supported(nullptr);
    }
    EXPECT_FALSE(layer->get_map());
    EXPECT_EQ(layer->unbinds, 1);
    EXPECT_EQ(layer->spatial_reference_status(), Layer::status_pending);
    const auto next = new_map();
    EXPECT_TRUE(layer->bind(next));
}

} // namespace Layer_2D_test
