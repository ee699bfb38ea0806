/*
 * Runs the zone renderer against whole views and inspects the recorded lines and labels. Each test
 * builds a renderer from a zone model, a polar grid and a projection cache, passes a display to
 * update, and then searches the Recording_output. In the 4326 tests map units are degrees, so
 * recorded coordinates compare directly with longitudes, latitudes and GeographicLib results.
 * Other tests cover the antimeridian in a wrapping map, the south polar axis and the national
 * grid.
 */
#include "map_renderer/grids/UTM_grid_renderer.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/UPS_grid.h"
#include "map_renderer/grids/USN_grid.h"
#include "map_renderer/grids/UTM_grid.h"
#include "map_renderer/grids/grid_levels.h"

#include "Recording_grid_output.h"
#include "grid_views.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace UTM_grid_renderer_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Geometry::Spatial_reference;
using Map_renderer::Projection_cache;
using Map_renderer::UPS_grid;
using Map_renderer::UTM_grid;
using Map_renderer::UTM_grid_renderer;
using Recording_grid_output::Recording_output;

// Builds a renderer that is ready for update, with its projection cache attached. The default
// model is created anew on each call, so outlines built for one map do not carry over into a
// renderer for another.
std::shared_ptr<UTM_grid_renderer> zones(int wkid, std::shared_ptr<UTM_grid> model = std::make_shared<UTM_grid>())
{
    auto renderer = Map_renderer::make_utm_grid_renderer(
        "UTM", std::move(model), std::make_shared<UPS_grid>(), Map_renderer::grid_levels(2, {}, 1)[0].properties);
    renderer->attach(std::make_shared<Projection_cache>(Spatial_reference::create(wkid)));
    return renderer;
}

// A lon/lat view: 4326 maps draw zone edges on their meridians' columns.
std::shared_ptr<Map_renderer::Display_properties> lon_lat_view(double lon, double lat, double degrees_per_pixel)
{
    // The view is 800 by 600 pixels, so 0.015 degrees per pixel shows 12° of longitude and 9° of
    // latitude.
    return grid_views::view(800, 600, grid_views::inches_per_degree(), { lon, lat }, degrees_per_pixel);
}

// Returns the first label with this text, or null if there is none. The pointer leads into
// output.labels and is valid only while that vector is unchanged.
const Recording_output::Label* find_label(const Recording_output& output, const std::string& text)
{
    const auto found = std::find_if(
        output.labels.begin(), output.labels.end(), [&](const auto& label) { return label.text == text; });
    return found == output.labels.end() ? nullptr : &*found;
}

// Vertical lines at x that reach into the latitudes from south to north.
int verticals_at(const Recording_output& output, double x, double south, double north)
{
    int count = 0;
    for (const auto& line : output.lines) {
        // Exact comparison works because a meridian in a 4326 map keeps one x value along its
        // whole length.
        const bool vertical = std::all_of(line.begin(), line.end(), [&](const Point_2D& p) { return p.x == x; });
        const auto [low, high] = std::minmax_element(
            line.begin(), line.end(), [](const Point_2D& a, const Point_2D& b) { return a.y < b.y; });
        // The interval test is strict, so a line that merely touches south or north does not
        // count. A line recorded twice counts twice, which exposes edges drawn by both neighbours.
        if (vertical && low->y < north && high->y > south)
            ++count;
    }
    return count;
}

TEST(UTM_grid_renderer, southern_norway_draws_31v_and_32v_with_their_irregular_edges)
{
    const auto renderer = zones(4326);
    Recording_output output;
    // The view covers 0° to 12°E and 55.5° to 64.5°N, which holds all of band V (56° to 64°) and
    // strips of U and W.
    ASSERT_TRUE(renderer->update(*lon_lat_view(6, 60, 0.015), output));
    const auto* v31 = find_label(output, "31V");
    const auto* v32 = find_label(output, "32V");
    ASSERT_NE(v31, nullptr);
    ASSERT_NE(v32, nullptr);
    // 31V is only 3° wide and 32V takes the rest up to 12°E, so each label must fall inside its
    // own irregular cell.
    EXPECT_GT(v31->position.x, 0);
    EXPECT_LT(v31->position.x, 3);
    EXPECT_GT(v32->position.x, 3);
    EXPECT_LT(v32->position.x, 12);
    // Within band V the edge moves from 6°E to 3°E. The limits 56.5 and 63.5 leave out the lines
    // of bands U and W, which end or start at 56 and 64 and still run along 6°E.
    EXPECT_EQ(verticals_at(output, 3, 56.5, 63.5), 1);
    EXPECT_EQ(verticals_at(output, 6, 56.5, 63.5), 0);
    EXPECT_EQ(verticals_at(output, 6, 54.5, 55.5), 1);
    EXPECT_EQ(verticals_at(output, 6, 64.5, 65), 1);
    // Zones below 10 are padded to two digits.
    EXPECT_EQ(UTM_grid_renderer::zone_label(5, 'Q'), "05Q");
}

// Every zone label names the grid zone GeographicLib gives at its place,
// over seeded views across the zones and bands, Norway and Svalbard among
// them.
TEST(UTM_grid_renderer, zone_labels_agree_with_geographiclib)
{
    const auto renderer = zones(4326);
    // The fixed seed gives the same engine sequence on each run, so a failing view can be
    // reproduced.
    std::mt19937 random(161);
    std::uniform_real_distribution<double> longitude(-175, 175);
    std::uniform_real_distribution<double> latitude(-75, 80);
    // The fixed centres cover places random ones could miss: Norway, Svalbard, Hawaii and the area
    // next to the antimeridian. Random centres fill the list up to 40.
    std::vector<Point_2D> centres { { 6, 60 }, { 20, 78 }, { -153, 20 }, { 179, 0 } };
    while (centres.size() < 40)
        centres.push_back({ longitude(random), latitude(random) });
    int checked = 0;
    for (const auto& centre : centres) {
        Recording_output output;
        renderer->update(*lon_lat_view(centre.x, centre.y, 0.02), output);
        for (const auto& label : output.labels) {
            const double lon = label.position.x;
            const double lat = label.position.y;
            int zone = 0;
            bool northp = false;
            double x = 0;
            double y = 0;
            GeographicLib::UTMUPS::Forward(lat, lon, zone, northp, x, y);
            std::string mgrs;
            // Precision -1 limits the MGRS text to the grid zone, such as 32V, which is the form
            // of the labels.
            GeographicLib::MGRS::Forward(zone, northp, x, y, lat, -1, mgrs);
            EXPECT_EQ(label.text, mgrs) << lon << " " << lat;
            ++checked;
        }
    }
    // Guards against passing without comparing anything: more labels than views must have been
    // checked.
    EXPECT_GT(checked, 40);
}

TEST(UTM_grid_renderer, band_boundaries_are_drawn_once)
{
    const auto renderer = zones(4326);
    for (const double boundary : { -32.0, 8.0 }) {
        Recording_output output;
        ASSERT_TRUE(renderer->update(*lon_lat_view(15, boundary, 0.01), output));
        int along = 0;
        for (const auto& line : output.lines) {
            if (std::all_of(line.begin(), line.end(), [&](const Point_2D& p) { return p.y == boundary; }))
                ++along;
        }
        // Zones 32, 33 and 34 meet the view at 15°E ± 4°.
        EXPECT_EQ(along, 3) << boundary;
    }
}

TEST(UTM_grid_renderer, zone_60_east_edge_in_a_wrapping_map)
{
    Projection_cache cache(Spatial_reference::create(3857));
    Point_2D edge;
    // Zone 60 ends at 179.9999° instead of 180°, so the expected x is projected from that
    // longitude.
    ASSERT_TRUE(cache.wgs84_to_map({ 179.9999, 0 }, edge));
    const auto count_edge = [&](const Recording_output& output) {
        return static_cast<int>(std::count_if(output.lines.begin(), output.lines.end(), [&](const auto& line) {
            return std::all_of(line.begin(), line.end(), [&](const Point_2D& p) { return p.x == edge.x; });
        }));
    };
    Point_2D inside;
    ASSERT_TRUE(cache.wgs84_to_map({ 176, 0 }, inside));
    // 400 pixels of 500 metres make a view 200 km wide. Its centre at 176°E is about 445 km from
    // the edge, so the view stays clear of the antimeridian, yet the edge is still expected among
    // the recorded lines.
    auto display = grid_views::view(400, 400, grid_views::inches_per_metre, inside, 500);
    display->set_wrap_around(true);
    Recording_output apart;
    ASSERT_TRUE(zones(3857)->update(*display, apart));
    EXPECT_FALSE(apart.seam);
    EXPECT_GE(count_edge(apart), 1);

    // Centred on the edge, the view shows both sides of the antimeridian. Zone 60's east edge is
    // then left out, while the zones on both sides keep their labels.
    auto over = grid_views::view(400, 400, grid_views::inches_per_metre, { edge.x, 0 }, 500);
    over->set_wrap_around(true);
    Recording_output crossing;
    ASSERT_TRUE(zones(3857)->update(*over, crossing));
    EXPECT_TRUE(crossing.seam);
    EXPECT_EQ(count_edge(crossing), 0);
    EXPECT_NE(find_label(crossing, "60N"), nullptr);
    EXPECT_NE(find_label(crossing, "01N"), nullptr);
}

TEST(UTM_grid_renderer, a_south_polar_map_draws_the_dashed_axis_with_a_and_b)
{
    const auto renderer = zones(3031);
    const auto display = grid_views::view(600, 600, grid_views::inches_per_metre, { 0, 0 }, 2000);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    // Style 0 identifies the dashed axis. The position found in line_styles is also its position
    // in lines.
    const auto dashed = std::find(output.line_styles.begin(), output.line_styles.end(), 0);
    ASSERT_NE(dashed, output.line_styles.end());
    const auto& axis = output.lines[static_cast<std::size_t>(dashed - output.line_styles.begin())];
    ASSERT_EQ(axis.size(), 2u);
    // Along the 0° and 180° meridians: through the pole at (0, 0).
    EXPECT_NEAR(axis[0].x, 0, 1e-6);
    EXPECT_NEAR(axis[1].x, 0, 1e-6);
    // A negative product means the ends lie on opposite sides of the pole, whichever comes first.
    EXPECT_LT(axis[0].y * axis[1].y, 0);
    // A and B are the western and eastern halves of the south polar area, separated by the axis.
    const auto* a = find_label(output, "A");
    const auto* b = find_label(output, "B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // 90°W lies to the left in the Antarctic map.
    EXPECT_LT(a->position.x, 0);
    EXPECT_GT(b->position.x, 0);
}

TEST(UTM_grid_renderer, the_national_grid_draws_nothing_over_europe)
{
    const auto renderer = zones(4326, std::make_shared<Map_renderer::USN_grid>());
    Recording_output output;
    // This view spans 2° to 18°E and 44° to 56°N, where the national grid has no zones.
    renderer->update(*lon_lat_view(10, 50, 0.02), output);
    EXPECT_TRUE(output.lines.empty());
    EXPECT_TRUE(output.labels.empty());
    Recording_output america;
    // The same renderer is used again, so a pass that drew nothing must not keep a later one from
    // drawing.
    ASSERT_TRUE(renderer->update(*lon_lat_view(-100, 40, 0.02), america));
    EXPECT_NE(find_label(america, "14S"), nullptr);
}

} // namespace UTM_grid_renderer_test
