/*
 * Exercises the offscreen buffer through its whole cycle: prepare binds a target of its own, the
 * test fills it, end_drawing binds the caller's framebuffer again, and finish draws the content
 * there at an opacity. The fixture's fill stands in for a layer's drawing and composite for the
 * caller's side, so pixels are read from the fixture's frame only after both. Sizes that prepare
 * refuses must leave the caller's binding as it was.
 */
#include "hal/targets/Offscreen_buffer_ogl.h"

#include "hal/device/Device_state.h"
#include "hal/resources/Frame_buffer.h"

#include "resources/gl_resources.h"
#include "targets/rgba_near.h"

#include <climits>
#include <cstdlib>
#include <tuple>

using namespace Vexa_runtimecore::HAL;

namespace {

class Offscreen_buffer_ogl_test : public Gl_resources_test
{
protected:
    // Fills the offscreen target's rectangle with the premultiplied colour,
    // as a layer drawn into it would leave it.
    void fill(int x, int y, int width, int height, Rgba colour)
    {
        // glClear ignores the viewport, so only the scissor confines the colour to the rectangle.
        // It is switched off again below, or it would crop the later clear and composite.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        glClearColor(colour[0] / 255.0F, colour[1] / 255.0F, colour[2] / 255.0F, colour[3] / 255.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    // Composites onto the fixture's whole frame, cleared to transparent
    // black, with the engine's blend or none.
    void composite(Offscreen_buffer& buffer, float opacity, bool blend)
    {
        glViewport(0, 0, gl.width(), gl.height());
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // Set before finish because its draw runs under the caller's blend state; the cases below
        // expect different colours for this flag alone.
        device->device_state()->set_blend_state_enabled(blend);
        device->device_state()->set_blend_function(4, 5, 1, 5);
        buffer.finish(device, opacity);
    }

    std::shared_ptr<Offscreen_buffer> buffer = Offscreen_buffer::create({ 0, 0, 0, 0 });
};

} // namespace

TEST_F(Offscreen_buffer_ogl_test, composites_premultiplied_content_at_the_opacity)
{
    struct Case
    {
        Rgba texel;
        bool blend;
        Rgba expected;
        const char* what;
    };
    // First row: 64 / (128 / 255) is about 128, and alpha 128 * 0.5 is 64. With the blend the
    // colour is scaled by that alpha, 128 * 64 / 255 = 32, while alpha itself stays 64.
    const Case cases[] = {
        { { 64, 64, 64, 128 }, false, { 128, 128, 128, 64 }, "un-premultiplied, alpha halved" },
        { { 64, 64, 64, 128 }, true, { 32, 32, 32, 64 }, "premultiplied again by the blend" },
        { { 0, 0, 0, 0 }, false, { 0, 0, 0, 0 }, "a transparent texel stays black" },
        { { 255, 0, 0, 255 }, true, { 128, 0, 0, 128 }, "opaque red at half opacity" },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(buffer->prepare(device, 16, 16));
        fill(0, 0, 16, 16, c.texel);
        ASSERT_TRUE(buffer->end_drawing(device));
        EXPECT_EQ(gl_integer(GL_FRAMEBUFFER_BINDING), GLint(gl.framebuffer()));
        composite(*buffer, 0.5F, c.blend);
        expect_rgba_near(gl.read_pixel(32, 32), c.expected, c.what);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Offscreen_buffer_ogl_test, addresses_the_used_part_of_a_power_of_two_target)
{
    ASSERT_TRUE(buffer->prepare(device, 300, 200));
    const auto& frame = buffer->frame_buffer();
    EXPECT_EQ(frame->width(), 512);
    EXPECT_EQ(frame->height(), 256);
    // The content fills only 300 of 512 columns and 200 of 256 rows, so the quad's texture
    // coordinates must end at 0.5859375 and 0.78125; ending at 1 would bring in the unused part.
    const float s = 300.0F / 512.0F;
    const float t = 200.0F / 256.0F;
    // Top left, bottom left, top right, bottom right as (x, y, s, t).
    const std::array<float, 16> quad { -1, 1, 0, t, -1, -1, 0, 0, 1, 1, s, t, 1, -1, s, 0 };
    EXPECT_EQ(buffer->quad(), quad);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 200);
    // The left half of the area red; the right half and the rest of the
    // target green, which must not show.
    fill(0, 0, 512, 256, { 0, 255, 0, 255 });
    fill(0, 0, 300, 200, { 0, 0, 0, 0 });
    fill(0, 0, 150, 200, { 255, 0, 0, 255 });
    buffer->end_drawing(device);
    composite(*buffer, 1.0F, false);
    // Columns 30 and 33 lie just either side of the middle, where the red half ends once the area
    // is stretched over the frame.
    for (const auto& [x, y, expected] : std::vector<std::tuple<int, int, Rgba>> { { 1, 1, { 255, 0, 0, 255 } },
             { 30, 62, { 255, 0, 0, 255 } }, { 33, 1, { 0, 0, 0, 0 } }, { 62, 62, { 0, 0, 0, 0 } } })
        EXPECT_EQ(gl.read_pixel(x, y), expected) << x << ", " << y;
}

TEST_F(Offscreen_buffer_ogl_test, refused_sizes_leave_the_callers_target_bound)
{
    const int too_large = gl_integer(GL_MAX_TEXTURE_SIZE) + 1;
    // The last two heights have no power of two above them that fits a signed 32-bit int: rounding
    // (1 << 30) + 1 up would need 1 << 31.
    for (const auto& [width, height] : std::vector<std::pair<int, int>> {
             { 0, 16 }, { 16, -4 }, { too_large, 16 }, { 16, (1 << 30) + 1 }, { 16, INT_MAX } }) {
        EXPECT_FALSE(buffer->prepare(device, width, height)) << width << " x " << height;
        EXPECT_FALSE(buffer->is_drawing());
        EXPECT_EQ(gl_integer(GL_FRAMEBUFFER_BINDING), GLint(gl.framebuffer()));
    }
    // The buffer still works afterwards.
    ASSERT_TRUE(buffer->prepare(device, 8, 8));
    EXPECT_TRUE(buffer->is_drawing());
    buffer->end_drawing(device);
    EXPECT_EQ(gl_integer(GL_FRAMEBUFFER_BINDING), GLint(gl.framebuffer()));
}
