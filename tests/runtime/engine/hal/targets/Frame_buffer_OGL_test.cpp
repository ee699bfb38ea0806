/*
 * Exercises the OpenGL frame buffer against a real context: binding, resizing, reading back,
 * copying and releasing. The tests fill a bound frame with plain colours, then read the result
 * through the frame buffer, through OpenGL queries or by drawing its texture. The fixture's own
 * framebuffer is what lies underneath: unbinding must return to it, and it stands for the display.
 * Refusals come in two forms, a false result or an exception, and the tests pin down which one
 * belongs to each case.
 */
#include "hal/targets/Frame_buffer_OGL.h"

#include "common/errors/Common_exceptions.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Texture_ogl.h"

#include "resources/gl_resources.h"

#include <climits>
#include <string>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

namespace {

class Frame_buffer_OGL_test : public Gl_resources_test
{
protected:
    // The factory answers the base type; the cast is unchecked and relies on OpenGL being the API
    // in force. A null result stays null, so a test can still check for it.
    std::shared_ptr<Frame_buffer_OGL> make(Frame_buffer::Usage usage)
    {
        return std::static_pointer_cast<Frame_buffer_OGL>(Frame_buffer::create(usage));
    }
};

unsigned name_of(const std::shared_ptr<Texture>& texture)
{
    return std::static_pointer_cast<Texture_ogl>(texture)->texture_name();
}

// Fills the rows [y, y + height) of the bound framebuffer with the colour.
void fill_rows(int y, int height, int width, float red, float green, float blue)
{
    // A clear ignores the viewport but obeys the scissor box, which is what limits it to these
    // rows. The scissor test is switched off again so that later clears cover the whole frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, y, width, height);
    glClearColor(red, green, blue, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

std::shared_ptr<Texture_ogl> empty_texture(const std::shared_ptr<Device>& device, int width, int height, int format)
{
    // Initialised directly, without the factory, so a test can pick the pixel format and keep the
    // OpenGL type. Nothing is drawn into it here.
    Texture_description description;
    description.width = width;
    description.height = height;
    description.pixel_format = format;
    description.render_target = 1;
    auto texture = std::make_shared<Texture_ogl>();
    EXPECT_TRUE(texture->init(device, description));
    return texture;
}

// Gives the message of the expected exception. An exception of an unrelated type passes through
// and fails the test, and a call that throws nothing shows up as a mismatch in the message.
template <typename Exception, typename Call>
std::string message_of(Call call)
{
    try {
        call();
    } catch (const Exception& exception) {
        return exception.message();
    }
    return "nothing thrown";
}

} // namespace

TEST_F(Frame_buffer_OGL_test, binds_at_a_size_recreates_at_another_and_unbinds_to_what_was_bound)
{
    const auto frame = make(Frame_buffer::Usage::render_to_texture);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->color_attachment(), nullptr);
    ASSERT_TRUE(frame->bind(device, 256, 128));
    EXPECT_TRUE(frame->is_bound());
    // Asks OpenGL as well, since is_bound() only tells what the object believes.
    EXPECT_EQ(gl_integer(GL_FRAMEBUFFER_BINDING), GLint(frame->framebuffer_name()));
    // Made by create: no depth-stencil texture of its own.
    EXPECT_EQ(frame->depth_stencil_attachment(), nullptr);
    GLint depth_type = -1;
    glGetFramebufferAttachmentParameteriv(
        GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth_type);
    EXPECT_EQ(depth_type, GL_NONE);
    const auto color = frame->color_attachment();
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->description().width, 256);
    EXPECT_EQ(color->description().pixel_format, 3);

    ASSERT_TRUE(frame->unbind(device));
    EXPECT_FALSE(frame->is_bound());
    // Back to the fixture's framebuffer, not to 0.
    EXPECT_EQ(gl_integer(GL_FRAMEBUFFER_BINDING), GLint(gl.framebuffer()));

    ASSERT_TRUE(frame->bind(device, 512, 256));
    EXPECT_EQ(frame->width(), 512);
    // The pointer was taken before the second bind, so the new size shows that the attachment
    // object is kept and remade in place.
    EXPECT_EQ(color->description().width, 512);
    EXPECT_EQ(color->description().height, 256);
    fill_rows(0, 256, 512, 0, 1, 0);
    const unsigned framebuffer = frame->framebuffer_name();
    const unsigned texture = name_of(color);
    frame->unbind(device);
    // The green fill went to the frame's texture, and the framebuffer underneath kept its zeros.
    EXPECT_EQ(gl.read_pixel(0, 0), (std::array<std::uint8_t, 4> { 0, 0, 0, 0 })) << "the fixture's own frame";

    // The same size again only binds.
    ASSERT_TRUE(frame->bind(device, 512, 256));
    EXPECT_EQ(frame->framebuffer_name(), framebuffer);
    EXPECT_EQ(name_of(frame->color_attachment()), texture);
    std::array<std::uint8_t, 4> corner {};
    // The far corner is still green, so binding at the same size neither cleared nor remade the
    // texture.
    glReadPixels(511, 255, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
    EXPECT_EQ(corner, (std::array<std::uint8_t, 4> { 0, 255, 0, 255 }));
    frame->unbind(device);
}

TEST_F(Frame_buffer_OGL_test, refuses_sizes_the_driver_cannot_make)
{
    const auto frame = make(Frame_buffer::Usage::render_to_texture);
    // The limit comes from the driver, so largest + 1 is the first width too many wherever the
    // test runs.
    const int largest = gl_integer(GL_MAX_TEXTURE_SIZE);
    for (const auto& [width, height] :
        std::vector<std::pair<int, int>> { { 0, 16 }, { 16, -1 }, { largest + 1, 16 }, { 16, INT_MAX } }) {
        EXPECT_FALSE(frame->bind(device, width, height)) << width << " x " << height;
        // A refused size leaves no framebuffer object behind, and the check after the loop wants
        // no OpenGL error left over either.
        EXPECT_EQ(frame->framebuffer_name(), 0u);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Frame_buffer_OGL_test, reads_pixels_top_row_first_and_refuses_regions_outside)
{
    const auto frame = make(Frame_buffer::Usage::read_back);
    ASSERT_TRUE(frame->bind(device, 4, 4));
    // Row 0, the bottom one, is red and the three above it are blue.
    fill_rows(0, 1, 4, 1, 0, 0);
    fill_rows(1, 3, 4, 0, 0, 1);
    std::vector<std::uint8_t> pixels(16, 7);
    // The region starts in row 0 and counts upwards, but the output starts with its top row: two
    // blue pixels of row 1, then two red ones of row 0, 16 bytes in all.
    ASSERT_TRUE(frame->read_pixels(device, 1, 0, 2, 2, pixels.data()));
    const std::vector<std::uint8_t> blue_then_red { 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255 };
    EXPECT_EQ(pixels, blue_then_red);

    struct Region
    {
        int x, y, width, height;
    };
    // Each region breaks a limit of the 4 by 4 frame: a negative origin, a width of 5, rows 3 and
    // 4, a negative width. Those with INT_MAX would overflow an int if origin and size were simply
    // added, and must be refused all the same.
    for (const Region region : { Region { -1, 0, 1, 1 }, Region { 0, 0, 5, 1 }, Region { 3, 3, 1, 2 },
             Region { 2, 0, INT_MAX, 1 }, Region { 0, INT_MAX, 1, INT_MAX }, Region { 0, 0, -1, 1 } })
        EXPECT_FALSE(frame->read_pixels(device, region.x, region.y, region.width, region.height, pixels.data()))
            << region.x << ", " << region.y << ", " << region.width << " x " << region.height;
    EXPECT_FALSE(frame->read_pixels(device, 0, 0, 1, 1, nullptr));
    frame->unbind(device);
}

TEST_F(Frame_buffer_OGL_test, reads_the_frame_only_for_read_pixel_data)
{
    const auto keeping = make(Frame_buffer::Usage::read_pixel_data);
    ASSERT_TRUE(keeping->bind(device, 2, 1));
    fill_rows(0, 1, 2, 1, 1, 0);
    ASSERT_TRUE(keeping->read_frame(device));
    // Two yellow pixels of four bytes each, kept by the frame buffer itself.
    EXPECT_EQ(keeping->pixel_data(), (std::vector<std::uint8_t> { 255, 255, 0, 255, 255, 255, 0, 255 }));
    keeping->unbind(device);

    const auto drawing = make(Frame_buffer::Usage::render_to_texture);
    ASSERT_TRUE(drawing->bind(device, 2, 1));
    // The text is compared letter by letter, including its odd apostrophe.
    EXPECT_EQ(message_of<Common::Internal_error_exception>([&] { drawing->read_frame(device); }),
        "Frame buffer mode isn't' Usage::read_pixel_data.");
    // Nothing to read back into either.
    std::uint8_t pixel[4];
    // The same usage makes read_pixels() answer false where read_frame() throws.
    EXPECT_FALSE(drawing->read_pixels(device, 0, 0, 1, 1, pixel));
    drawing->unbind(device);
}

TEST_F(Frame_buffer_OGL_test, copies_a_region_into_a_texture_and_refuses_bad_ones)
{
    const auto frame = make(Frame_buffer::Usage::render_to_texture);
    const auto target = empty_texture(device, 8, 8, 3);
    ASSERT_TRUE(frame->bind(device, 8, 8));
    fill_rows(0, 8, 8, 1, 0, 0);
    frame->unbind(device);
    const std::string prefix = "Frame_buffer_OGL::copy_to_texture() - ";
    // The frame has been filled but is no longer bound, and the copy needs it bound even with
    // valid arguments.
    EXPECT_EQ(
        message_of<Common::Internal_error_exception>([&] { frame->copy_to_texture(device, 0, 0, 8, 8, 0, 0, target); }),
        prefix + "a buffer must be bound in order to copy it onto a target texture.");

    ASSERT_TRUE(frame->bind(device, 8, 8));
    // A null target is answered with false, unlike the bad numbers below, which throw.
    EXPECT_FALSE(frame->copy_to_texture(device, 0, 0, 8, 8, 0, 0, nullptr));
    // The lambda copies x, width and height by name because C++17 does not let it capture
    // structured bindings.
    for (const auto& [width, height, x] : std::vector<std::array<int, 3>> { { 0, 8, 0 }, { 8, -1, 0 }, { 8, 8, -1 } })
        EXPECT_EQ(message_of<Common::Invalid_argument_exception>([&, x = x, width = width, height = height] {
            frame->copy_to_texture(device, x, 0, width, height, 0, 0, target);
        }),
            prefix + "bad size or offsets.");
    // Each case breaks one bound of the 8 by 8 textures: 9 columns, a source that starts at 1 and
    // ends at 9, a target that does the same, and a start at INT_MAX whose sum with the width
    // overflows an int.
    for (const auto& [width, source_x, target_x] :
        std::vector<std::array<int, 3>> { { 9, 0, 0 }, { 8, 1, 0 }, { 8, 0, 1 }, { 2, INT_MAX, 0 } })
        EXPECT_EQ(message_of<Common::Invalid_argument_exception>(
                      [&, width = width, source_x = source_x, target_x = target_x] {
                          frame->copy_to_texture(device, source_x, 0, width, 8, target_x, 0, target);
                      }),
            prefix + "bad dimensions, the current input values will attempt to read or copy out of bounds.");

    ASSERT_TRUE(frame->copy_to_texture(device, 0, 0, 8, 8, 0, 0, target));
    frame->unbind(device);
    // Drawing the target on the fixture's frame shows that the copy reached the texture. The first
    // four bytes are the bottom left pixel.
    const auto drawn = draw_texture(device, target, gl);
    EXPECT_EQ(
        std::vector<std::uint8_t>(drawn.begin(), drawn.begin() + 4), (std::vector<std::uint8_t> { 255, 0, 0, 255 }));
}

TEST_F(Frame_buffer_OGL_test, keeps_its_colour_attachment_for_a_texture_of_another_format)
{
    const auto frame = make(Frame_buffer::Usage::render_to_texture);
    ASSERT_TRUE(frame->bind(device, 8, 8));
    const auto before = frame->color_attachment();
    // Format 12 differs from the 3 that the frame's own attachment reports.
    const auto alpha = empty_texture(device, 8, 8, 12);
    // The capture spans just the one call, so the comparison sees its message and no other output.
    testing::internal::CaptureStderr();
    frame->set_color_attachment(device, alpha);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Frame_buffer_OGL::set_color_attachment FAILED bad color attachment pixel format, must be "
        "Pixel_format::b8g8r8a8.\n");
    // The refusal has to leave both views alone: the object's attachment and the one OpenGL
    // reports.
    EXPECT_EQ(frame->color_attachment(), before);
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(
        GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(unsigned(attached), name_of(before));

    // A texture of the right format is attached at once.
    const auto other = empty_texture(device, 8, 8, 3);
    // The frame is still bound here, and the query below sees the new name without another bind.
    frame->set_color_attachment(device, other);
    glGetFramebufferAttachmentParameteriv(
        GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(unsigned(attached), other->texture_name());
    frame->unbind(device);
    EXPECT_EQ(message_of<Common::Internal_error_exception>([&] { frame->set_color_attachment(device, other); }),
        "frame buffer is not initialized or bound.");
}

TEST_F(Frame_buffer_OGL_test, deletes_each_texture_name_once_through_its_attachment)
{
    auto frame = make(Frame_buffer::Usage::render_to_texture);
    ASSERT_TRUE(frame->bind(device, 8, 8));
    frame->unbind(device);
    // A second owner besides the frame. The order from here on matters: release, drop the frame,
    // drop this pointer, with the name checked after each step.
    auto color = frame->color_attachment();
    const unsigned name = name_of(color);
    ASSERT_TRUE(frame->release());
    EXPECT_EQ(frame->framebuffer_name(), 0u);
    // The attachment still owns its name: release deleted only the
    // framebuffer object.
    EXPECT_TRUE(glIsTexture(name));
    frame.reset();
    EXPECT_TRUE(glIsTexture(name)) << "held here";
    color.reset();
    // The last owner is gone, so the name must be gone too, and the check for errors follows.
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Frame_buffer_OGL_test, copies_the_display_into_its_colour_texture)
{
    // Blue goes into the fixture's framebuffer, which is bound at this point and plays the
    // display.
    fill_rows(0, 64, 64, 0, 0, 1);
    const auto frame = make(Frame_buffer::Usage::read_back);
    EXPECT_FALSE(frame->read_from_display_buffer(device, 8, 8)) << "not bound";
    ASSERT_TRUE(frame->bind(device, 8, 8));
    // The frame starts out red, so a blue pixel in it can only come from the copy.
    fill_rows(0, 8, 8, 1, 0, 0);
    ASSERT_TRUE(frame->read_from_display_buffer(device, 8, 8));
    EXPECT_EQ(gl_integer(GL_FRAMEBUFFER_BINDING), GLint(frame->framebuffer_name())) << "drawing stays here";
    EXPECT_EQ(device->bind_helper()->current_texture_unit(), 0);
    std::vector<std::uint8_t> pixel(4);
    // The top right corner of the 8 by 8 copy, the pixel farthest from its origin.
    ASSERT_TRUE(frame->read_pixels(device, 7, 7, 1, 1, pixel.data()));
    EXPECT_EQ(pixel, (std::vector<std::uint8_t> { 0, 0, 255, 255 }));
    // One column more than the texture holds is refused, although the display itself is 64 wide.
    EXPECT_FALSE(frame->read_from_display_buffer(device, 9, 8)) << "larger than the texture";
    frame->unbind(device);
}
