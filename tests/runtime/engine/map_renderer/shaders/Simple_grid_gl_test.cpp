/*
 * Follows the background grid from its arithmetic to its pixels: the snapping of the spacing, the
 * range of cells covering a view, the cell texture, the fading between levels, and the frame as
 * drawn. In use, update turns a view's resolution into a level with a power-of-two spacing, and
 * each draw then moves the fades on by one step of 0.125. The tests therefore count draws, not
 * time.
 */
#include "map_renderer/shaders/Simple_grid.h"
#include "map_renderer/shaders/snap_spacing.h"

#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Display_properties.h"

#include "gl_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Simple_grid_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// A square view of the size at the resolution, its bottom-left pixel corner
// on the map point (0, 0) shifted by `shift`.
std::shared_ptr<Display_properties> view(int side, double resolution, double shift = 0)
{
    // Half the side times the resolution brings the corner to the shift: 64 pixels at resolution 3
    // put the centre at 96.
    const Geometry::Point_2D centre { shift + side * resolution / 2, shift + side * resolution / 2 };
    auto display = Display_properties::create(side, side, 96, 1, centre, 1, 0);
    display->set_view(centre, { side / 2.0, side / 2.0 }, false, resolution, 0);
    display->drawing_origin = centre;
    // A view that is not dirty gives update no reason to look again, so views start dirty and a
    // test clears the flag when it wants a quiet one.
    display->dirty = true;
    return display;
}

// From 1 upwards the result is the next power of two, and exact powers stay: 4.5 gives 8 and 4
// gives 4. Below 1 even an exact power moves up, 0.5 giving 1, and 0.24 gives 0.5, not 0.25.
// Results stay within 2^-30 and 2^30, which the cases 1e-10 and 2^31 run into.
TEST(Simple_grid_gl, spacing_snaps_to_powers_of_two)
{
    const struct
    {
        double x;
        double snapped;
    } cases[] = { { 3, 4 }, { 4, 4 }, { 4.5, 8 }, { 1, 1 }, { 0.3, 0.5 }, { 0.4, 1 }, { 0.6, 1 }, { 0.5, 1 },
        { 0.26, 0.5 }, { 0.24, 0.5 }, { 0.12, 0.25 }, { std::ldexp(1.0, 31), std::ldexp(1.0, 30) },
        { std::ldexp(1.0, 30), std::ldexp(1.0, 30) }, { 1e-10, std::ldexp(1.0, -30) }, { 1000.5, 1024 },
        { 1024, 1024 } };
    for (const auto& c : cases)
        EXPECT_EQ(snap_spacing(c.x), c.snapped) << c.x;
}

// A cell spans spacing times cell size. In the second case that is 2 × 16 = 32 map units, so x
// from -100 to 100 is -3.125 to 3.125 cells, widened to -4 and 4. In the first case a low y of
// exactly 0 takes one extra cell, -1, while a low x of 0 stays at 0.
TEST(Simple_grid_gl, the_quad_covers_the_cells_of_the_visible_bounds)
{
    const struct
    {
        Geometry::Point_2D low;
        Geometry::Point_2D high;
        double spacing;
        float cell_size;
        Grid_cells cells;
    } cases[] = {
        { { 0, 0 }, { 64, 64 }, 1, 32, { 0, 2, -1, 2 } },
        { { -100, -40 }, { 100, 40 }, 2, 16, { -4, 4, -2, 2 } },
        { { 10.5, 3 }, { 11, 4 }, 0.5, 4, { 5, 6, 1, 2 } },
    };
    for (const auto& c : cases) {
        const auto cells = grid_cells(c.low, c.high, c.spacing, c.cell_size);
        ASSERT_TRUE(cells);
        EXPECT_EQ(cells->e, c.cells.e);
        EXPECT_EQ(cells->g, c.cells.g);
        EXPECT_EQ(cells->j, c.cells.j);
        EXPECT_EQ(cells->h, c.cells.h);
    }
    // Far from the origin the indices pass 2^31: no quad.
    EXPECT_FALSE(grid_cells({ 1e12, 0 }, { 1e12 + 64, 64 }, 1, 32));
    EXPECT_FALSE(grid_cells({ 0, -1e12 }, { 64, -1e12 + 64 }, 1, 32));
    // A NaN bound gives no index at all, so it is refused like one out of range.
    EXPECT_FALSE(grid_cells({ std::nan(""), 0 }, { 64, 64 }, 1, 32));
    EXPECT_TRUE(grid_cells({ 0, 0 }, { 64, 64 }, 1, 32));
}

TEST(Simple_grid_gl, textures_take_the_next_power_of_two_and_scale_the_stroke)
{
    Simple_grid grid;
    EXPECT_EQ(grid.texture_size(), 0); // nothing set yet
    grid.set_cell_size(33);
    EXPECT_EQ(grid.texture_size(), 64);
    // The default grid: colour 0 and width 0, fully transparent cells.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(grid.texture_image()->bitmap()->pixel(x, y), 0u) << x << ", " << y;

    grid.set_color({ 255, 0, 0, 255 });
    grid.set_line_width(2);
    // The square's outline is 64 × 2 ÷ 33 = 3.9 pixels wide, half of it
    // inside: about 2 pixels at each edge.
    const auto& bitmap = *grid.texture_image()->bitmap();
    // With 1.94 pixels of stroke inside the edge, pixel 0 is covered fully, pixel 1 by about 94
    // percent, and pixel 3 not at all.
    EXPECT_EQ(bitmap.pixel(0, 32) >> 24, 255u);
    EXPECT_GT(bitmap.pixel(1, 32) >> 24, 200u);
    EXPECT_EQ(bitmap.pixel(3, 32), 0u);
    EXPECT_EQ(bitmap.pixel(32, 32), 0u);
    grid.set_cell_size(32);
    EXPECT_EQ(grid.texture_size(), 32);
    EXPECT_EQ(grid.texture_image()->bitmap()->pixel(1, 16) >> 24, 0u); // 2 pixels: one inside

    // A cell size of 1 or less switches the grid off: the texture goes, update reports nothing to
    // do and no level is left.
    for (const float none : { 1.0f, 0.5f, -3.0f }) {
        grid.set_cell_size(none);
        EXPECT_EQ(grid.texture_size(), 0);
        EXPECT_FALSE(grid.update(*view(64, 1)));
        EXPECT_TRUE(grid.levels().empty());
    }
}

// Resolutions 3 and 3.5 both snap to 4 and share a level, 5 starts a level of 8, and 40 one of 64.
// New levels go to the front of the list, so index 0 is the one fading in.
TEST(Simple_grid_gl, a_new_power_of_two_fades_in_over_eight_draws_while_the_old_fades_out)
{
    Gl_fixture gl(64, 64);
    auto device = HAL::Device::create(1, nullptr);
    Simple_grid grid;
    grid.set_color({ 0, 0, 255, 255 });
    grid.set_line_width(1);
    // A resolution of 0 has no usable spacing, so no level is made.
    EXPECT_FALSE(grid.update(*view(64, 0)));
    EXPECT_TRUE(grid.update(*view(64, 3)));
    ASSERT_EQ(grid.levels().size(), 1u);
    EXPECT_EQ(grid.levels()[0].spacing, 4);
    EXPECT_FALSE(grid.update(*view(64, 3.5))); // the same power: stored in the level
    EXPECT_EQ(grid.levels()[0].resolution, 3.5);
    EXPECT_EQ(grid.levels().size(), 1u);
    for (int i = 1; i <= 8; ++i) {
        grid.draw(device, *view(64, 3.5));
        EXPECT_FLOAT_EQ(grid.levels()[0].alpha, 0.125f * i);
        EXPECT_EQ(grid.animating(), i < 8);
    }
    // Nothing new: no update without a change, a fade or a dirty view.
    auto quiet = view(64, 3.5);
    quiet->dirty = false;
    EXPECT_FALSE(grid.update(*quiet));

    EXPECT_TRUE(grid.update(*view(64, 5)));
    ASSERT_EQ(grid.levels().size(), 2u);
    EXPECT_EQ(grid.levels()[0].spacing, 8);
    // Seven draws keep both levels, their alphas adding up to 1; the eighth brings the old one to
    // 0 and removes it.
    for (int i = 1; i <= 7; ++i) {
        grid.draw(device, *view(64, 5));
        const auto levels = grid.levels();
        ASSERT_EQ(levels.size(), 2u) << i;
        EXPECT_FLOAT_EQ(levels[0].alpha, 0.125f * i);
        EXPECT_FLOAT_EQ(levels[1].alpha, 1 - 0.125f * i);
        EXPECT_TRUE(grid.animating());
    }
    grid.draw(device, *view(64, 5));
    EXPECT_EQ(grid.levels().size(), 1u);
    EXPECT_FLOAT_EQ(grid.levels()[0].alpha, 1);
    EXPECT_FALSE(grid.animating());

    // A level of a spacing outside [b / 2, 2b] goes at once.
    EXPECT_TRUE(grid.update(*view(64, 40)));
    // For the new spacing 64 the range is 32 to 128, so the level of 8 is dropped at the first
    // draw without fading.
    grid.draw(device, *view(64, 40));
    ASSERT_EQ(grid.levels().size(), 1u);
    EXPECT_EQ(grid.levels()[0].spacing, 64);
}

TEST(Simple_grid_gl, the_grid_reads_back_as_lines_every_cell)
{
    Gl_fixture gl(64, 64);
    auto device = HAL::Device::create(1, nullptr);
    Simple_grid grid;
    grid.set_color({ 255, 0, 0, 255 });
    grid.set_cell_size(32);
    grid.set_line_width(2);
    const auto display = view(64, 1);
    ASSERT_TRUE(grid.update(*display));
    device->clear_color(0, 0, 0, 0, 1);
    grid.draw(device, *display);
    // The first draw shows the new level at alpha 0.125.
    for (int x = 0; x < 64; ++x) {
        const bool line = x % 32 == 0 || x % 32 == 31;
        const auto pixel = gl.read_pixel(x, 10);
        if (line) {
            // 255 × 0.125 is about 32, and the test on rows below uses half of that as its
            // threshold.
            EXPECT_NEAR(pixel[0], 32, 2) << x;
            EXPECT_EQ(pixel[1], 0) << x;
        } else {
            EXPECT_EQ(pixel[0], 0) << x;
            EXPECT_EQ(pixel[3], 0) << x;
        }
        const auto row = gl.read_pixel(10, x);
        EXPECT_EQ(row[0] > 16, line) << "row " << x;
    }
    // Seven more draws bring alpha from 0.125 to 1. The frame is cleared before each, so the
    // result shows the last draw alone and not a sum of fades.
    for (int i = 0; i < 7; ++i) {
        device->clear_color(0, 0, 0, 0, 1);
        grid.draw(device, *display);
    }
    EXPECT_EQ(gl.read_pixel(31, 10)[0], 255);
    EXPECT_EQ(gl.read_pixel(32, 10)[3], 255);
    EXPECT_EQ(gl.read_pixel(16, 10)[3], 0);

    // The same grid far from the origin: its cells are beyond counting, and
    // the frame stays as it was.
    const auto far = view(64, 1, 1e12);
    device->clear_color(0, 0, 0, 0, 1);
    grid.draw(device, *far);
    for (int x = 0; x < 64; ++x)
        EXPECT_EQ(gl.read_pixel(x, 10)[3], 0) << x;
}

} // namespace Simple_grid_gl_test
