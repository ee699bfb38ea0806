// The canvas drawable's frame update seen through the requests it submits
// (a drawable that records them instead of starting tasks), its drawing
// failures, and how the layer manager shares drawables between canvas
// layers.

#include "map_renderer/canvas/Canvas_drawable.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/canvas/Image_container.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

namespace Canvas_drawable_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Geometry::Envelope_2D;

class Test_layer : public Canvas_layer
{
public:
    Test_layer()
        : Canvas_layer(nullptr)
    {
        set_canvas_drawn(true);
    }
    void draw_items(Item::Queue& queue, const Render_properties& properties,
        const std::vector<Envelope_2D>& regions) override
    {
        if (fails)
            throw Common::Internal_error_exception("Unable to allocate bitmap pixels.");
        Canvas_layer::draw_items(queue, properties, regions);
    }
    bool fails = false;
};

// Waits for its drawing tasks without cancelling their frame.
class Waiting_drawable : public Canvas_drawable
{
public:
    using Canvas_drawable::wait_for_tasks;
};

class Recording_drawable : public Canvas_drawable
{
public:
    std::vector<Draw_request> submitted;

protected:
    void submit_request(const Draw_request& request) override { submitted.push_back(request); }
};

bool same(const Envelope_2D& a, const Envelope_2D& b)
{
    return a.xmin == b.xmin && a.ymin == b.ymin && a.xmax == b.xmax && a.ymax == b.ymax;
}

// A 512-pixel square map at one map unit a pixel, its layers bound.
struct Drawable_frame : ::testing::Test
{
    void SetUp() override
    {
        map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
        map->set_size(512, 512);
        {
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(Geometry::Spatial_reference::create_local());
        }
        view_at(10, 10);
        drawable->attach(map);
        for (int i = 0; i < 2; ++i) {
            auto layer = std::make_shared<Test_layer>();
            ASSERT_TRUE(layer->bind(map));
            layer->take_dirty_state();
            // Pinned as the layer manager pins a layer that joins.
            ASSERT_TRUE(layer->begin_use());
            drawable->add_layer(layer);
            layers.push_back(layer);
        }
    }
    void TearDown() override
    {
        // The drawable unpins its layers; only then can they unbind.
        drawable.reset();
        for (const auto& layer : layers)
            layer->unbind(true);
    }
    // The view's lower left corner at (x, y).
    void view_at(double x, double y) { map->set_extent({ x, y, x + 512, y + 512 }); }
    // The map's view as a frame sees it after the map moved (dirty).
    Display_properties display(bool dirty = true) const
    {
        Display_properties copy = *map->display_properties();
        copy.dirty = dirty;
        return copy;
    }
    // The first two updates: the first marks the layers pending, the
    // second draws the whole view.
    void first_frames() { first_frames_of(layers.size()); }
    // The first two updates when only `drawn` layers are drawn.
    void first_frames_of(std::size_t drawn)
    {
        drawable->update(display(false));
        ASSERT_TRUE(drawable->submitted.empty());
        drawable->update(display(false));
        ASSERT_EQ(drawable->submitted.size(), drawn);
    }
    // The last request was drawn: its image is shown.
    void show_last_request()
    {
        auto& request = *drawable->submitted.back().properties;
        request.start();
        request.complete();
        Kit::Bitmap bitmap;
        ASSERT_TRUE(bitmap.allocate(request.width, request.height));
        ASSERT_TRUE(drawable->Image_drawable::set_image(bitmap, request.image_extent, request.resolution));
        drawable->submitted.clear();
    }
    std::shared_ptr<Map> map;
    std::shared_ptr<Recording_drawable> drawable = std::make_shared<Recording_drawable>();
    std::vector<std::shared_ptr<Test_layer>> layers;
};

TEST_F(Drawable_frame, a_resolution_change_marks_the_layers_pending_and_the_next_update_draws_the_snapped_view)
{
    drawable->update(display(false));
    EXPECT_TRUE(drawable->submitted.empty());
    for (const auto& layer : layers)
        EXPECT_TRUE(layer->refresh_pending());
    drawable->update(display(false));
    ASSERT_EQ(drawable->submitted.size(), 2u);
    const auto& request = *drawable->submitted[0].properties;
    EXPECT_EQ(drawable->submitted[1].properties, drawable->submitted[0].properties);
    EXPECT_EQ(drawable->submitted[1].layer_index, 1);
    // The view (10, 10)-(522, 522) grows to whole 256-pixel cells.
    EXPECT_TRUE(same(request.image_extent, { 0, 0, 768, 768 }));
    EXPECT_EQ(request.width, 768);
    EXPECT_EQ(request.height, 768);
    EXPECT_EQ(request.resolution, 1);
    ASSERT_EQ(request.dirty_list.size(), 1u);
    EXPECT_TRUE(same(request.dirty_list[0], request.image_extent));
    EXPECT_TRUE(request.partial_update);
    EXPECT_TRUE(drawable->has_active_request());
    // Drawn: the layers are no longer pending, and nothing more is asked.
    drawable->submitted.clear();
    drawable->update(display(false));
    EXPECT_TRUE(drawable->submitted.empty());
    for (const auto& layer : layers)
        EXPECT_FALSE(layer->refresh_pending());
}

TEST_F(Drawable_frame, a_pan_within_the_grid_cells_asks_nothing_and_one_grid_step_asks_one_strip)
{
    first_frames();
    show_last_request();
    view_at(15, 20);
    drawable->update(display());
    EXPECT_TRUE(drawable->submitted.empty());

    view_at(266, 10);
    drawable->update(display());
    ASSERT_EQ(drawable->submitted.size(), 2u);
    const auto& request = *drawable->submitted[0].properties;
    EXPECT_TRUE(same(request.image_extent, { 256, 0, 1024, 768 }));
    ASSERT_EQ(request.dirty_list.size(), 1u);
    // The grid step plus the 64-pixel border of the shown image.
    EXPECT_TRUE(same(request.dirty_list[0], { 704, 0, 1024, 768 }));
    EXPECT_EQ(request.dirty_list[0].get_width(), 320);
}

TEST_F(Drawable_frame, dirty_areas_join_the_strips_and_above_three_quarters_become_one_full_request)
{
    first_frames();
    show_last_request();
    layers[1]->invalidate({ 300, 300, 310, 310 });
    drawable->update(display(false));
    ASSERT_EQ(drawable->submitted.size(), 2u);
    const auto& small = *drawable->submitted[0].properties;
    ASSERT_EQ(small.dirty_list.size(), 1u);
    EXPECT_TRUE(same(small.dirty_list[0], { 256, 256, 512, 512 }));

    show_last_request();
    layers[0]->invalidate({ 10, 10, 700, 700 });
    drawable->update(display(false));
    ASSERT_EQ(drawable->submitted.size(), 2u);
    const auto& big = *drawable->submitted[0].properties;
    ASSERT_EQ(big.dirty_list.size(), 1u);
    EXPECT_TRUE(same(big.dirty_list[0], { 0, 0, 768, 768 }));
}

TEST_F(Drawable_frame, a_layer_the_drawable_does_not_draw_is_passed_over_and_its_slot_left_empty)
{
    layers[1]->set_canvas_drawn(false);
    layers[1]->invalidate({ 0, 0, 100, 100 });
    first_frames_of(1);
    EXPECT_EQ(drawable->submitted[0].layer_index, 0);
    // Its dirty area was not taken, and its slot is finished empty: the
    // other layer alone completes the frame.
    EXPECT_FALSE(layers[1]->dirty_area().is_empty());
    EXPECT_FALSE(layers[1]->refresh_pending());
    auto& request = *drawable->submitted[0].properties;
    Kit::Bitmap bitmap;
    ASSERT_TRUE(bitmap.allocate(request.width, request.height));
    request.sandwich->set_layer_image(0, false, std::make_shared<Kit::Bitmap>(std::move(bitmap)));
    EXPECT_TRUE(request.sandwich->complete());
}

TEST_F(Drawable_frame, a_request_carries_the_map_and_the_frames_time_extent)
{
    drawable->update(display(false));
    Display_properties frame = display(false);
    frame.time_extent = { 86400000, 172800000 };
    drawable->update(frame);
    ASSERT_FALSE(drawable->submitted.empty());
    const auto& request = *drawable->submitted[0].properties;
    EXPECT_EQ(request.owner.lock(), map);
    EXPECT_EQ(request.time_extent, frame.time_extent);
    // The map owns the drawable that keeps its requests: an active request
    // does not keep the map alive.
    ASSERT_TRUE(drawable->has_active_request());
    const std::weak_ptr<Map> weak = map;
    map.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(Drawable_frame, the_shown_pixels_under_dirty_cells_give_way_to_the_first_snapshot_of_their_redraw)
{
    first_frames();
    show_last_request();
    layers[1]->invalidate({ 300, 300, 310, 310 });
    drawable->update(display(false));
    ASSERT_EQ(drawable->submitted.size(), 2u);
    const auto image = drawable->current_image();
    ASSERT_NE(image, nullptr);
    const auto dirty_cell = image->key_of({ 384, 384 });
    for (const auto& [key, chunk] : image->chunks())
        EXPECT_EQ(chunk->generation() != 0, key == dirty_cell) << key.first << ", " << key.second;
    // A snapshot with layers still drawing (generation 1) replaces the
    // stale cell, and only that one.
    const auto& request = *drawable->submitted[0].properties;
    const auto before = image->chunks();
    Kit::Bitmap snapshot;
    ASSERT_TRUE(snapshot.allocate(request.width, request.height));
    drawable->update_regions(snapshot, request.image_extent, request.dirty_list, 1, request.resolution);
    for (const auto& [key, chunk] : drawable->current_image()->chunks())
        EXPECT_EQ(chunk != before.at(key), key == dirty_cell) << key.first << ", " << key.second;
}

TEST_F(Drawable_frame, near_the_antimeridian_a_dirty_area_is_repeated_for_each_world_copy_in_view)
{
    first_frames();
    show_last_request();
    view_at(300, 10);
    Display_properties wrapping = display();
    wrapping.wrap_around = true;
    wrapping.world_width = 1024;
    drawable->update(wrapping);
    ASSERT_FALSE(drawable->submitted.empty());
    show_last_request();
    // West of the antimeridian at -512; the view spans x 256 to 1024,
    // where the next world copy starts at 512.
    layers[0]->invalidate({ -510, 100, -490, 120 });
    wrapping.dirty = false;
    drawable->update(wrapping);
    ASSERT_EQ(drawable->submitted.size(), 2u);
    const auto& request = *drawable->submitted[0].properties;
    ASSERT_EQ(request.dirty_list.size(), 1u);
    EXPECT_TRUE(same(request.dirty_list[0], { 512, 0, 768, 256 }));
    EXPECT_EQ(request.world_width, 1024);
}

TEST_F(Drawable_frame, invisible_layers_clear_the_image_and_request_nothing)
{
    first_frames();
    show_last_request();
    ASSERT_NE(drawable->current_image(), nullptr);
    for (const auto& layer : layers)
        layer->set_visible(false);
    drawable->update(display());
    EXPECT_TRUE(drawable->submitted.empty());
    EXPECT_EQ(drawable->current_image(), nullptr);
}

TEST_F(Drawable_frame, a_failing_layer_reports_the_failure_and_cancels_the_frame)
{
    const auto real = std::make_shared<Waiting_drawable>();
    layers[1]->fails = true;
    for (const auto& layer : layers) {
        layer->set_synchronous(true);
        ASSERT_TRUE(layer->begin_use());
        real->add_layer(layer);
    }
    testing::internal::CaptureStderr();
    real->update(display(false));
    real->update(display(false));
    real->wait_for_tasks();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "Exception thrown - Unable to allocate bitmap pixels.\n");
    EXPECT_FALSE(real->has_active_request());
}

// Layers bound to a map at 96 DPI joining the draw list of a layer
// manager one by one.
struct Sharing : ::testing::Test
{
    void SetUp() override { Map::Layer_manager::install_canvas_layer_joiner(&Canvas_drawable::add_canvas_layer); }
    std::shared_ptr<Test_layer> bound_layer(float dpi = 0, std::int32_t flags = 0)
    {
        auto layer = std::make_shared<Test_layer>();
        layer->set_dpi(dpi);
        layer->set_drawing_flags(flags);
        EXPECT_TRUE(layer->bind(map));
        layers.push_back(layer);
        return layer;
    }
    // The number of layers in each drawable of the draw list.
    std::vector<std::size_t> runs() const
    {
        std::vector<std::size_t> sizes;
        for (const auto& item : manager.draw_list())
            sizes.push_back(std::dynamic_pointer_cast<Canvas_drawable>(item.drawable)->layers().size());
        return sizes;
    }
    void TearDown() override
    {
        manager.invalidate_draw_list();
        for (const auto& layer : layers)
            layer->unbind(false);
    }
    std::shared_ptr<Map> map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    Map::Layer_manager manager { map };
    std::vector<std::shared_ptr<Test_layer>> layers;
};

TEST_F(Sharing, uncapped_neighbours_share_and_a_cap_a_flag_or_another_throttle_starts_a_new_drawable)
{
    manager.add_canvas_layer(bound_layer());
    manager.add_canvas_layer(bound_layer());
    EXPECT_EQ(runs(), (std::vector<std::size_t> { 2 }));
    manager.add_canvas_layer(bound_layer(48));
    EXPECT_EQ(runs(), (std::vector<std::size_t> { 2, 1 }));
    EXPECT_EQ(std::dynamic_pointer_cast<Canvas_drawable>(manager.draw_list().back().drawable)->dpi(), 48.0f);
    manager.add_canvas_layer(bound_layer(48));
    manager.add_canvas_layer(bound_layer(0, Canvas_layer::own_drawable));
    EXPECT_EQ(runs(), (std::vector<std::size_t> { 2, 2, 1 }));
    manager.add_canvas_layer(bound_layer(0, Canvas_layer::closes_drawable));
    EXPECT_EQ(runs(), (std::vector<std::size_t> { 2, 2, 2 }));
    manager.add_canvas_layer(bound_layer());
    EXPECT_EQ(runs(), (std::vector<std::size_t> { 2, 2, 2, 1 }));
    auto throttled = bound_layer();
    throttled->refresh_throttle().enabled = true;
    manager.add_canvas_layer(throttled);
    EXPECT_EQ(runs(), (std::vector<std::size_t> { 2, 2, 2, 1, 1 }));
    // Joining marks the layer for a redraw and pins it.
    EXPECT_TRUE(throttled->changed());
    EXPECT_EQ(throttled->active_uses(), 1);
}

TEST_F(Sharing, a_layer_that_cannot_be_pinned_joins_nothing)
{
    const auto unbound = std::make_shared<Test_layer>();
    manager.add_canvas_layer(unbound);
    EXPECT_EQ(runs(), (std::vector<std::size_t> { 0 }));
    manager.add_canvas_layer(bound_layer());
    EXPECT_EQ(runs(), (std::vector<std::size_t> { 1 }));
    // The draw list of the map's layers takes canvas layers this way too.
    Map::Layer_manager built { map };
    built.build_draw_list({ bound_layer(), bound_layer() });
    ASSERT_EQ(built.draw_list().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Canvas_drawable>(built.draw_list()[0].drawable)->layers().size(), 2u);
    built.invalidate_draw_list();
}

} // namespace Canvas_drawable_test
