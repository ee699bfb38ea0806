/*
 * Submits items to a draw queue and checks the pixels and the state it leaves behind: the clip
 * extents, the reuse of draw items, the cases in which nothing is drawn, and the highlight flag
 * for fills. Each test takes a queue from the Pass fixture, which ties a cleared bitmap, a started
 * request and a draw helper together. An item is acquired from the queue, filled in and submitted
 * to the same queue, which draws it into the bitmap at once.
 */
#include "map_renderer/canvas/Item_draw_queue.h"

#include "common/json/JSON_parser.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Item_draw_queue_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Geometry::Envelope_2D;

constexpr int size = 40;

// A 40 × 40 pixel pass over the map extent (0, 0, 40, 40), one map unit and
// one point a pixel.
struct Pass : ::testing::Test
{
    Pass()
    {
        bitmap.allocate(size, size);
        // The tests take alpha 0 as proof that nothing was drawn, so the bitmap has to start out
        // clear.
        std::memset(bitmap.pixels(), 0, bitmap.byte_size());
        canvas = std::make_shared<Kit::Canvas>(bitmap);
        request->world_width = 0;
        request->resolution = 1;
        helper->reference_scale = 1;
        // Map (20, 20) falls on device (20, 20) with y reversed, so x stays as it is and y becomes
        // 40 - y: the lower-left map corner (0, 0) is at the bottom left of the bitmap.
        helper->origin_x = 20;
        helper->origin_y = 20;
        helper->device_scale_x = 1;
        helper->device_scale_y = -1;
        helper->device_offset_x = 20;
        helper->device_offset_y = 20;
        helper->device_dirty = true;
        helper->set_target(canvas);
        // The request has to be running before anything is submitted; a canceled one draws
        // nothing.
        request->start();
    }

    Item_draw_queue queue_with_margin(const Envelope_2D& margin)
    {
        return Item_draw_queue(nullptr, request, helper, { 0, 0, size, size }, margin, 1.0);
    }

    // The alpha byte of the pixel at column x, row y.
    int alpha_at(int x, int y) const { return bitmap.pixels()[(y * size + x) * 4 + 3]; }

    static std::shared_ptr<Geometry::Polyline> line(double x0, double y0, double x1, double y1)
    {
        auto polyline = std::make_shared<Geometry::Polyline>();
        polyline->start_path(x0, y0);
        polyline->line_to(x1, y1);
        return polyline;
    }

    void submit(Item_draw_queue& queue, std::shared_ptr<Geometry::Geometry> geometry, std::shared_ptr<Symbol> symbol,
        float angle = 0)
    {
        const auto item = queue.acquire();
        item->geometry = std::move(geometry);
        item->symbol = std::move(symbol);
        item->angle = angle;
        queue.submit(item);
    }

    // Declared before the canvas that draws into it, so the bitmap outlives the fixture's own hold
    // on the canvas.
    Kit::Bitmap bitmap;
    std::shared_ptr<Kit::Canvas> canvas;
    std::shared_ptr<Canvas_layer::Render_properties> request = Canvas_layer::Render_properties::create();
    std::shared_ptr<Canvas_draw_helper> helper = std::make_shared<Canvas_draw_helper>(false);
    std::shared_ptr<Symbol> red_line
        = std::make_shared<Simple_line_symbol>(Color(255, 0, 0, 255), 2.0f, Simple_line_symbol::solid);
};

TEST_F(Pass, clip_extents_reach_past_the_pass_by_the_margin_and_the_test_by_one_and_a_half_units_more)
{
    const auto queue = queue_with_margin({ -1, -2, 3, 4 });
    // The margin is how far a symbol reaches from its geometry, so it applies to the opposite
    // side: one reaching 3 units to the right can enter the pass from 3 units left of it. xmin is
    // thus 0 - 3 = -3 and ymax 40 + 2 = 42, and the test extent adds 1.5 to each side, giving -4.5
    // and 43.5.
    const auto& test = queue.clip_test_extent();
    EXPECT_DOUBLE_EQ(test.xmin, -1.5 - 3);
    EXPECT_DOUBLE_EQ(test.ymin, -1.5 - 4);
    EXPECT_DOUBLE_EQ(test.xmax, 41.5 + 1);
    EXPECT_DOUBLE_EQ(test.ymax, 41.5 + 2);
    const auto& clip = queue.clip_extent();
    EXPECT_DOUBLE_EQ(clip.xmin, -3);
    EXPECT_DOUBLE_EQ(clip.ymax, 42);
}

TEST_F(Pass, a_line_far_past_the_pass_is_clipped_and_still_drawn_inside)
{
    // The line runs a million units past the pass on either side. At 2 points wide it covers rows
    // 29 and 30 completely, which is why the alpha in row 30 is exactly 255 in the first and the
    // last column.
    auto queue = queue_with_margin({ -1, -1, 1, 1 });
    // Map y 10 is pixel row 30.
    submit(queue, line(-1e6, 10, 1e6, 10), red_line);
    EXPECT_TRUE(queue.drew());
    EXPECT_EQ(alpha_at(0, 30), 255);
    EXPECT_EQ(alpha_at(39, 30), 255);
    EXPECT_EQ(alpha_at(20, 20), 0);
}

TEST_F(Pass, draw_items_are_rebuilt_only_when_the_symbol_or_angle_changes)
{
    auto queue = queue_with_margin({ 0, 0, 0, 0 });
    submit(queue, line(0, 5, 40, 5), red_line);
    submit(queue, line(0, 6, 40, 6), red_line);
    EXPECT_EQ(queue.draw_item_builds(), 1);
    // A new angle needs new draw items even for the same symbol. The clone below looks the same
    // and has the same angle, but it is another object and so counts as a change.
    submit(queue, line(0, 7, 40, 7), red_line, 30);
    EXPECT_EQ(queue.draw_item_builds(), 2);
    submit(queue, line(0, 8, 40, 8), red_line->clone(), 30);
    EXPECT_EQ(queue.draw_item_builds(), 3);
}

TEST_F(Pass, nothing_is_drawn_without_geometry_outside_the_pass_or_once_canceled)
{
    // With no margin the line at (100, 100) is well outside the test extent. The last line would
    // cross pixel row 30, so only the canceled request keeps it from being drawn.
    auto queue = queue_with_margin({ 0, 0, 0, 0 });
    submit(queue, nullptr, red_line);
    submit(queue, line(100, 100, 200, 100), red_line);
    EXPECT_FALSE(queue.drew());
    request->cancel();
    submit(queue, line(0, 10, 40, 10), red_line);
    EXPECT_FALSE(queue.drew());
    EXPECT_EQ(alpha_at(20, 30), 0);
}

std::shared_ptr<Symbol> fill_with_outline(std::shared_ptr<Symbol> outline)
{
    auto fill = std::make_shared<Simple_fill_symbol>();
    fill->set_color(Color(0, 0, 255, 255));
    fill->set_outline(std::move(outline));
    return fill;
}

// Builds a fill with a stroke on it from JSON; only the stroke's colour varies, so its alpha alone
// decides whether the outline is visible.
std::shared_ptr<Symbol> cim_polygon(const char* stroke_colour)
{
    Common::JSON_parser parser(std::string(R"({"type":"CIMPolygonSymbol","symbolLayers":[)")
        + R"({"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[255,0,0,255]}},)"
        + R"({"type":"CIMFilledStroke","width":1,"pattern":{"type":"CIMSolidPattern","color":)" + stroke_colour
        + "}}]}");
    return read_symbol(parser);
}

TEST_F(Pass, fills_without_a_visible_outline_put_their_fills_into_the_highlight)
{
    // An outline is invisible when it is missing, has width 0 or is fully transparent. The plain
    // line expects false as well, since it has no fill to put into the highlight.
    struct Case
    {
        const char* what;
        std::shared_ptr<Symbol> symbol;
        bool no_visible_outline;
    };
    const Case cases[] = {
        { "fill without outline", fill_with_outline(nullptr), true },
        { "outline width 0",
            fill_with_outline(
                std::make_shared<Simple_line_symbol>(Color(0, 0, 0, 255), 0.0f, Simple_line_symbol::solid)),
            true },
        { "transparent outline",
            fill_with_outline(std::make_shared<Simple_line_symbol>(Color(0, 0, 0, 0), 1.0f, Simple_line_symbol::solid)),
            true },
        { "opaque 1-point outline",
            fill_with_outline(
                std::make_shared<Simple_line_symbol>(Color(0, 0, 0, 255), 1.0f, Simple_line_symbol::solid)),
            false },
        { "CIM fill with a transparent stroke", cim_polygon("[0,0,0,0]"), true },
        { "CIM fill with an opaque stroke", cim_polygon("[0,0,0,255]"), false },
        { "line", red_line, false },
    };
    // One queue serves all cases, so highlight_fills must follow each submitted symbol: the value
    // true left by the third case has to be cleared again by the opaque outline in the fourth.
    auto queue = queue_with_margin({ 0, 0, 0, 0 });
    auto square = std::make_shared<Geometry::Polygon>();
    square->start_path(5, 5);
    square->line_to(5, 15);
    square->line_to(15, 15);
    square->line_to(15, 5);
    for (const auto& c : cases) {
        ASSERT_TRUE(c.symbol) << c.what;
        EXPECT_EQ(Item_draw_queue::no_visible_outline(*c.symbol), c.no_visible_outline) << c.what;
        submit(queue, square, c.symbol);
        EXPECT_EQ(helper->highlight_fills, c.no_visible_outline) << c.what;
    }
}

} // namespace Item_draw_queue_test
