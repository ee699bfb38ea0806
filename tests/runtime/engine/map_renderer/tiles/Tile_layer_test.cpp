/*
 * Tests how a tile layer decides what to fetch, without drawing anything. A prepare picks a level
 * and a range of cells from the display and asks for the tiles it lacks; background fetches then
 * move a request from pending to loaded, or leave it pending as failed. The fixture layer chooses
 * how fetches answer: never, at once, or held at a latch that keeps them running while the test
 * moves the view or flushes. Since the answers come from other threads, counts are waited for
 * before they are relied on.
 */
#include "map_renderer/tiles/Tile_layer.h"

#include "fixture_tile_layer.h"
#include "local_tile_server.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Tile_layer_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;
using Answer = Fixture_tile_layer::Answer;
using Cells = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Starts from empty properties at each call, so nothing carries over from an earlier prepare
// except what the layer itself remembers. Returns null if the prepare made no properties.
std::shared_ptr<Tile_layer::Tile_render_properties> prepared(Tile_layer& layer, const Map& map)
{
    std::shared_ptr<Drawable::Render_properties> properties;
    layer.prepare(properties, map.display_properties());
    return std::dynamic_pointer_cast<Tile_layer::Tile_render_properties>(properties);
}

// The pending tiles in the order they were asked for (request ids count up).
Cells request_order(const Tile_layer& layer)
{
    // The list of pending keys does not tell the order of asking, so the keys are sorted by
    // request id. Cells come back as row, then column. Requests that were answered meanwhile are
    // missing, which is why the caller uses a layer that never answers.
    std::vector<std::pair<std::int32_t, Tile_key>> by_id;
    for (const auto& key : layer.pending_keys())
        by_id.emplace_back(layer.pending_request(key)->id, key);
    std::sort(by_id.begin(), by_id.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Cells cells;
    for (const auto& [id, key] : by_id)
        cells.emplace_back(key.row, key.column);
    return cells;
}

TEST(Tile_layer, a_scheme_without_levels_selects_nothing_and_prepares_nothing)
{
    // Initialized, but its scheme holds no level.
    auto bare = std::make_shared<Fixture_tile_layer>(std::vector<double> {}, 3, 2, Answer::never);
    const auto map = map_with(bare, 800, 600, { 0, 0, 768, 512 });
    EXPECT_EQ(bare->select_level(*map->display_properties()), -1);
    std::shared_ptr<Drawable::Render_properties> properties;
    // A refused prepare also leaves the caller's pointer as it was, here null.
    EXPECT_FALSE(bare->prepare(properties, map->display_properties()));
    EXPECT_EQ(properties, nullptr);
}

// The centre of the 768 by 512 area is (384, 256), on the border between the two cells of column
// 1. Their centres are 128 units away and come first; the four corner cells are all about 286
// units away, and such ties go by row and then column.
TEST(Tile_layer, a_two_by_three_range_is_requested_centre_first_and_once)
{
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 3, 2, Answer::never);
    const auto map = map_with(layer, 800, 600, { 0, 0, 768, 512 });
    const auto properties = prepared(*layer, *map);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->range.first_column, 0);
    EXPECT_EQ(properties->range.last_column, 2);
    EXPECT_EQ(properties->range.first_row, 0);
    EXPECT_EQ(properties->range.last_row, 1);
    // No tile outside the full extent, in y nor (without wrapping) in x.
    EXPECT_EQ(request_order(*layer), (Cells { { 0, 1 }, { 1, 1 }, { 0, 0 }, { 0, 2 }, { 1, 0 }, { 1, 2 } }));
    ASSERT_TRUE(eventually([&] { return layer->fetched().size() == 6; }));
    // Asked again, nothing new is requested.
    prepared(*layer, *map);
    EXPECT_EQ(layer->pending_keys().size(), 6u);
    EXPECT_EQ(layer->fetched().size(), 6u);
}

TEST(Tile_layer, loaded_and_failed_tiles_are_not_asked_again)
{
    for (const Answer answer : { Answer::image, Answer::no_image, Answer::other_status }) {
        auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 3, 2, answer);
        const auto map = map_with(layer, 800, 600, { 0, 0, 768, 512 });
        prepared(*layer, *map);
        // The count comes first because the status test below would also accept a request that has
        // not started yet.
        ASSERT_TRUE(eventually([&] { return layer->fetched().size() == 6; }));
        if (answer == Answer::image) {
            ASSERT_TRUE(eventually([&] { return layer->loaded_keys().size() == 6; }));
            EXPECT_TRUE(layer->pending_keys().empty());
        } else {
            // A missing tile stays pending (failed) while it is in range.
            ASSERT_TRUE(eventually([&] {
                const auto keys = layer->pending_keys();
                return keys.size() == 6 && std::all_of(keys.begin(), keys.end(), [&](const Tile_key& key) {
                    return layer->pending_request(key)->status != Tile_layer::Tile_request::status_running;
                });
            }));
        }
        // The display still shows the same six cells. A layer that forgot its loaded or failed
        // tiles would fetch them again here.
        prepared(*layer, *map);
        EXPECT_EQ(layer->fetched().size(), 6u);
    }
}

TEST(Tile_layer, beyond_the_concurrency_limit_requests_wait_and_start_in_key_order)
{
    // Built from the limit, so that exactly three requests have to wait whatever the limit is.
    const int columns = static_cast<int>(Tile_layer::concurrency_limit()) + 3;
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, columns, 1, Answer::latch);
    // One pixel per unit, with the view as wide as the whole row of tiles, so each column is in
    // range at once.
    const auto map = map_with(layer, 256 * columns, 256, { 0, 0, 256.0 * columns, 256 });
    prepared(*layer, *map);
    ASSERT_TRUE(eventually([&] { return layer->fetched().size() == Tile_layer::concurrency_limit(); }));
    std::vector<Tile_key> waiting;
    for (const auto& key : layer->pending_keys()) {
        if (layer->pending_request(key)->status == Tile_layer::Tile_request::status_not_started)
            waiting.push_back(key);
    }
    ASSERT_EQ(waiting.size(), 3u);
    // One answer starts exactly one waiting request: the first by key.
    layer->release_one();
    // The count is the limit plus one: the answered fetch freed one place, and one waiting request
    // took it.
    ASSERT_TRUE(eventually([&] { return layer->fetched().size() == Tile_layer::concurrency_limit() + 1; }));
    EXPECT_EQ(layer->fetched().back(), waiting.front());
    layer->open_latch();
    ASSERT_TRUE(eventually([&] { return layer->loaded_keys().size() == static_cast<std::size_t>(columns); }));
}

TEST(Tile_layer, a_flush_cancels_running_requests_and_ignores_their_answers)
{
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 3, 2, Answer::latch);
    const auto map = map_with(layer, 800, 600, { 0, 0, 768, 512 });
    prepared(*layer, *map);
    // With a limit below six, the remaining requests never start before the flush, so the wait is
    // for the smaller number.
    ASSERT_TRUE(eventually(
        [&] { return layer->fetched().size() == std::min<std::size_t>(6, Tile_layer::concurrency_limit()); }));
    // The flush takes the requests off the pending list, so they are held here to look at their
    // cancelled flag afterwards.
    std::vector<std::shared_ptr<Tile_layer::Tile_request>> requests;
    for (const auto& key : layer->pending_keys())
        requests.push_back(layer->pending_request(key));
    // The latch has to open from another thread, because the release call below blocks until the
    // running fetches return. The pause lets the flush cancel them first; opened earlier, the
    // tiles could load normally.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        layer->open_latch();
    });
    layer->on_graphics_release(); // flushes, then waits for the running fetches
    release.join();
    EXPECT_TRUE(layer->pending_keys().empty());
    EXPECT_TRUE(layer->loaded_keys().empty());
    for (const auto& request : requests)
        EXPECT_TRUE(request->cancelled);
    const auto cancelled = layer->cancelled();
    ASSERT_FALSE(cancelled.empty());
    EXPECT_TRUE(cancelled.back().second);
    // One cancel notice covers all six tiles, also any that were still waiting for a free place.
    EXPECT_EQ(cancelled.back().first.size(), 6u);
}

TEST(Tile_layer, an_answer_to_a_request_that_left_the_view_is_dropped)
{
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 10, 1, Answer::latch);
    const auto map = map_with(layer, 256, 256, { 0, 0, 256, 256 });
    prepared(*layer, *map);
    ASSERT_TRUE(eventually([&] { return !layer->fetched().empty(); }));
    // Held here because the requests leave the pending list once the view has moved.
    std::vector<std::shared_ptr<Tile_layer::Tile_request>> left;
    for (const auto& key : layer->pending_keys())
        left.push_back(layer->pending_request(key));
    // The view moves to the far end while those fetches run.
    map->set_center(2304, 128);
    prepared(*layer, *map);
    // The flag is set by the prepare itself, while the fetches still stand at the latch.
    for (const auto& request : left)
        EXPECT_TRUE(request->cancelled);
    // Answers for the old and the new columns now arrive together, and only the new ones may end
    // up as loaded.
    layer->open_latch();
    ASSERT_TRUE(eventually([&] {
        const auto pending = layer->pending_keys();
        return pending.empty() && !layer->loaded_keys().empty();
    }));
    for (const auto& key : layer->loaded_keys())
        EXPECT_GE(key.column, 7) << key.column;
}

TEST(Tile_layer, a_missing_tile_asks_for_its_parent_which_stands_in_for_it)
{
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 2.0, 1.0 }, 1, 1, Answer::no_image);
    layer->set_request_parent_on_missing_tile(true);
    const auto map = map_with(layer, 512, 512, { 0, 0, 512, 512 });
    // At one pixel per unit the level with resolution 1 fits, which has four tiles of 256 units;
    // the single tile of level 0 covers the same 512 units.
    const auto properties = prepared(*layer, *map);
    ASSERT_NE(properties, nullptr);
    ASSERT_EQ(properties->level, 1);
    // All four level-1 tiles have failed before the fetch changes its answer.
    ASSERT_TRUE(eventually([&] {
        const auto keys = layer->pending_keys();
        return keys.size() == 4 && std::all_of(keys.begin(), keys.end(), [&](const Tile_key& key) {
            return layer->pending_request(key)->status == Tile_layer::Tile_request::status_no_image;
        });
    }));
    // ... and each of them has joined the one queued parent.
    ASSERT_TRUE(eventually([&] {
        const auto queued = layer->queued_keys();
        return queued.size() == 1 && queued.front().child_keys && queued.front().child_keys->size() == 4;
    }));
    const Tile_key parent = layer->queued_keys().front();
    EXPECT_EQ(parent.level, 0);
    EXPECT_EQ(parent.row, 0);
    EXPECT_EQ(parent.column, 0);
    // From here on a fetch gives an image. Changed any earlier, a child still being fetched would
    // load and need no parent.
    layer->set_answer(Answer::image);
    map->request_full_redraw();
    prepared(*layer, *map);
    ASSERT_TRUE(eventually([&] { return layer->loaded_keys().size() == 1; }));
    EXPECT_EQ(layer->loaded_keys().front().level, 0);
    // Four level-1 tiles failed; the one parent stands in for all of them.
    ASSERT_NE(layer->loaded_keys().front().child_keys, nullptr);
    EXPECT_EQ(layer->loaded_keys().front().child_keys->size(), 4u);
}

TEST(Tile_layer, a_missing_tile_of_level_0_asks_for_no_parent)
{
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 2, 1, Answer::no_image);
    layer->set_request_parent_on_missing_tile(true);
    const auto map = map_with(layer, 512, 256, { 0, 0, 512, 256 });
    prepared(*layer, *map);
    ASSERT_TRUE(eventually([&] { return layer->fetched().size() == 2; }));
    // The fetch count was awaited first, since all_of also holds for an empty list.
    ASSERT_TRUE(eventually([&] {
        const auto keys = layer->pending_keys();
        return std::all_of(keys.begin(), keys.end(), [&](const Tile_key& key) {
            return layer->pending_request(key)->status == Tile_layer::Tile_request::status_no_image;
        });
    }));
    // A parent queued by mistake would be sent by this prepare and raise the fetch count.
    prepared(*layer, *map);
    EXPECT_TRUE(layer->queued_keys().empty());
    EXPECT_EQ(layer->fetched().size(), 2u);
}

TEST(Tile_layer, a_tiled_base_layer_limits_the_map_to_half_its_finest_resolution)
{
    struct Case
    {
        std::vector<double> resolutions;
        bool limited;
        double min_resolution;
    };
    // The finest resolution is 1.0, so the limit is 0.5, one step of zoom beyond the data. A layer
    // without levels sets no limit.
    for (const Case& c : { Case { { 4.0, 2.0, 1.0 }, true, 0.5 }, Case { {}, false, 0 } }) {
        auto layer = std::make_shared<Fixture_tile_layer>(c.resolutions, 2, 2, Answer::never);
        auto map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
        map->graphics_ready();
        map->set_size(256, 256);
        map->add_layer(layer);
        map->pulse();
        ASSERT_NE(map->spatial_reference(), nullptr);
        if (c.limited)
            EXPECT_DOUBLE_EQ(map->min_resolution(), c.min_resolution);
        else
            EXPECT_FALSE(map->min_resolution() > 0) << map->min_resolution();
    }
}

TEST(Tile_layer, cancelled_requests_are_not_fetched_from_the_server)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tile_server_" + std::to_string(::getpid()));
    // Two more than may run at once, so the flush meets both running and waiting requests.
    const int columns = static_cast<int>(Tile_layer::concurrency_limit()) + 2;
    for (int column = 0; column < columns; ++column) {
        fs::create_directories(folder / "0" / "0");
        // The files lie as level, row and column, which is also the path asked of the server. The
        // temporary stream closes at the end of the statement, so each file is complete before the
        // server starts.
        std::ofstream(folder / "0" / "0" / std::to_string(column)) << "tile " << column;
    }
    {
        // The inner block ends the map, the layer and the server before their folder is removed.
        Local_tile_server server(folder);
        auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, columns, 1, Answer::http);
        layer->set_http_port(server.port());
        const auto map = map_with(layer, 256 * columns, 256, { 0, 0, 256.0 * columns, 256 });
        prepared(*layer, *map);
        // The count shows the fetches have begun, yet they stand at the latch in front of the
        // network call. That is the moment at which a cancel can still keep them from the server.
        ASSERT_TRUE(eventually([&] { return layer->fetched().size() == Tile_layer::concurrency_limit(); }));
        // Flushed while every fetch waits: none of them reaches the server.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            layer->open_latch();
        });
        layer->on_graphics_release();
        release.join();
        // The release has waited for the running fetches, so no late request can arrive after this
        // look.
        EXPECT_TRUE(server.paths().empty());
        // Asked again, each tile is fetched once.
        map->request_full_redraw();
        // The latch stays open after the flush, so this time the fetches go straight through.
        prepared(*layer, *map);
        ASSERT_TRUE(eventually([&] { return layer->loaded_keys().size() == static_cast<std::size_t>(columns); }));
        // A multiset, because a tile fetched twice must show as a second entry; a set would hide
        // it.
        std::multiset<std::string> expected;
        for (int column = 0; column < columns; ++column)
            expected.insert("/0/0/" + std::to_string(column));
        EXPECT_EQ(server.paths(), expected);
    }
    fs::remove_all(folder);
}

TEST(Tile_layer, column_minus_one_of_a_wrapping_map_is_the_last_wrap_column_a_world_to_the_left)
{
    // A web-mercator world of 4 × 4 tiles at its one level.
    const double world = 2 * 20037508.342787;
    // Four tiles of 256 pixels are 1024 pixels across, hence a resolution of world / 1024 and
    // tiles a quarter of the world wide.
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { world / 1024 }, 4, 4, Answer::never);
    layer->set_full_extent({ -world / 2, -world / 2, world / 2, world / 2 });
    layer->set_origin(-world / 2, world / 2);
    auto map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    map->graphics_ready();
    map->set_size(512, 512);
    map->enable_wrap_around();
    map->add_layer(layer);
    map->pulse();
    ASSERT_EQ(map->wrap_around_state(), Map::wrap_around_active);
    // The view straddles the date line at the left edge of the world.
    map->set_extent({ -world / 2 - world / 8, -world / 8, -world / 2 + world / 8, world / 8 });
    // The view reaches an eighth of the world to each side of the left edge, so it needs column 0
    // and, beyond the edge, column -1.
    const auto properties = prepared(*layer, *map);
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(properties->wraps);
    EXPECT_EQ(properties->wrap_column_count, 4);
    const auto keys = layer->pending_keys();
    const auto left = std::find_if(keys.begin(), keys.end(), [](const Tile_key& key) { return key.column == -1; });
    ASSERT_NE(left, keys.end());
    // Column -1 plus the four columns of the world gives 3. The plain column says where the tile
    // is drawn, the wrapped one which tile is fetched.
    EXPECT_EQ(left->wrapped_column, 3);
    const auto extent = layer->tile_extent(left->level, left->row, left->column, left->wrapped_column, *properties);
    // The last column's tile, shifted by the map's own world width.
    const double map_world = map->world_width();
    EXPECT_NEAR(map_world, world, 1e-3);
    // Column 3 starts at a quarter of the world right of the centre; one world further left that
    // is minus three quarters, and its right side falls on minus one half, the edge. The map's own
    // width is used because it may differ slightly from the constant above.
    EXPECT_DOUBLE_EQ(extent.xmin, -world / 2 + 3 * world / 4 - map_world);
    EXPECT_DOUBLE_EQ(extent.xmax, -world / 2 + 4 * (world / 1024 * 256) - map_world);
}

TEST(Tile_layer, a_view_far_coarser_than_level_0_requests_nothing)
{
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 3, 2, Answer::never);
    // 10000 units on 100 pixels is a resolution of 100, against 1 for the only level.
    const auto map = map_with(layer, 100, 100, { -5000, -5000, 5000, 5000 });
    const auto properties = prepared(*layer, *map);
    // The prepare still gives properties, marked too coarse, so that a later draw can tell this
    // case from having none.
    ASSERT_NE(properties, nullptr);
    EXPECT_TRUE(properties->too_coarse);
    EXPECT_TRUE(layer->pending_keys().empty());
}

// Milliseconds, as the source is set to 1000 ticks a second. The test writes it directly to place
// each prepare in time.
std::int64_t clock_ms = 0;
std::int64_t test_ticks()
{
    return clock_ms;
}

// An animating display waits for timer_a at 0.5 seconds and an interacting one for timer_b at 1.0.
// A timer fires on reaching its interval: 0.4 is too early and 0.5 is enough. A display that has
// settled gets the postponed requests at once, here at 0.1 seconds, while interaction alone holds
// them back even if nothing is dirty.
TEST(Tile_layer, requests_wait_for_the_refresh_timers_while_the_display_changes)
{
    struct Case
    {
        const char* name;
        std::int32_t animations;
        bool interacting;
        // Seconds after the first prepare of the second one, and the state
        // of the display then.
        double later;
        std::int32_t later_animations;
        bool later_interacting;
        bool later_dirty;
        bool requested_later;
    };
    const Case cases[] = {
        { "animating, before the first timer fires", 1, false, 0.4, 1, false, true, false },
        { "animating, once the first timer fired", 1, false, 0.5, 1, false, true, true },
        { "interacting, before the second timer fires", 0, true, 0.9, 0, true, true, false },
        { "interacting, once the second timer fired", 0, true, 1.0, 0, true, true, true },
        { "the deferred pass once the display settles", 1, false, 0.1, 0, false, false, true },
        { "still interacting on an unchanged display", 0, true, 0.1, 0, true, false, false },
    };
    Performance_counter::set_source(&test_ticks, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back before the layer is made, so that the times of each case count from zero.
        clock_ms = 0;
        auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 3, 2, Answer::never);
        layer->refresh_timers().timer_a.interval = 0.5;
        layer->refresh_timers().timer_b.interval = 1.0;
        const auto map = map_with(layer, 800, 600, { 0, 0, 768, 512 });
        // A copy, so the test can set the display's state by hand without the map being involved.
        auto display = map->display_properties()->clone();
        display->dirty = true;
        display->animation_count = c.animations;
        display->interacting = c.interacting;
        std::shared_ptr<Drawable::Render_properties> properties;
        layer->prepare(properties, display);
        // The first prepare puts its requests off in each case; the cases differ in what the
        // second one does.
        EXPECT_TRUE(layer->pending_keys().empty());

        clock_ms = static_cast<std::int64_t>(c.later * 1000);
        display->dirty = c.later_dirty;
        display->animation_count = c.later_animations;
        display->interacting = c.later_interacting;
        // The second prepare gets the properties of the first, as successive frames do.
        layer->prepare(properties, display);
        EXPECT_EQ(layer->pending_keys().size(), c.requested_later ? 6u : 0u);
    }
    // The source is global and would leave later tests with a clock that stands still.
    Performance_counter::reset_source();
}

TEST(Tile_layer, a_settled_display_asks_for_its_tiles_at_once)
{
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 3, 2, Answer::never);
    layer->refresh_timers().timer_a.interval = 0.5;
    const auto map = map_with(layer, 800, 600, { 0, 0, 768, 512 });
    auto display = map->display_properties()->clone();
    display->dirty = true;
    std::shared_ptr<Drawable::Render_properties> properties;
    // The display is dirty but neither animating nor interacting, so the requests go out in the
    // first prepare although timer_a has an interval of half a second.
    layer->prepare(properties, display);
    EXPECT_EQ(layer->pending_keys().size(), 6u);
}

} // namespace Tile_layer_test
