/*
 * Checks the view of a Map: how it comes about, how navigation and limits change it, and how
 * screen and map points convert into each other. Size, extent, rotation, scale limits and the like
 * may be set at any time; they stay pending until the map has a spatial reference and usable
 * values, and then the view is made. From there on display_properties() gives the state that the
 * tests read. Most tests use 800 × 600 pixels and an extent of 1600 × 600 units, which gives a
 * resolution of 2 units per pixel.
 */
#include "map_renderer/map/Map.h"

#include "geometry/base/Transformation_2D.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"
#include "map_renderer/display/Display_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Map_view_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Sr = std::shared_ptr<Geometry::Spatial_reference>;

// Enters each scale: scale = resolution × inches per unit × dpi. At 2 metres per pixel that is 2 ×
// 39.37 × 96 = 7559.04.
constexpr float dpi = 96;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Counts the calls and tries the map from inside the callback. The map is held weakly because it
// is itself given shared ownership of this object; a strong pointer back could keep both alive.
class Counting_callback : public Map::Spatial_reference_initialized_callback
{
public:
    void spatial_reference_initialized() override
    {
        ++calls;
        if (auto map = this->map.lock()) {
            // The display lock is not held during the call.
            lock_was_free = map->display_mutex().try_lock();
            if (lock_was_free)
                map->display_mutex().unlock();
            // Works only if the view is already in place when the callback runs, since zoom()
            // before the view answers false and changes nothing.
            if (zoom_in_callback)
                map->zoom(2);
        }
    }
    std::weak_ptr<Map> map;
    int calls = 0;
    bool lock_was_free = false;
    bool zoom_in_callback = false;
};

// The callback can learn its map only after create() has returned. A call before that would find
// an expired pointer and just be counted.
std::shared_ptr<Map> new_map(std::shared_ptr<Counting_callback> callback = nullptr)
{
    auto map = Map::create(callback, nullptr, dpi, 72, false, nullptr, 0);
    if (callback)
        callback->map = map;
    return map;
}

// Takes the display lock around the call, as the tests also do for set_center(). The other setters
// are called here without it.
bool set_reference(Map& map, Sr sr)
{
    std::lock_guard lock(map.display_mutex());
    return map.set_spatial_reference(std::move(sr));
}

// 800 × 600 showing the extent, in a local metre reference unless given.
std::shared_ptr<Map> view_of(const Geometry::Envelope_2D& extent, Sr sr = Geometry::Spatial_reference::create_local())
{
    // Size and extent are only recorded at first; the view is made when the reference arrives in
    // the last step.
    auto map = new_map();
    map->set_size(800, 600);
    map->set_extent(extent);
    set_reference(*map, std::move(sr));
    return map;
}

TEST(Map_view, the_first_view_fits_the_requested_extent)
{
    const double degree = M_PI / 180;
    struct Case
    {
        const char* name;
        Sr sr;
        Geometry::Envelope_2D extent;
        double resolution;
        Geometry::Point_2D center;
        double inches_per_unit;
    };
    // The larger of the two ratios wins, so that the whole extent fits. Wide: 1600 / 800 = 2
    // against 600 / 600 = 1. Tall: 800 / 800 = 1 against 1200 / 600 = 2. Degrees: 16 / 800 = 0.02
    // against 6 / 600 = 0.01.
    const Case cases[] = {
        { "wide extent: width decides", Geometry::Spatial_reference::create_local(), { 0, 0, 1600, 600 }, 2,
            { 800, 300 }, 39.37 },
        { "tall extent: height decides", Geometry::Spatial_reference::create_local(), { 0, 0, 800, 1200 }, 2,
            { 400, 600 }, 39.37 },
        { "degrees", Geometry::Spatial_reference::create(4326), { 0, 0, 16, 6 }, 0.02, { 8, 3 },
            250826146.76335776 * degree },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto map = view_of(c.extent, c.sr);
        const auto display = map->display_properties();
        ASSERT_TRUE(display);
        EXPECT_DOUBLE_EQ(map->resolution(), c.resolution);
        EXPECT_DOUBLE_EQ(display->center.x, c.center.x);
        EXPECT_DOUBLE_EQ(display->center.y, c.center.y);
        EXPECT_NEAR(display->inches_per_unit, c.inches_per_unit, c.inches_per_unit * 1e-12);
        EXPECT_NEAR(map->scale(), c.resolution * c.inches_per_unit * dpi, map->scale() * 1e-12);
        Geometry::Envelope_2D visible;
        EXPECT_TRUE(map->visible_extent(visible));
        // Half the view is 400 × 300 pixels. In the wide case xmin is 800 - 800 = 0, while ymax is
        // 300 + 600 = 900: on the side that does not decide, more than the requested extent is
        // visible.
        EXPECT_NEAR(visible.xmin, c.center.x - 400 * c.resolution, 1e-9);
        EXPECT_NEAR(visible.ymax, c.center.y + 300 * c.resolution, 1e-9);
    }
}

TEST(Map_view, the_initialized_callback_runs_once_with_the_lock_released_and_may_edit_the_map)
{
    const auto callback = std::make_shared<Counting_callback>();
    callback->zoom_in_callback = true;
    const auto map = new_map(callback);
    map->set_size(800, 600);
    map->set_extent({ 0, 0, 1600, 600 });
    // Size and extent alone do not make a view, so nothing has been reported yet.
    EXPECT_EQ(callback->calls, 0);
    EXPECT_TRUE(set_reference(*map, Geometry::Spatial_reference::create_local()));
    EXPECT_EQ(callback->calls, 1);
    EXPECT_TRUE(callback->lock_was_free);
    // The callback's zoom landed on the new view.
    EXPECT_DOUBLE_EQ(map->resolution(), 1);
    // The first reference stays: another one and null are both answered with false, and neither
    // they nor the new size trigger a second callback.
    EXPECT_FALSE(set_reference(*map, Geometry::Spatial_reference::create(3857)));
    EXPECT_FALSE(set_reference(*map, nullptr));
    map->set_size(400, 300);
    EXPECT_EQ(callback->calls, 1);
}

TEST(Map_view, an_area_unit_never_makes_a_view)
{
    const auto map = new_map();
    map->set_size(800, 600);
    map->set_extent({ 0, 0, 1600, 600 });
    testing::internal::CaptureStderr();
    // The reference is accepted, hence true, but no view comes of it. The message appears once
    // here and once more when the new size makes the map try again, which is why two lines are
    // expected.
    EXPECT_TRUE(set_reference(*map, Geometry::Spatial_reference::create_local(Geometry::Unit::create(109404))));
    map->set_size(400, 300);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Area units are not supported!\nArea units are not supported!\n");
    EXPECT_FALSE(map->display_properties());
    double x = 0, y = 0;
    EXPECT_FALSE(map->to_map_point(1, 1, x, y));
}

TEST(Map_view, rotation_before_the_view_and_its_range)
{
    const auto map = new_map();
    map->set_rotation(-90);
    map->set_size(800, 600);
    map->set_extent({ 0, 0, 1600, 600 });
    set_reference(*map, Geometry::Spatial_reference::create_local());
    // The angle given before the view shows up as 270 in the display properties, while rotation()
    // reports it as -90. Angles set later are stored already reduced: 190 - 360 = -170.
    EXPECT_DOUBLE_EQ(map->display_properties()->rotation, 270);
    EXPECT_DOUBLE_EQ(map->rotation(), -90);
    map->set_rotation(190);
    EXPECT_DOUBLE_EQ(map->rotation(), -170);
    EXPECT_DOUBLE_EQ(map->display_properties()->rotation, -170);
    map->set_rotation(540);
    // 540 - 360 = 180: the half turn is reported as 180 and not as -180.
    EXPECT_DOUBLE_EQ(map->rotation(), 180);
}

TEST(Map_view, navigation_before_the_view_answers_false_and_records_nothing)
{
    const auto map = new_map();
    map->set_size(800, 600);
    // Marker values: a failed conversion must leave its output arguments alone, which mx and sx
    // show below. center() differs and writes NaN while there is no view.
    double mx = 5, my = 6;
    float sx = 7, sy = 8;
    EXPECT_FALSE(map->zoom(2));
    EXPECT_FALSE(map->zoom_at(2, 10, 10));
    EXPECT_FALSE(map->pan(10, 10));
    EXPECT_FALSE(map->to_map_point(1, 2, mx, my));
    EXPECT_FALSE(map->to_screen_point(1, 2, sx, sy));
    EXPECT_TRUE(std::isnan(map->resolution()));
    double cx = 0, cy = 0;
    map->center(cx, cy);
    EXPECT_TRUE(std::isnan(cx));
    EXPECT_EQ(mx, 5);
    EXPECT_EQ(sx, 7);
    // Setters wait for the view and are then applied.
    map->zoom_to_resolution(4);
    // The pending value can be read before the view exists. The earlier zoom(2) was dropped,
    // otherwise this would not be exactly 4.
    EXPECT_DOUBLE_EQ(map->resolution(), 4);
    {
        std::lock_guard lock(map->display_mutex());
        map->set_center(100, 200);
    }
    set_reference(*map, Geometry::Spatial_reference::create_local());
    ASSERT_TRUE(map->display_properties());
    EXPECT_DOUBLE_EQ(map->resolution(), 4);
    map->center(cx, cy);
    EXPECT_DOUBLE_EQ(cx, 100);
    EXPECT_DOUBLE_EQ(cy, 200);
    EXPECT_TRUE(map->zoom(2));
    EXPECT_DOUBLE_EQ(map->resolution(), 2);
    // At resolution 2 the top-left corner lies at x = 100 - 400 × 2 = -700 and y = 200 + 300 × 2 =
    // 800. Zooming there must keep that point in place, so the centre moves to x = -700 + 400 × 1
    // = -300.
    EXPECT_TRUE(map->zoom_at(2, 0, 0));
    EXPECT_DOUBLE_EQ(map->resolution(), 1);
    // The point under the top-left corner stayed there.
    EXPECT_TRUE(map->to_map_point(0, 0, mx, my));
    EXPECT_NEAR(mx, 100 - 400 * 2, 1e-9);
    EXPECT_NEAR(my, 200 + 300 * 2, 1e-9);
    // The content moves 10 pixels to the right, so the centre goes 10 units to the left at
    // resolution 1, from -300 to -310.
    EXPECT_TRUE(map->pan(10, 0));
    map->center(cx, cy);
    EXPECT_NEAR(cx, 100 - 400 * 2 + 400 - 10, 1e-9);
}

TEST(Map_view, pending_values_are_applied_in_order_when_the_view_is_made)
{
    const auto map = new_map();
    map->set_size(800, 600);
    map->set_extent({ 0, 0, 1600, 600 });
    map->set_screen_anchor(100, 150);
    map->set_time_extent(5, 10);
    map->set_max_extent({ 0, 0, 3200, 1200 });
    map->set_min_scale(20000);
    map->set_max_scale(100);
    // Like the resolution, a scale limit can be read back while it is still pending.
    EXPECT_DOUBLE_EQ(map->min_scale(), 20000);
    set_reference(*map, Geometry::Spatial_reference::create_local());
    const auto display = map->display_properties();
    ASSERT_TRUE(display);
    EXPECT_DOUBLE_EQ(display->anchor.x, 100);
    // The anchor is given with y counted from the top and stored with y counted from the bottom:
    // 600 - 150 = 450.
    EXPECT_DOUBLE_EQ(display->anchor.y, 450);
    EXPECT_EQ(display->time_extent, (Time_extent { 5, 10 }));
    EXPECT_TRUE(display->time_extent_changed);
    EXPECT_DOUBLE_EQ(display->max_extent.xmax, 3200);
    // The minimum scale came after the maximum extent's limit.
    EXPECT_DOUBLE_EQ(map->min_scale(), 20000);
    // Scales are denominators, so the minimum scale, the larger number, sets the maximum
    // resolution: 20000 / 3779.52 is about 5.29. The maximum scale of 100 sets the minimum
    // resolution, about 0.026.
    EXPECT_DOUBLE_EQ(map->max_resolution(), 20000 / (39.37 * dpi));
    EXPECT_DOUBLE_EQ(map->max_scale(), 100);
    EXPECT_DOUBLE_EQ(map->min_resolution(), 100 / (39.37 * dpi));
    // The scale was brought inside the limits.
    EXPECT_LE(map->scale(), 20000);
    EXPECT_EQ(map->time_extent(), (Time_extent { 5, 10 }));
}

TEST(Map_view, scale_limits_keep_each_other_consistent)
{
    const auto map = view_of({ 0, 0, 1600, 600 });
    // The view opens at 7559.04, below the new bound of 10000, so its scale is raised to 10000.
    map->set_max_scale(10000);
    // 5000 would lie on the wrong side of the maximum scale, so the minimum scale is held at 10000
    // instead.
    map->set_min_scale(5000);
    EXPECT_DOUBLE_EQ(map->min_scale(), 10000);
    EXPECT_DOUBLE_EQ(map->scale(), 10000);
    // With 0 in place of 10000 the maximum scale can go up to 50000, and the current scale follows
    // it.
    map->set_min_scale(0);
    map->set_max_scale(50000);
    EXPECT_DOUBLE_EQ(map->max_scale(), 50000);
    EXPECT_DOUBLE_EQ(map->scale(), 50000);
}

TEST(Map_view, update_limits_leaves_a_maximum_resolution_equal_within_rounding)
{
    const auto map = view_of({ 0, 0, 1600, 600 });
    map->set_max_resolution(4);
    EXPECT_DOUBLE_EQ(map->max_resolution(), 4);
    // This is the object the map goes on changing, so dirty can be cleared by hand here and then
    // watched for the next change.
    const auto live = map->current_display_properties();
    live->dirty = false;
    // 1e-16 is less than half the step between doubles at 1, so the sum rounds to 1 and the
    // argument is 4. The limit is the same, and nothing is marked dirty.
    map->set_max_resolution(4 * (1 + 1e-16));
    EXPECT_EQ(map->max_resolution(), 4);
    EXPECT_FALSE(live->dirty);
    // About 45 steps above 1, hence a different value: it is stored and marks the properties
    // dirty.
    map->set_max_resolution(4 * (1 + 1e-14));
    EXPECT_EQ(map->max_resolution(), 4 * (1 + 1e-14));
    EXPECT_TRUE(live->dirty);
}

TEST(Map_view, world_width_and_wrap_around)
{
    const auto local = view_of({ 0, 0, 1600, 600 });
    // -1 stands for no world width. A local reference gives it, and so does a map that has no
    // reference at all.
    EXPECT_EQ(local->world_width(), -1);
    EXPECT_EQ(local->world_width(), -1);
    EXPECT_EQ(new_map()->world_width(), -1);

    const auto web = view_of({ 0, 0, 1600, 600 }, Geometry::Spatial_reference::create(3857));
    const double w = web->world_width();
    // The width is the equator of a sphere of radius 6378137 m, 2π × 6378137, about 40075016.69 m.
    EXPECT_NEAR(w, 2 * 20037508.342789244, 1e-3);
    web->enable_wrap_around();
    EXPECT_EQ(web->wrap_around_state(), Map::wrap_around_requested);
    {
        std::lock_guard lock(web->display_mutex());
        // Puts the centre outside the world on purpose. Once wrap-around is off it is back within
        // one world: 1.3 w - w = 0.3 w.
        web->set_center(1.3 * w, 0);
    }
    web->disable_wrap_around();
    EXPECT_EQ(web->wrap_around_state(), Map::wrap_around_off);
    double x = 0, y = 0;
    web->center(x, y);
    EXPECT_NEAR(x, 0.3 * w, 1e-6);
}

// The view affine written out: map = centre + R(-rotation) (p - anchor)
// resolution, p in pixels with y up.
Geometry::Point_2D view_affine(const Display_properties& d, double sx, double sy)
{
    const double a = -d.rotation * M_PI / 180;
    const double dx = (sx - d.anchor.x) * d.resolution;
    // Screen y counts down from the top, so it is flipped before the anchor, which has y up, is
    // taken off. With a height of 600 and a stored anchor y of 400, sy = 200 gives 0.
    const double dy = (d.height - sy - d.anchor.y) * d.resolution;
    return { d.center.x + std::cos(a) * dx - std::sin(a) * dy, d.center.y + std::sin(a) * dx + std::cos(a) * dy };
}

TEST(Map_view, screen_and_map_points_agree_with_the_view_affine_and_transformation_2D)
{
    // A fixed seed, so that a failing point comes up again in the next run.
    std::mt19937 random(146);
    std::uniform_real_distribution<float> x_of(0, 800);
    std::uniform_real_distribution<float> y_of(0, 600);
    for (const double rotation : { 0.0, 37.0, -120.0 }) {
        SCOPED_TRACE(rotation);
        // Well away from the origin, so a mistake in the order of turning and shifting shows up in
        // the coordinates.
        const auto map = view_of({ 1000, 2000, 2600, 2600 });
        map->set_rotation(rotation);
        map->set_screen_anchor(300, 200);
        const auto d = map->display_properties();
        ASSERT_TRUE(d && d->transform_valid);

        // The same view through the geometry's affine: flip y, move the
        // anchor to the origin, scale, turn, move to the centre.
        Geometry::Transformation_2D t { 1, 0, 0, 0, -1, static_cast<double>(d->height) };
        // Each multiply() adds its step after those already in t. The anchor has to reach the
        // origin before the turn, or the view would turn about another point.
        t.multiply({ 1, 0, -d->anchor.x, 0, 1, -d->anchor.y });
        t.multiply({ d->resolution, 0, 0, 0, d->resolution, 0 });
        t.rotate(-d->rotation * M_PI / 180);
        t.multiply({ 1, 0, d->center.x, 0, 1, d->center.y });

        for (int i = 0; i < 200; ++i) {
            const float sx = x_of(random);
            const float sy = y_of(random);
            double mx = 0, my = 0;
            ASSERT_TRUE(map->to_map_point(sx, sy, mx, my));
            const auto expected = view_affine(*d, sx, sy);
            const auto through_t = t.transform_xy(sx, sy);
            // Relative to the larger coordinate, because the rounding error of the sums grows with
            // the size of the map coordinates, not with the result of one axis.
            const double tolerance = 1e-9 * std::max(std::abs(expected.x), std::abs(expected.y));
            EXPECT_NEAR(mx, expected.x, tolerance);
            EXPECT_NEAR(my, expected.y, tolerance);
            EXPECT_NEAR(mx, through_t.x, tolerance);
            EXPECT_NEAR(my, through_t.y, tolerance);
            float bx = 0, by = 0;
            ASSERT_TRUE(map->to_screen_point(mx, my, bx, by));
            // Screen points are floats, whose step near 800 is about 0.00006, so the way back is
            // compared far less strictly than the map coordinates.
            EXPECT_NEAR(bx, sx, 1e-3);
            EXPECT_NEAR(by, sy, 1e-3);
        }
    }
}

TEST(Map_view, bad_values_leave_the_view_as_it_was)
{
    const auto map = view_of({ 0, 0, 1600, 600 });
    const auto before = map->display_properties();
    // One bad side is enough to refuse the whole size, so the valid 600 is not taken over alone.
    map->set_size(-1, 600);
    map->set_size(0, 0);
    EXPECT_FALSE(map->zoom_to_scale(nan));
    EXPECT_FALSE(map->zoom_to_scale(0));
    EXPECT_FALSE(map->zoom_to_scale(-10));
    map->zoom_to_resolution(inf);
    map->zoom_to_resolution(0);
    map->zoom_to_resolution_at(-1, 5, 5);
    EXPECT_FALSE(map->zoom(0));
    EXPECT_FALSE(map->zoom(nan));
    EXPECT_FALSE(map->zoom(-2));
    // Positive and finite, yet still refused: 2 / 1e-320 is beyond the range of a double, so the
    // new resolution would be infinite.
    EXPECT_FALSE(map->zoom(1e-320));
    EXPECT_FALSE(map->zoom_at(inf, 5, 5));
    EXPECT_FALSE(map->pan(std::numeric_limits<float>::quiet_NaN(), 0));
    map->set_rotation(nan);
    map->rotate_around(inf, 1, 1);
    map->set_screen_anchor(std::numeric_limits<float>::infinity(), 1);
    map->set_min_scale(-5);
    map->set_max_scale(nan);
    map->set_max_resolution(-inf);
    map->set_extent({ 0, 0, inf, 600 });
    // Finite but with no width, so it cannot be fitted to the view.
    map->set_extent({ 0, 0, 0, 600 });
    {
        std::lock_guard lock(map->display_mutex());
        map->set_center(nan, 1);
    }
    const auto after = map->display_properties();
    EXPECT_EQ(after->width, 800);
    EXPECT_EQ(after->height, 600);
    EXPECT_EQ(after->scale, before->scale);
    EXPECT_EQ(after->resolution, before->resolution);
    EXPECT_EQ(after->rotation, before->rotation);
    EXPECT_EQ(after->center.x, before->center.x);
    EXPECT_EQ(after->center.y, before->center.y);
    EXPECT_EQ(after->anchor.x, before->anchor.x);
    EXPECT_EQ(after->min_scale, before->min_scale);
    EXPECT_EQ(after->max_scale, before->max_scale);
    EXPECT_TRUE(after->transform_valid);
}

TEST(Map_view, requests_that_cannot_make_a_view_stay_pending)
{
    const auto map = new_map();
    map->set_size(800, 600);
    map->set_extent({ 0, 0, nan, 600 });
    // The reference is taken, hence true, although the NaN in the extent keeps the view from being
    // made.
    EXPECT_TRUE(set_reference(*map, Geometry::Spatial_reference::create_local()));
    EXPECT_FALSE(map->display_properties());
    map->set_extent({ 5, 5, 5, 600 });
    EXPECT_FALSE(map->display_properties());
    // The first usable extent makes the view by itself. The reference is not set again, as it has
    // been waiting since the first attempt.
    map->set_extent({ 0, 0, 1600, 600 });
    EXPECT_TRUE(map->display_properties());
}

TEST(Map_view, active_wrap_around_limits_the_view_to_one_world)
{
    const auto web = view_of({ -1000, -1000, 1000, 1000 }, Geometry::Spatial_reference::create(3857));
    const double w = web->world_width();
    web->enable_wrap_around();
    web->settle_wrap_around(true);
    const auto display = web->display_properties();
    EXPECT_TRUE(display->wrap_around);
    // One world across 800 pixels is the upper limit, about 40075016.69 / 800 = 50093.77 units per
    // pixel. The far zoom below is answered with true but stops there.
    EXPECT_DOUBLE_EQ(display->max_resolution, w / 800);
    EXPECT_EQ(display->world_index, 0);
    // Zooming out stops at one world across the view.
    EXPECT_TRUE(web->zoom(1e-9));
    EXPECT_DOUBLE_EQ(web->resolution(), w / 800);
}

TEST(Map_view, animation_count_needs_the_view_and_stays_at_or_above_zero)
{
    const auto map = new_map();
    // Without a view the call is not counted.
    map->set_animating(true);
    EXPECT_FALSE(map->is_animating());
    const auto made = view_of({ 0, 0, 1600, 600 });
    made->set_animating(true);
    made->set_animating(true);
    // Starts are counted: two starts and one stop leave one animation running.
    made->set_animating(false);
    EXPECT_TRUE(made->is_animating());
    made->set_animating(false);
    // One stop too many. If the count went to -1 here, the next start would only bring it back to
    // 0 and is_animating() would stay false.
    made->set_animating(false);
    EXPECT_FALSE(made->is_animating());
    made->set_animating(true);
    EXPECT_TRUE(made->is_animating());
    made->set_interacting(true);
    EXPECT_TRUE(made->display_properties()->interacting);
}

} // namespace Map_view_test
