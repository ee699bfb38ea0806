/*
 * Checks which of the named circles of latitude and which of the meridians 0° and 180° are drawn
 * and labelled for a given view. Each test attaches a projection cache, runs one update per
 * renderer and reads the recorded lines, styles and labels. Line styles run parallel to the lines,
 * so one index serves both. The views cover the whole world, a band without named parallels, a
 * polar map and a map cut by its seam.
 */
#include "map_renderer/grids/Lat_lon_circle_renderer.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_levels.h"

#include "Recording_grid_output.h"
#include "grid_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace Lat_lon_circle_renderer_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Geometry::Spatial_reference;
using Map_renderer::Lat_lon_circle_renderer;
using Map_renderer::Projection_cache;
using Recording_grid_output::Recording_output;

// Takes the properties from the level table rather than from defaults, so the line styles compared
// in the tests are those of that level.
std::shared_ptr<Lat_lon_circle_renderer> circles(int wkid)
{
    // The "Circles" level of the lat/lon grid: dashed by default.
    auto renderer
        = std::make_shared<Lat_lon_circle_renderer>("Circles", Map_renderer::grid_levels(7, {}, 2)[0].properties);
    renderer->attach(std::make_shared<Projection_cache>(Spatial_reference::create(wkid)));
    return renderer;
}

// Counts by text, so a label placed twice shows up as 2 instead of being hidden by a plain search.
std::map<std::string, int> label_counts(const Recording_output& output)
{
    std::map<std::string, int> counts;
    for (const auto& label : output.labels)
        ++counts[label.text];
    return counts;
}

TEST(Lat_lon_circle_renderer, a_world_view_draws_the_five_parallels_and_the_prime_meridian)
{
    const auto renderer = circles(3857);
    // The view is 40,000 km wide and high, and with the margin it covers the full Web Mercator
    // world, so all five parallels are expected.
    const auto display = grid_views::view(1000, 1000, grid_views::inches_per_metre, { 0, 0 }, 40000);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    ASSERT_EQ(output.lines.size(), 6u);
    Projection_cache cache(Spatial_reference::create(3857));
    // The order is that in which the lines are emitted, north to south, with the meridian after
    // them. The polar circles and the tropics add up to 90 degrees: 66.5622 + 23.4378.
    const double latitudes[] = { 66.56222222222222, 23.43777777777778, 0, -23.43777777777778, -66.56222222222222 };
    for (int i = 0; i < 5; ++i) {
        Point_2D expected;
        ASSERT_TRUE(cache.wgs84_to_map({ 0, latitudes[i] }, expected));
        EXPECT_NEAR(output.lines[static_cast<std::size_t>(i)].front().y, expected.y, 1e-6) << i;
        // Index 2 is the Equator, which shares style 5 with the prime meridian; the other four
        // parallels have style 0.
        EXPECT_EQ(output.line_styles[static_cast<std::size_t>(i)], i == 2 ? 5 : 0) << i;
    }
    EXPECT_EQ(output.lines[5].front().x, 0);
    EXPECT_EQ(output.line_styles[5], 5);
    const std::map<std::string, int> expected { { "Arctic Circle", 1 }, { "Tropic of Cancer", 1 }, { "Equator", 1 },
        { "Tropic of Capricorn", 1 }, { "Antarctic Circle", 1 }, { "Prime Meridian", 1 } };
    EXPECT_EQ(label_counts(output), expected);
    for (const auto& label : output.labels) {
        EXPECT_EQ(label.horizontal, 1);
        EXPECT_EQ(label.vertical, 0);
        EXPECT_EQ(label.flag, 1);
    }
}

TEST(Lat_lon_circle_renderer, a_view_between_30_and_60_north_draws_only_a_crossing_meridian)
{
    Projection_cache cache(Spatial_reference::create(3857));
    Point_2D centre;
    // At 15°E the centre is about 1,670 km east of the prime meridian, and the generated area
    // reaches 260 km to each side, so the meridian is left out as well.
    ASSERT_TRUE(cache.wgs84_to_map({ 15, 45 }, centre));
    // 1.3 times a 400 km view stays within 30°N...60°N.
    Recording_output away;
    ASSERT_TRUE(circles(3857)->update(*grid_views::view(400, 400, grid_views::inches_per_metre, centre, 1000), away));
    EXPECT_TRUE(away.lines.empty());
    ASSERT_TRUE(cache.wgs84_to_map({ 0, 45 }, centre));
    Recording_output over;
    // A new renderer is used for the second view, so its result owes nothing to what the first one
    // generated.
    ASSERT_TRUE(circles(3857)->update(*grid_views::view(400, 400, grid_views::inches_per_metre, centre, 1000), over));
    ASSERT_EQ(over.lines.size(), 1u);
    EXPECT_EQ(over.lines[0].front().x, 0);
    EXPECT_EQ(label_counts(over), (std::map<std::string, int> { { "Prime Meridian", 1 } }));
}

TEST(Lat_lon_circle_renderer, a_north_polar_map_continues_the_prime_meridian_through_the_pole)
{
    const auto renderer = circles(3413);
    const auto display = grid_views::view(1000, 1000, grid_views::inches_per_metre, { 0, 0 }, 8000);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    const auto counts = label_counts(output);
    // Two meridian lines are drawn, but the name may appear once: the half on the 180° side must
    // not repeat it.
    EXPECT_EQ(counts.at("Prime Meridian"), 1);
    EXPECT_EQ(counts.count("Arctic Circle"), 1u);
    // The Arctic Circle, then the 180° and the 0° meridians, which meet at
    // the pole (0, 0) of the map.
    std::size_t meridians = 0;
    for (std::size_t i = 0; i < output.lines.size(); ++i) {
        // Style 5 picks out the meridians here because the Equator, which has the same style, lies
        // far outside this view of the pole.
        if (output.line_styles[i] != 5)
            continue;
        ++meridians;
        const auto& line = output.lines[i];
        // Finds the vertex closest to the pole. Both halves must have one within a millimetre of
        // it, or a gap would show in the middle of the map.
        const auto nearest = std::min_element(line.begin(), line.end(),
            [](const Point_2D& a, const Point_2D& b) { return std::hypot(a.x, a.y) < std::hypot(b.x, b.y); });
        EXPECT_LT(std::hypot(nearest->x, nearest->y), 1e-3);
    }
    EXPECT_EQ(meridians, 2u);
}

TEST(Lat_lon_circle_renderer, a_view_over_the_seam_labels_parallels_once_west_of_0)
{
    const auto renderer = circles(3857);
    // The view runs from 16,000 km to 24,000 km east, across the seam near 20,037 km. The
    // parallels are generated on both sides and could each be labelled twice.
    const auto display = grid_views::view(1000, 1000, grid_views::inches_per_metre, { 20000000, 0 }, 8000);
    display->set_wrap_around(true);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    ASSERT_TRUE(output.seam);
    const auto counts = label_counts(output);
    // A missing name counts as 0, so the check fails with that name instead of throwing from at().
    for (const char* name : { "Tropic of Cancer", "Equator", "Tropic of Capricorn" })
        EXPECT_EQ(counts.count(name) ? counts.at(name) : 0, 1) << name;
}

} // namespace Lat_lon_circle_renderer_test
