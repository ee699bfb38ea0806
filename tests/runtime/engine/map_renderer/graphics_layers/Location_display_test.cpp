// The location display on a real map: its three graphics in the map's
// location layer, what each fix does to them and to the view, on a clock
// moved by hand. Fixes come from a position source that projects longitude
// and latitude through the map's spatial reference, checked against PROJ's
// cs2cs.

#include "map_renderer/graphics_layers/Location_display.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/setup/initialize_map_renderer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/manual_clock.h"
#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace Location_display_test {

namespace Geometry = Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Map_renderer;

// NaN equals nothing, so a graphic without a point fails any comparison of coordinates instead of
// passing by chance.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Longitude and latitude in, fixes in the map's reference out, as the public
// position display makes them.
class Test_position_source
{
public:
    // The transformation leads from WGS 84 (4326) to the map's reference and is built once for all
    // fixes.
    explicit Test_position_source(std::shared_ptr<Geometry::Spatial_reference> map_reference)
        : m_transformation(Geometry::Projection_transformation::create(
            Geometry::Spatial_reference::create(4326), std::move(map_reference)))
    { }

    // Only the position is projected. Accuracy, direction and speed go into the fix as given.
    Location_fix fix(
        double longitude, double latitude, double accuracy = 0, double direction = 0, double speed = 0) const
    {
        // The factory returns the operator by its base type. The cast holds because Project was
        // the type asked for.
        const auto project = std::static_pointer_cast<Geometry::Operator_project>(
            Geometry::Operator_factory_local::get_instance()->get_operator(Geometry::Operator_type::Project));
        const auto projected
            = project->execute(std::make_shared<Geometry::Point>(longitude, latitude), m_transformation, nullptr);
        // A projected point is again a point, which the cast relies on.
        const auto xy = static_cast<const Geometry::Point&>(*projected).get_xy();
        Location_fix fix;
        fix.x = xy.x;
        fix.y = xy.y;
        fix.accuracy = accuracy;
        fix.direction = direction;
        fix.speed = speed;
        return fix;
    }

private:
    std::shared_ptr<Geometry::Projection_transformation> m_transformation;
};

// Takes coordinates already in the map's reference. A speed left at 0 means standing still, which
// matters for the symbol shown.
Location_fix fix_at(double x, double y, double accuracy = 0, double direction = 0, double speed = 0)
{
    Location_fix fix;
    fix.x = x;
    fix.y = y;
    fix.accuracy = accuracy;
    fix.direction = direction;
    fix.speed = speed;
    return fix;
}

// Graphics hand out copies with cloned symbols, which keep the id; the
// navigation symbol is the course symbol's clone standing upright.
bool same_symbol(const std::shared_ptr<Symbol>& shown, const std::shared_ptr<Symbol>& expected)
{
    // A null on either side counts as different, even if both are null.
    if (!shown || !expected || shown->id() != expected->id())
        return false;
    const auto* a = dynamic_cast<const Marker_symbol*>(shown.get());
    const auto* b = dynamic_cast<const Marker_symbol*>(expected.get());
    // The id alone cannot tell the course symbol from its upright clone, so the alignment decides.
    // Symbols that are not markers never match.
    return a && b && a->angle_alignment() == b->angle_alignment();
}

// Each call makes a new symbol with an id of its own, which the comparisons by id depend on.
std::shared_ptr<Simple_marker_symbol> marker(Color color)
{
    return std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::triangle, 12, color);
}

// A 100 × 100 pixel map over a square of the reference (resolution 20 for
// ±1000 m) with its location display, pulsed by hand.
class Located_map : public testing::Test
{
protected:
    // Runs once for each test suite. The parameterized fixtures below inherit it, so the renderer
    // may be initialized several times in one process.
    static void SetUpTestSuite() { initialize_map_renderer(); }

    void SetUp() override { open_map(3857, { -1000, -1000, 1000, 1000 }); }

    // A test may call this again to work on another reference. It then replaces the map, the
    // display, the layer and the ids together.
    void open_map(int wkid, const Geometry::Envelope_2D& extent)
    {
        map = Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
        ASSERT_NE(map, nullptr);
        // The resolution follows from size and extent together: 2000 m over 100 pixels gives 20 m
        // a pixel.
        map->set_size(100, 100);
        map->set_extent(extent);
        {
            // The reference is set with the map's display mutex held.
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(Geometry::Spatial_reference::create(wkid));
        }
        map->graphics_ready();
        map->pulse();
        display = map->location_display();
        ASSERT_NE(display, nullptr);
        layer = std::dynamic_pointer_cast<Graphics_layer>(map->location_layer());
        ASSERT_NE(layer, nullptr);
        auto ids = layer->graphic_ids();
        ASSERT_EQ(ids.size(), 3u);
        // The three graphics are told apart by the order of their ids alone: accuracy, ping,
        // location. If the display created them in another order, these names would be wrong.
        std::sort(ids.begin(), ids.end());
        accuracy_id = ids[0];
        ping_id = ids[1];
        location_id = ids[2];
        // Three different symbols, so that a test can tell from the id which one is shown.
        display->set_default_symbol(default_symbol);
        display->set_course_symbol(course_symbol);
        display->set_compass_symbol(compass_symbol);
    }

    void pulse_after(double seconds)
    {
        // The clock moves first, so the pulse already sees the new time. With 0 seconds it is a
        // pulse at the present time, which starts waiting animations without advancing them.
        clock.advance_seconds(seconds);
        map->pulse();
    }
    // Pulses in steps of 0.1 s.
    void run_for(double seconds)
    {
        // The sum of the steps is rounded, so there can be one pulse more than expected. Ten times
        // 0.1 stays just below 1, and run_for(1) makes eleven pulses. Tests that need an exact
        // time use pulse_after().
        for (double t = 0; t < seconds; t += 0.1)
            pulse_after(0.1);
    }
    Geometry::Point_2D point_of(std::int32_t id) const
    {
        const auto geometry = layer->graphic_geometry(id);
        // Covers both a graphic that has no geometry, such as the accuracy graphic after a bad
        // accuracy, and one whose geometry is empty.
        if (!geometry || geometry->is_empty())
            return { nan, nan };
        // The centre of the envelope serves a point and an accuracy circle alike.
        return Geometry::envelope_2D_of(*geometry).get_center();
    }
    Geometry::Point_2D centre() const
    {
        Geometry::Point_2D c;
        map->center(c.x, c.y);
        return c;
    }
    std::shared_ptr<Graphic> graphic(std::int32_t id) const { return layer->graphic(id); }

    // Declared before the map, so it is destroyed after the map and whatever else was declared
    // later.
    Map_fixtures::Manual_clock clock;
    std::shared_ptr<Map> map;
    std::shared_ptr<Location_display> display;
    std::shared_ptr<Graphics_layer> layer;
    // The ids stay at -1 until open_map() has read them from the layer.
    std::int32_t accuracy_id = -1;
    std::int32_t ping_id = -1;
    std::int32_t location_id = -1;
    std::shared_ptr<Symbol> default_symbol = marker({ 255, 0, 0, 255 });
    std::shared_ptr<Symbol> course_symbol = marker({ 0, 255, 0, 255 });
    std::shared_ptr<Symbol> compass_symbol = marker({ 0, 0, 255, 255 });
};

TEST_F(Located_map, the_display_starts_hidden_with_its_default_accuracy_and_ping_symbols)
{
    for (const auto id : { accuracy_id, ping_id, location_id })
        EXPECT_FALSE(layer->is_graphic_visible(id)) << id;
    EXPECT_EQ(display->opacity(), 255);
    EXPECT_EQ(display->mode(), Location_display::mode_off);
    EXPECT_FLOAT_EQ(display->wander_extent_factor(), 0.5f);
    EXPECT_FLOAT_EQ(display->navigation_point_height_factor(), 0.125f);

    const auto accuracy = display->accuracy_symbol();
    ASSERT_NE(accuracy, nullptr);
    EXPECT_EQ(accuracy->type(), Symbol_type::simple_fill);
    // An alpha of 51 is a fifth of 255.
    EXPECT_EQ(accuracy->color(), Color(255, 255, 255, 51));
    const auto ping = std::dynamic_pointer_cast<Simple_marker_symbol>(display->ping_symbol());
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->color(), Color(255, 255, 255, 51));
    EXPECT_FLOAT_EQ(ping->width(), 125);
    EXPECT_FLOAT_EQ(ping->height(), 125);
    ASSERT_NE(ping->outline(), nullptr);
    EXPECT_EQ(ping->outline()->color(), Color(0, 127, 255, 230));
    EXPECT_FLOAT_EQ(ping->outline()->width(), 2);
    // Before any fix the location has no point.
    EXPECT_THROW(display->location_point(), Geometry::Empty_geometry_exception);

    // Each reads back only a symbol of its own family.
    display->set_accuracy_symbol(marker({ 1, 2, 3, 255 }));
    EXPECT_EQ(display->accuracy_symbol(), nullptr);
    // The fill symbol was read before its slot was overwritten, and the shared pointer keeps it
    // usable here.
    display->set_ping_symbol(accuracy);
    EXPECT_EQ(display->ping_symbol(), nullptr);
}

TEST_F(Located_map, the_first_fix_places_all_three_graphics_at_once_without_animation)
{
    ASSERT_TRUE(display->on_position_changed(fix_at(300, 200, 30)));
    for (const auto id : { accuracy_id, ping_id, location_id }) {
        // For the accuracy graphic this is the centre of its circle, for the other two the point
        // itself. No pulse has run yet, so the call alone placed them.
        EXPECT_DOUBLE_EQ(point_of(id).x, 300) << id;
        EXPECT_DOUBLE_EQ(point_of(id).y, 200) << id;
    }
    EXPECT_TRUE(layer->is_graphic_visible(location_id));
    EXPECT_TRUE(layer->is_graphic_visible(accuracy_id));
    EXPECT_EQ(display->location_point().x, 300);
    // Longer than the one second a move takes, so an animation wrongly started by the first fix
    // would show here.
    run_for(1.5);
    EXPECT_DOUBLE_EQ(point_of(location_id).x, 300);
    EXPECT_DOUBLE_EQ(point_of(location_id).y, 200);
}

TEST_F(Located_map, the_first_fix_leaves_hidden_what_its_switches_hide)
{
    display->set_show_location(false);
    display->set_show_accuracy(false);
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0, 30)));
    EXPECT_FALSE(layer->is_graphic_visible(location_id));
    EXPECT_FALSE(layer->is_graphic_visible(accuracy_id));
    // Hidden graphics are placed all the same, so switching them on later shows them in the right
    // spot.
    EXPECT_DOUBLE_EQ(point_of(location_id).x, 0);
}

TEST_F(Located_map, a_fix_within_one_pixel_neither_reanchors_nor_moves_but_pings)
{
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0, 10)));
    // Lets the first ping run out, so that the next one is seen to start from the beginning.
    run_for(2.5);
    const auto ping_done = graphic(ping_id);
    EXPECT_EQ(ping_done->alpha(), 0);
    EXPECT_FLOAT_EQ(ping_done->scale(), 0.75f);

    // 19.9 m at 20 m a pixel.
    ASSERT_TRUE(display->on_position_changed(fix_at(19.9, 0, 10)));
    // The ping restarts at full strength and smallest size, although 19.9 m is 0.995 of a pixel
    // and too little for a move.
    EXPECT_EQ(graphic(ping_id)->alpha(), 225);
    EXPECT_FLOAT_EQ(graphic(ping_id)->scale(), 0.1f);
    run_for(1.5);
    // The location still stands at the first fix after more than the time of a move.
    EXPECT_DOUBLE_EQ(point_of(location_id).x, 0);
    EXPECT_GT(graphic(ping_id)->scale(), 0.1f);

    // 30 m from the anchor at 0, but only 10.1 m from the last fix: a move,
    // animated over one second.
    ASSERT_TRUE(display->on_position_changed(fix_at(30, 0, 10)));
    // The move counts its time from the first pulse that sees it. Without this pulse, the next one
    // would be its start and not its middle.
    pulse_after(0);
    pulse_after(0.5);
    EXPECT_NEAR(point_of(location_id).x, 15, 1e-6);
    EXPECT_NEAR(point_of(accuracy_id).x, 15, 1e-6);
    // 1.1 s in all, so the move is over and must end on the fix exactly.
    pulse_after(0.6);
    EXPECT_DOUBLE_EQ(point_of(location_id).x, 30);
    EXPECT_DOUBLE_EQ(point_of(ping_id).x, 30);
}

TEST_F(Located_map, the_ping_starts_at_its_share_of_the_opacity_and_fades_out)
{
    // Set before the fix, since the ping takes its starting alpha from the opacity.
    display->set_opacity(128);
    EXPECT_EQ(display->opacity(), 128);
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0)));
    EXPECT_TRUE(layer->is_graphic_visible(ping_id));
    // 128 / 255 × 225 = 112.9, truncated.
    EXPECT_EQ(graphic(ping_id)->alpha(), 112);
    EXPECT_EQ(graphic(location_id)->alpha(), 128);
    pulse_after(0);
    pulse_after(1.05);
    // Half way, truncated.
    EXPECT_NEAR(graphic(ping_id)->alpha(), 56, 1);
    // 2.15 s in all, past the end of a ping that is half over at 1.05 s.
    pulse_after(1.1);
    EXPECT_EQ(graphic(ping_id)->alpha(), 0);

    display->set_show_ping(false);
    EXPECT_FALSE(layer->is_graphic_visible(ping_id));
    // A move of five pixels would ping if the switch were on.
    ASSERT_TRUE(display->on_position_changed(fix_at(100, 0)));
    EXPECT_FALSE(layer->is_graphic_visible(ping_id));
}

// The parameter is the display's mode.
class Off_view_jumps : public Located_map, public testing::WithParamInterface<std::int32_t>
{
};

TEST_P(Off_view_jumps, a_fix_outside_the_view_after_one_outside_jumps_without_ping)
{
    display->set_mode(GetParam());
    // Far outside the view of ±1000 m. This first fix has no earlier one to move from, and still
    // it must not ping.
    ASSERT_TRUE(display->on_position_changed(fix_at(5000, 5000, 0, 30, 2)));
    EXPECT_FALSE(layer->is_graphic_visible(ping_id));
    // The jump is 1000 m, or 50 pixels, which inside the view would be animated. No pulse runs
    // before the checks, so they see what the call itself has done.
    ASSERT_TRUE(display->on_position_changed(fix_at(6000, 5000, 0, 60, 2)));
    EXPECT_FALSE(layer->is_graphic_visible(ping_id));
    for (const auto id : { ping_id, location_id })
        EXPECT_DOUBLE_EQ(point_of(id).x, 6000) << id;
    // The course symbol turns at once too.
    EXPECT_TRUE(same_symbol(graphic(location_id)->symbol(), course_symbol));
    // In the view the angle would be reached over several pulses. Here it is there at once.
    EXPECT_FLOAT_EQ(layer->graphic_angle(location_id), 60);
}

// In both modes a moving location shows the course symbol, so the checks hold for either.
INSTANTIATE_TEST_SUITE_P(Location_display, Off_view_jumps, testing::Values(0, 1));

TEST_F(Located_map, accuracy_circles_have_the_accuracy_as_radius_and_bad_accuracies_none)
{
    struct Case
    {
        double accuracy;
        bool circle;
    };
    // Good and bad accuracies alternate at first, so a bad one has a circle to remove and a good
    // one has to bring it back.
    const Case cases[] = { { 30, true }, { 0, false }, { 45, true }, { nan, false }, { 10, true }, { -5, false },
        { std::numeric_limits<double>::infinity(), false } };
    for (const auto& c : cases) {
        // The fixes share one place, so the circle must follow the accuracy even when the location
        // does not move.
        ASSERT_TRUE(display->on_position_changed(fix_at(100, 100, c.accuracy)));
        const auto circle = layer->graphic_geometry(accuracy_id);
        if (!c.circle) {
            EXPECT_EQ(circle, nullptr) << c.accuracy;
            // A bad accuracy is stored as 0 and not as it came in, which covers NaN, negative and
            // infinite values.
            EXPECT_EQ(display->fix().accuracy, 0) << c.accuracy;
            continue;
        }
        ASSERT_NE(circle, nullptr) << c.accuracy;
        EXPECT_EQ(circle->get_type(), Geometry::Geometry_type::Polygon);
        const auto box = Geometry::envelope_2D_of(*circle);
        // The width is twice the radius: an accuracy of 30 m gives a box 60 m wide.
        EXPECT_NEAR(box.get_width(), 2 * c.accuracy, 1e-9) << c.accuracy;
        EXPECT_NEAR(box.get_center().x, 100, 1e-9) << c.accuracy;
    }
}

TEST_F(Located_map, in_a_geographic_map_an_accuracy_of_one_degree_of_metres_is_a_one_degree_circle)
{
    // Replaces the Web Mercator map from SetUp, so that map units are degrees.
    open_map(4326, { -10, -10, 10, 10 });
    ASSERT_TRUE(display->on_position_changed(fix_at(2, 3, 111194.87222222223)));
    const auto circle = layer->graphic_geometry(accuracy_id);
    ASSERT_NE(circle, nullptr);
    const auto box = Geometry::envelope_2D_of(*circle);
    // A radius of one degree round longitude 2 reaches from 1 to 3, and the height is 2 as well.
    EXPECT_NEAR(box.xmin, 1, 1e-12);
    EXPECT_NEAR(box.xmax, 3, 1e-12);
    EXPECT_NEAR(box.ymax - box.ymin, 2, 1e-12);
}

TEST_F(Located_map, the_symbol_follows_the_mode_and_the_speed)
{
    struct Case
    {
        std::int32_t mode;
        double speed;
        const char* shows;
    };
    const Case cases[] = { { 0, 0, "default" }, { 0, 3, "course" }, { 1, 3, "course" }, { 1, 0, "default" },
        { 2, 3, "navigation" }, { 2, 0, "default" }, { 3, 0, "compass" }, { 3, 3, "compass" } };
    double x = 0;
    for (const auto& c : cases) {
        display->set_mode(c.mode);
        // Each fix is 100 m, or five pixels, further on and so counts as a move. The last, at 800,
        // still lies within the ±1000 m of the map's extent.
        ASSERT_TRUE(display->on_position_changed(fix_at(x += 100, 0, 0, 90, c.speed)));
        const auto shown = graphic(location_id)->symbol();
        const std::string what = std::string(c.shows) + " in mode " + std::to_string(c.mode);
        // A string, so that the comparisons below go by text and not by pointer.
        const std::string shows = c.shows;
        if (shows == "navigation") {
            ASSERT_NE(shown, nullptr) << what;
            // The navigation symbol is a clone the test has no pointer to. It is known by the
            // course symbol's id together with the screen alignment.
            EXPECT_EQ(shown->id(), course_symbol->id()) << what;
            EXPECT_EQ(static_cast<const Marker_symbol&>(*shown).angle_alignment(), Marker_symbol::screen) << what;
        } else {
            const auto& expected = shows == "default" ? default_symbol
                : shows == "course"                   ? course_symbol
                                                      : compass_symbol;
            EXPECT_TRUE(same_symbol(shown, expected)) << what;
        }
    }
    // The course symbol keeps its map alignment although its clone stands upright. Both symbols
    // here came from marker(), so their alignments differ because the display sets them on the
    // symbols it is given.
    EXPECT_EQ(static_cast<const Marker_symbol&>(*course_symbol).angle_alignment(), Marker_symbol::map);
    EXPECT_EQ(static_cast<const Marker_symbol&>(*compass_symbol).angle_alignment(), Marker_symbol::screen);
}

TEST_F(Located_map, a_new_symbol_replaces_the_one_shown)
{
    // With the speed above 0 and no mode chosen, the course symbol is the one shown.
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0, 0, 0, 5)));
    ASSERT_TRUE(same_symbol(graphic(location_id)->symbol(), course_symbol));
    const std::shared_ptr<Symbol> other_course = marker({ 9, 9, 9, 255 });
    display->set_course_symbol(other_course);
    EXPECT_TRUE(same_symbol(graphic(location_id)->symbol(), other_course));
    // The default symbol is not shown: nothing changes on the graphic.
    display->set_default_symbol(marker({ 1, 1, 1, 255 }));
    EXPECT_TRUE(same_symbol(graphic(location_id)->symbol(), other_course));

    // In the navigation mode the graphic shows the new course symbol's
    // upright clone, and a newer course symbol replaces that clone.
    display->set_mode(Location_display::mode_navigation);
    const auto upright = graphic(location_id)->symbol();
    EXPECT_EQ(upright->id(), other_course->id());
    EXPECT_EQ(static_cast<const Marker_symbol&>(*upright).angle_alignment(), Marker_symbol::screen);
    const std::shared_ptr<Symbol> newest_course = marker({ 7, 7, 7, 255 });
    // The clone must be made anew from the symbol given here, or the graphic would keep showing
    // the former one.
    display->set_course_symbol(newest_course);
    EXPECT_EQ(graphic(location_id)->symbol()->id(), newest_course->id());
    EXPECT_EQ(
        static_cast<const Marker_symbol&>(*graphic(location_id)->symbol()).angle_alignment(), Marker_symbol::screen);
}

TEST_F(Located_map, the_course_symbol_turns_to_the_direction_the_shorter_way)
{
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0, 0, 170, 5)));
    run_for(0.5);
    EXPECT_FLOAT_EQ(layer->graphic_angle(location_id), 170);
    // The same place with a new direction: the symbol turns although nothing moves. From 170 to
    // -170 it is 20 degrees across 180, against 340 the other way.
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0, 0, -170, 5)));
    pulse_after(0);
    pulse_after(0.125);
    // Half way from 170 to 190 along the eased curve, past 180.
    const float half_way = layer->graphic_angle(location_id);
    // Angles wrap at 180, so a value half way reads either just below 180 or just above -180. A
    // turn the long way would pass through 0 and fail both conditions.
    EXPECT_TRUE(half_way > 175 || half_way < -170) << half_way;
    run_for(0.3);
    EXPECT_FLOAT_EQ(layer->graphic_angle(location_id), -170);
}

// The wander factor, the x of the second fix, and whether the map is expected to recentre on it.
class Wandering : public Located_map, public testing::WithParamInterface<std::tuple<float, double, bool>>
{
};

TEST_P(Wandering, the_default_mode_recentres_when_the_location_leaves_the_wander_extent)
{
    const auto [factor, x, recentres] = GetParam();
    display->set_wander_extent_factor(factor);
    display->set_mode(Location_display::mode_default);
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0)));
    run_for(1.2);
    // The view has to start centred on 0, as the distances in the table count from there.
    ASSERT_NEAR(centre().x, 0, 1e-9);
    // The factor scales half the view's width of 1000 m. With 0.5 the limit is 500 m, so 400
    // leaves the view alone and 600 recentres it. With 0 a fix at 100 is already outside.
    ASSERT_TRUE(display->on_position_changed(fix_at(x, 0)));
    run_for(1.2);
    // A recentred map has the new fix itself in its centre, not merely inside the wander extent.
    EXPECT_NEAR(centre().x, recentres ? x : 0, 1e-6) << factor << " " << x;
}

INSTANTIATE_TEST_SUITE_P(Location_display, Wandering,
    testing::Values(std::make_tuple(0.0f, 100.0, true), std::make_tuple(1.0f, 900.0, false),
        std::make_tuple(1.0f, 1100.0, true), std::make_tuple(0.5f, 400.0, false), std::make_tuple(0.5f, 600.0, true),
        std::make_tuple(7.0f, 900.0, false)));

TEST_F(Located_map, the_navigation_mode_shows_the_location_at_its_height_above_the_bottom)
{
    ASSERT_TRUE(display->on_position_changed(fix_at(300, -200, 0, 0, 4)));
    // Mode and height factor change after the fix, so the display must apply them to the location
    // it already has.
    display->set_mode(Location_display::mode_navigation);
    display->set_navigation_point_height_factor(0.25f);
    run_for(1.5);
    float sx = 0;
    float sy = 0;
    ASSERT_TRUE(map->to_screen_point(300, -200, sx, sy));
    // Half of the 100 pixels across.
    EXPECT_NEAR(sx, 50, 1e-3);
    // A quarter of the height above the bottom edge.
    EXPECT_NEAR(sy, 75, 1e-3);
    EXPECT_NEAR(map->display_properties()->anchor.y, 25, 1e-9);
}

TEST_F(Located_map, the_navigation_mode_turns_the_map_to_the_course_and_the_compass_mode_to_the_azimuth)
{
    display->set_mode(Location_display::mode_navigation);
    // The speed makes this a course to turn to. The map takes the fix's direction of 45 degrees as
    // its rotation.
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0, 0, 45, 4)));
    run_for(1.2);
    EXPECT_NEAR(map->rotation(), 45, 1e-6);

    display->set_mode(Location_display::mode_compass);
    // The symbol changes with the mode alone, without a further fix.
    EXPECT_TRUE(same_symbol(graphic(location_id)->symbol(), compass_symbol));
    display->on_compass_reading(-90);
    run_for(1);
    EXPECT_NEAR(map->rotation(), -90, 1e-6);
    // Readings outside the compass mode turn nothing.
    display->set_mode(Location_display::mode_off);
    display->on_compass_reading(10);
    run_for(1);
    // The map keeps its last rotation: leaving the compass mode neither turns it back nor lets
    // later readings through.
    EXPECT_NEAR(map->rotation(), -90, 1e-6);
}

TEST_F(Located_map, the_compass_mode_pans_back_to_the_location_when_the_view_left_it)
{
    display->set_mode(Location_display::mode_compass);
    ASSERT_TRUE(display->on_position_changed(fix_at(200, 0)));
    run_for(1.2);
    ASSERT_NEAR(centre().x, 200, 1e-6);
    // Puts the centre 500 m away from the location, as a user dragging the map would.
    map->set_center_locked(-300, 0);
    // The reading starts the pan. No new fix arrives, so the display goes back to the location it
    // remembers.
    display->on_compass_reading(0);
    run_for(1.2);
    EXPECT_NEAR(centre().x, 200, 1e-6);
}

TEST_F(Located_map, turning_auto_pan_off_cancels_the_pan_under_way)
{
    // With a factor of 0, leaving the centre is enough to start a pan.
    display->set_wander_extent_factor(0);
    display->set_mode(Location_display::mode_default);
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0)));
    run_for(1.2);
    ASSERT_TRUE(display->on_position_changed(fix_at(800, 0)));
    pulse_after(0);
    // A tenth of a second into the pan, so the centre is on its way but not there.
    pulse_after(0.1);
    const double part_way = centre().x;
    ASSERT_GT(part_way, 0);
    ASSERT_LT(part_way, 800);
    display->set_mode(Location_display::mode_off);
    run_for(1);
    // Compared exactly: the pan stops where it was, neither finishing nor going back.
    EXPECT_DOUBLE_EQ(centre().x, part_way);
}

TEST_F(Located_map, a_map_destroyed_while_its_display_animates_releases_the_location_layer)
{
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0, 10)));
    // The second fix starts a move of 25 pixels, and the pulse below sets it going, so animations
    // are running when the map goes.
    ASSERT_TRUE(display->on_position_changed(fix_at(500, 0, 10)));
    pulse_after(0);
    // Watches the layer without keeping it alive.
    const std::weak_ptr<Graphics_layer> weak_layer = layer;
    layer.reset();
    display.reset();
    map.reset();
    // With the test's three pointers gone, a layer still alive would be held by an animation or by
    // a cycle of shared pointers.
    EXPECT_TRUE(weak_layer.expired());
}

TEST_F(Located_map, animating_a_graphic_that_left_the_layer_ends_its_animations_quietly)
{
    ASSERT_TRUE(display->on_position_changed(fix_at(0, 0, 10)));
    ASSERT_TRUE(display->on_position_changed(fix_at(500, 0, 10)));
    // No pulse has run since the second fix, so its animations still have everything to do when
    // their graphics vanish.
    layer->remove_all_graphics();
    EXPECT_NO_THROW(run_for(1));
}

TEST_F(Located_map, a_display_whose_map_is_gone_ignores_fixes)
{
    // Keeps the display alive on its own after the map has gone.
    const auto orphan = display;
    map.reset();
    EXPECT_FALSE(orphan->on_position_changed(fix_at(0, 0)));
    // Nothing to compare here: the call only has to return.
    orphan->on_compass_reading(20);
}

// cs2cs reads longitude and latitude in degrees and writes Web Mercator
// metres.
std::vector<double> web_mercator_by_cs2cs(const std::vector<double>& degrees)
{
    std::ostringstream command;
    // Seventeen significant digits carry a double through text without loss.
    command.precision(17);
    command << "printf '";
    // Takes longitude and latitude in pairs, so the list must have an even length. The backslash
    // is doubled so that the shell's printf, not C++, makes the line end.
    for (std::size_t i = 0; i < degrees.size(); i += 2)
        command << degrees[i] << ' ' << degrees[i + 1] << " 0\\n";
    // The target is a sphere of radius 6378137 m, as Web Mercator has it. The null grid keeps PROJ
    // from shifting between the datums.
    command << "' | cs2cs -f %.9f +proj=longlat +datum=WGS84 +no_defs +to +proj=merc +a=6378137 +b=6378137 "
               "+lat_ts=0 +lon_0=0 +x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +no_defs";
    std::vector<double> out;
    FILE* pipe = popen(command.str().c_str(), "r");
    // An empty list makes the caller's check of the size fail, so a pipe that did not open is not
    // overlooked.
    if (pipe == nullptr)
        return out;
    double x = 0;
    double y = 0;
    double z = 0;
    // Each point comes back as three numbers, the height included though unused. Reading stops at
    // the end or at the first text that is no number.
    while (std::fscanf(pipe, "%lf %lf %lf", &x, &y, &z) == 3) {
        out.push_back(x);
        out.push_back(y);
    }
    pclose(pipe);
    return out;
}

TEST_F(Located_map, fixes_projected_into_web_mercator_agree_with_cs2cs_and_place_the_location)
{
    // Checked before anything is computed, so that a machine without the tool skips the test
    // instead of failing it.
    if (std::system("command -v cs2cs > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "PROJ's cs2cs (Debian proj-bin) is not installed";
    // The first two points lie a few hundred metres from the origin, inside the view: 0.001
    // degrees is about 111 m. The others are far outside, so both animated moves and jumps occur.
    const std::vector<double> degrees = { 0.001, 0.002, -0.004, 0.003, 13.4, 52.5, -122.42, 37.77, 151.2, -33.87 };
    const auto expected = web_mercator_by_cs2cs(degrees);
    // Guards the indexing below, which reads expected in step with degrees.
    ASSERT_EQ(expected.size(), degrees.size());
    const Test_position_source source(map->spatial_reference());
    for (std::size_t i = 0; i < degrees.size(); i += 2) {
        const auto fix = source.fix(degrees[i], degrees[i + 1], 5);
        EXPECT_NEAR(fix.x, expected[i], 1e-6) << degrees[i];
        EXPECT_NEAR(fix.y, expected[i + 1], 1e-6) << degrees[i + 1];
        ASSERT_TRUE(display->on_position_changed(fix));
        // Longer than a move takes, so the location has arrived, animated or not.
        run_for(1.2);
        EXPECT_NEAR(display->location_point().x, fix.x, 1e-6);
        EXPECT_NEAR(display->location_point().y, fix.y, 1e-6);
        // The circle has to follow to each place too, with the accuracy of 5 m given above.
        EXPECT_NEAR(point_of(accuracy_id).x, fix.x, 1e-6);
    }
}

} // namespace Location_display_test
