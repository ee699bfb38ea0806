// The graphics canvas layer on a map: drawn through the map's canvas
// drawable into a Mesa frame and read back, and hit-tested from the top.
// The map is 64 pixels of (0, 0, 64, 64): map (x, y) is the frame's pixel
// (x, y) from the bottom left and the screen point (x, 64 - y).

#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "hal/resources/Device.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/setup/initialize_map_renderer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "canvas_frames.h"
#include "gl_fixture.h"
#include "local_view_map.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace Graphics_canvas_layer_gl_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace HAL = Vexa_runtimecore::HAL;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Graphic_2D;
using Mr::Graphics_canvas_layer;
using Pixel = std::array<std::uint8_t, 4>;

// Red, green, blue and alpha bytes, in the order in which read_pixel returns them, so colours can
// be compared directly.
const Pixel red { 255, 0, 0, 255 };
const Pixel blue { 0, 0, 255, 255 };
const Pixel green { 0, 255, 0, 255 };
// The colour of the map's background as SetUp sets it; in the tests it means that nothing was
// drawn at a pixel.
const Pixel black { 0, 0, 0, 255 };

// Writes the colour as the JSON array a symbol expects: red becomes [255,0,0,255].
std::string rgba(const Pixel& colour)
{
    return "[" + std::to_string(colour[0]) + "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]) + ","
        + std::to_string(colour[3]) + "]";
}

// Makes a solid fill by reading symbol JSON. No outline is given, so the pixel checks deal with
// the fill alone.
std::shared_ptr<Mr::Symbol> fill_of(const Pixel& colour)
{
    Common::JSON_parser parser(R"({"type":"vexaSFS","style":"vexaSFSSolid","color":)" + rgba(colour) + "}");
    return Mr::read_symbol(parser);
}

// Builds the square from its lower left corner, clockwise. Only four corners are given, because
// close_all_paths supplies the last side.
std::shared_ptr<Mr::Graphic> square(double xmin, double ymin, double side, const Pixel& colour, int draw_order = 0)
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(xmin, ymin);
    polygon->line_to(xmin, ymin + side);
    polygon->line_to(xmin + side, ymin + side);
    polygon->line_to(xmin + side, ymin);
    polygon->close_all_paths();
    auto graphic = Graphic_2D::create(fill_of(colour), polygon);
    graphic->set_draw_order(draw_order);
    return graphic;
}

// A tap of 3 pixels at map (x, y).
Mr::Hit_query tap(double x, double y)
{
    // The screen's y axis runs down and the map's runs up, hence the flip: map (12, 48) is tapped
    // at screen (12, 16).
    return Mr::Hit_testable::make_hit_circle(float(x), float(64 - y), 3);
}

class Graphics_canvas_layer_gl : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite; the rasterizer and the map renderer are set up
    // for all of its tests together.
    static void SetUpTestSuite()
    {
        Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
        Mr::initialize_map_renderer();
    }
    void SetUp() override
    {
        // The layer must be initialised before it can answer hit tests; the last test in this file
        // shows the exception raised otherwise.
        layer->initialize(nullptr, nullptr, nullptr);
        map->set_background({ 0, 0, 0, 255 }, { 0, 0, 0, 0 }, 0, 1, true);
        // The layer must land at index 0, because TearDown removes it by that index. A fatal
        // failure here also skips the test body.
        ASSERT_EQ(map->add_layer(layer), 0);
        map->graphics_ready();
    }
    void TearDown() override
    {
        map->remove_layer_at(0);
    }

    // Draws frames until the condition holds and tells whether it did. Graphics need not appear in
    // the first frame, so tests wait for an expected pixel before checking that others stayed
    // black.
    bool frame_until(const std::function<bool()>& shown)
    {
        return Graphics_layers_test_support::frame_canvas_until(*map, device, shown);
    }
    Pixel at(int x, int y) const { return gl.read_pixel(x, y); }

    // Members are built in this order and destroyed in reverse, so gl exists before the device,
    // the map and the layer and outlives them.
    Graphics_layers_test_support::Canvas_test_clock clock;
    Gl_fixture gl { 64, 64 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(64);
    std::shared_ptr<Graphics_canvas_layer> layer = Graphics_canvas_layer::create(nullptr);
};

TEST_F(Graphics_canvas_layer_gl, the_higher_draw_order_lies_on_top_in_pixels_and_in_hits)
{
    // Red covers 10 to 30 and blue 20 to 40 on both axes, so they overlap from 20 to 30. Red is
    // added first but has the higher draw order; if the order of adding decided, blue would lie on
    // top.
    const std::int64_t above = layer->add_graphic(square(10, 10, 20, red, 5));
    const std::int64_t below = layer->add_graphic(square(20, 20, 20, blue, 3));
    // Waits at a point that only blue covers; (25, 25) then shows which of the two lies on top.
    ASSERT_TRUE(frame_until([&] { return at(35, 35) == blue; }));
    EXPECT_EQ(at(25, 25), red);
    EXPECT_EQ(at(50, 50), black);

    // The second argument limits the number of results, counted from the top: 0 sets no limit and
    // 1 leaves only the topmost graphic.
    EXPECT_EQ(layer->hit_test(tap(25, 25), 0), (std::vector<std::int64_t> { above, below }));
    EXPECT_EQ(layer->hit_test(tap(25, 25), 1), (std::vector<std::int64_t> { above }));
    EXPECT_EQ(layer->hit_test(tap(35, 35), 0), (std::vector<std::int64_t> { below }));
    EXPECT_TRUE(layer->hit_test(tap(50, 50), 0).empty());
}

TEST_F(Graphics_canvas_layer_gl, hidden_graphics_and_graphics_outside_the_time_extent_are_neither_drawn_nor_hit)
{
    layer->set_time_aware(true);
    // The start time is read from attribute "t". The green square has none and is still expected
    // to show, while the blue one starts at 500, after the extent 0 to 100 ends.
    layer->set_start_time_field("t");
    map->set_time_extent(0, 100);
    const std::int64_t shown = layer->add_graphic(square(40, 40, 16, green));
    const auto hidden = square(4, 4, 16, red);
    hidden->set_visible(false);
    layer->add_graphic(hidden);
    const auto late = square(4, 40, 16, blue);
    late->set_attribute("t", Mr::Variant(std::int64_t(500)));
    layer->add_graphic(late);
    // No symbol and no renderer: nothing to draw it with.
    layer->add_graphic(Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(48, 12)));

    // Once green is shown the layer has been drawn, so black at the other places means left out
    // and not merely late.
    ASSERT_TRUE(frame_until([&] { return at(48, 48) == green; }));
    EXPECT_EQ(at(12, 12), black);
    EXPECT_EQ(at(12, 48), black);
    EXPECT_EQ(at(48, 12), black);
    // The taps go to the middle of the hidden square, the middle of the late square and the point
    // without a symbol, the same places as the pixels above.
    EXPECT_TRUE(layer->hit_test(tap(12, 12), 0).empty());
    EXPECT_TRUE(layer->hit_test(tap(12, 48), 0).empty());
    EXPECT_TRUE(layer->hit_test(tap(48, 12), 0).empty());
    EXPECT_EQ(layer->hit_test(tap(48, 48), 0), (std::vector<std::int64_t> { shown }));
}

TEST_F(Graphics_canvas_layer_gl, a_selected_graphic_glows_in_the_selection_colour_without_a_selection_symbol)
{
    // The highlight reaches a few pixels beyond the square's edge at x = 40.
    const std::int32_t id = layer->add_graphic(square(24, 24, 16, red));
    ASSERT_TRUE(frame_until([&] { return at(32, 32) == red; }));
    // Dark before the selection, so any colour that appears here later comes from the highlight.
    ASSERT_EQ(at(42, 32), black);

    layer->set_graphic_selected(id, true);
    ASSERT_TRUE(frame_until([&] { return at(42, 32) != black; }));
    // The glow fades outwards in the layer's selection colour (red in the
    // low byte): a channel the colour lacks stays dark.
    const Pixel glow = at(42, 32);
    // Channel 0 is the lowest byte, so shifting by 8 * channel picks red, green and blue in turn.
    // Alpha is not compared. The strength of the glow depends on the distance, so the test only
    // asks whether each channel is lit.
    const std::uint32_t colour = layer->highlight_colour();
    for (int channel = 0; channel < 3; ++channel) {
        if (((colour >> (8 * channel)) & 0xff) == 0)
            EXPECT_EQ(glow[channel], 0) << channel;
        else
            EXPECT_GT(glow[channel], 0) << channel;
    }
    // The glow lies around the square and leaves its fill unchanged.
    EXPECT_EQ(at(32, 32), red);

    // With a selection symbol, that symbol and no glow.
    layer->set_selection_symbol(fill_of(blue));
    // The graphic is still selected, so its fill turns from red to the symbol's blue, and the glow
    // must be gone from the same pixel that showed it.
    ASSERT_TRUE(frame_until([&] { return at(32, 32) == blue; }));
    EXPECT_EQ(at(42, 32), black);
}

TEST_F(Graphics_canvas_layer_gl, a_layer_that_is_not_selectable_highlights_nothing)
{
    layer->set_selectable(false);
    const auto graphic = square(24, 24, 16, red);
    // Selected on the graphic itself before it is added, so the layer receives it with the flag
    // already set and must still draw it plainly.
    graphic->set_selected(true);
    layer->add_graphic(graphic);
    ASSERT_TRUE(frame_until([&] { return at(32, 32) == red; }));
    EXPECT_EQ(at(42, 32), black);
}

TEST_F(Graphics_canvas_layer_gl, hiding_the_layer_completes_waiting_hit_tests_empty)
{
    layer->add_graphic(square(24, 24, 16, red));
    std::promise<std::vector<std::int64_t>> answered;
    // The callback holds answered by reference, so the test waits for the answer before the
    // promise goes out of scope.
    layer->hit_test_async(
        tap(32, 32), [&](const std::shared_ptr<Mr::Hit_test_request>& request) { answered.set_value(request->results); },
        0);
    // No frame is drawn and no pulse is given after this call, so hiding the layer must itself
    // lead to the waiting request being completed.
    layer->set_visible(false);
    auto future = answered.get_future();
    // The time limit turns an answer that never comes into a failure; calling get straight away
    // would block forever.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(future.get().empty());
}

TEST_F(Graphics_canvas_layer_gl, queued_hit_tests_are_answered_by_the_periodic_step)
{
    const std::int64_t id = layer->add_graphic(square(24, 24, 16, red));
    std::promise<std::vector<std::int64_t>> answered;
    layer->hit_test_async(
        tap(32, 32), [&](const std::shared_ptr<Mr::Hit_test_request>& request) { answered.set_value(request->results); },
        1);
    auto future = answered.get_future();
    // Alternates a pulse with a wait of up to 5 ms, at most 500 times, which bounds the waiting at
    // about 2.5 seconds. It stops as soon as the answer is there.
    for (int i = 0; i < 500 && future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready; ++i)
        map->pulse();
    // A wait of zero only asks for the state, so that get below cannot block.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(future.get(), (std::vector<std::int64_t> { id }));
}

// Uses no fixture, since both calls must fail before anything is drawn. The layer is at first both
// unbound and uninitialised, and the message shows that the binding is checked first.
TEST(Graphics_canvas_layer_hit_test, fails_unbound_and_before_initialisation)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    try {
        layer->hit_test(tap(1, 1), 0);
        ADD_FAILURE() << "an unbound layer answered";
    } catch (const Common::Internal_error_exception& error) {
        EXPECT_EQ(error.code(), 19);
        EXPECT_EQ(error.message(), "Graphics layer is not bound to a map");
    }
    const auto map = Graphics_layers_test_support::local_view_map(64);
    // Binding removes the first reason to fail, so the same call now reaches the check for
    // initialisation. Both errors carry code 19; only the message tells them apart.
    ASSERT_TRUE(layer->bind(map));
    try {
        layer->hit_test(tap(1, 1), 0);
        ADD_FAILURE() << "an uninitialised layer answered";
    } catch (const Common::Internal_error_exception& error) {
        EXPECT_EQ(error.code(), 19);
        EXPECT_EQ(error.message(), "Layer has not been initialized!");
    }
    layer->unbind(true);
}

} // namespace Graphics_canvas_layer_gl_test
