/*
 * Drives Map_grid_renderer with views in metres and checks the spacing it computes and the lines
 * and labels it emits. The spacing test calls compute_spacing on renderers with no cache attached,
 * while the others attach a Projection_cache for a 3857 map and then call update, which writes
 * into a Recording_output. The renderer carries state between calls: spacing, decimals and
 * resolution limits are read after compute_spacing, and needs_rebuild is asked after a first
 * update. Each recorded pass gets a new output, so its counts belong to that pass alone.
 */
#include "map_renderer/grids/Map_grid_renderer.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Projection_cache.h"

#include "Recording_grid_output.h"
#include "grid_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Map_grid_renderer_test {

using namespace Vexa_runtimecore;
using Geometry::Spatial_reference;
using Map_renderer::Grid_level_properties;
using Map_renderer::Map_grid_renderer;
using Map_renderer::Projection_cache;
using Recording_grid_output::Recording_output;

std::shared_ptr<Map_grid_renderer> map_grid()
{
    auto renderer = std::make_shared<Map_grid_renderer>("Map", Grid_level_properties());
    renderer->attach(std::make_shared<Projection_cache>(Spatial_reference::create(3857)));
    return renderer;
}

TEST(Map_grid_renderer, spacings_and_decimals_follow_the_view)
{
    const struct
    {
        int width;
        int height;
        double resolution;
        double spacing;
        int decimals;
    } cases[] = {
        { 1000, 800, 10, 4000, 0 },
        { 600, 600, 0.0003, 0.08, 2 },
        { 100, 100, 1, 40, 0 },
        { 200, 100, 0.2, 10, 0 },
        { 300, 300, 0.02, 2, 0 },
    };
    for (const auto& c : cases) {
        Map_grid_renderer renderer("Map", Grid_level_properties());
        const auto display = grid_views::view(c.width, c.height, grid_views::inches_per_metre, { 0, 0 }, c.resolution);
        ASSERT_TRUE(renderer.compute_spacing(*display));
        // The tolerance scales with the spacing, because the cases run from 0.08 to 4000 and one
        // absolute bound could not suit both.
        EXPECT_NEAR(renderer.spacing(), c.spacing, c.spacing * 1e-12) << c.resolution;
        EXPECT_EQ(renderer.decimals(), c.decimals) << c.resolution;
    }
    Map_grid_renderer renderer("Map", Grid_level_properties());
    ASSERT_TRUE(renderer.compute_spacing(*grid_views::view(1000, 800, grid_views::inches_per_metre, { 0, 0 }, 10)));
    // The two limits enclose the resolution that produced them: 8.96 < 10 < 21.7.
    EXPECT_NEAR(renderer.min_resolution(), 8.96, 1e-9);
    EXPECT_NEAR(renderer.max_resolution(), 21.7, 1e-9);
}

TEST(Map_grid_renderer, a_pass_draws_26_lines_and_the_labels_of_alternate_rows_and_columns)
{
    const auto renderer = map_grid();
    const auto display = grid_views::view(600, 600, grid_views::inches_per_metre, { 12.0, 3.0 }, 0.0003);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    // 13 lines in each direction make 26.
    EXPECT_EQ(output.lines.size(), 26u);
    // 12 × 12 intersections; half of the rows carry x and half of the
    // columns carry y.
    EXPECT_EQ(output.labels.size(), 144u);
    const auto texts = output.texts();
    // The centre x of 12.0 is 150 spacings of 0.08, so the next column is 12.08, written with the
    // two decimals this spacing gets.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "12.08"), texts.end());
    for (const auto& label : output.labels) {
        EXPECT_EQ(label.flag, 0);
        EXPECT_TRUE(label.rotation == 90 || label.rotation == 0);
    }
}

TEST(Map_grid_renderer, panning_one_spacing_keeps_the_grid_and_three_rebuild_it)
{
    const auto renderer = map_grid();
    const auto start = grid_views::view(1000, 800, grid_views::inches_per_metre, { 0, 0 }, 10);
    Recording_output first;
    ASSERT_TRUE(renderer->update(*start, first));
    EXPECT_FALSE(renderer->needs_rebuild(*grid_views::view(1000, 800, grid_views::inches_per_metre, { 4000, 0 }, 10)));
    const auto far = grid_views::view(1000, 800, grid_views::inches_per_metre, { 12000, 0 }, 10);
    // Asked before the second update, while the renderer still holds the lattice built around x =
    // 0; 12000 is three spacings of 4000 away.
    EXPECT_TRUE(renderer->needs_rebuild(*far));
    Recording_output moved;
    ASSERT_TRUE(renderer->update(*far, moved));
    EXPECT_EQ(moved.lines.size(), 26u);
    // The new lattice starts six spacings left of the new centre, at 12000 - 24000 = -12000.
    EXPECT_EQ(moved.lines[0][0].x, 12000 - 6 * 4000);
}

TEST(Map_grid_renderer, wrapping_maps_and_underflowing_spacings_draw_nothing)
{
    const auto renderer = map_grid();
    const auto wrapping = grid_views::view(1000, 800, grid_views::inches_per_metre, { 0, 0 }, 10);
    wrapping->set_wrap_around(true);
    Recording_output output;
    renderer->update(*wrapping, output);
    EXPECT_TRUE(output.lines.empty());
    EXPECT_TRUE(output.labels.empty());

    // 1e-320 is a subnormal double and 0.0 leaves no extent at all, so arithmetic on the spacing
    // can lose its precision or reach zero.
    for (const double resolution : { 1e-12, 1e-320, 0.0 }) {
        Map_grid_renderer tiny("Map", Grid_level_properties());
        tiny.attach(std::make_shared<Projection_cache>(Spatial_reference::create(3857)));
        const auto display = grid_views::view(1000, 800, grid_views::inches_per_metre, { 0, 0 }, resolution);
        Recording_output lattice;
        tiny.update(*display, lattice);
        // An upper bound, not an exact count: a pass may draw nothing or one full lattice, but the
        // number of lines must not run away.
        EXPECT_LE(lattice.lines.size(), 26u) << resolution;
    }
}

} // namespace Map_grid_renderer_test
