/*
 * Checks how a view made of centre, screen anchor, scale and rotation becomes a resolution, screen
 * and map transforms, clip-space matrices and a number of world copies. Most tests build a display
 * with the view helper, change it through apply_view or set_view, and read the public fields or
 * multiply a vertex by a matrix. Limits and wrap settings are plain fields, so they are assigned
 * first and show their effect in the next call.
 */
#include "map_renderer/display/Display_properties.h"

#include "hal/device/graphics_api.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Display_properties_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// A view whose resolution is the scale: one inch per unit at 1 dpi.
std::shared_ptr<Display_properties> view(
    int width, int height, Geometry::Point_2D center, double resolution, double rotation = 0)
{
    // The two ones are dpi and units per map unit, so scale / (1 * 1) hands the resolution through
    // unchanged.
    return Display_properties::create(width, height, 1, 1, center, resolution, rotation);
}

// Clip coordinates of a vertex (relative to the drawing origin) through a
// column-by-column matrix.
std::array<float, 4> clip_of(const Matrix_4x4& m, float x, float y)
{
    // Starts at zero because the loops add into it. The element for row r and column c sits at c *
    // 4 + r, and since w is 1, elements 12 to 15 are added in full as the translation.
    std::array<float, 4> out {};
    const float v[4] = { x, y, 0, 1 };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[static_cast<std::size_t>(r)] += m[static_cast<std::size_t>(c * 4 + r)] * v[c];
    return out;
}

TEST(Display_properties, anchors_in_the_middle_and_follows_resizes)
{
    auto display = view(800, 600, { 10, 20 }, 2);
    EXPECT_DOUBLE_EQ(display->anchor.x, 400);
    EXPECT_DOUBLE_EQ(display->anchor.y, 300);
    EXPECT_TRUE(display->dirty);
    EXPECT_TRUE(display->limits_set);
    EXPECT_DOUBLE_EQ(display->drawing_origin.x, 10);
    // Doubling the width moves the anchor from 400 to 800, the new middle, while the map centre
    // stays at 10.
    display->set_viewport(0, 0, 1600, 600);
    EXPECT_DOUBLE_EQ(display->anchor.x, 800);
    EXPECT_DOUBLE_EQ(display->anchor.y, 300);
    EXPECT_DOUBLE_EQ(display->center.x, 10);
    auto copy = display->clone();
    EXPECT_EQ(copy->width, 1600);
    EXPECT_NE(copy.get(), display.get());
}

TEST(Display_properties, resolution_is_scale_over_units_and_dpi)
{
    auto display = Display_properties::create(100, 100, 96, 39.37, { 0, 0 }, 10000, 0);
    EXPECT_DOUBLE_EQ(display->resolution, 10000 / (39.37 * 96));
    // The screen centre shows the map centre; one pixel right is one
    // resolution east, before and after a quarter turn (counter-clockwise).
    display->apply_view({ 5, 6 }, { 50, 50 }, false, 96 * 39.37 * 2, 90);
    // The scale above gives a resolution of exactly 2. After the quarter turn, right on the screen
    // is south on the map, so one pixel right of the centre (5, 6) is (5, 6 - 2).
    const auto p = display->screen_to_map.transform_xy(51, 50);
    EXPECT_NEAR(p.x, 5, 1e-9);
    EXPECT_NEAR(p.y, 4, 1e-9);
    const auto back = display->map_to_screen.transform_xy(p.x, p.y);
    EXPECT_NEAR(back.x, 51, 1e-9);
    EXPECT_NEAR(back.y, 50, 1e-9);

    // A scale of 0 cannot be inverted: not valid, and the inverse is zeros.
    display->apply_view({ 5, 6 }, { 50, 50 }, false, 0, 0);
    EXPECT_FALSE(display->transform_valid);
    for (const double value : { display->map_to_screen.xx, display->map_to_screen.xy, display->map_to_screen.xd,
             display->map_to_screen.yx, display->map_to_screen.yy, display->map_to_screen.yd })
        EXPECT_EQ(value, 0);
}

TEST(Display_properties, limits_the_scale_and_the_centre)
{
    auto display = view(100, 100, { 0, 0 }, 1);
    // Scales are denominators, so the minimum scale is the larger number: 2000000 is brought down
    // to 1000000, and below, 500 is raised to 1000.
    display->min_scale = 1000000;
    display->apply_view({ 0, 0 }, { 50, 50 }, false, 2000000, 0);
    EXPECT_DOUBLE_EQ(display->scale, 1000000);
    display->max_scale = 1000;
    display->apply_view({ 0, 0 }, { 50, 50 }, false, 500, 0);
    EXPECT_DOUBLE_EQ(display->scale, 1000);

    display->max_extent = Geometry::Envelope_2D(-10, -10, 10, 10);
    display->apply_view({ 50, 50 }, { 50, 50 }, true, 1000, 0);
    EXPECT_DOUBLE_EQ(display->center.x, 10);
    EXPECT_DOUBLE_EQ(display->center.y, 10);
    // Wrapping frees the centre in x only: 50 is kept, while y is still held to 10.
    display->wrap_around = true;
    display->apply_view({ 50, 50 }, { 50, 50 }, true, 1000, 0);
    EXPECT_DOUBLE_EQ(display->center.x, 50);
    EXPECT_DOUBLE_EQ(display->center.y, 10);
}

TEST(Display_properties, rebases_the_drawing_origin_beyond_16384_pixels)
{
    auto display = view(100, 100, { 0, 0 }, 2);
    // A new display starts dirty, so the flag is cleared to show whether rebasing raises it;
    // apply_view leaves it alone, as the first half proves.
    display->dirty = false;
    // At resolution 2 this is exactly 16384 pixels from the origin, which does not yet rebase; the
    // limit must be exceeded. One pixel more moves the origin to the centre.
    display->apply_view({ 2 * 16384, 0 }, { 50, 50 }, false, 2, 0);
    EXPECT_FALSE(display->rebase_drawing_origin());
    EXPECT_FALSE(display->dirty);
    display->apply_view({ 2 * 16385, 0 }, { 50, 50 }, false, 2, 0);
    EXPECT_TRUE(display->rebase_drawing_origin());
    EXPECT_DOUBLE_EQ(display->drawing_origin.x, 2 * 16385);
    EXPECT_TRUE(display->dirty);
}

TEST(Display_properties, the_world_matrix_takes_vertices_to_clip_space)
{
    HAL::set_graphics_api(1);
    auto display = view(800, 600, { 100, 50 }, 2);
    const auto flat = clip_of(display->world_view_matrix(), 200, 0);
    // 200 map units at resolution 2 are 100 pixels, and 100 over half the width of 800 is 0.25.
    EXPECT_FLOAT_EQ(flat[0], 0.25f);
    EXPECT_FLOAT_EQ(flat[1], 0);
    EXPECT_FLOAT_EQ(flat[3], 1);
    display->set_view({ 100, 50 }, { 400, 300 }, false, 2, 90);
    Matrix_4x4 world;
    display->world_matrix(world);
    const auto turned = clip_of(world, 200, 0);
    EXPECT_NEAR(turned[0], 0, 1e-6);
    // The turn sends the same 100 pixels upwards, where half the height is 300, hence a third.
    EXPECT_NEAR(turned[1], 1.0f / 3, 1e-6);
    // Column by column: the translation is in the last column.
    display->set_view({ 100, 50 }, { 400, 300 }, false, 2, 0);
    // Element 14 is the z row of the last column, and element 10 is the z entry of the diagonal.
    EXPECT_FLOAT_EQ(display->world_view_matrix()[14], 0);
    EXPECT_FLOAT_EQ(display->world_view_matrix()[10], -1);
}

TEST(Display_properties, screen_aligned_and_texture_matrices)
{
    HAL::set_graphics_api(1);
    auto display = view(100, 100, { 0, 0 }, 2, 30);
    Matrix_4x4 m;
    // Rotation 30 + 60 = 90, turned back: (1, 0) -> (0, -m).
    display->anti_scale_rotate_matrix(60, false, 3, m);
    auto p = clip_of(m, 1, 0);
    EXPECT_NEAR(p[0], 0, 1e-6);
    // The length is 3 pixels times resolution 2.
    EXPECT_NEAR(p[1], -6, 1e-5);
    const auto aligned = clip_of(display->screen_aligned_matrix(60, false, 3), 1, 0);
    EXPECT_NEAR(aligned[1], -6, 1e-5);
    // With the flag set the view's own 30 degrees are left out, so an angle of 0 keeps the vector
    // on the x axis.
    display->anti_scale_rotate_matrix(0, true, 3, m);
    EXPECT_FLOAT_EQ(clip_of(m, 1, 0)[0], 6);

    display->pattern_texture_matrix(60, false, 3, m);
    p = clip_of(m, 1, 0);
    EXPECT_NEAR(p[0], 0, 1e-6);
    // Texture matrices go from map units to pixels, so the length is 1 / 2, and the turn has the
    // opposite sign to the one above.
    EXPECT_NEAR(p[1], 0.5, 1e-6);
    display->line_texture_matrix(m);
    EXPECT_FLOAT_EQ(m[0], 0.5f);
    // Only x is scaled for lines; y passes through.
    EXPECT_FLOAT_EQ(m[5], 1);
    EXPECT_FLOAT_EQ(display->resolution_scale_matrix()[0], 0.5f);
}

TEST(Display_properties, world_copies_cover_the_view)
{
    // 400 map units wide at resolution 1, centred on the seam of a
    // 360-unit world.
    auto display = view(400, 100, { 180, 0 }, 1);
    auto single = display->wrap_copies(360);
    EXPECT_EQ(single.count, 1);
    EXPECT_EQ(single.offset, 0);
    display->wrap_around = true;
    display->world_width = 360;
    // The view runs from -20 to 380 and crosses the seam at 180, so two worlds are needed.
    const auto copies = display->wrap_copies(360);
    EXPECT_EQ(copies.count, 2);
    EXPECT_DOUBLE_EQ(copies.offset, 360);
    // Worlds 0 and 1 show: drawn at the centre, then one world back.
    EXPECT_DOUBLE_EQ(copies.center.x, 180);
    const auto around = display->world_copies(0);
    EXPECT_EQ(around.count, 2);
    EXPECT_DOUBLE_EQ(around.offset, 360);
}

TEST(Display_properties, rotations_add_into_the_half_open_turn)
{
    struct Case
    {
        double a;
        double b;
        double expected;
    };
    // The range excludes -180 and includes 180: 190 becomes -170, and -180 becomes 180. The sum
    // 721 shows that more than one full turn is removed.
    for (const Case c : { Case { 170, 20, -170 }, Case { -170, -20, 170 }, Case { 90, 90, 180 }, Case { -90, -90, 180 },
             Case { 720, 1, 1 } })
        EXPECT_DOUBLE_EQ(add_rotation(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

} // namespace Display_properties_test
