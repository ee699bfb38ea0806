/*
 * Draws an image layer through OpenGL into a 32 by 32 frame and checks the pixels read back and
 * the texels of the modifier lookup texture. The fixture wires layer, map and callback together,
 * then prepares two frames so that a request goes out and its answer, made on a worker thread,
 * becomes the current image. The callback must know the layer before the first prepare, or the
 * request would end unanswered and the setup would fail. Each test then changes modifiers on the
 * same image and draws again.
 */
#include "map_renderer/tiles/Service_image_layer.h"

#include "fixture_tile_layer.h"
#include "gl_fixture.h"
#include "../textures/texture_texel.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/device/Device_state.h"
#include "hal/device/Rendering_device.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture_ogl.h"
#include "hal/targets/Tex_quad_shader_program.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdlib>

namespace Service_image_layer_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Vexa_runtimecore::Map_renderer::Tiles_testing::eventually;

constexpr int side = 32;

// Answers every request at once, on the worker thread that asks, with an
// image of the asked size in one colour.
struct Answering_callback : Service_image_layer::Image_request_callback
{
    // The weak pointer does not keep the layer alive, so a request that arrives after the layer is
    // gone, or before the pointer is set, ends without an answer. Otherwise the image goes back
    // with the extent it was asked for and no rotation.
    void request_image(std::int32_t width, std::int32_t height, double xmin, double ymin, double xmax, double ymax,
        const std::uint8_t*) override
    {
        const auto target = layer.lock();
        if (!target)
            return;
        Kit::Bitmap bitmap;
        bitmap.allocate(width, height);
        bitmap.erase(colour);
        const auto png = Kit::encode_png(bitmap);
        target->set_image(xmin, ymin, xmax, ymax, png.data(), static_cast<std::int64_t>(png.size()), 0);
    }

    std::weak_ptr<Service_image_layer> layer;
    Kit::Colour colour = Kit::argb(255, 0, 0, 0);
};

// Shows a layer with an opaque black image, ready to draw.
struct Drawn_image_layer : ::testing::Test
{
    void SetUp() override
    {
        layer = Service_image_layer::create(nullptr, callback);
        callback->layer = layer;
        const std::array<double, 4> extent { -1000, -1000, 1000, 1000 };
        ASSERT_TRUE(layer->initialize(Geometry::Spatial_reference::create(3857), extent.data(), nullptr, false));
        {
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(Geometry::Spatial_reference::create(3857));
        }
        map->set_size(side, side);
        // As many map units as pixels, so the view has one unit a pixel.
        map->set_extent({ 0, 0, side, side });
        map->add_layer(layer);
        layer->attach(map);
        // Changing, then settled: the request goes out and is answered.
        std::shared_ptr<Drawable::Render_properties> properties;
        layer->prepare(properties, map->display_properties());
        layer->prepare(properties, map->display_properties());
        // The answer comes from another thread, so the image is polled for; without the wait a
        // test could draw before there is one.
        ASSERT_TRUE(eventually([&] { return layer->current_image() != nullptr; }));
    }
    void TearDown() override
    {
        // This runs before the members are destroyed, so device and GL fixture still exist while
        // the map frees what was disposed.
        layer->detach();
        map->free_disposed_resources();
    }

    std::vector<std::uint8_t> draw()
    {
        device->device_state()->set_blend_state_enabled(true);
        device->rendering_device()->set_viewport(0, 0, side, side);
        // Cleared to transparent black, so a pixel the layer leaves alone reads as four zeros.
        device->clear_color(0, 0, 0, 0, 1.0f);
        layer->draw(device, nullptr, map->display_properties());
        glFinish();
        return gl.read_frame();
    }
    // Every pixel of the frame within 1 of the colour.
    static void expect_every_pixel_near(const std::vector<std::uint8_t>& frame, const std::array<int, 4>& colour)
    {
        // 32 * 32 * 4 = 4096 bytes. The size is checked first, so that an empty frame cannot pass
        // the loop without a comparison. Byte 4094, for example, is channel 2 of pixel 1023.
        ASSERT_EQ(frame.size(), std::size_t { side * side * 4 });
        for (std::size_t i = 0; i < frame.size(); ++i)
            ASSERT_LE(std::abs(frame[i] - colour[i % 4]), 1) << "pixel " << i / 4 << " channel " << i % 4;
    }

    // Members are built in this order and destroyed in reverse, so the GL fixture is there before
    // the device and outlives device, map and layer.
    Gl_fixture gl { side, side };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Map> map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    std::shared_ptr<Answering_callback> callback = std::make_shared<Answering_callback>();
    std::shared_ptr<Service_image_layer> layer;
};

TEST_F(Drawn_image_layer, brightness_100_draws_black_as_mid_grey)
{
    // Without modifiers the black stays black, which shows that the lift below comes from the
    // brightness.
    expect_every_pixel_near(draw(), { 0, 0, 0, 255 });
    layer->set_brightness(100);
    // Half of 255 is 127.5, so 128 holds within the tolerance of 1. The alpha is not lifted.
    expect_every_pixel_near(draw(), { 128, 128, 128, 255 });
    // Opacity also scales the alpha: at 0 the cleared background is all that remains.
    layer->set_opacity(0);
    expect_every_pixel_near(draw(), { 0, 0, 0, 0 });
}

// The lookup texture is overwritten behind the program's back: a draw with
// unchanged modifiers leaves it so, a changed brightness uploads the table.
TEST_F(Drawn_image_layer, the_lookup_texture_is_uploaded_again_only_after_a_change)
{
    layer->set_brightness(50);
    // Draws before the renderer and its texture are asked for, so the table for brightness 50 has
    // been uploaded by then.
    draw();
    const auto program = layer->image_renderer();
    ASSERT_NE(program, nullptr);
    const auto lookup = std::dynamic_pointer_cast<HAL::Texture_ogl>(program->lookup_texture());
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->description().width, 256);
    EXPECT_EQ(lookup->description().height, 1);
    const auto entry_0 = texture_texel(*lookup, 0, 0);
    // Brightness 50 lifts black by 255 / 4 = 63.75, half of what 100 does.
    EXPECT_NEAR(entry_0[0], 64, 1) << "black lifted by a quarter";

    // Far from the entry of 64 found above, so a fresh upload cannot be mistaken for the sentinel.
    const std::array<std::uint8_t, 4> sentinel { 1, 2, 3, 4 };
    glBindTexture(GL_TEXTURE_2D, lookup->texture_name());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, sentinel.data());
    // Setting the value it already has must not count as a change.
    layer->set_brightness(50);
    draw();
    EXPECT_EQ(texture_texel(*lookup, 0, 0), sentinel) << "not uploaded again";

    layer->set_brightness(100);
    draw();
    EXPECT_EQ(program->lookup_texture(), lookup) << "the same texture, replaced";
    EXPECT_NEAR(texture_texel(*lookup, 0, 0)[0], 128, 1);
}

} // namespace Service_image_layer_gl_test
