/*
 * Draws a tiled service layer through OpenGL and compares the frame pixel by pixel with what the
 * callback answered. The callback answers from within the request, so it has to know the layer
 * before prepare sets off the first ones. The test waits until nothing is queued or pending, draws
 * once the fade is over and expects the tile colour on the left and the background on the right.
 */
#include "map_renderer/tiles/Service_tile_layer.h"

#include "faded_frame.h"
#include "fixture_tile_layer.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "gl_fixture.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Service_tile_layer_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;

// Three different channel values, so swapped channels would show in the comparison.
constexpr Kit::Colour column_0_colour = Kit::argb(255, 200, 40, 10);

// Answers from inside the request, on the layer's worker thread: column 0
// with a solid tile, every other cell as empty (length -1).
struct Answering_callback : Service_tile_layer::Tile_request_callback
{
    // The bitmap has the 16 by 16 pixels of the layer's tiles, so it is drawn without scaling.
    // Length -1 is an answer too: it completes the request, where no answer at all would leave it
    // pending and the test waiting.
    void request_tile(std::int32_t level, std::int32_t column, std::int32_t row) override
    {
        const auto target = layer.lock();
        if (!target)
            return;
        if (column == 0) {
            Kit::Bitmap bitmap;
            bitmap.allocate(16, 16);
            bitmap.erase(column_0_colour);
            const auto png = Kit::encode_png(bitmap);
            target->set_tile(level, column, row, png.data(), static_cast<std::int64_t>(png.size()));
        } else {
            target->set_tile(level, column, row, nullptr, -1);
        }
    }
    void cancel_tile(std::int32_t, std::int32_t, std::int32_t) override { }

    std::weak_ptr<Service_tile_layer> layer;
};

struct Drawn_service : ::testing::Test
{
    Test_clock clock;
};

// The view covers tiles (row 0, columns 0 and 1) of level 1 exactly, 16
// pixels each: the answered tile shows its colour on every pixel, the empty
// one leaves the background.
TEST_F(Drawn_service, draws_answered_tiles_exactly_and_empty_cells_as_background)
{
    Gl_fixture gl(32, 16);
    auto device = HAL::Device::create(1, nullptr);
    const auto callback = std::make_shared<Answering_callback>();
    const auto layer = Service_tile_layer::create(nullptr, callback);
    callback->layer = layer;
    // The tile origin is (0, 8192), with rows counting downwards. At level 1, with 1 unit a pixel,
    // a tile is 16 units wide: column 0 covers x from 0 to 16, row 0 covers y from 8176 to 8192.
    // The extent holds 4 columns and 2 rows of them.
    const std::array<double, 4> extent { 0, 8160, 64, 8192 };
    const std::array<double, 2> scales { 2000, 1000 };
    const std::array<double, 2> resolutions { 2, 1 };
    ASSERT_TRUE(layer->initialize(Geometry::Spatial_reference::create(3857), 0, 8192, extent.data(), scales.data(),
        resolutions.data(), 2, 96, 16, 16));
    // 32 units over 32 pixels make 1 unit a pixel, the resolution of level 1, which the assertion
    // below confirms.
    const auto map = map_with(layer, 32, 16, { 0, 8176, 32, 8192 });
    std::shared_ptr<Drawable::Render_properties> properties;
    layer->prepare(properties, map->display_properties());
    ASSERT_EQ(std::dynamic_pointer_cast<Tile_layer::Tile_render_properties>(properties)->level, 1);
    // The view's tiles and the ring around it that the layer asks for too.
    ASSERT_TRUE(eventually([&] {
        // Empty lists alone would also be true before anything was asked, so at least the two
        // tiles of the view must have been loaded as well.
        return layer->pending_keys().empty() && layer->queued_keys().empty() && layer->loaded_keys().size() >= 2;
    }));
    // A tile still fading in would be blended with the background and miss the exact colour.
    const auto frame = draw_after_fade(*layer, device, properties, map->display_properties(), gl);
    ASSERT_EQ(frame.size(), 32u * 16u * 4u);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t* p = &frame[static_cast<std::size_t>((y * 32 + x) * 4)];
            const std::array<std::uint8_t, 4> got { p[0], p[1], p[2], p[3] };
            // Depends on x alone, so the order in which the rows are read back does not matter.
            const std::array<std::uint8_t, 4> want = x < 16 ? std::array<std::uint8_t, 4> { 200, 40, 10, 255 }
                                                            : std::array<std::uint8_t, 4> { 0, 0, 0, 0 };
            ASSERT_EQ(got, want) << x << ", " << y;
        }
    }
}

} // namespace Service_tile_layer_gl_test
