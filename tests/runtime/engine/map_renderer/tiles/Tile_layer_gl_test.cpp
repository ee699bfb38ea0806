/*
 * Draws tile layers into a small GL target and reads pixels back. In each test a prepare asks for
 * tiles, the fetched ones wait as loaded, and a draw uploads them and turns them into drawable
 * ones; the key lists show where a tile stands. Fetches run in the background, so the tests wait
 * for an arrival before they prepare again and draw. The fade-in follows a clock that the tests
 * move by hand, which makes the colours repeatable.
 */
#include "map_renderer/tiles/Tile_layer.h"

#include "fixture_tile_layer.h"
#include "gl_fixture.h"
#include "hal/device/Device_state.h"
#include "hal/resources/Device.h"
#include "hal/targets/Image_modifiers.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <atomic>
#include <functional>
#include <memory>

namespace Tile_layer_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;
using Answer = Fixture_tile_layer::Answer;

// Shared by the tests of this suite and never set back, so time only moves forward. With the
// source set to 1000 ticks a second, one tick is a millisecond.
std::atomic<std::int64_t> now_ms { 1000 };
std::int64_t test_ticks()
{
    return now_ms.load();
}

struct Drawn_tile_layer : ::testing::Test
{
    void SetUp() override { Performance_counter::set_source(&test_ticks, 1000); }
    // The tick source is global; left in place it would freeze the clock for tests that run later
    // in the same process.
    void TearDown() override { Performance_counter::reset_source(); }

    // One tile over the whole 128 × 128 view, red unless the set-up says
    // otherwise, loaded and faded in, drawn on a cleared frame.
    std::array<std::uint8_t, 4> centre_after_draw(const std::function<void(Fixture_tile_layer&)>& set_up)
    {
        // A tile of 256 pixels at resolution 1 spans 256 units, just what the 128-pixel view
        // shows, so the centre pixel is well inside the tile.
        Gl_fixture gl(128, 128);
        auto device = HAL::Device::create(1, nullptr);
        auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 1, 1, Answer::image);
        // The set-up runs before the layer joins the map, so its colour and opacity are in place
        // before the first tile is asked for.
        set_up(*layer);
        const auto map = map_with(layer, 128, 128, { 0, 0, 256, 256 });
        draw_loaded_tile(*layer, *map, device);
        EXPECT_EQ(layer->drawable_keys().size(), 1u);
        return gl.read_pixel(64, 64);
    }

    // Prepares the layer until its one tile arrived, lets the fade-in run
    // and draws once on a cleared frame, blending as the map's draw leaves
    // the device for its layers.
    static void draw_loaded_tile(Tile_layer& layer, const Map& map, const std::shared_ptr<HAL::Device>& device)
    {
        std::shared_ptr<Drawable::Render_properties> properties;
        layer.prepare(properties, map.display_properties());
        // A failed ASSERT leaves just this helper. The caller goes on, and its own checks then
        // fail as well.
        ASSERT_TRUE(eventually([&] { return layer.loaded_keys().size() == 1; }));
        layer.prepare(properties, map.display_properties());
        // A full second passes between prepare and draw so that the fade is over; without it the
        // pixels would show a partly transparent tile.
        now_ms += 1000;
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        device->device_state()->set_blend_state_enabled(true);
        layer.draw(device, properties, map.display_properties());
        // Waits for GL to finish, so that the pixels read next belong to this draw.
        glFinish();
    }
};

TEST_F(Drawn_tile_layer, an_opaque_layer_draws_its_tiles)
{
    const auto pixel = centre_after_draw([](Fixture_tile_layer& layer) { layer.set_opacity(1.0f); });
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(Drawn_tile_layer, a_translucent_layer_is_composited_from_the_offscreen_buffer)
{
    const auto pixel = centre_after_draw([](Fixture_tile_layer& layer) { layer.set_opacity(0.5f); });
    // Half of 255 is 127.5, and red comes out as low as alpha does: the result is premultiplied.
    // The tolerance covers rounding through the offscreen buffer.
    EXPECT_NEAR(pixel[0], 128, 2);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_NEAR(pixel[3], 128, 2);
}

TEST_F(Drawn_tile_layer, a_view_far_coarser_than_level_0_clears_the_drawn_tiles)
{
    Gl_fixture gl(128, 128);
    auto device = HAL::Device::create(1, nullptr);
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 1, 1, Answer::image);
    const auto map = map_with(layer, 128, 128, { 0, 0, 256, 256 });
    std::shared_ptr<Drawable::Render_properties> properties;
    layer->prepare(properties, map->display_properties());
    ASSERT_TRUE(eventually([&] { return layer->loaded_keys().size() == 1; }));
    layer->prepare(properties, map->display_properties());
    // The clock stands still here, since the tile only has to become drawable and its colour is
    // not read.
    layer->draw(device, properties, map->display_properties());
    ASSERT_EQ(layer->drawable_keys().size(), 1u);
    // Resolution 10 is ten times coarser than the layer's single level at 1.
    map->zoom_to_resolution(10);
    layer->prepare(properties, map->display_properties());
    ASSERT_TRUE(std::dynamic_pointer_cast<Tile_layer::Tile_render_properties>(properties)->too_coarse);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Properties marked too coarse make the draw drop the tiles it held, rather than just skip
    // them.
    layer->draw(device, properties, map->display_properties());
    EXPECT_TRUE(layer->drawable_keys().empty());
    EXPECT_FALSE(layer->is_busy());
    EXPECT_EQ(gl.read_pixel(64, 64), (std::array<std::uint8_t, 4> { 0, 0, 0, 0 }));
}

TEST_F(Drawn_tile_layer, a_parent_tile_stands_in_for_missing_children)
{
    Gl_fixture gl(128, 128);
    auto device = HAL::Device::create(1, nullptr);
    // Level 1 (2 × 2 tiles over the view) has no tiles; level 0 is red.
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 2.0, 1.0 }, 1, 1, Answer::no_image);
    layer->set_request_parent_on_missing_tile(true);
    const auto map = map_with(layer, 128, 128, { 0, 0, 512, 512 });
    // At resolution 1 the view spans 128 units around the point (256, 256), where the four level-1
    // tiles of 256 units meet. It therefore needs all four of them.
    map->zoom_to_resolution(1.0);
    std::shared_ptr<Drawable::Render_properties> properties;
    layer->prepare(properties, map->display_properties());
    ASSERT_EQ(std::dynamic_pointer_cast<Tile_layer::Tile_render_properties>(properties)->level, 1);
    // All four children must have failed and joined the parent before the answer changes; a child
    // fetched later would get an image and spoil the case.
    ASSERT_TRUE(eventually([&] {
        const auto queued = layer->queued_keys();
        return queued.size() == 1 && queued.front().child_keys && queued.front().child_keys->size() == 4;
    }));
    layer->set_answer(Answer::image);
    // The view has not moved since the last prepare, so a full redraw is asked for before the
    // prepare that is to send the queued parent.
    map->request_full_redraw();
    layer->prepare(properties, map->display_properties());
    ASSERT_TRUE(eventually([&] { return layer->loaded_keys().size() == 1; }));
    layer->prepare(properties, map->display_properties());
    now_ms += 1000;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    device->device_state()->set_blend_state_enabled(true);
    layer->draw(device, properties, map->display_properties());
    ASSERT_EQ(layer->drawable_keys().size(), 1u);
    EXPECT_EQ(layer->drawable_keys().front().level, 0);
    // The parent covers every cell of level 1: the layer is not busy.
    layer->draw(device, properties, map->display_properties());
    EXPECT_FALSE(layer->is_busy());
    glFinish();
    // The level-1 tiles meet at pixel 64, so these two pixels lie in opposite cells. Both are red
    // because the one parent covers them.
    EXPECT_EQ(gl.read_pixel(10, 10), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
    EXPECT_EQ(gl.read_pixel(117, 117), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
}

TEST_F(Drawn_tile_layer, a_cache_tile_across_the_full_extent_is_transparent_outside_it)
{
    Gl_fixture gl(128, 128);
    auto device = HAL::Device::create(1, nullptr);
    // A cache tile layer whose one tile reaches past the right half of
    // the full extent.
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 1, 1, Answer::image, 0x104);
    layer->set_full_extent({ 0, 0, 128, 256 });
    const auto map = map_with(layer, 128, 128, { 0, 0, 256, 256 });
    draw_loaded_tile(*layer, *map, device);
    // The view shows 256 units in 128 pixels, two to a pixel. Pixel 32 is at 64 units, inside the
    // extent that ends at 128; pixel 96 is at 192 units, beyond it, and keeps the clear colour
    // although the tile has data there.
    EXPECT_EQ(gl.read_pixel(32, 64), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
    EXPECT_EQ(gl.read_pixel(96, 64), (std::array<std::uint8_t, 4> { 0, 0, 0, 0 }));
}

TEST_F(Drawn_tile_layer, brightness_contrast_and_gamma_reach_the_tile_renderer)
{
    struct Case
    {
        float brightness;
        float contrast;
        float gamma;
    };
    const Case cases[] = { { 0, 0, 0 }, { 50, 0, 0 }, { -40, 0, 0 }, { 0, 40, 0 }, { 0, 0, -30 }, { 20, -30, 60 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brightness << ", " << c.contrast << ", " << c.gamma);
        const auto pixel = centre_after_draw([&](Fixture_tile_layer& layer) {
            // Three different channel values, so that swapped channels show: red is 0x80, green
            // 0x60 and blue 0x40, the lowest byte being red.
            layer.colour = 0xff406080;
            layer.set_brightness(c.brightness);
            layer.set_contrast(c.contrast);
            layer.set_gamma(c.gamma);
        });
        HAL::Image_modifiers expected;
        expected.set_brightness(c.brightness);
        expected.set_contrast(c.contrast);
        expected.set_gamma(c.gamma);
        // The table has four bytes for each input value, one per channel. Red 0x80 is looked up at
        // 0x80 * 4 + 0 and green 0x60 at 0x60 * 4 + 1.
        const auto table = expected.lookup_table();
        EXPECT_NEAR(pixel[0], table[0x80 * 4 + 0], 1);
        EXPECT_NEAR(pixel[1], table[0x60 * 4 + 1], 1);
        EXPECT_NEAR(pixel[2], table[0x40 * 4 + 2], 1);
        EXPECT_EQ(pixel[3], 255);
    }
}

TEST_F(Drawn_tile_layer, at_most_the_maximum_uploads_are_made_per_draw)
{
    struct Case
    {
        // Zero means no limit: all four tiles go up in the first draw.
        std::int32_t maximum;
        std::size_t after_first;
    };
    // Four tiles arrive at once.
    for (const Case c : { Case { 3, 3 }, Case { 2, 2 }, Case { 0, 4 } }) {
        SCOPED_TRACE(c.maximum);
        Gl_fixture gl(256, 256);
        auto device = HAL::Device::create(1, nullptr);
        auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 1.0 }, 2, 2, Answer::image);
        layer->set_maximum_uploads_per_draw(c.maximum);
        const auto map = map_with(layer, 256, 256, { 0, 0, 512, 512 });
        std::shared_ptr<Drawable::Render_properties> properties;
        layer->prepare(properties, map->display_properties());
        ASSERT_TRUE(eventually([&] { return layer->loaded_keys().size() == 4; }));
        layer->prepare(properties, map->display_properties());
        // Clears the mark left by the arrivals, so that the check after the draw sees only what
        // the draw itself reported.
        layer->take_changed();
        layer->draw(device, properties, map->display_properties());
        EXPECT_EQ(layer->drawable_keys().size(), c.after_first);
        // Each tile is in one list or the other: with a maximum of 3, three are drawable and one
        // is still loaded.
        EXPECT_EQ(layer->loaded_keys().size(), 4 - c.after_first);
        // Tiles left to upload ask for another frame.
        EXPECT_EQ(layer->changed(), c.after_first < 4);
        // No prepare comes between the draws; the second takes up what the first left, one tile
        // for a maximum of 3 and two for a maximum of 2.
        layer->draw(device, properties, map->display_properties());
        EXPECT_EQ(layer->drawable_keys().size(), 4u);
        EXPECT_TRUE(layer->loaded_keys().empty());
    }
}

TEST_F(Drawn_tile_layer, fallback_tiles_of_several_levels_are_drawn_coarsest_first)
{
    Gl_fixture gl(128, 128);
    auto device = HAL::Device::create(1, nullptr);
    const std::array<std::uint8_t, 4> red { 255, 0, 0, 255 };
    const std::array<std::uint8_t, 4> green { 0, 255, 0, 255 };
    auto layer = std::make_shared<Fixture_tile_layer>(std::vector<double> { 4.0, 2.0, 1.0 }, 1, 1, Answer::latch);
    const auto map = map_with(layer, 128, 128, { 0, 0, 1024, 1024 });
    // Latched fetches still waiting would keep the map from going.
    struct Latch_opener
    {
        Fixture_tile_layer& layer;
        // Declared after the layer and the map, so it is destroyed before them, also when an
        // ASSERT ends the test early.
        ~Latch_opener() { layer.open_latch(); }
    } latch_opener { *layer };
    std::shared_ptr<Drawable::Render_properties> properties;
    const auto draw = [&] {
        now_ms += 1000;
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        device->device_state()->set_blend_state_enabled(true);
        layer->draw(device, properties, map->display_properties());
        glFinish();
    };
    // At the resolution, the first of the level's tiles (by key) arrives
    // and is drawn.
    const auto draw_first_tile_at = [&](double resolution, std::size_t fetched) {
        map->zoom_to_resolution(resolution);
        layer->prepare(properties, map->display_properties());
        // The full count has to be waiting at the latch before one is let go, or the tile released
        // might not be the first by key.
        if (!eventually([&] { return layer->fetched().size() == fetched; }))
            return false;
        layer->release_one();
        // Tiles of earlier levels became drawable in their own draw, so a single loaded tile can
        // only be the new one.
        if (!eventually([&] { return layer->loaded_keys().size() == 1; }))
            return false;
        layer->prepare(properties, map->display_properties());
        draw();
        return true;
    };
    // Level 0: one red tile over the world.
    ASSERT_TRUE(draw_first_tile_at(4.0, 1));
    // Level 1: only its top-left tile arrives, green.
    layer->colour = 0xff00ff00;
    // The count runs on from level 0: one fetch there plus the four level-1 tiles that meet in the
    // middle of the view gives 5.
    ASSERT_TRUE(draw_first_tile_at(2.0, 5));
    ASSERT_EQ(layer->drawable_keys().size(), 2u);
    // Level 2 has nothing yet: both stand in, the finer one on top.
    layer->set_answer(Answer::never);
    map->zoom_to_resolution(1.0);
    layer->prepare(properties, map->display_properties());
    ASSERT_EQ(std::dynamic_pointer_cast<Tile_layer::Tile_render_properties>(properties)->level, 2);
    draw();
    EXPECT_EQ(layer->drawable_keys().size(), 2u);
    // Pixel rows count from the bottom, so (32, 96) is in the upper left, where the green tile
    // lies. Drawn in the other order, the red tile would cover it and all four pixels would be
    // red.
    EXPECT_EQ(gl.read_pixel(32, 96), green);
    EXPECT_EQ(gl.read_pixel(96, 96), red);
    EXPECT_EQ(gl.read_pixel(32, 32), red);
    EXPECT_EQ(gl.read_pixel(96, 32), red);
}

} // namespace Tile_layer_gl_test
