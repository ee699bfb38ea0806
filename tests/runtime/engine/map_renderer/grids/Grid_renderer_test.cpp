/*
 * Exercises the base grid renderer through a small subclass that draws nothing and stores the
 * geographic boxes it is given, so box counts and limits show when and where generation happens. A
 * renderer needs a projection cache attached before update; update then checks visibility,
 * animation and the area already generated, and returns whether it generated again. State carries
 * over between updates of one renderer, so the order of calls within a test matters. The last test
 * covers the vertex budget of the output instead.
 */
#include "map_renderer/grids/Grid_renderer.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Projection_cache.h"

#include "Recording_grid_output.h"
#include "grid_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Grid_renderer_test {

using namespace Vexa_runtimecore;
using Geometry::Envelope_2D;
using Geometry::Spatial_reference;
using Map_renderer::Display_properties;
using Map_renderer::Grid_level_properties;
using Map_renderer::Grid_output;
using Map_renderer::Grid_renderer;
using Map_renderer::Projection_cache;
using Recording_grid_output::Recording_output;

// Records the geographic boxes handed to the concrete renderer.
class Box_recorder : public Grid_renderer
{
public:
    explicit Box_recorder(const Grid_level_properties& properties = {})
        : Grid_renderer("Box", properties)
    { }
    std::vector<Envelope_2D> boxes;

protected:
    // Emits nothing into the output, so what a test reads there, such as the seam flag or the
    // pixel ratio, was set by the base class.
    void generate_for_box(const Envelope_2D& box, bool, bool, const Display_properties&, Grid_output&) override
    {
        boxes.push_back(box);
    }
};

// Returns a renderer that is ready for update: the cache for the map's spatial reference is
// attached, which the renderer needs to turn map extents into longitudes and latitudes.
std::shared_ptr<Box_recorder> recorder(int wkid, const Grid_level_properties& properties = {})
{
    auto renderer = std::make_shared<Box_recorder>(properties);
    renderer->attach(std::make_shared<Projection_cache>(Spatial_reference::create(wkid)));
    return renderer;
}

TEST(Grid_renderer, panning_within_the_margin_does_not_regenerate)
{
    const auto renderer = recorder(3857);
    const double resolution = 100;
    // This view reaches 50 km either side of the centre and the generated area 65 km. A pan of
    // 14.99 km ends at 64.99 km, still covered; a pan of 15.1 km ends at 65.1 km and needs new
    // boxes.
    const auto display = grid_views::view(1000, 1000, grid_views::inches_per_metre, { 0, 0 }, resolution);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    ASSERT_EQ(renderer->boxes.size(), 1u);
    // The view is 100 km wide; 1.3 times that leaves 15 km on each side.
    for (const double x : { 10000.0, 14990.0 }) {
        auto panned = grid_views::view(1000, 1000, grid_views::inches_per_metre, { x, 0 }, resolution);
        // Sharing the first view's drawing origin leaves the centre as the one thing the test
        // changes, so the result depends on the pan alone.
        panned->drawing_origin = display->drawing_origin;
        EXPECT_FALSE(renderer->update(*panned, output)) << x;
    }
    auto beyond = grid_views::view(1000, 1000, grid_views::inches_per_metre, { 15100, 0 }, resolution);
    beyond->drawing_origin = display->drawing_origin;
    EXPECT_TRUE(renderer->update(*beyond, output));
    EXPECT_EQ(renderer->boxes.size(), 2u);
}

TEST(Grid_renderer, a_view_over_the_antimeridian_of_a_wrapping_map_generates_two_boxes)
{
    const auto renderer = recorder(3857);
    // At 2000 m per pixel the view spans 2000 km, from 18,500,000 to 20,500,000. The Web Mercator
    // world ends near 20,037,508, so the view crosses the antimeridian even before the margin is
    // added.
    const auto display = grid_views::view(1000, 500, grid_views::inches_per_metre, { 19500000, 0 }, 2000);
    display->set_wrap_around(true);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    ASSERT_EQ(renderer->boxes.size(), 2u);
    EXPECT_TRUE(output.seam);
    // The first box ends at the eastern limit and the second starts at the western one, so the
    // order of the boxes follows the view from left to right.
    EXPECT_EQ(renderer->boxes[0].xmax, Grid_renderer::max_longitude);
    EXPECT_EQ(renderer->boxes[1].xmin, -Grid_renderer::max_longitude);
    EXPECT_LT(renderer->boxes[0].xmin, 180);
    EXPECT_GT(renderer->boxes[1].xmax, -180);
}

TEST(Grid_renderer, boxes_stop_short_of_the_antimeridian)
{
    const auto renderer = recorder(4326);
    // In 4326 map units are degrees, so the envelope can be given directly. It exceeds the world
    // on all four sides, and without wrapping it is clamped to one box instead of being split.
    const auto boxes = renderer->geographic_boxes(Envelope_2D(-400, -100, 400, 100));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].xmin, -179.9999);
    EXPECT_EQ(boxes[0].xmax, 179.9999);
    EXPECT_EQ(boxes[0].ymin, -90);
    EXPECT_EQ(boxes[0].ymax, 90);
}

TEST(Grid_renderer, visibility_follows_the_scale_and_the_animation_rule)
{
    // Labels are switched off so that they cannot make the renderer visible by themselves; the
    // line range from 1:10,000 to 1:100,000 decides the outcome.
    Grid_level_properties properties;
    properties.lines_smallest_scale = 10000;
    properties.lines_largest_scale = 100000;
    properties.labels_visible = false;
    const auto renderer = recorder(3857, properties);
    Recording_output output;
    // At 96 dots per inch, 100 m per pixel is about 1:378,000, outside the line range, while 10 m
    // per pixel is about 1:37,800, inside it.
    EXPECT_FALSE(renderer->update(*grid_views::view(500, 500, grid_views::inches_per_metre, { 0, 0 }, 100), output));
    EXPECT_TRUE(renderer->update(*grid_views::view(500, 500, grid_views::inches_per_metre, { 0, 0 }, 10), output));

    // While the map animates nothing regenerates, unless option bit 0 asks.
    auto animating = grid_views::view(500, 500, grid_views::inches_per_metre, { 1e6, 0 }, 10);
    animating->animation_count = 1;
    EXPECT_FALSE(renderer->update(*animating, output));
    // 7 sets bit 0 together with bits 1 and 2; the latter two keep lines and labels shown while
    // the map animates.
    renderer->set_options({ { Grid_renderer::option_update_flags, 7 } });
    EXPECT_TRUE(renderer->update(*animating, output));
}

// Zooming in during an animation keeps the visibility of the scale at
// which it began; zooming out follows the current scale.
TEST(Grid_renderer, shown_at_keeps_the_stable_scale_while_zooming_in)
{
    // The lower label limit keeps its default, so at 1:50,000 labels can be visible while lines,
    // which start at 1:100,000, are not.
    Grid_level_properties properties;
    properties.lines_smallest_scale = 100000;
    properties.lines_largest_scale = 1000000;
    properties.labels_largest_scale = 1000000;
    // No projection cache is attached, because shown_at works from the scale and the animation
    // count and needs no coordinates.
    Box_recorder renderer(properties);
    const auto at = [](double scale, bool animating) {
        auto display = Display_properties::create(500, 500, 96, grid_views::inches_per_metre, { 0, 0 }, scale, 0);
        display->animation_count = animating ? 1 : 0;
        return display;
    };
    bool lines = false;
    bool labels = false;
    // This call without animation sets the stable scale, 1:200,000, that the animated calls below
    // are compared with. Moving it would change their results.
    renderer.shown_at(*at(200000, false), lines, labels);
    EXPECT_TRUE(lines);
    EXPECT_TRUE(labels);
    // 1:50,000 is outside the line range, but the zoom in is still animating, so the lines keep
    // the visibility they had at 1:200,000.
    renderer.shown_at(*at(50000, true), lines, labels);
    EXPECT_TRUE(lines);
    renderer.shown_at(*at(2000000, true), lines, labels);
    EXPECT_FALSE(lines);
    EXPECT_FALSE(labels);
    // With the animation over, the current scale counts again: lines go and labels stay.
    renderer.shown_at(*at(50000, false), lines, labels);
    EXPECT_FALSE(lines);
    EXPECT_TRUE(labels);
    // Without option bits 1 and 2 an animation hides both.
    renderer.set_options({ { Grid_renderer::option_update_flags, 0 } });
    // 1:200,000 lies within both ranges, so the cleared bits are what hides the lines and labels.
    renderer.shown_at(*at(200000, true), lines, labels);
    EXPECT_FALSE(lines);
    EXPECT_FALSE(labels);
}

// Options arrive as variants from the public grid object: numbers in any
// kind or text; a value that reads as no finite number changes nothing.
TEST(Grid_renderer, options_read_their_variants_as_numbers)
{
    using Map_renderer::Variant;
    const auto renderer = recorder(3857);
    auto animating = grid_views::view(500, 500, grid_views::inches_per_metre, { 0, 0 }, 10);
    animating->animation_count = 1;
    Recording_output output;
    // Neither value gives a finite number, so the flags keep their default, in which bit 0 is
    // clear, and the animating view is still turned down.
    renderer->set_options({ { Grid_renderer::option_update_flags, Variant("seven") },
        { Grid_renderer::option_pixel_ratio, Variant(std::nan("")) } });
    EXPECT_FALSE(renderer->update(*animating, output));
    EXPECT_EQ(output.pixel_ratio, 1.0f);
    EXPECT_EQ(renderer->display_scale_factor(), 1.0f);

    renderer->set_options({ { Grid_renderer::option_update_flags, Variant("7") },
        { Grid_renderer::option_pixel_ratio, Variant(std::int64_t { 2 }) } });
    EXPECT_TRUE(renderer->update(*animating, output));
    EXPECT_EQ(output.pixel_ratio, 2.0f);
    // A ratio of no use for a display is refused, a float one taken.
    for (const Variant& refused : { Variant(0.0), Variant(-1.0), Variant(1e9), Variant("") }) {
        renderer->set_options({ { Grid_renderer::option_pixel_ratio, refused } });
        // A fresh output for each value makes sure that the ratio read back was written by this
        // update and not left over from an earlier one.
        Recording_output next;
        ASSERT_TRUE(renderer->update(*animating, next));
        EXPECT_EQ(next.pixel_ratio, 2.0f) << refused.to_string();
    }
    renderer->set_options({ { Grid_renderer::option_pixel_ratio, Variant(1.5f) } });
    Recording_output last;
    ASSERT_TRUE(renderer->update(*animating, last));
    EXPECT_EQ(last.pixel_ratio, 1.5f);
    EXPECT_EQ(renderer->display_scale_factor(), 1.5f);
}

TEST(Grid_renderer, property_changes_regenerate_and_count_versions)
{
    const auto renderer = recorder(3857);
    const auto display = grid_views::view(500, 500, grid_views::inches_per_metre, { 0, 0 }, 10);
    Recording_output output;
    ASSERT_TRUE(renderer->update(*display, output));
    EXPECT_FALSE(renderer->update(*display, output));
    // These are default properties, like those the renderer was built with. Setting them still
    // counts as a change: the version goes up and the same view, refused just before, is generated
    // again.
    renderer->set_level_properties(Grid_level_properties());
    EXPECT_EQ(renderer->properties_version(), 1);
    EXPECT_TRUE(renderer->update(*display, output));
}

TEST(Grid_renderer, an_output_stops_at_its_vertex_budget)
{
    Recording_output output;
    // Taking the maximum less one and then one more lands exactly on the budget, which is still
    // allowed. The next vertex is refused and marks the output incomplete.
    EXPECT_TRUE(output.take_vertices(Grid_output::max_vertices - 1));
    EXPECT_FALSE(output.incomplete());
    EXPECT_TRUE(output.take_vertices(1));
    EXPECT_FALSE(output.take_vertices(1));
    EXPECT_TRUE(output.incomplete());
    // The refusal lasts: once the budget has been exceeded, even a request for no vertices fails.
    EXPECT_FALSE(output.take_vertices(0));
}

} // namespace Grid_renderer_test
