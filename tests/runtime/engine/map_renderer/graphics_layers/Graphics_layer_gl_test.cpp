// Graphics layers drawn on a map into the GL framebuffer and read back:
// colours where graphics lie, draw order, visibility, opacity through the
// offscreen buffer, the release of device resources and the pixel pick.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/gl_extensions.h"
#include "hal/resources/Device.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "draw_when_built.h"
#include "gl_fixture.h"
#include "local_view_map.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <future>
#include <limits>
#include <string>
#include <thread>

namespace Graphics_layer_gl_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace HAL = Vexa_runtimecore::HAL;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Graphic_2D;
using Mr::Graphics_layer;
using Pixel = std::array<std::uint8_t, 4>;

std::shared_ptr<Mr::Symbol> symbol_of(const std::string& json)
{
    Common::JSON_parser parser(json);
    return Mr::read_symbol(parser);
}

std::string rgba(const Pixel& colour)
{
    return "[" + std::to_string(colour[0]) + "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]) + ","
        + std::to_string(colour[3]) + "]";
}

std::shared_ptr<Mr::Graphic> marker(double x, double y, const Pixel& colour, int size = 12)
{
    return Graphic_2D::create(symbol_of(R"({"type":"vexaSMS","style":"vexaSMSSquare","color":)" + rgba(colour)
                                  + R"(,"size":)" + std::to_string(size) + "}"),
        std::make_shared<Geometry::Point>(x, y));
}

std::shared_ptr<Mr::Graphic> square(double xmin, double ymin, double side, const Pixel& colour)
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(xmin, ymin);
    polygon->line_to(xmin, ymin + side);
    polygon->line_to(xmin + side, ymin + side);
    polygon->line_to(xmin + side, ymin);
    polygon->close_all_paths();
    return Graphic_2D::create(
        symbol_of(R"({"type":"vexaSFS","style":"vexaSFSSolid","color":)" + rgba(colour) + "}"), polygon);
}

const Pixel red { 255, 0, 0, 255 };
const Pixel green { 0, 255, 0, 255 };
const Pixel blue { 0, 0, 255, 255 };
const Pixel black { 0, 0, 0, 255 };

// A 64 × 64 map of (0, 0, 64, 64), one map unit a pixel: map (x, y) is the
// frame's pixel (x, y) from the bottom left.
class Graphics_layer_gl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map->set_background({ 0, 0, 0, 255 }, { 0, 0, 0, 0 }, 0, 1, true);
        ASSERT_EQ(map->add_layer(layer), 0);
        map->graphics_ready();
    }

    // Pulses until the layer has built everything, then draws one frame once
    // the buffer's redraw interval has passed.
    void frame() { Graphics_layers_test_support::draw_when_built(*map, *layer, device); }
    Pixel at(int x, int y) const { return gl.read_pixel(x, y); }

    std::future<std::vector<std::int64_t>> pick(float x, float y)
    {
        auto done = std::make_shared<std::promise<std::vector<std::int64_t>>>();
        auto future = done->get_future();
        layer->hit_test_async(
            Mr::Hit_testable::make_hit_circle(x, y, 3),
            [done](const std::shared_ptr<Mr::Hit_test_request>& request) { done->set_value(request->results); }, 1);
        return future;
    }

    Gl_fixture gl { 64, 64 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(64);
    std::shared_ptr<Graphics_layer> layer = Graphics_layer::create(nullptr, 1);
};

TEST_F(Graphics_layer_gl, a_marker_colours_the_centre_and_not_its_surroundings)
{
    layer->add_graphic(marker(32, 32, red));
    frame();
    EXPECT_EQ(at(32, 32), red);
    EXPECT_EQ(at(52, 32), black);
}

TEST_F(Graphics_layer_gl, a_fill_and_a_line_show_their_colours_inside_only)
{
    layer->add_graphic(square(4, 4, 20, green));
    auto line = std::make_shared<Geometry::Polyline>();
    line->start_path(4, 48);
    line->line_to(60, 48);
    layer->add_graphic(Graphic_2D::create(
        symbol_of(R"({"type":"vexaSLS","style":"vexaSLSSolid","color":[0,0,255,255],"width":3})"), line));
    frame();
    EXPECT_EQ(at(14, 14), green);
    EXPECT_EQ(at(30, 48), blue);
    EXPECT_EQ(at(30, 40), black);
    EXPECT_EQ(at(40, 14), black);
}

TEST_F(Graphics_layer_gl, higher_draw_orders_then_higher_ids_lie_on_top)
{
    auto above = square(10, 10, 20, red);
    above->set_draw_order(5);
    auto below = square(20, 20, 20, blue);
    below->set_draw_order(3);
    layer->add_graphic(above);
    layer->add_graphic(below);
    // Equal orders: the later graphic wins.
    layer->add_graphic(square(40, 4, 12, blue));
    layer->add_graphic(square(46, 4, 12, green));
    frame();
    EXPECT_EQ(at(25, 25), red);
    EXPECT_EQ(at(35, 35), blue);
    EXPECT_EQ(at(50, 10), green);
}

TEST_F(Graphics_layer_gl, a_hidden_graphic_leaves_the_next_frame)
{
    const std::int32_t id = layer->add_graphic(marker(32, 32, red));
    frame();
    ASSERT_EQ(at(32, 32), red);
    layer->set_graphic_visible(id, false);
    frame();
    EXPECT_EQ(at(32, 32), black);
    layer->set_graphic_visible(id, true);
    frame();
    EXPECT_EQ(at(32, 32), red);
}

TEST_F(Graphics_layer_gl, a_selected_graphic_is_drawn_with_the_layers_selection_symbol)
{
    layer->set_selection_symbol(marker(0, 0, blue)->symbol());
    const std::int32_t id = layer->add_graphic(marker(32, 32, red));
    frame();
    ASSERT_EQ(at(32, 32), red);
    layer->set_graphic_selected(id, true);
    frame();
    EXPECT_EQ(at(32, 32), blue);
    layer->set_graphic_selected(id, false);
    frame();
    EXPECT_EQ(at(32, 32), red);
}

TEST_F(Graphics_layer_gl, half_opacity_composites_once_through_the_offscreen_buffer)
{
    // Two graphics overlap: drawn once and composited, they do not show
    // through each other.
    layer->add_graphic(square(10, 10, 30, { 200, 100, 0, 255 }));
    layer->add_graphic(square(20, 20, 30, { 200, 100, 0, 255 }));
    layer->set_opacity(0.5f);
    frame();
    EXPECT_EQ(layer->offscreen_draw_count(), 1);
    for (const auto& [x, y] : { std::pair { 15, 15 }, std::pair { 30, 30 } }) {
        const Pixel p = at(x, y);
        EXPECT_LE(std::abs(p[0] - 100), 1) << x << "," << y;
        EXPECT_LE(std::abs(p[1] - 50), 1) << x << "," << y;
        EXPECT_EQ(p[2], 0);
    }
    EXPECT_EQ(at(5, 60), black);
}

TEST_F(Graphics_layer_gl, a_transparent_layer_draws_nothing_and_its_picks_wait)
{
    const std::int32_t id = layer->add_graphic(marker(32, 32, red));
    layer->set_opacity(0);
    auto picked = pick(32, 32);
    frame();
    EXPECT_EQ(at(32, 32), black);
    EXPECT_EQ(picked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);

    layer->set_opacity(1);
    frame();
    EXPECT_EQ(at(32, 32), red);
    ASSERT_EQ(picked.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(picked.get(), std::vector<std::int64_t> { id });
}

TEST_F(Graphics_layer_gl, the_pixel_pick_answers_the_topmost_graphic_drawn_under_the_tap)
{
    auto top = square(10, 10, 20, red);
    top->set_draw_order(2);
    const std::int32_t top_id = layer->add_graphic(top);
    layer->add_graphic(square(15, 15, 20, blue));
    frame();
    // Screen y runs down: map (20, 20) is screen (20, 44).
    auto both = pick(20, 44);
    auto none = pick(55, 5);
    frame();
    ASSERT_EQ(both.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(both.get(), std::vector<std::int64_t> { top_id });
    ASSERT_EQ(none.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(none.get().empty());

    // Asked on the drawing thread, one result comes from the pixels at once.
    EXPECT_EQ(layer->hit_test(Mr::Hit_testable::make_hit_circle(20, 44, 3), 1), std::vector<std::int64_t> { top_id });

    // A tap far larger than the view is clipped to it.
    auto huge = std::make_shared<std::promise<std::vector<std::int64_t>>>();
    auto answer = huge->get_future();
    layer->hit_test_async(
        Mr::Hit_testable::make_hit_circle(32, 32, 1e7f),
        [huge](const std::shared_ptr<Mr::Hit_test_request>& request) { huge->set_value(request->results); }, 1);
    frame();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(answer.get(), std::vector<std::int64_t> { top_id });
}

TEST_F(Graphics_layer_gl, a_time_aware_layer_shows_what_meets_the_maps_time_extent)
{
    auto graphic = marker(32, 32, red);
    graphic->set_attribute("seen", Mr::Variant(std::int64_t { 100 }));
    layer->add_graphic(graphic);
    layer->set_start_time_field("seen");
    layer->set_time_aware(true);
    map->set_time_extent(0, 50);
    frame();
    EXPECT_EQ(at(32, 32), black);
    EXPECT_TRUE(layer->hit_test(Mr::Hit_testable::make_hit_circle(32, 32, 4), 0).empty());
    map->set_time_extent(50, 150);
    frame();
    EXPECT_EQ(at(32, 32), red);
    EXPECT_EQ(layer->hit_test(Mr::Hit_testable::make_hit_circle(32, 32, 4), 0).size(), 1u);
}

// The pixel pick first draws the graphics ranked at or above the topmost one
// whose shape meets the tap; when those show nothing there, it draws the
// rest: a marker on top, outside the map's time extent, hides nothing.
TEST_F(Graphics_layer_gl, the_pixel_pick_looks_beneath_a_topmost_graphic_that_shows_nothing_there)
{
    auto hidden = marker(32, 32, red);
    hidden->set_attribute("seen", Mr::Variant(std::int64_t { 100 }));
    hidden->set_draw_order(5);
    auto shown = marker(32, 32, green);
    shown->set_attribute("seen", Mr::Variant(std::int64_t { 10 }));
    layer->add_graphic(hidden);
    const std::int32_t shown_id = layer->add_graphic(shown);
    layer->set_start_time_field("seen");
    layer->set_time_aware(true);
    map->set_time_extent(0, 50);
    frame();
    ASSERT_EQ(at(32, 32), green);
    EXPECT_EQ(layer->hit_test(Mr::Hit_testable::make_hit_circle(32, 32, 3), 1), std::vector<std::int64_t> { shown_id });
}

TEST_F(Graphics_layer_gl, bad_geometries_build_and_draw_beside_a_good_one)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto line_symbol = symbol_of(R"({"type":"vexaSLS","style":"vexaSLSSolid","color":[0,0,255,255],"width":2})");
    auto long_line = std::make_shared<Geometry::Polyline>();
    long_line->start_path(0, 8);
    // A quarter of a million vertices; the hit tests take a million.
    for (int i = 1; i < 250'000; ++i)
        long_line->line_to(i * 2.4e-4, 8 + (i % 2) * 1e-3);
    layer->add_graphic(Graphic_2D::create(line_symbol, long_line));
    layer->add_graphic(Graphic_2D::create(line_symbol, std::make_shared<Geometry::Polyline>()));
    layer->add_graphic(marker(nan, 10, red));
    layer->add_graphic(marker(1e300, -1e300, red));
    auto flat = std::make_shared<Geometry::Polygon>();
    flat->start_path(40, 40);
    flat->line_to(40, 40);
    flat->line_to(40, 40);
    flat->close_all_paths();
    layer->add_graphic(
        Graphic_2D::create(symbol_of(R"({"type":"vexaSFS","style":"vexaSFSSolid","color":[0,255,0,255]})"), flat));
    layer->add_graphic(marker(32, 32, red));
    frame();
    EXPECT_EQ(at(32, 32), red);
    EXPECT_EQ(at(30, 8), blue);
    EXPECT_EQ(at(50, 50), black);
    EXPECT_EQ(layer->hit_test(Mr::Hit_testable::make_hit_circle(32, 32, 4), 0).size(), 1u);
}

// Where the device has no 32-bit indices (CTest runs it once with the
// extension hidden), a buffer past 65,535 vertices overflows and the layer
// builds everything again into plain vertex buffers.
TEST_F(Graphics_layer_gl, an_overflowing_buffer_falls_back_to_vertex_buffers)
{
    if (HAL::has_gl_extension("GL_OES_element_index_uint"))
        GTEST_SKIP() << "the device has 32-bit indices";
    layer->add_graphic(marker(32, 32, red));
    frame();
    ASSERT_EQ(at(32, 32), red);
    std::vector<std::shared_ptr<Mr::Graphic>> many;
    for (int i = 0; i < 20'000; ++i)
        many.push_back(marker(4 + (i % 8), 4, green, 2));
    std::int32_t first = 0;
    std::int32_t last = 0;
    testing::internal::CaptureStderr();
    layer->add_graphics(many, first, last);
    frame();
    frame();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Graphics_layer::sequence_update_batch_(), overflow!\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Fall back to using vertex buffers\n"), std::string::npos) << written;
    EXPECT_EQ(at(32, 32), red);
    EXPECT_EQ(at(6, 4), green);
}

// A marker 12 points (16 pixels) right of its point, turned 90° clockwise
// by the renderer: turning round its centre it stays where its offset puts
// it; turning round its origin its offset turns with it, to below the
// point. Either way it is hit where it is drawn.
TEST_F(Graphics_layer_gl, turned_offset_markers_are_hit_where_they_are_drawn)
{
    struct Case
    {
        bool around_centre;
        Geometry::Point_2D drawn;
        Geometry::Point_2D empty;
    };
    for (const Case& c : { Case { false, { 48, 32 }, { 32, 16 } }, Case { true, { 32, 16 }, { 48, 32 } } }) {
        map->remove_layer_at(0);
        layer = Graphics_layer::create(nullptr, 1);
        ASSERT_EQ(map->add_layer(layer), 0);
        layer->set_marker_rotation_mode(c.around_centre);
        layer->set_renderer(Mr::Renderer::create_from_json_text(
            R"({"type":"simple","rotationExpression":"[Heading]","rotationType":"geographic",)"
            R"("symbol":{"type":"vexaSMS","style":"vexaSMSSquare","color":[255,0,0,255],"size":6,"xoffset":12}})"));
        auto graphic = Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(32, 32));
        graphic->set_attribute("Heading", Mr::Variant(90.0));
        const std::int64_t id = layer->add_graphic(graphic);
        frame();
        const auto hits = [&](const Geometry::Point_2D& p) {
            return layer->hit_test(Mr::Hit_testable::make_hit_circle(float(p.x), float(64 - p.y), 3), 0);
        };
        EXPECT_EQ(at(int(c.drawn.x), int(c.drawn.y)), red) << c.around_centre;
        EXPECT_EQ(hits(c.drawn), std::vector<std::int64_t> { id }) << c.around_centre;
        EXPECT_EQ(at(int(c.empty.x), int(c.empty.y)), black) << c.around_centre;
        EXPECT_TRUE(hits(c.empty).empty()) << c.around_centre;
    }
}

TEST_F(Graphics_layer_gl, after_a_release_the_next_draw_sets_the_buffer_up_again)
{
    layer->add_graphic(marker(32, 32, red));
    frame();
    ASSERT_EQ(at(32, 32), red);
    layer->release_graphics_hardware_resources();
    device->clear_color(0, 0, 0, 1, 1);
    frame();
    EXPECT_EQ(at(32, 32), red);
}

// A layer removed from its map hands its buffer over for a frame to free
// only while the buffer holds something on the GPU: once drawn and not
// released since. Otherwise the map would keep an empty buffer and report
// it as leaked when it goes without a context. The map's release reaches
// the layer also when a layer added since its last frame emptied the draw
// list.
TEST_F(Graphics_layer_gl, a_removed_layer_is_disposed_of_only_with_graphics_on_the_gpu)
{
    struct Case
    {
        const char* name;
        bool drawn;
        bool layer_added;
        bool released;
        std::size_t queued;
    };
    for (const Case& c :
        { Case { "drawn", true, false, false, 1 }, Case { "drawn then released", true, false, true, 0 },
            Case { "drawn, a layer added, released", true, true, true, 0 },
            Case { "never drawn", false, false, false, 0 } }) {
        SCOPED_TRACE(c.name);
        auto removed = Graphics_layer::create(nullptr, 1);
        ASSERT_EQ(map->add_layer(removed), 1);
        removed->add_graphic(marker(32, 32, red));
        if (c.drawn) {
            Graphics_layers_test_support::draw_when_built(*map, *removed, device);
            ASSERT_EQ(at(32, 32), red);
        }
        auto added = Graphics_layer::create(nullptr, 1);
        if (c.layer_added)
            map->add_layer(added);
        if (c.released)
            map->release_graphics(true);
        const std::size_t before = map->disposal_queue_size();
        map->remove_layer_at(1);
        EXPECT_EQ(map->disposal_queue_size() - before, c.queued);
        if (c.layer_added)
            map->remove_layer_at(1);
        map->graphics_ready();
        map->free_disposed_resources();
    }
}

// The pixel pick draws only the graphics whose symbols reach the tap: a
// crowd's member under each tap in turn, and a marker whose offset carries it
// far from its anchor, are still found where they are drawn.
TEST_F(Graphics_layer_gl, the_pixel_pick_finds_what_reaches_the_tap_among_many)
{
    std::vector<std::int32_t> row;
    for (int x = 4; x <= 60; x += 8)
        row.push_back(layer->add_graphic(marker(x, 10, green, 6)));
    auto far = marker(12, 40, red, 6);
    // 15 points to the right are 20 pixels.
    std::static_pointer_cast<Mr::Marker_symbol>(far->symbol())->set_offsets(15, 0);
    const std::int32_t far_id = layer->add_graphic(far);
    frame();
    ASSERT_EQ(at(32, 40), red);
    const auto tap
        = [&](float x, float y) { return layer->hit_test(Mr::Hit_testable::make_hit_circle(x, 64 - y, 3), 1); };
    EXPECT_EQ(tap(32, 40), std::vector<std::int64_t> { far_id });
    EXPECT_TRUE(tap(12, 40).empty());
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_EQ(tap(4 + 8 * float(i), 10), std::vector<std::int64_t> { row[i] }) << "marker " << i;
    EXPECT_TRUE(tap(32, 25).empty());
}

} // namespace Graphics_layer_gl_test
