// Tracks of a static graphics layer drawn through the map's canvas pass into
// a Mesa frame and read back: the latest observation in the latest
// renderer's colour, the others in the observation renderer's, the track
// line beneath them through the points in time order. The map is 256 pixels
// of (0, 0, 256, 256): map (x, y) is the frame's pixel (x, y).

#include "map_renderer/temporal/Temporal_renderer.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "hal/resources/Device.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Simple_renderer.h"
#include "map_renderer/setup/initialize_map_renderer.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "gl_fixture.h"
#include "local_view_map.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

namespace Temporal_renderer_canvas_gl_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace HAL = Vexa_runtimecore::HAL;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Pixel = std::array<std::uint8_t, 4>;

const Pixel red { 255, 0, 0, 255 };
const Pixel green { 0, 255, 0, 255 };
const Pixel blue { 0, 0, 255, 255 };
const Pixel black { 0, 0, 0, 255 };

std::atomic<std::int64_t> now_ms { 1000 };
std::int64_t test_ticks()
{
    return now_ms.load();
}

std::shared_ptr<Mr::Renderer> simple_renderer(const std::string& symbol_json)
{
    Common::JSON_parser parser(symbol_json);
    auto renderer = std::make_shared<Mr::Simple_renderer>();
    renderer->set_symbol(Mr::read_symbol(parser));
    return renderer;
}

std::shared_ptr<Mr::Renderer> square_markers(const char* colour)
{
    return simple_renderer(
        std::string(R"({"type":"vexaSMS","style":"vexaSMSSquare","size":12,"color":)") + colour + "}");
}

struct Observation
{
    double x;
    double y;
    std::int64_t time;
};

class Temporal_renderer_canvas_gl : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
        Mr::initialize_map_renderer();
    }
    void SetUp() override
    {
        Mr::Performance_counter::set_source(&test_ticks, 1000);
        layer->initialize(nullptr, nullptr, nullptr);
        map->set_background({ 0, 0, 0, 255 }, { 0, 0, 0, 0 }, 0, 1, true);
        ASSERT_EQ(map->add_layer(layer), 0);
        map->graphics_ready();
        layer->set_start_time_field("t");
        layer->set_time_aware(true);
        renderer->set_track_id_field("track");
        renderer->set_observation_renderer(square_markers("[255,0,0,255]"));
        renderer->set_latest_observation_renderer(square_markers("[0,255,0,255]"));
        renderer->set_track_lines_renderer(
            simple_renderer(R"({"type":"vexaSLS","style":"vexaSLSSolid","width":3,"color":[0,0,255,255]})"));
        layer->set_renderer(renderer);
    }
    void TearDown() override
    {
        map->remove_layer_at(0);
        Mr::Performance_counter::reset_source();
    }
    void add(const Observation& observation)
    {
        auto graphic = Mr::Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(observation.x, observation.y));
        graphic->set_attribute("track", Mr::Variant("a"));
        graphic->set_attribute("t", Mr::Variant(observation.time));
        layer->add_graphic(graphic);
    }
    // Pulses and draws until the canvas pass shows what `shown` waits for
    // (at most 5 s); each frame moves the clock on so that the image has
    // faded in.
    bool frame_until(const std::function<bool()>& shown)
    {
        for (int i = 0; i < 5000; ++i) {
            map->pulse();
            map->draw(device);
            glFinish();
            now_ms += 1000;
            if (i > 0 && shown())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    Pixel at(double x, double y) const { return gl.read_pixel(int(std::lround(x)), int(std::lround(y))); }
    // How many of the samples along the inner part of a segment (clear of
    // the markers at its ends) show the colour.
    int samples_in(const Observation& from, const Observation& to, const Pixel& colour) const
    {
        int hits = 0;
        for (int i = 2; i <= 8; ++i) {
            const double f = i / 10.0;
            hits += at(from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)) == colour ? 1 : 0;
        }
        return hits;
    }

    Gl_fixture gl { 256, 256 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(256);
    std::shared_ptr<Mr::Graphics_canvas_layer> layer = Mr::Graphics_canvas_layer::create(nullptr);
    std::shared_ptr<Mr::Temporal_renderer> renderer = Mr::Temporal_renderer::create();
};

TEST_F(Temporal_renderer_canvas_gl, the_latest_shows_its_own_colour_and_the_line_lies_beneath_in_time_order)
{
    const Observation first { 40, 40, 1 };
    const Observation last { 120, 200, 3 };
    const Observation middle { 200, 40, 2 };
    add(first);
    add(last);
    add(middle);
    ASSERT_TRUE(frame_until([&] { return at(last.x + 4, last.y + 4) == green; }));
    // Corners of the 12-pixel squares, away from the line.
    EXPECT_EQ(at(first.x + 4, first.y + 4), red);
    EXPECT_EQ(at(middle.x - 4, middle.y - 4), red);
    EXPECT_EQ(samples_in(first, middle, blue), 7);
    EXPECT_EQ(samples_in(middle, last, blue), 7);
    // The order the graphics came in is no segment.
    EXPECT_EQ(samples_in(first, last, black), 7);
    // The markers lie over the line that runs through their centres.
    EXPECT_EQ(at(middle.x, middle.y), red);

    // A newer observation takes the mark and extends the line: only the
    // areas the engine marks dirty are drawn again.
    const Observation newer { 40, 200, 4 };
    add(newer);
    ASSERT_TRUE(frame_until([&] { return at(newer.x + 4, newer.y + 4) == green; }));
    EXPECT_EQ(at(last.x + 4, last.y + 4), red);
    EXPECT_EQ(samples_in(last, newer, blue), 7);
}

} // namespace Temporal_renderer_canvas_gl_test
