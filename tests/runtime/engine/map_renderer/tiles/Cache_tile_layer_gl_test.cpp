#include "map_renderer/tiles/Cache_tile_layer.h"

#include "faded_frame.h"
#include "fixture_tile_layer.h"
#include "generated_compact_cache.h"
#include "gl_fixture.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Cache_tile_layer_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;

struct Drawn_cache : ::testing::TestWithParam<const char*>
{
    Test_clock clock;
};

// The view covers tiles (row 0, columns 0 and 1) of level 1 exactly, 16
// pixels each; once both arrived and faded in, every pixel is its tile's.
TEST_P(Drawn_cache, draws_the_tiles_of_a_generated_cache_exactly)
{
    const Generated_compact_cache cache(std::string("gl_") + GetParam(), GetParam());
    Gl_fixture gl(32, 16);
    auto device = HAL::Device::create(1, nullptr);
    const auto layer = Cache_tile_layer::create(nullptr);
    layer->initialize(cache.path());
    const auto map = map_with(layer, 32, 16, { 0, 8176, 32, 8192 });
    std::shared_ptr<Drawable::Render_properties> properties;
    layer->prepare(properties, map->display_properties());
    ASSERT_EQ(std::dynamic_pointer_cast<Tile_layer::Tile_render_properties>(properties)->level, 1);
    ASSERT_TRUE(eventually([&] { return layer->loaded_keys().size() == 2; }));
    const auto frame = draw_after_fade(*layer, device, properties, map->display_properties(), gl);
    ASSERT_EQ(frame.size(), 32u * 16u * 4u);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t want = tile_colour(1, 0, x / 16);
            const std::uint8_t* p = &frame[static_cast<std::size_t>((y * 32 + x) * 4)];
            const std::uint32_t got = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
            ASSERT_EQ(got, want) << x << ", " << y;
        }
    }
}

// Drawn by the map on a context that another renderer uses between frames
// (Qt Quick's scene graph draws with programs and buffers of its own): each
// frame binds its tile program and quad buffer again rather than trusting
// what the last frame left bound.
TEST(Drawn_cache_on_a_shared_context, draws_its_tiles_after_another_renderer_changed_the_bindings)
{
    Test_clock clock;
    const Generated_compact_cache cache("gl_shared", "full5");
    Gl_fixture gl(32, 16);
    auto device = HAL::Device::create(1, nullptr);
    const auto layer = Cache_tile_layer::create(nullptr);
    layer->initialize(cache.path());
    const auto map = map_with(layer, 32, 16, { 0, 8176, 32, 8192 });
    // A plain background: the tile program is then the frame's only one.
    map->set_background({ 238, 238, 238, 255 }, { 0, 0, 0, 0 }, 1.0f, 0.0f, true);
    map->graphics_ready();
    GLuint other_buffer = 0;
    glGenBuffers(1, &other_buffer);
    for (int frame = 0; frame < 200 && layer->drawable_keys().size() < 2; ++frame) {
        Test_clock::now_ms += 1000;
        map->pulse();
        map->draw(device);
        // What another renderer leaves behind.
        glUseProgram(0);
        glBindBuffer(GL_ARRAY_BUFFER, other_buffer);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(layer->drawable_keys().size(), 2u);
    Test_clock::now_ms += 1000;
    map->pulse();
    map->draw(device);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto pixel = gl.read_pixel(4, 8);
    const std::uint32_t got = pixel[0] | pixel[1] << 8 | pixel[2] << 16 | static_cast<std::uint32_t>(pixel[3]) << 24;
    EXPECT_EQ(got, tile_colour(1, 0, 0));
    glDeleteBuffers(1, &other_buffer);
    map->release_graphics(true);
}

INSTANTIATE_TEST_SUITE_P(Compact_cache, Drawn_cache, ::testing::Values("full5", "tpk_stored"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace Cache_tile_layer_gl_test
