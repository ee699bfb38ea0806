/*
 * Tests the latitude and longitude grid from the choice of interval to the finished labels. The
 * scale and the label format select an interval in degrees, update emits the meridians and
 * parallels at its multiples, and the labels go either where lines cross the inset screen lines
 * or, in another mode, on the grid lines inside the view. Several tests compare labels with the
 * lines of the same output. The last ones cover polar limits and views whose numbers would
 * otherwise ask for endless lines.
 */
#include "map_renderer/grids/Lat_lon_grid_renderer.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Projection_cache.h"

#include "Recording_grid_output.h"
#include "grid_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>

namespace Lat_lon_grid_renderer_test {

using namespace Vexa_runtimecore;
using Geometry::Point_2D;
using Geometry::Spatial_reference;
using Map_renderer::Display_properties;
using Map_renderer::Grid_level_properties;
using Map_renderer::Lat_lon_grid_renderer;
using Map_renderer::Projection_cache;
using Recording_grid_output::Recording_output;

// Options are set after the cache is attached and before the first update. With an empty set the
// call is skipped, so the renderer keeps its defaults.
std::shared_ptr<Lat_lon_grid_renderer> graticule(int wkid, const Map_renderer::Grid_options& options = {})
{
    auto renderer = std::make_shared<Lat_lon_grid_renderer>("Grid", Grid_level_properties());
    renderer->attach(std::make_shared<Projection_cache>(Spatial_reference::create(wkid)));
    if (!options.empty())
        renderer->set_options(options);
    return renderer;
}

TEST(Lat_lon_grid_renderer, intervals_follow_the_scale)
{
    // The expected interval is in degrees. With dms set, small intervals are whole seconds, such
    // as 1/240 for 15 seconds and 1/1200 for 3; otherwise they are decimal fractions like 0.005.
    // Very large scale numbers and NaN end at the coarsest step, 15.
    const struct
    {
        double scale;
        bool dms;
        double interval;
    } cases[] = {
        { 1000000, false, 0.5 },
        { 1000000, true, 0.5 },
        { 10000, true, 1.0 / 240 },
        { 10000, false, 0.005 },
        { 50000000, false, 15 },
        { 50000001, true, 15 },
        { 1e12, false, 15 },
        { 1, true, 1.0 / 1200 },
        { std::numeric_limits<double>::quiet_NaN(), false, 15 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lat_lon_grid_renderer::choose_interval(c.scale, c.dms), c.interval) << c.scale << " " << c.dms;
}

TEST(Lat_lon_grid_renderer, label_texts)
{
    // The first argument is the hemisphere letter to append, with 0 for none. Zero minutes and
    // seconds are dropped.
    EXPECT_EQ(Lat_lon_grid_renderer::format_dms(0, 10.5), "10 30'");
    // 0.0125 degrees is 45 seconds. The zero minutes stay in the text because seconds follow them.
    EXPECT_EQ(Lat_lon_grid_renderer::format_dms('n', 0.0125), "0 0'45\"n");
    // 0 and 180 belong to both hemispheres, so the letter is left out even when one is passed.
    EXPECT_EQ(Lat_lon_grid_renderer::format_dms('e', 180), "180");
    EXPECT_EQ(Lat_lon_grid_renderer::format_dms('e', 0), "0");
    EXPECT_EQ(Lat_lon_grid_renderer::format_dms('w', 45), "45w");
    EXPECT_EQ(Lat_lon_grid_renderer::format_dms('s', 1.0 / 240), "0 0'15\"s");
    EXPECT_EQ(Lat_lon_grid_renderer::format_dms(0, 2.5), "2 30'");
    // The last argument limits the decimals; trailing zeros and a bare decimal point are removed.
    EXPECT_EQ(Lat_lon_grid_renderer::format_decimal('e', 45, 5), "45e");
    EXPECT_EQ(Lat_lon_grid_renderer::format_decimal(0, 0.00125, 5), "0.00125");
    EXPECT_EQ(Lat_lon_grid_renderer::format_decimal(0, 0.0125, 5), "0.0125");
    EXPECT_EQ(Lat_lon_grid_renderer::format_decimal('n', 2.5, 5), "2.5n");
    EXPECT_EQ(Lat_lon_grid_renderer::format_decimal(0, 10, 5), "10");
    // Five decimals are enough to keep this value from rounding up to 180.
    EXPECT_EQ(Lat_lon_grid_renderer::format_decimal(0, 179.99999, 5), "179.99999");
    // Values no grid produces give an empty text, not an overflow.
    EXPECT_EQ(Lat_lon_grid_renderer::format_dms(0, 1e300), "");
    EXPECT_EQ(Lat_lon_grid_renderer::format_decimal(0, std::numeric_limits<double>::quiet_NaN(), 5), "");
}

// A world view in 4326 above 1:50,000,000: meridians every 15° on their
// columns, parallels on their rows, labelled along the top and left label
// lines with the default mode 18.
TEST(Lat_lon_grid_renderer, a_world_graticule_in_4326)
{
    const auto renderer = graticule(4326);
    // 0.36 degrees per pixel over 1000 by 500 pixels is exactly 360 by 180 degrees, at roughly
    // 1:150,000,000.
    const auto display = grid_views::view(1000, 500, grid_views::inches_per_degree(), { 0, 0 }, 0.36);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    EXPECT_EQ(renderer->interval(), 15);

    std::set<double> meridians;
    std::set<double> parallels;
    for (const auto& line : output.lines) {
        ASSERT_GE(line.size(), 2u);
        // The limits 179 and 90 leave out lines on the border of the world, which are not among
        // the inner multiples of 15 being compared.
        if (line.front().x == line.back().x && std::fabs(line.front().x) < 179)
            meridians.insert(line.front().x);
        else if (line.front().y == line.back().y && std::fabs(line.front().y) < 90)
            parallels.insert(line.front().y);
    }
    std::set<double> every_15;
    for (int lon = -165; lon <= 165; lon += 15)
        every_15.insert(lon);
    EXPECT_EQ(meridians, every_15);
    EXPECT_EQ(parallels.size(), 11u); // -75 … 75
    EXPECT_TRUE(parallels.count(-75) && parallels.count(75) && parallels.count(0));

    std::set<std::string> meridian_texts;
    std::set<std::string> parallel_texts;
    // The label line for meridians lies 40 pixels inside the view, so their labels share the map y
    // of that screen row.
    const double inset_y = display->screen_to_map.transform_xy(0, 40).y;
    for (const auto& label : output.labels) {
        EXPECT_EQ(label.flag, 1);
        // Meridian labels are rotated by 90 degrees, which is how the two kinds are told apart
        // here.
        if (label.rotation == 90) {
            meridian_texts.insert(label.text);
            EXPECT_NEAR(label.position.y, inset_y, 1e-9) << label.text;
        } else {
            parallel_texts.insert(label.text);
        }
    }
    for (const char* text : { "0", "15e", "165e", "15w", "165w", "90w" })
        EXPECT_TRUE(meridian_texts.count(text)) << text;
    for (const char* text : { "0", "15n", "75n", "60s" })
        EXPECT_TRUE(parallel_texts.count(text)) << text;
    // Without wrapping the map has no 180 label; the test of a wrapping map below expects one.
    EXPECT_FALSE(meridian_texts.count("180"));

    // Panning inside the generated margin regenerates nothing.
    const auto panned = grid_views::view(1000, 500, grid_views::inches_per_degree(), { 0, 1 }, 0.36);
    panned->drawing_origin = display->drawing_origin;
    Recording_output second;
    EXPECT_FALSE(renderer->update(*panned, second) && !second.lines.empty());
    EXPECT_TRUE(second.lines.empty());
}

TEST(Lat_lon_grid_renderer, a_new_label_format_regenerates_the_labels)
{
    const auto renderer = graticule(4326);
    // Turns the scale 1:1,000,000 into degrees per pixel at 96 dots per inch, about 0.00238. The
    // view is then about 1.9 degrees wide and, with an interval of 0.5, contains the meridian 10.5
    // looked for below.
    const double resolution = 1000000 / (96 * grid_views::inches_per_degree());
    const auto display = grid_views::view(800, 600, grid_views::inches_per_degree(), { 10.2, 50.2 }, resolution);
    Recording_output decimal;
    ASSERT_TRUE(renderer->update(*display, decimal));
    ASSERT_FALSE(decimal.labels.empty());
    // The display is the same for both updates, so the changed option alone must cause the second
    // generation. The old text has to be gone as well as the new one present.
    renderer->set_options({ { Lat_lon_grid_renderer::option_label_format, 1 } });
    Recording_output dms;
    ASSERT_TRUE(renderer->update(*display, dms));
    const auto texts = dms.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10 30'e"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "10.5e"), texts.end());
}

TEST(Lat_lon_grid_renderer, dms_labels_at_1_to_10000)
{
    const auto renderer = graticule(4326, { { Lat_lon_grid_renderer::option_label_format, 1 } });
    const double resolution = 10000 / (96 * grid_views::inches_per_degree());
    const auto display = grid_views::view(800, 600, grid_views::inches_per_degree(), { 10.01, 50.01 }, resolution);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    EXPECT_EQ(renderer->interval(), 1.0 / 240);
    ASSERT_FALSE(output.labels.empty());
    // 10°E and 50°N would read without minutes, but they lie just outside: the view starts near
    // 10.0005 in the west and 50.0029 in the south. So a minute sign is required in each label.
    for (const auto& label : output.labels) {
        EXPECT_NE(label.text.find('\''), std::string::npos) << label.text;
        const char letter = label.text.back();
        EXPECT_TRUE(letter == 'e' || letter == 'n') << label.text;
    }
    // A meridian label reads the meridian it sits on.
    for (const auto& line : output.lines) {
        // In 4326 a meridian has one x along its whole length; this skips the parallels.
        if (line.front().x != line.back().x)
            continue;
        const std::string text = Lat_lon_grid_renderer::format_dms('e', line.front().x);
        const auto found = std::find_if(
            output.labels.begin(), output.labels.end(), [&](const auto& label) { return label.text == text; });
        // Lines are also generated in the margin around the view, where they cross no label line,
        // so a label is required just for meridians inside the visible bounds.
        if (line.front().x > display->visible_bounds().first.x && line.front().x < display->visible_bounds().second.x) {
            EXPECT_NE(found, output.labels.end()) << text;
        }
    }
}

TEST(Lat_lon_grid_renderer, interior_labels_go_on_every_second_line_when_four_are_in_view)
{
    const auto renderer = graticule(4326, { { Lat_lon_grid_renderer::option_label_mode, 1 } });
    // 128 pixels cover 46.08 degrees. Longitudes from -15.54 to 30.54 contain the four meridians
    // -15, 0, 15 and 30; latitudes from -23.04 to 23.04 contain the three parallels -15, 0 and 15.
    const auto display = grid_views::view(128, 128, grid_views::inches_per_degree(), { 7.5, 0 }, 0.36);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    // Latitude labels sit on meridians and longitude labels on parallels, so the x of the former
    // and the y of the latter name the lines that carry them.
    std::set<double> latitude_label_columns;
    std::set<double> longitude_label_rows;
    for (const auto& label : output.labels)
        (label.rotation == 0 ? latitude_label_columns : longitude_label_rows)
            .insert(label.rotation == 0 ? label.position.x : label.position.y);
    // Of the four meridians every second one carries labels, 0 and 30. Of the three parallels the
    // middle one does.
    EXPECT_EQ(latitude_label_columns, (std::set<double> { 0, 30 }));
    EXPECT_EQ(longitude_label_rows, (std::set<double> { 0 }));
}

// Web Mercator's pannable world wraps: a view over the antimeridian
// generates on both sides and labels 180 on the edge line.
TEST(Lat_lon_grid_renderer, a_wrapping_map_labels_the_antimeridian)
{
    const auto renderer = graticule(3857);
    // The view is 20,000 km wide and reaches 29,500 km east, well past the edge of the world near
    // 20,037 km.
    const auto display = grid_views::view(1000, 500, grid_views::inches_per_metre, { 19500000, 0 }, 20000);
    display->set_wrap_around(true);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    EXPECT_TRUE(output.seam);
    EXPECT_FALSE(output.lines.empty());
    const auto texts = output.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "180"), texts.end());
}

// In a north-polar map the lines stop at 87°N.
TEST(Lat_lon_grid_renderer, meridians_stop_at_87_north_in_a_north_polar_map)
{
    const auto renderer = graticule(3413);
    // The view is 500 km across with its centre 100 km from the pole, so the pole is in view and
    // lines could run up to it.
    const auto display = grid_views::view(500, 500, grid_views::inches_per_metre, { 0, 100000 }, 1000);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    ASSERT_FALSE(output.lines.empty());
    const auto [low, high] = display->visible_bounds();
    const auto boxes = renderer->geographic_boxes(Geometry::Envelope_2D(low.x, low.y, high.x, high.y));
    ASSERT_FALSE(boxes.empty());
    // Shows that the area asked for goes beyond 87°N, so the end of the lines found below is set
    // by the renderer and not by the view.
    EXPECT_GT(boxes[0].ymax, 87);
    Projection_cache cache(Spatial_reference::create(3413));
    Point_2D at_87;
    ASSERT_TRUE(cache.wgs84_to_map({ 0, 87 }, at_87));
    // The pole is the origin of this map, so a parallel is a circle around (0, 0) and one
    // projected point gives its radius.
    const double radius_87 = std::hypot(at_87.x, at_87.y);
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& line : output.lines)
        for (const auto& point : line)
            nearest = std::min(nearest, std::hypot(point.x, point.y));
    // The two checks belong together: no vertex comes closer to the pole than 87°N, and at least
    // one reaches it to within a millimetre.
    EXPECT_GE(nearest, radius_87 - 1e-3);
    EXPECT_LT(nearest, radius_87 + 1e-3);
}

TEST(Lat_lon_grid_renderer, degenerate_views_do_bounded_work)
{
    const auto renderer = graticule(4326);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double resolution : { 1e-9, 1e-300, nan }) {
        const auto display = grid_views::view(1000, 1000, grid_views::inches_per_degree(), { 5, 5 }, resolution);
        Recording_output output;
        // The result is not checked, since these views may or may not generate; the rule is that
        // the number of lines stays small.
        renderer->update(*display, output);
        EXPECT_LE(output.lines.size(), 100u) << resolution;
    }
    const auto nowhere = grid_views::view(1000, 1000, grid_views::inches_per_degree(), { nan, nan }, 0.01);
    Recording_output output;
    // With a NaN centre there is no area to generate, so update must return false.
    EXPECT_FALSE(renderer->update(*nowhere, output));

    // A display of almost no dots per inch makes a world view 1:2: the
    // finest interval over the whole world stops at the line cap.
    const auto world = Display_properties::create(
        1000, 500, 1e-6, grid_views::inches_per_degree(), { 0, 0 }, 0.36 * 1e-6 * grid_views::inches_per_degree(), 0);
    Recording_output capped;
    ASSERT_TRUE(renderer->update(*world, capped));
    // At this interval the world would need about 720,000 meridians and 360,000 parallels.
    EXPECT_EQ(renderer->interval(), 0.0005);
    EXPECT_TRUE(capped.incomplete());
    // The cap applies to a pass, and meridians and parallels are separate passes, hence twice the
    // limit. The incomplete flag tells that lines were left out.
    EXPECT_LE(capped.lines.size(), 2u * Lat_lon_grid_renderer::max_lines_per_pass);
}

} // namespace Lat_lon_grid_renderer_test
