/*
 * Checks how a Map behaves apart from its view: creation, edits of the layer list, the wrap-around
 * state, the layers the map makes itself, the disposal queue and the graphics lifecycle. Adding a
 * layer binds it to the map, and counters in the fixture layers show which calls then reach it.
 * Resources pass through dispose() into a queue and are destroyed by free_disposed_resources() or
 * a full release of the graphics. Two kinds of state outlive a single map, the display dpi pair
 * and the installed creators, so tests that touch them set what they need.
 */
#include "map_renderer/map/Map.h"

#include "common/errors/Common_exceptions.h"
#include "fixture_layers.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/map/map_owned_creators.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Map_test {

using namespace Map_fixtures;

std::shared_ptr<Map> new_map()
{
    return Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
}

// Goes through for_each_layer(), so it lists the layers the map holds outside its layer list as
// well, in the order in which the map visits them.
std::vector<std::int32_t> layer_ids(const Map& map)
{
    std::vector<std::int32_t> ids;
    map.for_each_layer([&](const std::shared_ptr<Layer>& layer) { ids.push_back(layer->id()); });
    return ids;
}

std::shared_ptr<Counting_layer> add_counting_layer(Map& map)
{
    auto layer = std::make_shared<Counting_layer>();
    map.add_layer(layer);
    return layer;
}

TEST(Map, create_stores_the_display_dpi_pair_process_wide)
{
    // Neither 0 nor -1 is a usable value, and the pair falls back to 96 and 72. The second map
    // then replaces both, although the first is still alive.
    const auto first = Map::create(nullptr, nullptr, 0, -1, false, nullptr, 0);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(HAL::display_dpi(), 96);
    EXPECT_FLOAT_EQ(HAL::points_per_inch(), 72);
    const auto second = Map::create(nullptr, nullptr, 144.7f, 60, false, nullptr, 2);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(HAL::display_dpi(), 144.7f);
    EXPECT_FLOAT_EQ(HAL::points_per_inch(), 60);
    EXPECT_EQ(second->offscreen_buffer_mode(), 2);
    EXPECT_TRUE(second->vector_pipeline());
    EXPECT_TRUE(second->resource_request_manager());
    EXPECT_TRUE(second->magnifier());
}

TEST(Map, layer_list_edits_answer_as_specified)
{
    const auto map = new_map();
    const auto a = std::make_shared<Counting_layer>();
    const auto b = std::make_shared<Counting_layer>();
    const auto c = std::make_shared<Counting_layer>();
    const auto d = std::make_shared<Counting_layer>();
    EXPECT_EQ(map->add_layer(a), 0);
    EXPECT_EQ(a->get_map(), map);
    // An index equal to the count appends: with one layer in the list, 1 is valid. Inserting at 0
    // then pushes both up, giving c, a, b.
    EXPECT_TRUE(map->insert_layer(b, 1));
    EXPECT_TRUE(map->insert_layer(c, 0));
    EXPECT_EQ(layer_ids(*map), std::vector<std::int32_t>({ c->id(), a->id(), b->id() }));
    // With three layers the last valid index is 3, the place for appending, so 4 is refused. A
    // refused layer must stay unbound, as checked below.
    EXPECT_FALSE(map->insert_layer(d, 4));
    EXPECT_FALSE(map->insert_layer(d, -1));
    EXPECT_FALSE(d->get_map());
    EXPECT_EQ(map->layer_count(), 3);

    // Moving a layer onto its own place counts as success.
    EXPECT_TRUE(map->move_layer(2, 2));
    EXPECT_FALSE(map->move_layer(0, 5));
    EXPECT_FALSE(map->move_layer(-1, 0));
    // The target is the index the layer has afterwards: c leaves place 0, a and b move down, and c
    // ends at 2.
    EXPECT_TRUE(map->move_layer(0, 2));
    EXPECT_EQ(layer_ids(*map), std::vector<std::int32_t>({ a->id(), b->id(), c->id() }));

    // A bad index throws here, whereas insert_layer() and move_layer() answer false for one. The
    // list is left as it was in both cases.
    EXPECT_THROW(map->remove_layer_at(3), std::out_of_range);
    EXPECT_THROW(map->remove_layer_at(-1), std::out_of_range);
    EXPECT_EQ(map->layer_count(), 3);
    map->remove_layer_at(1);
    EXPECT_EQ(layer_ids(*map), std::vector<std::int32_t>({ a->id(), c->id() }));
    EXPECT_FALSE(b->get_map());
    EXPECT_EQ(b->unbinds, 1);
}

TEST(Map, a_layer_that_is_not_2D_is_refused_and_the_list_kept)
{
    const auto map = new_map();
    add_counting_layer(*map);
    // Caught by hand, since EXPECT_THROW checks just the type and the code, facility and message
    // matter here too.
    try {
        map->add_layer(std::make_shared<Plain_layer>());
        FAIL() << "no exception";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.code(), 3);
        EXPECT_EQ(e.facility(), 11);
        EXPECT_EQ(e.message(), "Layer type can not be added to a 2D map");
    }
    EXPECT_THROW(map->insert_layer(std::make_shared<Plain_layer>(), 0), Common::Invalid_argument_exception);
    // Both refusals happened before the list was touched, so only the first layer is in it.
    EXPECT_EQ(map->layer_count(), 1);
}

TEST(Map, any_bind_turns_active_wrap_around_back_to_requested)
{
    const auto map = new_map();
    map->enable_wrap_around();
    EXPECT_EQ(map->wrap_around_state(), Map::wrap_around_requested);
    // Gives the answer directly, without a pulse: true turns a request into active, false into
    // unavailable.
    map->settle_wrap_around(true);
    EXPECT_EQ(map->wrap_around_state(), Map::wrap_around_active);
    add_counting_layer(*map);
    EXPECT_EQ(map->wrap_around_state(), Map::wrap_around_requested);
    map->settle_wrap_around(true);
    // Null binds nothing, so the active state stays. Setting a real grid layer below does bind,
    // and the state falls back to requested.
    map->set_grid_layer(nullptr);
    EXPECT_EQ(map->wrap_around_state(), Map::wrap_around_active);
    map->set_grid_layer(std::make_shared<Counting_layer>(nullptr, layer_kind_grid));
    EXPECT_EQ(map->wrap_around_state(), Map::wrap_around_requested);
    map->settle_wrap_around(false);
    EXPECT_EQ(map->wrap_around_state(), Map::wrap_around_unavailable);
}

// A free function, because its address goes into Map_owned_creators. It makes a new layer on each
// call, so getting the same pointer twice from the map proves that the map keeps the first one.
std::shared_ptr<Layer_2D> fixture_location_layer()
{
    return std::make_shared<Counting_layer>();
}

std::shared_ptr<Layer_2D> fixture_label_layer()
{
    return std::make_shared<Counting_layer>();
}

TEST(Map, map_owned_layers_need_their_creators_and_come_after_the_listed_ones)
{
    const auto map = new_map();
    // These null answers are not remembered: the same map makes both layers further down, once the
    // creators are installed.
    EXPECT_FALSE(map->location_layer());
    EXPECT_FALSE(map->label_layer());
    EXPECT_FALSE(map->label_engine());
    EXPECT_FALSE(map->location_display());

    Map_owned_creators creators;
    creators.location_layer = &fixture_location_layer;
    creators.label_layer = &fixture_label_layer;
    install_map_owned_creators(creators);
    const auto listed = add_counting_layer(*map);
    const auto grid = std::make_shared<Counting_layer>(nullptr, layer_kind_grid);
    map->set_grid_layer(grid);
    const auto label = map->label_layer();
    const auto location = map->location_layer();
    // The creators are installed for the whole process, not for this map. Clearing them keeps
    // other tests unaffected, and the layers already made stay with the map.
    install_map_owned_creators({});
    ASSERT_TRUE(label && location);
    EXPECT_EQ(map->location_layer(), location);
    EXPECT_EQ(location->get_map(), map);
    EXPECT_EQ(label->get_map(), map);
    EXPECT_EQ(grid->get_map(), map);
    // The order is fixed by the role of the layer, not by when it was made: the grid came first
    // and the label layer before the location layer, yet location, grid, label is expected.
    EXPECT_EQ(layer_ids(*map), std::vector<std::int32_t>({ listed->id(), location->id(), grid->id(), label->id() }));
}

TEST(Map, the_same_grid_layer_again_requests_no_redraw)
{
    const auto map = new_map();
    const auto grid = std::make_shared<Counting_layer>(nullptr, layer_kind_grid);
    map->set_grid_layer(grid);
    // Reading the request also clears it. Otherwise the check after the second, identical call
    // would still see the request of the first.
    EXPECT_TRUE(map->take_redraw_requested());
    map->set_grid_layer(grid);
    EXPECT_FALSE(map->take_redraw_requested());
    EXPECT_EQ(map->grid_layer(), grid);
    // The previous grid layer is released, not unbound.
    map->set_grid_layer(nullptr);
    EXPECT_TRUE(map->take_redraw_requested());
    EXPECT_EQ(grid->get_map(), map);
}

TEST(Map, background_defaults_and_settings)
{
    const auto map = new_map();
    EXPECT_EQ(map->background_color(), (std::array<std::uint8_t, 4> { 0, 0, 47, 255 }));
    EXPECT_TRUE(map->fill_background());
    // Of these arguments the first colour and the last flag are read back below; the flag is what
    // fill_background() answers.
    map->set_background({ 238, 238, 238, 255 }, { 0, 0, 0, 0 }, 0, 1, false);
    EXPECT_EQ(map->background_color(), (std::array<std::uint8_t, 4> { 238, 238, 238, 255 }));
    EXPECT_FALSE(map->fill_background());
}

TEST(Map, disposal_frees_only_what_nobody_else_holds)
{
    const auto map = new_map();
    const auto destroyed = std::make_shared<std::atomic<int>>(0);
    auto alone = std::make_shared<Fixture_resource>(1, destroyed);
    const auto held = std::make_shared<Fixture_resource>(2, destroyed);
    // Moved in, so the queue holds the last reference. The test keeps its own reference to held,
    // which is why that one survives the freeing.
    map->dispose(std::move(alone));
    map->dispose(held);
    // A null resource is not queued: the size below is 2, not 3.
    map->dispose(nullptr);
    EXPECT_EQ(map->disposal_queue_size(), 2u);
    map->free_disposed_resources();
    EXPECT_EQ(*destroyed, 1);
    EXPECT_EQ(map->disposal_queue_size(), 1u);
    // One reference belongs to the test and one to the queue, where the resource remains after the
    // freeing.
    EXPECT_EQ(held.use_count(), 2);
}

TEST(Map, a_destroyed_map_reports_queued_resources_once_and_abandons_them_without_a_context)
{
    const auto destroyed = std::make_shared<std::atomic<int>>(0);
    // Has to start before the inner scope ends, because the report is written while the map is
    // being destroyed.
    testing::internal::CaptureStderr();
    {
        const auto map = new_map();
        map->dispose(std::make_shared<Fixture_resource>(7, destroyed));
        map->dispose(std::make_shared<Fixture_resource>(8, destroyed));
    }
    {
        // Destroyed with an empty queue, so it must add nothing to the captured text.
        const auto clean = new_map();
    }
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report, "Map instance, GPU resource leaks: \r\nFixture_resource 7\nFixture_resource 8\n\n");
    // No GL context is current here: their destructors (GL calls) never run.
    EXPECT_EQ(*destroyed, 0);
}

TEST(Map, graphics_lifecycle_reaches_the_layers_and_frees_the_queue)
{
    const auto map = new_map();
    const auto layer = add_counting_layer(*map);
    const auto grid = std::make_shared<Counting_layer>(nullptr, layer_kind_grid);
    map->set_grid_layer(grid);
    // A new map counts as having no graphics until graphics_ready() is called.
    EXPECT_TRUE(map->graphics_unavailable());
    map->graphics_ready();
    EXPECT_FALSE(map->graphics_unavailable());
    EXPECT_EQ(layer->graphics_ready_calls, 1);
    EXPECT_EQ(grid->graphics_ready_calls, 1);

    const auto destroyed = std::make_shared<std::atomic<int>>(0);
    map->dispose(std::make_shared<Fixture_resource>(1, destroyed));
    // With false the map marks its graphics as unavailable but tells no layer and keeps its queue.
    // With true, further down, it also notifies the layers, releases the grid's drawables, frees
    // the queue and gives up the offscreen buffer.
    map->release_graphics(false);
    EXPECT_TRUE(map->graphics_unavailable());
    EXPECT_EQ(layer->graphics_release_calls, 0);
    EXPECT_EQ(map->disposal_queue_size(), 1u);

    // Made on request and then kept, so a second call gives the same buffer. Holding it here also
    // keeps its address in use, so the buffer made after the full release cannot compare equal by
    // chance.
    const auto offscreen = map->offscreen_buffer();
    ASSERT_TRUE(offscreen);
    EXPECT_EQ(map->offscreen_buffer(), offscreen);

    map->release_graphics(true);
    EXPECT_NE(map->offscreen_buffer(), offscreen);
    EXPECT_EQ(layer->graphics_release_calls, 1);
    EXPECT_EQ(grid->graphics_release_calls, 1);
    EXPECT_EQ(grid->drawable_releases, 1);
    EXPECT_EQ(*destroyed, 1);
    EXPECT_EQ(map->disposal_queue_size(), 0u);
    // A full release is not final: the same map can be given graphics again.
    map->graphics_ready();
    EXPECT_FALSE(map->graphics_unavailable());
}

} // namespace Map_test
