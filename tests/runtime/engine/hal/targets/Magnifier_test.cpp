#include "hal/targets/Magnifier.h"

#include "hal/device/Device_state.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"

#include "resources/gl_resources.h"
#include "targets/flat_pictures.h"

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

namespace {

// The mask: black on the left half, white on the right.
std::shared_ptr<Image_ARGB_32> split_mask(int side)
{
    auto bitmap = flat_bitmap(side, side, { 0, 0, 0, 255 });
    for (int y = 0; y < side; ++y)
        for (int x = side / 2; x < side; ++x)
            std::fill_n(bitmap->pixels() + (y * side + x) * 4, 4, std::uint8_t { 255 });
    return Image_ARGB_32::create(bitmap);
}

} // namespace

TEST(Magnifier_geometry, clamps_the_centre_and_places_the_quad_above_it)
{
    const Magnifier_geometry corner = Magnifier::geometry(0, 0, 800, 600, 200, 200, 2, -100);
    EXPECT_EQ(corner.x, 50);
    EXPECT_EQ(corner.v, 549);
    EXPECT_EQ(corner.capture_x, 0);
    EXPECT_EQ(corner.capture_y, 499);
    EXPECT_EQ(corner.capture_width, 100);
    EXPECT_EQ(corner.capture_height, 100);
    // Centred on (50, 649): clip x (50 ∓ 100) / 400 - 1, y (649 ∓ 100) / 300 - 1.
    EXPECT_FLOAT_EQ(corner.clip[0], -50.0F / 400 - 1);
    EXPECT_FLOAT_EQ(corner.clip[1], 150.0F / 400 - 1);
    EXPECT_FLOAT_EQ(corner.clip[2], 549.0F / 300 - 1);
    EXPECT_FLOAT_EQ(corner.clip[3], 749.0F / 300 - 1);

    EXPECT_EQ(Magnifier::geometry(800, 300, 800, 600, 200, 200, 2, -100).x, 749);
    // A wide overlay keeps its own height.
    const Magnifier_geometry wide = Magnifier::geometry(400, 300, 800, 600, 300, 100, 1, 0);
    EXPECT_FLOAT_EQ((wide.clip[3] - wide.clip[2]) * 300, 100);
    EXPECT_FLOAT_EQ((wide.clip[1] - wide.clip[0]) * 400, 300);

    // A view narrower than the capture: the centre never goes below 0 and
    // the capture is clipped to the view.
    const Magnifier_geometry narrow = Magnifier::geometry(50, 50, 100, 100, 300, 300, 2, 0);
    EXPECT_GE(narrow.x, 0);
    EXPECT_EQ(narrow.capture_x, 0);
    EXPECT_EQ(narrow.capture_y, 0);
    EXPECT_EQ(narrow.capture_width, 100);
    EXPECT_EQ(narrow.capture_height, 100);
}

class Magnifier_test : public Gl_resources_test
{
protected:
    std::shared_ptr<Magnifier> magnifier = Magnifier::create();
};

TEST_F(Magnifier_test, refuses_a_zero_zoom_and_only_clears_dirty_while_invisible)
{
    const auto picture = Image_ARGB_32::create(flat_bitmap(8, 8, { 0, 0, 0, 255 }));
    EXPECT_FALSE(magnifier->set_images(0, picture, picture));
    EXPECT_FALSE(magnifier->set_images(2, picture, nullptr));
    magnifier->set_position(10, 10);
    EXPECT_TRUE(magnifier->is_dirty());
    magnifier->draw(device, 64, 64);
    EXPECT_FALSE(magnifier->is_dirty());
    EXPECT_FALSE(magnifier->is_initialised()) << "nothing made";
    magnifier->set_position(10, 10);
    EXPECT_FALSE(magnifier->is_dirty()) << "the same position";

    ASSERT_TRUE(magnifier->set_images(2, picture, picture));
    magnifier->set_visible(false);
    magnifier->draw(device, 64, 64);
    EXPECT_FALSE(magnifier->is_initialised());
}

TEST_F(Magnifier_test, shades_the_capture_by_the_mask_under_the_overlay)
{
    // A flat map, a black and white mask, a blue overlay at half alpha.
    glViewport(0, 0, 64, 64);
    glClearColor(200 / 255.0F, 100 / 255.0F, 50 / 255.0F, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    device->device_state()->set_blend_state_enabled(false);
    ASSERT_TRUE(
        magnifier->set_images(1, split_mask(32), Image_ARGB_32::create(flat_bitmap(32, 32, { 0, 0, 128, 128 }))));
    magnifier->set_position(32, 32);
    magnifier->set_visible(true);
    magnifier->draw(device, 64, 64);
    ASSERT_TRUE(magnifier->is_initialised());
    // Under black the map, mixed half with the overlay's straight blue;
    // under white black, so only the overlay shows at its alpha.
    expect_rgba_near(gl.read_pixel(22, 32), { 100, 50, 153, 255 });
    expect_rgba_near(gl.read_pixel(42, 32), { 0, 0, 128, 128 });
    // Outside the quad the map is untouched.
    EXPECT_EQ(gl.read_pixel(5, 5), (Rgba { 200, 100, 50, 255 }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
