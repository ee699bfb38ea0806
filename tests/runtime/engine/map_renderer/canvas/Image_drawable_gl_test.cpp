/*
 * Draws images through GL into a 64 × 64 target and reads pixels back, to check attachment to a
 * map, colour modifiers, opacity, sampling, fades and the change from one image to the next at a
 * zoom. A test supplies pixels through set_image, or through prepare_extent followed by
 * update_regions, and then calls the fixture's draw, which clears the target and paints once.
 * Fades follow a clock that the tests move by hand, and redraw_requested tells whether one is
 * still running. Resources the drawable gives up go to the map's disposal queue, whose size the
 * tests compare.
 */
#include "map_renderer/canvas/Image_drawable.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/Device_state.h"
#include "hal/device/Rendering_device.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "hal/resources/Texture.h"
#include "hal/targets/Offscreen_buffer.h"
#include "hal/targets/Tex_quad_shader_program.h"
#include "map_renderer/canvas/Image_container.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/map/Map.h"

#include "gl_fixture.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace Image_drawable_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Geometry::Envelope_2D;
using Pixel = std::array<std::uint8_t, 4>;

// Smaller than a chunk's 256 pixels, so an image of this size is a single chunk and
// chunks().begin() stands for the whole of it.
constexpr int side = 64;
const Envelope_2D view_extent { 0, 0, side, side };

// An image drawable that counts what it is told.
class Test_image : public Image_drawable
{
public:
    bool accepts_spatial_reference(const std::shared_ptr<Geometry::Spatial_reference>&) override { return true; }
    // The layer-level prepare and draw stay empty because the fixture calls draw_image directly.
    bool prepare(std::shared_ptr<Render_properties>&, const std::shared_ptr<Display_properties>&) override
    {
        return false;
    }
    void draw(const std::shared_ptr<HAL::Device>&, const std::shared_ptr<Render_properties>&,
        const std::shared_ptr<Display_properties>&) override
    { }

    int changes = 0;
    int detached = 0;
    std::shared_ptr<Map> detached_from;

protected:
    // Counting the calls lets a test tell a real change from a setter or update that had no
    // effect.
    void image_changed() override { ++changes; }
    void on_detached(const std::shared_ptr<Map>& map) override
    {
        ++detached;
        detached_from = map;
    }
};

// Every pixel from the function of its column and row (row 0 at the top).
Kit::Bitmap image(int width, int height, const std::function<Pixel(int, int)>& colour)
{
    Kit::Bitmap bitmap;
    bitmap.allocate(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel p = colour(x, y);
            std::memcpy(bitmap.pixels() + (static_cast<std::size_t>(y) * width + x) * 4, p.data(), 4);
        }
    return bitmap;
}

Kit::Bitmap flat(Pixel colour, int size = side)
{
    return image(size, size, [colour](int, int) { return colour; });
}

Kit::Bitmap checkerboard()
{
    return image(side, side, [](int x, int y) {
        return (x + y) % 2 ? Pixel { 255, 255, 255, 255 } : Pixel { 0, 0, 0, 255 };
    });
}

// Allows a difference of one in each channel, since half of 255 may come out as 127 or 128
// depending on rounding.
bool near(const Pixel& a, const Pixel& b)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > 1)
            return false;
    return true;
}

// Keeps its value from one test to the next, so tests may rely on differences only. Within a test
// time stands still until it is moved.
std::atomic<std::int64_t> now_us { 0 };
std::int64_t ticks()
{
    return now_us.load();
}

class Image_drawable_gl : public testing::Test
{
protected:
    // The attachment made here is the first one in each test, so a single detach sets the drawable
    // free unless the test attaches it again.
    void SetUp() override
    {
        Performance_counter::set_source(&ticks, 1000000);
        drawable->attach(map);
    }
    // The time source is shared by the whole process; left in place, it would feed this hand-moved
    // clock to later tests.
    void TearDown() override { Performance_counter::reset_source(); }

    // Over (0, 0)-(64, 64) at one map unit a pixel, the centre moved by
    // `shift` map units.
    std::shared_ptr<Display_properties> display(
        double rotation = 0, double resolution = 1, Geometry::Point_2D shift = { 0, 0 })
    {
        const Geometry::Point_2D centre { side / 2.0 + shift.x, side / 2.0 + shift.y };
        return Display_properties::create(side, side, 96, 1.0 / 96, centre, resolution, rotation);
    }

    // Clears to `background` and draws the image at the opacity.
    void draw(const Display_properties& view, float opacity = 1.0f, Pixel background = { 0, 0, 0, 0 })
    {
        // Blending has to be on for a partly transparent image to mix with the background. State
        // and viewport are set for each draw, so no test depends on what an earlier draw left
        // behind.
        device->device_state()->set_blend_state_enabled(true);
        device->rendering_device()->set_viewport(0, 0, side, side);
        device->clear_color(
            background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, background[3] / 255.0f, 1.0f);
        drawable->draw_image(device, view, opacity);
    }

    // Here y counts upwards from the bottom row, while row 0 of the bitmaps built above is the top
    // one.
    Pixel pixel(int x, int y) const { return gl.read_pixel(x, y); }

    Gl_fixture gl { side, side };
    // Members are built in this order and destroyed in reverse: the device comes after the
    // Gl_fixture and goes before it, and the drawable goes before the map it is attached to.
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Map> map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    std::shared_ptr<Test_image> drawable = std::make_shared<Test_image>();
};

TEST_F(Image_drawable_gl, attachments_count_and_the_last_hands_the_renderer_to_the_map)
{
    // Attaching to the same map again only raises the count. Another map is refused with an
    // exception, which must leave both the count and the bound map as they were.
    drawable->attach(map);
    EXPECT_EQ(drawable->attach_count(), 2);
    const auto other = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    try {
        drawable->attach(other);
        ADD_FAILURE() << "attached to a second map";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "Drawable is bound to another map.");
        EXPECT_EQ(e.facility(), Common::facility_map_rendering);
    }
    EXPECT_EQ(drawable->attach_count(), 2);
    EXPECT_EQ(drawable->map(), map);

    ASSERT_TRUE(drawable->init_graphics_hardware_resources(device));
    const auto renderer = drawable->image_renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(drawable->init_graphics_hardware_resources(device));
    EXPECT_EQ(drawable->image_renderer(), renderer) << "made once";

    // end_use gives up one of the two attachments, so the renderer has to live on. detach gives up
    // the last one, and the renderer moves to the map's disposal queue, hence queued + 1. The map
    // is still passed to on_detached although map() is null afterwards.
    const auto queued = map->disposal_queue_size();
    drawable->end_use();
    EXPECT_EQ(drawable->image_renderer(), renderer);
    EXPECT_EQ(drawable->detached, 0);
    drawable->detach();
    EXPECT_EQ(drawable->attach_count(), 0);
    EXPECT_EQ(drawable->image_renderer(), nullptr);
    EXPECT_EQ(map->disposal_queue_size(), queued + 1);
    EXPECT_EQ(drawable->map(), nullptr);
    EXPECT_EQ(drawable->detached, 1);
    EXPECT_EQ(drawable->detached_from, map);

    // Free again: another map may take it.
    drawable->attach(other);
    EXPECT_EQ(drawable->map(), other);
}

TEST_F(Image_drawable_gl, modifiers_report_only_changes)
{
    // Four calls but two changes: the repeated 20 and gamma 0, which is the starting value, are
    // not reported.
    drawable->set_brightness(20);
    drawable->set_brightness(20);
    drawable->set_contrast(-10);
    drawable->set_gamma(0);
    EXPECT_EQ(drawable->changes, 2);
    EXPECT_EQ(drawable->brightness(), 20);
    EXPECT_EQ(drawable->contrast(), -10);

    // Brightness 100 lifts black to mid grey through the effects program.
    drawable->set_brightness(100);
    ASSERT_TRUE(drawable->set_image(flat({ 0, 0, 0, 255 }), view_extent, 1));
    draw(*display());
    EXPECT_TRUE(near(pixel(10, 10), { 128, 128, 128, 255 }));
    EXPECT_EQ(drawable->image_renderer()->current_program(), drawable->image_renderer()->advanced_program());
}

TEST_F(Image_drawable_gl, opacity_1_draws_directly_and_half_through_the_offscreen_buffer)
{
    ASSERT_TRUE(drawable->set_image(flat({ 255, 0, 0, 255 }), view_extent, 1));
    EXPECT_EQ(drawable->changes, 1);
    draw(*display());
    EXPECT_EQ(pixel(0, 0), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixel(63, 63), (Pixel { 255, 0, 0, 255 }));
    EXPECT_FALSE(map->offscreen_buffer()->is_initialised()) << "no offscreen buffer at opacity 1";
    EXPECT_FALSE(drawable->redraw_requested);

    // 255 × 0.5 is about 128. Over opaque black the alpha stays 255; over a clear background the
    // premultiplied result has 128 in both red and alpha.
    draw(*display(), 0.5f, { 0, 0, 0, 255 });
    EXPECT_TRUE(map->offscreen_buffer()->is_initialised());
    EXPECT_FALSE(map->offscreen_buffer()->is_drawing());
    EXPECT_TRUE(near(pixel(10, 50), { 128, 0, 0, 255 })) << int(pixel(10, 50)[0]);
    draw(*display(), 0.5f);
    EXPECT_TRUE(near(pixel(10, 50), { 128, 0, 0, 128 }));
}

TEST_F(Image_drawable_gl, the_image_stands_with_its_top_row_up)
{
    // Top half green, bottom half blue; GL reads rows from the bottom.
    ASSERT_TRUE(drawable->set_image(image(side, side,
                                        [](int, int y) {
                                            return y < side / 2 ? Pixel { 0, 255, 0, 255 } : Pixel { 0, 0, 255, 255 };
                                        }),
        view_extent, 1));
    draw(*display());
    // GL row 60 is image row 63 - 60 = 3, in the green half, and GL row 3 is image row 60, in the
    // blue half.
    EXPECT_EQ(pixel(5, 60), (Pixel { 0, 255, 0, 255 }));
    EXPECT_EQ(pixel(5, 3), (Pixel { 0, 0, 255, 255 }));
}

TEST_F(Image_drawable_gl, right_angles_at_the_image_resolution_sample_nearest)
{
    ASSERT_TRUE(drawable->set_image(checkerboard(), view_extent, 1));
    // Filter 0 is nearest and 1 is smooth. Nearest needs both a right angle and equal resolutions,
    // so that each image pixel lands on one screen pixel; 45° breaks the first condition and 1.5
    // map units a pixel the second.
    struct Case
    {
        double rotation;
        double resolution;
        int filter;
    };
    // A quarter pixel off the texel centres: smooth sampling mixes
    // neighbours, nearest keeps every pixel black or white.
    for (const auto& c : { Case { 90, 1, 0 }, Case { 0, 1, 0 }, Case { 45, 1, 1 }, Case { 0, 1.5, 1 } }) {
        draw(*display(c.rotation, c.resolution, { 0.25, 0.25 }));
        const auto& chunk = drawable->current_image()->chunks().begin()->second;
        ASSERT_NE(chunk->texture(), nullptr);
        EXPECT_EQ(chunk->texture()->description().filter, c.filter) << c.rotation << "°";
        int grey = 0;
        // The window leaves out 8 pixels at each edge, away from the border that the shift lays
        // bare, and holds 48 × 48 = 2304 pixels. At resolution 1.5 the image is only about 64 /
        // 1.5 = 43 pixels wide, some 1800 in all, so the bound of 1000 leaves room for uncovered
        // pixels.
        for (int y = 8; y < 56; ++y)
            for (int x = 8; x < 56; ++x) {
                const auto p = pixel(x, y);
                grey += p[0] != 0 && p[0] != 255;
            }
        if (c.filter == 0) {
            EXPECT_EQ(grey, 0) << c.rotation << "°";
            // An all black or all white result would have no grey pixels either; differing
            // neighbours prove that the pattern itself was drawn.
            EXPECT_NE(pixel(20, 20), pixel(21, 20));
            EXPECT_NE(pixel(20, 20), pixel(20, 21));
        } else {
            EXPECT_GT(grey, 1000) << c.rotation << "°";
        }
    }
}

TEST_F(Image_drawable_gl, a_pan_fades_new_chunks_in_over_a_quarter_second)
{
    const Envelope_2D block { 0, 0, 256, 256 };
    ASSERT_TRUE(drawable->set_image(flat({ 255, 0, 0, 255 }, 256), block, 1));
    draw(*display());
    // Counted after the draw, which gave the chunk its texture; a chunk without one would add
    // nothing to the queue.
    const auto queued = map->disposal_queue_size();

    // The one chunk of the old image is centred outside the new extent: its
    // texture goes to the map.
    drawable->prepare_extent({ 256, 0, 512, 256 }, 1);
    EXPECT_EQ(map->disposal_queue_size(), queued + 1);
    EXPECT_EQ(drawable->previous_image(), nullptr) << "a pan keeps no former image";
    // The block lies outside the extent just prepared, but its resolution is the shown one, so it
    // still becomes a chunk. Nothing was shown there, so it begins transparent.
    drawable->update_regions(flat({ 0, 0, 255, 255 }, 256), block, { block }, 0, 1);
    ASSERT_EQ(drawable->current_image()->chunks().size(), 1u);
    // The clock has not moved since the update, so this first draw shows nothing and asks for
    // another. After 0.125 s blue and alpha are both at half, and after 0.25 s the fade is over
    // and no further draw is requested.
    draw(*display());
    EXPECT_EQ(pixel(10, 10), (Pixel { 0, 0, 0, 0 }));
    EXPECT_TRUE(drawable->redraw_requested);
    now_us += 125000;
    draw(*display());
    EXPECT_TRUE(near(pixel(10, 10), { 0, 0, 128, 128 }));
    now_us += 125000;
    draw(*display());
    EXPECT_EQ(pixel(10, 10), (Pixel { 0, 0, 255, 255 }));
    EXPECT_FALSE(drawable->redraw_requested);
}

TEST_F(Image_drawable_gl, after_a_zoom_the_former_image_stays_until_the_final_one_is_shown)
{
    ASSERT_TRUE(drawable->set_image(flat({ 255, 0, 0, 255 }), view_extent, 1));
    draw(*display());
    // The extent is the same but the resolution is not, so the old chunks do not fit the new pixel
    // grid. They stay together as the former image, and an empty container becomes the current
    // one.
    drawable->prepare_extent(view_extent, 2);
    ASSERT_NE(drawable->previous_image(), nullptr);
    EXPECT_TRUE(drawable->current_image()->chunks().empty());

    // An intermediate image (two layers to come) shows at once, over the
    // former one, which stays.
    const Envelope_2D block { 0, 0, 512, 512 };
    // 256 pixels at 2 map units each span the 512 units of the block; at resolution 4, further
    // down, the same bitmap spans 1024.
    const auto half = flat({ 0, 0, 255, 255 }, 256);
    drawable->update_regions(half, block, { block }, 2, 2);
    draw(*display());
    EXPECT_NE(drawable->previous_image(), nullptr);
    EXPECT_EQ(pixel(10, 10), (Pixel { 0, 0, 255, 255 }));

    // The final image is complete: the former one goes.
    drawable->update_regions(half, block, { block }, 0, 2);
    draw(*display());
    EXPECT_EQ(drawable->previous_image(), nullptr);
    EXPECT_EQ(pixel(10, 10), (Pixel { 0, 0, 255, 255 }));

    // After a zoom a new final chunk where nothing was shown is opaque at
    // once: the former image underneath makes a fade needless.
    drawable->prepare_extent(block, 4);
    drawable->update_regions(half, { 0, 0, 1024, 1024 }, { { 0, 0, 1024, 1024 } }, 0, 4);
    ASSERT_EQ(drawable->current_image()->chunks().size(), 1u);
    EXPECT_EQ(drawable->current_image()->chunks().begin()->second->opacity(), 1.0f);
    draw(*display());
    EXPECT_EQ(drawable->previous_image(), nullptr);
    EXPECT_FALSE(drawable->redraw_requested);

    // Another resolution than the shown one changes nothing.
    const int changes = drawable->changes;
    // The shown image has resolution 4 and this one 2. A late result of an earlier zoom has to be
    // dropped, as its pixels belong to another grid.
    drawable->update_regions(flat({ 0, 255, 0, 255 }, 256), block, { block }, 0, 2);
    EXPECT_EQ(drawable->changes, changes);
}

TEST_F(Image_drawable_gl, without_a_map_updates_and_releases_do_nothing)
{
    ASSERT_TRUE(drawable->set_image(flat({ 255, 0, 0, 255 }), view_extent, 1));
    drawable->detach();
    // Detaching leaves the image in place. The chunk pointer is remembered to show that the update
    // after it replaced nothing.
    const auto before = drawable->current_image()->chunks().begin()->second;
    drawable->update_regions(flat({ 0, 255, 0, 255 }, 256), { 0, 0, 256, 256 }, { { 0, 0, 256, 256 } }, 0, 1);
    EXPECT_EQ(drawable->current_image()->chunks().begin()->second, before);
    EXPECT_FALSE(drawable->release_images(nullptr));
    // Neither 2^-53 nor 0 is a usable resolution: set_image reports false, and after
    // prepare_extent no current image is left.
    EXPECT_FALSE(drawable->set_image(flat({ 0, 0, 0, 255 }), view_extent, 0x1p-53));
    drawable->prepare_extent(view_extent, 0);
    EXPECT_EQ(drawable->current_image(), nullptr);
}

TEST_F(Image_drawable_gl, a_view_one_world_over_shows_the_image_in_that_copy)
{
    ASSERT_TRUE(drawable->set_image(image(side, side,
                                        [](int x, int) {
                                            return x < side / 2 ? Pixel { 255, 0, 0, 255 } : Pixel { 0, 255, 0, 255 };
                                        }),
        view_extent, 1));
    // The view spans x 256 to 320, exactly one world width to the right of the image at 0 to 64.
    // Red on the left and green on the right show that the image moved by a whole world and not by
    // part of one.
    auto view = display(0, 1, { 256, 0 });
    view->wrap_around = true;
    view->world_width = 256;
    view->drawing_origin = { 32, 32 };
    draw(*view);
    EXPECT_EQ(pixel(5, 30), (Pixel { 255, 0, 0, 255 }));
    EXPECT_EQ(pixel(60, 30), (Pixel { 0, 255, 0, 255 }));
}

} // namespace Image_drawable_gl_test
