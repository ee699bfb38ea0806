#include "map_renderer/tiles/Cache_tile_layer.h"

#include "faded_frame.h"
#include "fixture_tile_layer.h"
#include "generated_compact_cache.h"
#include "gl_fixture.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Compact_cache, Drawn_cache, ::testing::Values("full5", "tpk_stored"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace Cache_tile_layer_gl_test
