// Symbols hit where they paint: markers with offsets, turned offsets, a
// circular pick against its bounding square, the far side of the date line
// and picks that name no area.

#include "map_renderer/graphics_layers/Pick_helper.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Pick_helper_test {

namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Pick_helper;

// 100 × 100 pixels, one map unit a pixel, (0, 0) in the middle.
std::shared_ptr<Mr::Display_properties> view(const Geometry::Point_2D& centre = { 0, 0 })
{
    return Mr::Display_properties::create(100, 100, 1, 1, centre, 1, 0);
}

std::vector<Geometry::Point_2D> circle(double x, double y, double radius)
{
    std::vector<Geometry::Point_2D> ring;
    for (int i = 0; i < 32; ++i) {
        const double a = i * 2 * 3.14159265358979323846 / 32;
        ring.push_back({ x + radius * std::cos(a), y + radius * std::sin(a) });
    }
    return ring;
}

std::vector<Geometry::Point_2D> square(double x, double y, double half)
{
    return { { x - half, y - half }, { x + half, y - half }, { x + half, y + half }, { x - half, y + half } };
}

std::shared_ptr<Mr::Simple_marker_symbol> marker(float size_points)
{
    return std::make_shared<Mr::Simple_marker_symbol>(
        Mr::Simple_marker_symbol::circle, size_points, Mr::Color(255, 0, 0, 255));
}

bool hit(const std::vector<Geometry::Point_2D>& pick, const std::shared_ptr<Mr::Symbol>& symbol, double x, double y,
    double angle = 0, std::int32_t mode = Pick_helper::offsets_with_view,
    std::shared_ptr<Mr::Display_properties> display = view())
{
    Pick_helper helper(pick, { -30, -30, 30, 30 }, std::move(display), 1.0, true, mode);
    return helper.hit_test(angle, std::make_shared<Geometry::Point>(x, y), symbol);
}

TEST(Pick_helper, a_marker_is_hit_where_it_is_drawn)
{
    const auto dot = marker(10);
    EXPECT_TRUE(hit(circle(50, 50, 2), dot, 0, 0));
    EXPECT_FALSE(hit(circle(50, 50, 2), dot, 30, 0));

    // 10 points to the right are 13.3 pixels: hit there, not at the point.
    const auto offset = marker(6);
    offset->set_offsets(10, 0);
    EXPECT_TRUE(hit(circle(63.3, 50, 2), offset, 0, 0));
    EXPECT_FALSE(hit(circle(50, 50, 2), offset, 0, 0));
}

// Each kind of simple symbol just inside and just outside the edge of a tap:
// plain markers are answered by their shapes to a tenth of a pixel; those
// that are drawn (outline, offset, cross, turned square) to a pixel and a
// half, past what anti-aliasing decides.
TEST(Pick_helper, symbol_kinds_at_the_decision_edge)
{
    // 8 points are 10.67 pixels: half of it, and the triangle's reach above
    // and below its anchor.
    const double r = 8 * 96.0 / 72.0 / 2;
    const double d = 2 * r;
    const auto shape
        = [](int style) { return std::make_shared<Mr::Simple_marker_symbol>(style, 8.0f, Mr::Color(255, 0, 0, 255)); };
    const auto outlined = shape(Mr::Simple_marker_symbol::circle);
    outlined->set_outline(std::make_shared<Mr::Simple_line_symbol>(Mr::Color(0, 0, 255, 255), 2.0f, 5));
    const auto offset = shape(Mr::Simple_marker_symbol::square);
    offset->set_offsets(0, 0.75f);
    struct Case
    {
        const char* kind;
        std::shared_ptr<Mr::Symbol> symbol;
        std::vector<Geometry::Point_2D> tap;
        // The anchor on the edge, and the way out of the tap.
        Geometry::Point_2D edge;
        Geometry::Point_2D outward;
        double margin;
        double angle;
    };
    const std::vector<Case> cases = {
        { "circle, square tap", shape(Mr::Simple_marker_symbol::circle), square(50, 50, 5), { 5 + r, 0 }, { 1, 0 }, 0.1,
            0 },
        { "circle, round tap", shape(Mr::Simple_marker_symbol::circle), circle(50, 50, 5), { 5 + r, 0 }, { 1, 0 }, 0.1,
            0 },
        { "circle, turned", shape(Mr::Simple_marker_symbol::circle), circle(50, 50, 5), { 0, 5 + r }, { 0, 1 }, 0.1,
            33 },
        { "square", shape(Mr::Simple_marker_symbol::square), square(50, 50, 5), { 5 + r, 5 + r }, { 1, 1 }, 0.1, 0 },
        { "diamond", shape(Mr::Simple_marker_symbol::diamond), square(50, 50, 5), { 5 + r, 0 }, { 1, 0 }, 0.1, 0 },
        { "triangle, apex", shape(Mr::Simple_marker_symbol::triangle), square(50, 50, 5), { 0, -5 - 2 * d / 3 },
            { 0, -1 }, 0.1, 0 },
        { "triangle, base", shape(Mr::Simple_marker_symbol::triangle), square(50, 50, 5), { 0, 5 + d / 3 }, { 0, 1 },
            0.1, 0 },
        { "outlined circle", outlined, circle(50, 50, 5), { 5 + r + 1, 0 }, { 1, 0 }, 1.5, 0 },
        { "offset square", offset, square(50, 50, 5), { 0, -5 - r - 1 }, { 0, -1 }, 1.5, 0 },
        { "cross", shape(Mr::Simple_marker_symbol::cross), square(50, 50, 5), { 5 + r, 0 }, { 1, 0 }, 1.5, 0 },
        { "turned square", shape(Mr::Simple_marker_symbol::square), square(50, 50, 5), { 5 + r * std::sqrt(2.0), 0 },
            { 1, 0 }, 1.5, 45 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const double length = std::hypot(c.outward.x, c.outward.y);
        const auto at = [&](double along) {
            return Geometry::Point_2D { c.edge.x + c.outward.x / length * along,
                c.edge.y + c.outward.y / length * along };
        };
        const auto inside = at(-c.margin);
        const auto outside = at(c.margin);
        EXPECT_TRUE(hit(c.tap, c.symbol, inside.x, inside.y, c.angle));
        EXPECT_FALSE(hit(c.tap, c.symbol, outside.x, outside.y, c.angle));
    }
}

// Lines and fills beside the edge of the same tap: solid ones by their
// shapes (round caps and joins), dashes and hatches drawn.
TEST(Pick_helper, line_and_fill_kinds_at_the_decision_edge)
{
    // 6 points are 8 pixels: 4 on either side of the path.
    const double half = 4;
    const auto line
        = [](int style) { return std::make_shared<Mr::Simple_line_symbol>(Mr::Color(0, 0, 255, 255), 6.0f, style); };
    const auto fill = [&](bool outlined, int style) {
        auto symbol = std::make_shared<Mr::Simple_fill_symbol>();
        symbol->set_color(Mr::Color(0, 255, 0, 255));
        symbol->set_style(style);
        if (outlined)
            symbol->set_outline(line(Mr::Simple_line_symbol::solid));
        return symbol;
    };
    // A horizontal line at height y, a line from x rightwards, a square
    // from x rightwards.
    const auto level = [](double y) {
        auto path = std::make_shared<Geometry::Polyline>();
        path->start_path(-30, y);
        path->line_to(30, y);
        return path;
    };
    const auto from = [](double x) {
        auto path = std::make_shared<Geometry::Polyline>();
        path->start_path(x, 0);
        path->line_to(x + 30, 0);
        return path;
    };
    const auto block = [](double x) {
        auto area = std::make_shared<Geometry::Polygon>();
        area->start_path(x, -20);
        area->line_to(x, 20);
        area->line_to(x + 20, 20);
        area->line_to(x + 20, -20);
        area->close_all_paths();
        return area;
    };
    struct Case
    {
        const char* kind;
        std::shared_ptr<Mr::Symbol> symbol;
        // The geometry placed `along` beyond its edge, away from the tap.
        std::function<std::shared_ptr<Geometry::Geometry>(double along)> at;
        double margin;
    };
    const std::vector<Case> cases = {
        { "solid line, side", line(Mr::Simple_line_symbol::solid), [&](double a) { return level(-5 - half - a); },
            0.1 },
        { "solid line, round cap", line(Mr::Simple_line_symbol::solid), [&](double a) { return from(5 + half + a); },
            0.1 },
        { "solid fill", fill(false, Mr::Simple_fill_symbol::solid), [&](double a) { return block(5 + a); }, 0.1 },
        { "outlined fill", fill(true, Mr::Simple_fill_symbol::solid), [&](double a) { return block(5 + half + a); },
            0.1 },
        { "empty fill, outline", fill(true, Mr::Simple_fill_symbol::null),
            [&](double a) { return block(5 + half + a); }, 0.1 },
        { "dashed line", line(Mr::Simple_line_symbol::dash), [&](double a) { return level(-5 - half - a); }, 1.5 },
        { "hatched fill", fill(false, Mr::Simple_fill_symbol::vertical), [&](double a) { return block(5 + a); }, 1.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const double along : { -c.margin, c.margin }) {
            Pick_helper helper(
                square(50, 50, 5), { -30, -30, 30, 30 }, view(), 1.0, true, Pick_helper::offsets_with_view);
            EXPECT_EQ(helper.hit_test(0, c.at(along), c.symbol), along < 0) << along;
        }
    }
    // An empty fill's inside is not painted: a tap well inside it misses.
    auto around = std::make_shared<Geometry::Polygon>();
    around->start_path(-25, -25);
    around->line_to(-25, 25);
    around->line_to(25, 25);
    around->line_to(25, -25);
    around->close_all_paths();
    Pick_helper helper(square(50, 50, 5), { -30, -30, 30, 30 }, view(), 1.0, true, Pick_helper::offsets_with_view);
    EXPECT_FALSE(helper.hit_test(0, around, fill(true, Mr::Simple_fill_symbol::null)));
    EXPECT_TRUE(helper.hit_test(0, around, fill(true, Mr::Simple_fill_symbol::solid)));
}

TEST(Pick_helper, with_offsets_turning_with_the_item_a_quarter_turn_moves_the_offset)
{
    const auto offset = marker(6);
    offset->set_offsets(10, 0);
    // The offset (x, y) turned by 90 degrees is (y, -x): 13.3 pixels below
    // the point on the screen, no longer to its right.
    const std::int32_t mode = Pick_helper::offsets_with_item;
    EXPECT_TRUE(hit(circle(50, 63.3, 2), offset, 0, 0, 90, mode));
    EXPECT_FALSE(hit(circle(63.3, 50, 2), offset, 0, 0, 90, mode));
    EXPECT_FALSE(hit(circle(50, 50, 2), offset, 0, 0, 90, mode));
}

TEST(Pick_helper, a_circular_pick_misses_what_only_its_bounding_square_covers)
{
    // A 2-point dot 12 pixels diagonally from the pick centre: outside the
    // circle of radius 10, inside the square around it.
    const auto dot = marker(2);
    EXPECT_FALSE(hit(circle(50, 50, 10), dot, 8.5, 8.5));
    EXPECT_TRUE(hit(square(50, 50, 10), dot, 8.5, 8.5));
}

TEST(Pick_helper, the_far_side_of_the_date_line_hits_the_shifted_copy)
{
    auto display = view({ 175, 0 });
    display->wrap_around = true;
    display->world_width = 360;
    // -175 is drawn again at 185, ten pixels right of the centre.
    EXPECT_TRUE(hit(circle(60, 50, 2), marker(6), -175, 0, 0, 1, display));
    auto flat = view({ 175, 0 });
    EXPECT_FALSE(hit(circle(60, 50, 2), marker(6), -175, 0, 0, 1, flat));
}

TEST(Pick_helper, picks_that_name_no_area_hit_nothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto dot = marker(10);
    EXPECT_FALSE(hit({ { 50, 50 }, { 51, 51 } }, dot, 0, 0));
    EXPECT_FALSE(hit({ { nan, 50 }, { 51, 51 }, { 50, 52 } }, dot, 0, 0));
    EXPECT_FALSE(hit(circle(50, 50, 0), dot, 0, 0));
    // Far larger than the view: clipped to it, and still answering.
    EXPECT_TRUE(hit(square(50, 50, 1e9), dot, 0, 0));
}

// A view centred on x 175 of a 360-wide world: pixel x maps to 125 + x.
TEST(Pick_helper, world_copies_are_those_the_pick_spans_and_their_windows_move_by_the_world_width)
{
    auto display = view({ 175, 0 });
    display->wrap_around = true;
    display->world_width = 360;
    struct Case
    {
        double pixel_x;
        std::int32_t first, last;
    };
    // Map x 128..132, 176..180 and 218..222: copy 0, copies 0 and 1, copy 1.
    for (const Case c : { Case { 5, 0, 0 }, Case { 53, 0, 1 }, Case { 95, 1, 1 } }) {
        const Pick_helper helper(square(c.pixel_x, 50, 2), { -30, -30, 30, 30 }, display, 1.0, true, 1);
        EXPECT_EQ(helper.first_world_copy(), c.first) << c.pixel_x;
        EXPECT_EQ(helper.last_world_copy(), c.last) << c.pixel_x;
        // The anchors whose symbols can reach the pick: round the pick in
        // copy 0, the same box a world to the left in copy 1.
        const Geometry::Envelope_2D own = helper.world_copy_window(0);
        const Geometry::Envelope_2D next = helper.world_copy_window(1);
        ASSERT_FALSE(own.is_empty());
        EXPECT_TRUE(own.contains(Geometry::Point_2D { 125 + c.pixel_x, 0 }));
        EXPECT_GT(own.xmax - own.xmin, 4);
        EXPECT_DOUBLE_EQ(next.xmin, own.xmin - 360);
        EXPECT_DOUBLE_EQ(next.xmax, own.xmax - 360);
        EXPECT_DOUBLE_EQ(next.ymin, own.ymin);
        EXPECT_DOUBLE_EQ(next.ymax, own.ymax);
    }
    // Without wrap-around there is only copy 0; a pick of no area has no window.
    const Pick_helper flat(square(95, 50, 2), { -30, -30, 30, 30 }, view({ 175, 0 }), 1.0, true, 1);
    EXPECT_EQ(flat.first_world_copy(), 0);
    EXPECT_EQ(flat.last_world_copy(), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Pick_helper none({ { nan, 50 }, { 51, 51 }, { 50, 52 } }, { -30, -30, 30, 30 }, display, 1.0, true, 1);
    EXPECT_TRUE(none.world_copy_window(0).is_empty());
    EXPECT_EQ(none.first_world_copy(), 0);
}

} // namespace Pick_helper_test
