/*
 * Tests drawing a texture or a source image onto a pixel rectangle of an 800 × 600 frame, from the
 * clip-space arithmetic to the pixels that end up coloured. Initialisation happens inside the
 * first draw, so Failing_once makes that step fail once to show that a later draw tries again.
 * Image_renderer is covered only up to initialize, its uniform locations and its printed heading.
 */
#include "hal/targets/Image_renderer.h"
#include "hal/targets/Screen_image_renderer_ogl.h"

#include "hal/device/Device_state.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture.h"

#include "gl_fixture.h"
#include "targets/flat_pictures.h"

#include <GLES2/gl2.h>

#include <sstream>
#include <string>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

namespace {

// An 800 × 600 frame, cleared to transparent black.
class Screen_image_renderer_test : public testing::Test
{
protected:
    void SetUp() override
    {
        glViewport(0, 0, gl.width(), gl.height());
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Declared first, so it is constructed before the device and renderer and destroyed after
    // them; their OpenGL work needs its context.
    Gl_fixture gl { 800, 600 };
    std::shared_ptr<Device> device = Device::create(1, nullptr);
    std::shared_ptr<Screen_image_renderer> renderer = Screen_image_renderer::create();
};

// Fails its first uniform look-up, as a driver short of memory might.
class Failing_once : public Screen_image_renderer_ogl
{
public:
    Failing_once()
        : Screen_image_renderer_ogl(nullptr)
    { }
    int attempts = 0;

protected:
    bool init_uniforms(const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program) override
    {
        // The count rises on each call. The first call stops at the comparison without reaching
        // the base class, and later ones give the base's own result.
        return ++attempts > 1 && Screen_image_renderer_ogl::init_uniforms(device, program);
    }
};

} // namespace

TEST(Screen_image_renderer_position_info, places_the_unit_quad_on_the_pixel_rectangle)
{
    // The values are centre x, centre y, width and height in clip space. Here (10 + 50) / 400 - 1
    // = -0.85, (20 + 25) / 300 - 1 = -0.85, 100 / 400 = 0.25 and 50 / 300 = 0.1667.
    const auto info = Screen_image_renderer::position_info(10, 20, 100, 50, 800, 600);
    EXPECT_FLOAT_EQ(info[0], -0.85F);
    EXPECT_FLOAT_EQ(info[1], -0.85F);
    EXPECT_FLOAT_EQ(info[2], 0.25F);
    EXPECT_NEAR(info[3], 0.1667F, 1e-4F);
    EXPECT_EQ(Screen_image_renderer::position_info(0, 0, 800, 600, 800, 600), (std::array<float, 4> { 0, 0, 2, 2 }));
}

TEST_F(Screen_image_renderer_test, fills_exactly_the_pixel_rectangle)
{
    ASSERT_TRUE(renderer->draw(device, flat_texture(device, { 255, 0, 0, 255 }), 10, 20, 100, 50, 800, 600, 1.0F));
    const std::vector<std::uint8_t> frame = gl.read_frame();
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            // Half-open bounds: columns 10 to 109 and rows 20 to 69, exactly 100 × 50 pixels.
            const bool inside = x >= 10 && x < 110 && y >= 20 && y < 70;
            const std::uint8_t* pixel = frame.data() + (y * 800 + x) * 4;
            const Rgba expected = inside ? Rgba { 255, 0, 0, 255 } : Rgba { 0, 0, 0, 0 };
            // Counts each mismatch but reports only the first five, so that a misplaced quad does
            // not print thousands of failures.
            if (!std::equal(expected.begin(), expected.end(), pixel) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(Screen_image_renderer_test, keeps_a_half_alpha_texels_colour)
{
    // With blending off the frame holds what the shader wrote: the colour bytes unchanged, and
    // alpha 128 * 0.5 = 64.
    device->device_state()->set_blend_state_enabled(false);
    ASSERT_TRUE(renderer->draw(device, flat_texture(device, { 64, 32, 0, 128 }), 0, 0, 800, 600, 800, 600, 0.5F));
    expect_rgba_near(gl.read_pixel(400, 300), { 64, 32, 0, 64 });
}

TEST_F(Screen_image_renderer_test, draws_its_source_image_and_retries_a_failed_initialisation)
{
    // Given an image and no texture, the renderer makes its own texture while drawing. The
    // fixture's renderer has neither, so its draw must fail.
    const auto with_image = Screen_image_renderer::create(Image_ARGB_32::create(flat_bitmap(8, 8, { 0, 0, 255, 255 })));
    ASSERT_TRUE(with_image->draw(device, nullptr, 0, 0, 8, 8, 800, 600, 1.0F));
    ASSERT_NE(with_image->texture(), nullptr);
    EXPECT_EQ(gl.read_pixel(4, 4), (Rgba { 0, 0, 255, 255 }));
    EXPECT_FALSE(renderer->draw(device, nullptr, 0, 0, 8, 8, 800, 600, 1.0F)) << "no texture to draw";

    Failing_once failing;
    const auto texture = flat_texture(device, { 0, 255, 0, 255 });
    EXPECT_FALSE(failing.draw(device, texture, 100, 100, 8, 8, 800, 600, 1.0F));
    EXPECT_FALSE(failing.is_initialised());
    EXPECT_TRUE(failing.draw(device, texture, 100, 100, 8, 8, 800, 600, 1.0F));
    EXPECT_EQ(failing.attempts, 2);
    EXPECT_EQ(gl.read_pixel(104, 104), (Rgba { 0, 255, 0, 255 }));
}

TEST_F(Screen_image_renderer_test, image_renderer_finds_its_programs_uniforms)
{
    const auto image_renderer = Image_renderer::create();
    ASSERT_NE(image_renderer, nullptr);
    EXPECT_FALSE(image_renderer->is_initialised());
    ASSERT_TRUE(image_renderer->initialize(device));
    // OpenGL answers -1 for a uniform that the linked program does not have.
    EXPECT_NE(image_renderer->matrix_location(), -1);
    EXPECT_NE(image_renderer->sampler_location(), -1);
    EXPECT_NE(image_renderer->alpha_location(), -1);
    std::ostringstream printed;
    image_renderer->print(printed);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the output free.
    EXPECT_EQ(printed.str().rfind("Image_renderer " + std::to_string(image_renderer->id()) + "\n ", 0), 0u);
}
