/*
 * Tests the textured-quad program, which chooses between a basic program and an effects program
 * that reads a lookup texture built from the image modifiers. The order of calls is setup once,
 * then begin with a matrix and opacity, then draw_quad, where the program is chosen and a dirty
 * table uploaded. The fixture's draw wraps the last two and returns one pixel, so the tests
 * compare colours and then ask which program and lookup were used.
 */
#include "hal/targets/Tex_quad_shader_program_ogl.h"

#include "hal/device/Device_state.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Texture_ogl.h"

#include "resources/gl_resources.h"
#include "targets/flat_pictures.h"

#include <cstdlib>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

namespace {

// Leaves the corners as they are, so they can be given directly in clip coordinates.
constexpr float identity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
// The whole clip square.
constexpr Tex_quad_shader_program::Corners whole_view { { { -1, -1 }, { -1, 1 }, { 1, -1 }, { 1, 1 } } };

// A program whose effects stage lacks the lookup sampler.
class Without_lookup : public Tex_quad_shader_program_ogl
{
protected:
    std::shared_ptr<Shader_program> create_advanced_program(
        const std::shared_ptr<Device>& device, const std::string& name) override
    {
        // Puts a program without the lookup sampler in the effects program's place, so setup has
        // to notice that the sampler is absent.
        return create_program(device, name);
    }
};

class Tex_quad_shader_program_test : public Gl_resources_test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null or unprepared program.
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->setup(device));
        device->device_state()->set_blend_state_enabled(false);
        glViewport(0, 0, gl.width(), gl.height());
    }

    // Draws the texture over the whole view and answers the centre pixel.
    Rgba draw(const std::shared_ptr<Texture>& texture, float opacity = 1.0F, float factor = 1.0F)
    {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
        // a function returning Rgba.
        EXPECT_TRUE(program->begin(device, identity, opacity));
        EXPECT_TRUE(program->draw_quad(device, texture, 0, &whole_view, factor));
        return gl.read_pixel(32, 32);
    }

    std::shared_ptr<Tex_quad_shader_program> program = Tex_quad_shader_program::create();
};

} // namespace

TEST(Tex_quad_position_info, is_the_centre_and_size_of_the_corners)
{
    // The corners come as low-low, low-high, high-low, high-high. In the second case x runs from
    // -10 to 30, which gives centre 10 and width 40.
    const Tex_quad_shader_program::Corners tile { { { 0, 0 }, { 0, 128 }, { 256, 0 }, { 256, 128 } } };
    EXPECT_EQ(Tex_quad_shader_program::position_info(tile), (std::array<float, 4> { 128, 64, 256, 128 }));
    const Tex_quad_shader_program::Corners offset { { { -10, 5 }, { -10, 7 }, { 30, 5 }, { 30, 7 } } };
    EXPECT_EQ(Tex_quad_shader_program::position_info(offset), (std::array<float, 4> { 10, 6, 40, 2 }));
}

TEST_F(Tex_quad_shader_program_test, setup_fails_without_the_lookup_sampler)
{
    Without_lookup lacking;
    EXPECT_FALSE(lacking.setup(device));
    EXPECT_EQ(lacking.basic_program(), nullptr) << "nothing kept";
    const auto texture = flat_texture(device, { 255, 0, 0, 255 });
    // begin succeeds even after a failed setup; the absence of a program shows only in draw_quad's
    // result.
    EXPECT_TRUE(lacking.begin(device, identity, 1));
    EXPECT_FALSE(lacking.draw_quad(device, texture, 0, &whole_view, 1)) << "no program current";
}

TEST_F(Tex_quad_shader_program_test, draws_neutral_quads_with_the_basic_program_and_no_lookup)
{
    const auto texture = flat_texture(device, { 255, 0, 0, 255 });
    EXPECT_EQ(draw(texture), (Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(program->current_program(), program->basic_program());
    // The lookup is made only when the effects program needs it, so a neutral draw leaves it null.
    EXPECT_EQ(program->lookup_texture(), nullptr);
    // The texel's colour straight, its alpha scaled by both opacities.
    expect_rgba_near(draw(flat_texture(device, { 64, 0, 0, 128 }), 0.5F, 0.5F), { 128, 0, 0, 32 });
    EXPECT_FALSE(program->draw_quad(device, nullptr, 0, &whole_view, 1));
    EXPECT_FALSE(program->draw_quad(device, texture, 0, nullptr, 1));
}

TEST_F(Tex_quad_shader_program_test, plain_takes_the_basic_program_at_alpha_1)
{
    // Without plain, this brightness would turn black into 128 and the two opacities would cut
    // alpha to about 32. The expected pixel shows that both are ignored.
    program->modifiers().set_brightness(100);
    program->set_plain(true);
    EXPECT_EQ(draw(flat_texture(device, { 0, 0, 0, 255 }), 0.25F, 0.5F), (Rgba { 0, 0, 0, 255 }));
    EXPECT_EQ(program->current_program(), program->basic_program());
}

TEST_F(Tex_quad_shader_program_test, brightness_takes_the_effects_program_and_its_lookup_on_unit_1)
{
    program->modifiers().set_brightness(100);
    const auto black = flat_texture(device, { 0, 0, 0, 255 });
    expect_rgba_near(draw(black), { 128, 128, 128, 255 });
    EXPECT_EQ(program->current_program(), program->advanced_program());
    const auto lookup = std::dynamic_pointer_cast<Texture_ogl>(program->lookup_texture());
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->description().width, 256);
    EXPECT_EQ(lookup->description().height, 1);
    // The binding query answers for the active unit, so unit 1 is selected first and unit 0
    // restored for the draws that follow.
    glActiveTexture(GL_TEXTURE1);
    EXPECT_EQ(gl_integer(GL_TEXTURE_BINDING_2D), GLint(lookup->texture_name()));
    glActiveTexture(GL_TEXTURE0);
    EXPECT_FALSE(program->modifiers().is_dirty()) << "uploaded";

    // Unchanged: the same texture, no upload; changed: uploaded again.
    draw(black);
    EXPECT_EQ(program->lookup_texture(), lookup);
    // White now maps to 128. The new table must go into the existing texture, as the unchanged
    // pointer below shows.
    program->modifiers().set_brightness(-100);
    EXPECT_TRUE(program->modifiers().is_dirty());
    const auto white = flat_texture(device, { 255, 255, 255, 255 });
    expect_rgba_near(draw(white), { 128, 128, 128, 255 });
    EXPECT_EQ(program->lookup_texture(), lookup);
    EXPECT_FALSE(program->modifiers().is_dirty());
}

TEST_F(Tex_quad_shader_program_test, effects_read_the_lookup_channels_exchanged)
{
    // Curve 0 lifts everything to 255, curves 1 and 2 drop it to 0: the
    // table's first byte is 255 in every entry.
    std::vector<std::uint8_t> curves(768, 0);
    std::fill(curves.begin(), curves.begin() + 256, 255);
    program->modifiers().set_curves(curves.data());
    // Brightness, contrast and gamma are all still 0 here, so the test asks for the effects
    // program outright.
    program->set_effects_forced(true);
    // The curves are constant, so the texel's grey does not matter. The 255 from the table's first
    // byte comes out in blue, which shows the exchange of red and blue.
    EXPECT_EQ(draw(flat_texture(device, { 100, 100, 100, 255 })), (Rgba { 0, 0, 255, 255 }));
}
