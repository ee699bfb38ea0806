#include "map_renderer/grids/MGRS_grid_renderer.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_renderers.h"
#include "map_renderer/grids/mgrs_texts.h"

#include "Recording_grid_output.h"
#include "grid_views.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace MGRS_grid_renderer_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Geometry::Spatial_reference;
using Map_renderer::Grid_renderer;
using Map_renderer::MGRS_grid_renderer;
using Map_renderer::Projection_cache;
using Recording_grid_output::Recording_output;

std::string grid_number(std::int32_t value, char suffix, int units, int interval)
{
    char buffer[8];
    return MGRS_grid_renderer::format_grid_number(value, suffix, buffer, units, interval);
}

TEST(MGRS_grid_renderer, grid_numbers)
{
    const struct
    {
        std::int32_t value;
        int units;
        int interval;
        const char* text;
    } cases[] = {
        { 21000, 1, 1000, "21n" },
        { 21100, 1, 100, "21100n" },
        { 121000, 1, 1000, "21n" },
        { 21000, 0, 1000, "21000n" },
        { 21100, 2, 100, "21n" },
        { 5000, 1, 10000, "05n" },
        { 0, 1, 1000, "00n" },
        // South of the equator a northing may come negative: it counts
        // from the start of its square and still fits the buffer.
        { -79000, 1, 1000, "21n" },
        { -2147483647 - 1, 0, 100, "16352n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid_number(c.value, 'n', c.units, c.interval), c.text) << c.value;
    EXPECT_EQ(grid_number(21000, 0, 1, 1000), "21");
}

// A point the map cannot take back to lon/lat costs the call its labels
// and one report, not the pass.
TEST(MGRS_grid_renderer, a_failing_reference_call_reports_once_and_gives_no_labels)
{
    const auto mercator = Spatial_reference::create(3857);
    const std::vector<Point_2D> good { { 1035264, 6501458 }, { 0, 0 } };
    const auto texts = Map_renderer::mgrs_texts(*mercator, good);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "31NAA");

    for (const Point_2D& bad : { Point_2D { std::nan(""), 0 }, Point_2D { 1e300, 1e300 } }) {
        testing::internal::CaptureStderr();
        const auto none = Map_renderer::mgrs_texts(*mercator, { good[0], bad });
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(none.empty()) << bad.x;
        EXPECT_EQ(report.rfind("Error calculating MGRS labels: error_code=", 0), 0u) << report;
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    }
}

// The levels of an MGRS grid over a 4326 map, attached.
std::vector<std::shared_ptr<Grid_renderer>> mgrs_levels(int wkid, int count)
{
    auto levels = Map_renderer::make_grid_renderers(3, {}, count);
    const auto cache = std::make_shared<Projection_cache>(Spatial_reference::create(wkid));
    for (const auto& level : levels)
        level->attach(cache);
    return levels;
}

std::shared_ptr<Map_renderer::Display_properties> lon_lat_view(const Point_2D& centre, double scale)
{
    return Map_renderer::Display_properties::create(600, 400, 96, grid_views::inches_per_degree(), centre, scale, 0);
}

constexpr double earth_radius = 6378137;

// A map point of 4326 or 3857 as lon/lat.
Point_2D lon_lat_of(int wkid, const Point_2D& p)
{
    if (wkid == 4326)
        return p;
    return { p.x / earth_radius * 180 / M_PI, std::atan(std::sinh(p.y / earth_radius)) * 180 / M_PI };
}

std::shared_ptr<Map_renderer::Display_properties> view_at(int wkid, const Point_2D& lon_lat, double scale)
{
    if (wkid == 4326)
        return lon_lat_view(lon_lat, scale);
    const Point_2D centre { lon_lat.x * M_PI / 180 * earth_radius,
        std::log(std::tan(M_PI / 4 + lon_lat.y * M_PI / 360)) * earth_radius };
    return Map_renderer::Display_properties::create(600, 400, 96, grid_views::inches_per_metre, centre, scale, 0);
}

// Every square-letter label equals the last two letters of GeographicLib's
// MGRS reference at the label's place, over seeded views across zones and
// bands, Norway and Svalbard among them, on a 4326 and a 3857 map.
TEST(MGRS_grid_renderer, square_letters_agree_with_geographiclib)
{
    std::mt19937 random(1610);
    std::uniform_real_distribution<double> longitude(-177, 177);
    std::uniform_real_distribution<double> latitude(-78, 82);
    std::vector<Point_2D> centres { { 6, 60 }, { 4, 62 }, { 20, 78 }, { 9, 79 }, { -153, 20 }, { 177, -40 } };
    while (centres.size() < 40)
        centres.push_back({ longitude(random), latitude(random) });
    for (const int wkid : { 4326, 3857 }) {
        const auto levels = mgrs_levels(wkid, 2);
        ASSERT_EQ(levels.size(), 2u);
        int checked = 0;
        for (const auto& centre : centres) {
            Recording_output output;
            levels[1]->update(*view_at(wkid, centre, 2000000), output);
            for (const auto& label : output.labels) {
                const Point_2D at = lon_lat_of(wkid, label.position);
                int zone = 0;
                bool northp = false;
                double x = 0;
                double y = 0;
                GeographicLib::UTMUPS::Forward(at.y, at.x, zone, northp, x, y);
                std::string mgrs;
                GeographicLib::MGRS::Forward(zone, northp, x, y, at.y, 0, mgrs);
                ASSERT_EQ(label.text.size(), 2u);
                EXPECT_EQ(label.text, mgrs.substr(mgrs.size() - 2))
                    << wkid << " " << at.x << " " << at.y << " " << mgrs;
                ++checked;
            }
        }
        EXPECT_GT(checked, 200) << wkid;
    }
}

// Every intersection label of the 1 km and 100 m levels reads the easting
// or northing digits GeographicLib gives at its line, for label units 0, 1
// and 2.
TEST(MGRS_grid_renderer, intersection_labels_agree_with_geographiclib)
{
    const struct
    {
        std::size_t level;
        int interval;
        double scale;
    } levels_tested[] = { { 3, 1000, 50000 }, { 4, 100, 5000 } };
    const Point_2D centres[] = { { 10.3, 50.2 }, { -70.6, -33.4 }, { 151.2, -33.9 }, { 5.1, 61.5 } };
    int checked = 0;
    for (const int units : { 0, 1, 2 }) {
        for (const int wkid : { 4326, 3857 }) {
            for (const auto& tested : levels_tested) {
                const auto levels = mgrs_levels(wkid, 5);
                auto& level = levels.at(tested.level);
                level->set_options({ { MGRS_grid_renderer::option_label_units, units } });
                for (const auto& centre : centres) {
                    Recording_output output;
                    level->update(*view_at(wkid, centre, tested.scale), output);
                    for (const auto& label : output.labels) {
                        if (std::any_of(label.text.begin(), label.text.end(), [](char c) { return std::isupper(c); }))
                            continue; // a grid reference beside an intersection
                        const Point_2D at = lon_lat_of(wkid, label.position);
                        const double lon = at.x;
                        const double lat = at.y;
                        int zone = 0;
                        bool northp = false;
                        double x = 0;
                        double y = 0;
                        GeographicLib::UTMUPS::Forward(lat, lon, zone, northp, x, y);
                        const bool northing = label.text.back() == 'n';
                        const auto metres = static_cast<std::int32_t>(std::lround(northing ? y : x));
                        EXPECT_EQ(label.text, grid_number(metres, northing ? 'n' : 'e', units, tested.interval))
                            << lon << " " << lat;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// A 10 km line on a multiple of 100 km is drawn in the 100 km level's style
// while the 100 km lines show.
TEST(MGRS_grid_renderer, coarser_lines_keep_their_ancestors_style)
{
    const auto levels = mgrs_levels(4326, 3);
    Recording_output output;
    levels[2]->update(*lon_lat_view({ 15, 50 }, 500000), output);
    ASSERT_FALSE(output.lines.empty());
    const auto* ten = dynamic_cast<MGRS_grid_renderer*>(levels[2].get());
    ASSERT_NE(ten, nullptr);
    ASSERT_EQ(ten->ancestors().size(), 1u);
    EXPECT_EQ(ten->ancestors()[0].ratio, 10);
    EXPECT_EQ(ten->ancestors()[0].ancestor_interval, 100000);
    // The recording keeps styles only; colours tell the levels apart here.
    Map_renderer::Grid_level_properties dotted = levels[1]->level_properties();
    dotted.line_style = Map_renderer::Grid_level_properties::style_dot;
    levels[1]->set_level_properties(dotted);
    Recording_output restyled;
    ASSERT_TRUE(levels[2]->update(*lon_lat_view({ 15, 50 }, 500000), restyled));
    const auto dots = std::count(restyled.line_styles.begin(), restyled.line_styles.end(), 3);
    const auto solid = std::count(restyled.line_styles.begin(), restyled.line_styles.end(), 5);
    EXPECT_GT(dots, 0);
    EXPECT_GT(solid, dots);
}

// Edge labels (mode 18) read the digits of their lines where the lines
// cross the label lines, rows upright and columns at 90°, swapped in a
// steep view; the corners get grid references with flag 0.
TEST(MGRS_grid_renderer, edge_labels_read_their_lines_and_turn_in_a_steep_view)
{
    for (const double rotation : { 0.0, 90.0 }) {
        const auto levels = mgrs_levels(3857, 4);
        auto& level = levels.at(3);
        level->set_options({ { MGRS_grid_renderer::option_label_mode, 18 } });
        const auto display = Map_renderer::Display_properties::create(
            600, 400, 96, grid_views::inches_per_metre, { 1001875, 6446276 }, 50000, rotation);
        Recording_output output;
        ASSERT_TRUE(level->update(*display, output));
        int rows = 0;
        int columns = 0;
        int corners = 0;
        for (const auto& label : output.labels) {
            if (std::any_of(label.text.begin(), label.text.end(), [](char c) { return std::isupper(c); })) {
                EXPECT_EQ(label.flag, 0);
                ++corners;
                continue;
            }
            const Point_2D at = lon_lat_of(3857, label.position);
            int zone = 0;
            bool northp = false;
            double x = 0;
            double y = 0;
            GeographicLib::UTMUPS::Forward(at.y, at.x, zone, northp, x, y);
            const bool northing = label.text.back() == 'n';
            // A label on a line reads that line, so the coordinate across it
            // is a whole number of kilometres.
            const double across = northing ? y : x;
            EXPECT_NEAR(across, std::round(across / 1000) * 1000, 0.5) << label.text;
            EXPECT_EQ(
                label.text, grid_number(static_cast<std::int32_t>(std::lround(across)), northing ? 'n' : 'e', 1, 1000));
            const float expected_rotation = (northing == (rotation == 0)) ? 0.0f : 90.0f;
            EXPECT_EQ(label.rotation, expected_rotation) << label.text << " in a view turned " << rotation;
            ++(northing ? rows : columns);
        }
        EXPECT_GE(rows, 3) << rotation;
        EXPECT_GE(columns, 3) << rotation;
        EXPECT_GE(corners, 1) << rotation;
    }
}

// In a UPS south map the 100 km level labels the cap's squares with the
// letters GeographicLib gives there, and the 10 km level draws its lines
// on multiples of 100 km in the 100 km style.
TEST(MGRS_grid_renderer, the_south_polar_cap_is_squared_and_lettered)
{
    const auto levels = mgrs_levels(32761, 3);
    const auto display = Map_renderer::Display_properties::create(
        600, 400, 96, grid_views::inches_per_metre, { 2150000, 1950000 }, 3000000, 0);
    Recording_output output;
    ASSERT_TRUE(levels[1]->update(*display, output));
    EXPECT_FALSE(output.lines.empty());
    int checked = 0;
    for (const auto& label : output.labels) {
        double lat = 0;
        double lon = 0;
        GeographicLib::UTMUPS::Reverse(0, false, label.position.x, label.position.y, lat, lon);
        std::string mgrs;
        GeographicLib::MGRS::Forward(0, false, label.position.x, label.position.y, lat, 0, mgrs);
        ASSERT_EQ(label.text.size(), 2u);
        EXPECT_EQ(label.text, mgrs.substr(mgrs.size() - 2)) << mgrs;
        ++checked;
    }
    EXPECT_GT(checked, 10);

    Map_renderer::Grid_level_properties dotted = levels[1]->level_properties();
    dotted.line_style = Map_renderer::Grid_level_properties::style_dot;
    levels[1]->set_level_properties(dotted);
    const auto closer = Map_renderer::Display_properties::create(
        600, 400, 96, grid_views::inches_per_metre, { 2150000, 1950000 }, 1000000, 0);
    Recording_output ten;
    ASSERT_TRUE(levels[2]->update(*closer, ten));
    const auto dots = std::count(ten.line_styles.begin(), ten.line_styles.end(), 3);
    EXPECT_GT(dots, 0);
    EXPECT_GT(static_cast<long>(ten.line_styles.size()), 5 * dots);
}

// Label steps follow the number of cells across 80 % of the view's sides,
// the smaller side's step serving both directions.
TEST(MGRS_grid_renderer, label_steps_of_the_view)
{
    const auto levels = mgrs_levels(3857, 3);
    const auto& ten = dynamic_cast<const MGRS_grid_renderer&>(*levels[2]);
    const auto& hundred = dynamic_cast<const MGRS_grid_renderer&>(*levels[1]);
    const struct
    {
        double resolution;
        int step;
    } cases[] = { { 100, 1 }, { 200, 5 }, { 300, 5 }, { 400, 10 } };
    for (const auto& c : cases) {
        const auto display = Map_renderer::Display_properties::create(600, 400, 96, grid_views::inches_per_metre,
            { 1e6, 6e6 }, c.resolution * 96 * grid_views::inches_per_metre, 0);
        int step_x = 0;
        int step_y = 0;
        ASSERT_TRUE(ten.compute_label_steps(*display, step_x, step_y));
        EXPECT_EQ(step_x, c.step) << c.resolution;
        EXPECT_EQ(step_y, c.step) << c.resolution;
        EXPECT_FALSE(hundred.compute_label_steps(*display, step_x, step_y));
    }
}

// The national grid has no zones over Europe: its square levels draw
// nothing there.
TEST(MGRS_grid_renderer, the_national_grid_squares_draw_nothing_over_europe)
{
    auto levels = Map_renderer::make_grid_renderers(4, {}, 3);
    const auto cache = std::make_shared<Projection_cache>(Spatial_reference::create(4326));
    for (const auto& level : levels)
        level->attach(cache);
    Recording_output europe;
    levels[2]->update(*lon_lat_view({ 10, 50 }, 500000), europe);
    EXPECT_TRUE(europe.lines.empty());
    EXPECT_TRUE(europe.labels.empty());
    Recording_output america;
    ASSERT_TRUE(levels[2]->update(*lon_lat_view({ -100, 40 }, 500000), america));
    EXPECT_FALSE(america.lines.empty());
}

// Zones 30 to 34 of a Web Mercator map are translated copies: their 100 km
// lines come from one projected zone carried onto each, and every line end
// away from a zone edge still lies on its own zone's 100 km multiples.
TEST(MGRS_grid_renderer, carried_zones_lie_on_their_own_grid_lines)
{
    const auto levels = mgrs_levels(3857, 2);
    const Point_2D centre { 9 * M_PI / 180 * earth_radius,
        std::log(std::tan(M_PI / 4 + 47 * M_PI / 360)) * earth_radius };
    const auto display
        = Map_renderer::Display_properties::create(3200, 2000, 96, grid_views::inches_per_metre, centre, 3800000, 0);
    Recording_output output;
    ASSERT_TRUE(levels[1]->update(*display, output));
    std::map<int, int> checked_by_zone;
    for (const auto& line : output.lines) {
        for (const Point_2D& end : line) {
            const Point_2D at = lon_lat_of(3857, end);
            const double to_zone_edge = std::fabs(std::remainder(at.x, 6.0));
            if (to_zone_edge < 1e-6 || std::fabs(std::remainder(at.y, 8.0)) < 1e-6)
                continue;
            const int zone = static_cast<int>(std::floor((at.x + 180) / 6)) + 1;
            int used_zone = 0;
            bool northp = false;
            double x = 0;
            double y = 0;
            GeographicLib::UTMUPS::Forward(at.y, at.x, used_zone, northp, x, y, zone);
            EXPECT_NEAR(std::remainder(x, 100000), 0, 2) << "zone " << zone << " at " << at.x << ", " << at.y;
            EXPECT_NEAR(std::remainder(y, 100000), 0, 2) << "zone " << zone << " at " << at.x << ", " << at.y;
            ++checked_by_zone[zone];
        }
    }
    for (int zone = 30; zone <= 34; ++zone)
        EXPECT_GT(checked_by_zone[zone], 20) << zone;
}

// Bands S to U of a zone draw as one column: a 100 km square across a band
// edge is lettered once.
TEST(MGRS_grid_renderer, a_square_across_a_band_edge_is_lettered_once)
{
    const auto levels = mgrs_levels(4326, 2);
    Recording_output output;
    ASSERT_TRUE(levels[1]->update(*lon_lat_view({ 9, 48 }, 4000000), output));
    std::map<std::pair<int, std::string>, int> letters;
    for (const auto& label : output.labels)
        ++letters[{ static_cast<int>(std::floor((label.position.x + 180) / 6)) + 1, label.text }];
    ASSERT_GT(letters.size(), 30u);
    for (const auto& [square, count] : letters)
        EXPECT_EQ(count, 1) << square.first << " " << square.second;
}

// Zooming in within the generated area to new label steps relabels the kept
// zone pieces: no line is made again, the lines' buffer is kept, and the
// labels in view are those a full pass of that view gives.
TEST(MGRS_grid_renderer, new_label_steps_relabel_the_kept_pieces_without_lines)
{
    const auto levels = mgrs_levels(3857, 4);
    const Point_2D centre { 1035264, 6501458 };
    const auto at = [&](double scale) {
        return Map_renderer::Display_properties::create(600, 400, 96, grid_views::inches_per_metre, centre, scale, 0);
    };
    const auto* kilometre = dynamic_cast<const MGRS_grid_renderer*>(levels[3].get());
    ASSERT_NE(kilometre, nullptr);
    int step_x = 0;
    int step_y = 0;
    ASSERT_TRUE(kilometre->compute_label_steps(*at(100000), step_x, step_y));
    EXPECT_EQ(step_x, 5);
    ASSERT_TRUE(kilometre->compute_label_steps(*at(50000), step_x, step_y));
    EXPECT_EQ(step_x, 1);

    Recording_output full;
    ASSERT_TRUE(levels[3]->update(*at(100000), full));
    EXPECT_TRUE(full.lines_regenerated);
    ASSERT_FALSE(full.lines.empty());
    Recording_output relabelled;
    ASSERT_TRUE(levels[3]->update(*at(50000), relabelled));
    EXPECT_FALSE(relabelled.lines_regenerated);
    EXPECT_TRUE(relabelled.labels_regenerated);
    EXPECT_TRUE(relabelled.lines.empty());

    const auto fresh_levels = mgrs_levels(3857, 4);
    Recording_output fresh;
    ASSERT_TRUE(fresh_levels[3]->update(*at(50000), fresh));
    const auto [low, high] = at(50000)->visible_bounds();
    const auto in_view = [&, low = low, high = high](const Recording_output& output) {
        std::multiset<std::string> labels;
        for (const auto& label : output.labels)
            if (label.position.x >= low.x && label.position.x <= high.x && label.position.y >= low.y
                && label.position.y <= high.y)
                labels.insert(label.text + " " + std::to_string(std::lround(label.position.x)) + " "
                    + std::to_string(std::lround(label.position.y)));
        return labels;
    };
    const auto expected = in_view(fresh);
    EXPECT_GT(expected.size(), 20u);
    EXPECT_EQ(in_view(relabelled), expected);
    // The same view again regenerates nothing.
    Recording_output again;
    EXPECT_FALSE(levels[3]->update(*at(50000), again));

    // Edge labels follow a pan within the generated area, again without
    // lines.
    levels[3]->set_options({ { MGRS_grid_renderer::option_label_mode, 18 } });
    Recording_output edges;
    ASSERT_TRUE(levels[3]->update(*at(50000), edges));
    ASSERT_FALSE(edges.labels.empty());
    const auto panned = Map_renderer::Display_properties::create(
        600, 400, 96, grid_views::inches_per_metre, { centre.x + 1000, centre.y }, 50000, 0);
    Recording_output moved;
    ASSERT_TRUE(levels[3]->update(*panned, moved));
    EXPECT_FALSE(moved.lines_regenerated);
    EXPECT_TRUE(moved.lines.empty());
    ASSERT_FALSE(moved.labels.empty());
    EXPECT_NE(moved.labels.front().position.x, edges.labels.front().position.x);
}

} // namespace MGRS_grid_renderer_test
