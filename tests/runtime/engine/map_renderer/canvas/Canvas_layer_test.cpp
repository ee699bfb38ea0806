/*
 * Exercises the state a canvas layer keeps for the renderer: the dirty area, its scale and DPI
 * settings, its extent and the highlight width. Calls to invalidate gather into one area that
 * take_dirty_state hands over and clears, and binding to a map starts that area off with a full
 * redraw. Most tests therefore bind first, take the pending state, and then watch what a single
 * call adds. The display DPI handled through HAL belongs to the process rather than to a layer, so
 * tests that depend on it set it or read it themselves.
 */
#include "map_renderer/canvas/Canvas_layer.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "hal/device/display_dpi.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Canvas_layer_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Geometry::Envelope_2D;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Makes set_full_extent callable from the tests, which use it to give the layer an extent without
// any content behind it.
class Plain_canvas_layer : public Canvas_layer
{
public:
    Plain_canvas_layer()
        : Canvas_layer(nullptr)
    { }
    using Canvas_layer::set_full_extent;
};

std::shared_ptr<Map> new_map(float dpi = 96)
{
    auto map = Map::create(nullptr, nullptr, dpi, 72, false, nullptr, 0);
    map->set_size(800, 600);
    // Size and extent come before zoom_to_scale, which then fixes the scale at 1:10,000; the
    // visibility tests pick their limits around that number.
    map->set_extent({ -100, -100, 100, 100 });
    {
        // The lock is held just for setting the spatial reference; the inner block releases it
        // before zoom_to_scale runs.
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(Geometry::Spatial_reference::create_local());
    }
    map->zoom_to_scale(10000);
    return map;
}

void expect_envelope(const Envelope_2D& e, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_DOUBLE_EQ(e.xmin, xmin);
    EXPECT_DOUBLE_EQ(e.ymin, ymin);
    EXPECT_DOUBLE_EQ(e.xmax, xmax);
    EXPECT_DOUBLE_EQ(e.ymax, ymax);
}

// A layer bound to a map with a view, its bind-time redraw taken.
struct Bound_canvas_layer : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(map->display_properties());
        ASSERT_TRUE(layer->bind(map));
        // Binding leaves an unbounded dirty area behind. Unless it is taken here, a later union
        // with it would hide what invalidate recorded.
        layer->take_dirty_state();
    }
    std::shared_ptr<Map> map = new_map();
    std::shared_ptr<Plain_canvas_layer> layer = std::make_shared<Plain_canvas_layer>();
};

TEST_F(Bound_canvas_layer, invalidate_unions_the_areas_and_the_pipeline_takes_them)
{
    layer->invalidate({ 0, 0, 1, 1 });
    layer->invalidate({ 5, 5, 6, 6 });
    // The union is the bounding box, so (0, 0, 1, 1) and (5, 5, 6, 6) give (0, 0, 6, 6), gap
    // included. Reading dirty_area leaves it in place, while take_dirty_state below empties it.
    expect_envelope(layer->dirty_area(), 0, 0, 6, 6);
    const auto state = layer->take_dirty_state();
    expect_envelope(state.area, 0, 0, 6, 6);
    EXPECT_TRUE(layer->dirty_area().is_empty());
}

TEST_F(Bound_canvas_layer, invalidate_records_nothing_for_empty_or_nan_areas)
{
    // NaN is tried in each coordinate in turn, because a check on one axis or one corner would let
    // the others through. One that got in could spoil every later union.
    for (const Envelope_2D& area : { Envelope_2D(), Envelope_2D(nan, 0, 1, 1), Envelope_2D(0, nan, 1, 1),
             Envelope_2D(0, 0, nan, 1), Envelope_2D(0, 0, 1, nan) }) {
        layer->invalidate(area);
        EXPECT_TRUE(layer->dirty_area().is_empty());
    }
    // Infinite bounds are legitimate, as the redraw on binding uses them, so the filter must not
    // demand finite numbers.
    const double inf = std::numeric_limits<double>::infinity();
    layer->invalidate({ -inf, 0, inf, 1 });
    EXPECT_FALSE(layer->dirty_area().is_empty());
}

TEST_F(Bound_canvas_layer, hidden_or_out_of_scale_records_nothing_and_coming_back_redraws_the_extent)
{
    // With a full extent set, the redraw on coming back has finite bounds that can be compared
    // exactly.
    layer->set_full_extent({ -10, -10, 10, 10 });
    layer->set_visible(false);
    layer->invalidate({ 0, 0, 1, 1 });
    EXPECT_TRUE(layer->dirty_area().is_empty());
    // What changed while hidden is only known by redrawing everything.
    layer->set_visible(true);
    expect_envelope(layer->take_dirty_state().area, -10, -10, 10, 10);

    // The map shows 1:10,000: a minimum scale of 1:1000 (zoomed in further
    // than that only) or a maximum of 1:20,000 leaves it out of range.
    for (const auto set_limit : { &Layer::set_min_scale, &Layer::set_max_scale }) {
        const double limit = set_limit == &Layer::set_min_scale ? 1000 : 20000;
        ((*layer).*set_limit)(limit);
        // Takes anything the new limit itself recorded, so that the check below sees the effect of
        // invalidate alone.
        layer->take_dirty_state();
        layer->invalidate({ 0, 0, 1, 1 });
        EXPECT_TRUE(layer->dirty_area().is_empty());
        ((*layer).*set_limit)(0);
        // A limit of 0 means no limit. Lifting it brings the layer back into range and, as with
        // visibility, dirties the whole extent.
        expect_envelope(layer->take_dirty_state().area, -10, -10, 10, 10);
    }
    // A maximum of 5000 still admits 10,000, so the layer stays in range. After the pending state
    // is taken, an invalidate must record its own small area and not the full extent.
    layer->set_max_scale(5000);
    layer->invalidate({ 0, 0, 1, 1 });
    layer->take_dirty_state();
    layer->invalidate({ 0, 0, 1, 1 });
    expect_envelope(layer->dirty_area(), 0, 0, 1, 1);
}

TEST(Canvas_layer, an_unbound_layer_records_nothing_and_binding_redraws_everything)
{
    const auto layer = std::make_shared<Plain_canvas_layer>();
    layer->invalidate({ 0, 0, 1, 1 });
    EXPECT_TRUE(layer->dirty_area().is_empty());
    // Without a map there is no resolution to convert with, so the answer is zero rather than an
    // error.
    EXPECT_EQ(layer->map_units_per_point(), 0.0);
    EXPECT_FALSE(layer->current_display_state());

    const auto map = new_map();
    ASSERT_TRUE(layer->bind(map));
    // No full extent was set, so the redraw on binding has nothing to limit it and runs to
    // infinity.
    const auto whole = layer->take_dirty_state().area;
    EXPECT_TRUE(std::isinf(whole.xmin) && std::isinf(whole.xmax));
    EXPECT_TRUE(layer->current_display_state());
}

TEST(Canvas_layer, reference_scale_ratio_is_clamped_and_one_without_a_reference)
{
    struct Case
    {
        double reference, scale, ratio;
    };
    // The ratio is reference over scale, held between 0.01 and 15: 1000 / 1e6 is 0.001 and rises
    // to 0.01, 50000 / 1000 is 50 and drops to 15, and 10000 / 1000 stays 10. A reference of zero
    // or less, or a scale of zero or NaN, gives 1, which leaves symbol sizes alone.
    for (const auto& c : { Case { 1000, 1e6, 0.01 }, Case { 50000, 1000, 15 }, Case { 10000, 1000, 10 },
             Case { 0, 5000, 1 }, Case { -5, 5000, 1 }, Case { 1000, 0, 1 }, Case { 1000, nan, 1 } }) {
        Plain_canvas_layer layer;
        layer.set_reference_scale(c.reference);
        EXPECT_DOUBLE_EQ(layer.reference_scale_ratio(c.scale), c.ratio) << c.reference << " at " << c.scale;
    }
}

TEST(Canvas_layer, extent_is_none_unless_a_proper_rectangle)
{
    Plain_canvas_layer layer;
    EXPECT_EQ(layer.extent(), nullptr);
    // A point, and below it a line without height, do not count as extents; both sides must be
    // longer than zero.
    layer.set_full_extent({ 1, 1, 1, 1 });
    EXPECT_EQ(layer.extent(), nullptr);
    layer.set_full_extent({ 0, 1, 5, 1 });
    EXPECT_EQ(layer.extent(), nullptr);
    layer.set_full_extent({ 0, 0, 5, 2 });
    ASSERT_NE(layer.extent(), nullptr);
    expect_envelope(*layer.extent(), 0, 0, 5, 2);
    EXPECT_FALSE(layer.symbol_extent().is_empty());
}

TEST(Canvas_layer, map_units_per_point_follows_resolution_and_reference_scale)
{
    const auto map = new_map();
    const auto layer = std::make_shared<Plain_canvas_layer>();
    ASSERT_TRUE(layer->bind(map));
    const auto display = map->display_properties();
    const double pixels_per_point = HAL::display_dpi() / HAL::points_per_inch();
    EXPECT_DOUBLE_EQ(layer->map_units_per_point(), pixels_per_point * display->resolution);
    // A reference of 100 times the current scale asks for a ratio of 100, which the clamp cuts to
    // 15.
    layer->set_reference_scale(display->scale * 100);
    EXPECT_DOUBLE_EQ(layer->map_units_per_point(), pixels_per_point * display->resolution * 15);
}

TEST(Canvas_layer, set_dpi_redraws_only_between_full_and_reduced_resolution)
{
    const auto map = new_map(96);
    const auto layer = std::make_shared<Plain_canvas_layer>();
    ASSERT_TRUE(layer->bind(map));
    // A full redraw drops the draw list and marks the display dirty.
    const auto display = map->current_display_properties();
    ASSERT_TRUE(display);
    struct Step
    {
        float dpi;
        bool redraw;
    };
    // The steps build on each other against a 96 DPI display. Going to 72 leaves full resolution
    // and 96 returns to it, so both redraw; 72 to 48 stays reduced, while 96, 0 and 300 all mean
    // full resolution.
    for (const auto& s : { Step { 72, true }, Step { 48, false }, Step { 96, true }, Step { 96, false },
             Step { 0, false }, Step { 300, false } }) {
        // Cleared before each step, so that the flag tells about this one call.
        display->dirty = false;
        layer->set_dpi(s.dpi);
        EXPECT_EQ(layer->dpi(), s.dpi);
        EXPECT_EQ(display->dirty, s.redraw) << "to " << s.dpi;
    }
}

TEST(Canvas_layer, anti_aliasing_is_automatic_up_to_an_effective_240_dpi)
{
    struct Case
    {
        std::int32_t mode;
        float layer_dpi, display_dpi;
        bool anti_aliased;
    };
    // Mode 0 decides by DPI, 1 turns anti-aliasing off and 2 or 5 turn it on even at 300 on 320. A
    // layer DPI of 0 sets no limit, so the display's value counts alone.
    const Case cases[] = {
        { 0, 0, 96, true },
        { 0, 0, 240, true },
        { 0, 0, 320, false },
        // The smaller of the layer's and the display's DPI counts.
        { 0, 200, 320, true },
        { 0, 300, 96, true },
        { 0, 300, 320, false },
        { 1, 0, 96, false },
        { 1, 200, 96, false },
        { 2, 0, 320, true },
        { 5, 300, 320, true },
        { -1, 0, 96, true },
    };
    for (const Case& c : cases) {
        HAL::set_display_dpi(c.display_dpi, 72);
        Plain_canvas_layer layer;
        layer.set_render_mode(c.mode);
        layer.set_dpi(c.layer_dpi);
        EXPECT_EQ(layer.anti_aliased(), c.anti_aliased)
            << "mode " << c.mode << ", layer " << c.layer_dpi << ", display " << c.display_dpi;
    }
}

TEST(Canvas_layer, the_highlight_width_falls_back_to_4_pixels_on_a_map_and_7_points_off_one)
{
    struct Case
    {
        float own, display_dpi;
        bool attached;
        float width;
    };
    // Four pixels become whole points, rounded down: 4 × 72 / 96 is 3, at 160 DPI 1.8 becomes 1,
    // and at 300 DPI 0.96 becomes 0. Zero and negative widths count as unset.
    const Case cases[] = {
        { 2.5f, 96, true, 2.5f },
        { 2.5f, 96, false, 2.5f },
        { 0, 96, true, 3 },
        { -1, 96, true, 3 },
        { 0, 160, true, 1 },
        { 0, 300, true, 0 },
        { 0, 96, false, 7 },
        { -4, 160, false, 7 },
    };
    for (const Case& c : cases) {
        const auto map = new_map(c.display_dpi);
        const auto layer = std::make_shared<Plain_canvas_layer>();
        layer->set_highlight_width(c.own);
        if (c.attached) {
            ASSERT_TRUE(layer->bind(map));
        }
        EXPECT_EQ(layer->highlight_width(), c.width)
            << "own " << c.own << ", display " << c.display_dpi << (c.attached ? ", attached" : "");
        if (c.attached)
            layer->unbind(true);
    }
}

TEST(Canvas_layer, binding_at_high_dpi_caps_an_uncapped_canvas_layer)
{
    struct Case
    {
        float display_dpi, layer_dpi, cap;
    };
    // The cap of 240 applies above that DPI and to layers without a cap of their own: 300 with 0
    // becomes 240, while 240 with 0 stays uncapped and 300 with 120 keeps 120.
    for (const auto& c : { Case { 300, 0, 240 }, Case { 240, 0, 0 }, Case { 300, 120, 120 }, Case { 96, 0, 0 } }) {
        const auto map = new_map(c.display_dpi);
        const auto layer = std::make_shared<Plain_canvas_layer>();
        layer->set_dpi(c.layer_dpi);
        map->add_layer(layer);
        EXPECT_EQ(layer->dpi(), c.cap) << c.display_dpi << " / " << c.layer_dpi;
    }
}

} // namespace Canvas_layer_test
