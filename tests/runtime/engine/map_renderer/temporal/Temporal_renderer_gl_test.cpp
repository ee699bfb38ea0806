// Tracks drawn through the map into the GL framebuffer and read back, on a
// graphics layer and on a static one (a time-aware graphics canvas layer,
// drawn by the map's canvas pass): the latest observation in the latest
// renderer's colour, the others in the observation renderer's, and the
// track line beneath them through the points in time order.

#include "map_renderer/temporal/Temporal_renderer.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "hal/resources/Device.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Simple_renderer.h"
#include "map_renderer/setup/initialize_map_renderer.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "canvas_frames.h"
#include "draw_when_built.h"
#include "gl_fixture.h"
#include "local_view_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace Temporal_renderer_gl_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace HAL = Vexa_runtimecore::HAL;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Pixel = std::array<std::uint8_t, 4>;

const Pixel red { 255, 0, 0, 255 };
const Pixel green { 0, 255, 0, 255 };
const Pixel blue { 0, 0, 255, 255 };
const Pixel black { 0, 0, 0, 255 };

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

// The parameter: whether the layer is static.
class Temporal_renderer_gl : public ::testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite()
    {
        Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer();
        Mr::initialize_map_renderer();
    }
    void SetUp() override
    {
        if (GetParam()) {
            // Canvas images fade in by the graphics clock; a graphics
            // layer's buffer redraws by the real one.
            clock.emplace();
            auto canvas_layer = Mr::Graphics_canvas_layer::create(nullptr);
            canvas_layer->initialize(nullptr, nullptr, nullptr);
            // A static layer draws tracks while time-aware.
            canvas_layer->set_time_aware(true);
            container = canvas_layer.get();
            layer = std::move(canvas_layer);
        } else {
            graphics_layer = Mr::Graphics_layer::create(nullptr, 1);
            container = graphics_layer.get();
            layer = graphics_layer;
        }
        map->set_background({ 0, 0, 0, 255 }, { 0, 0, 0, 0 }, 0, 1, true);
        ASSERT_EQ(map->add_layer(layer), 0);
        map->graphics_ready();
        container->set_start_time_field("t");
        renderer->set_track_id_field("track");
        renderer->set_observation_renderer(square_markers("[255,0,0,255]"));
        renderer->set_latest_observation_renderer(square_markers("[0,255,0,255]"));
        renderer->set_track_lines_renderer(
            simple_renderer(R"({"type":"vexaSLS","style":"vexaSLSSolid","width":3,"color":[0,0,255,255]})"));
        container->set_renderer(renderer);
    }
    void TearDown() override { map->remove_layer_at(0); }
    void add(const Observation& observation)
    {
        auto graphic = Mr::Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(observation.x, observation.y));
        graphic->set_attribute("track", Mr::Variant("a"));
        graphic->set_attribute("t", Mr::Variant(observation.time));
        container->add_graphic(graphic);
    }
    // A graphics layer draws once its drawing is built; a static one once
    // its canvas pass shows what `shown` waits for.
    bool frame(const std::function<bool()>& shown)
    {
        if (!graphics_layer)
            return Graphics_layers_test_support::frame_canvas_until(*map, device, shown);
        Graphics_layers_test_support::draw_when_built(*map, *graphics_layer, device);
        return shown();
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

    std::optional<Graphics_layers_test_support::Canvas_test_clock> clock;
    Gl_fixture gl { 256, 256 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(256);
    std::shared_ptr<Mr::Layer> layer;
    // Null for a static layer.
    std::shared_ptr<Mr::Graphics_layer> graphics_layer;
    Mr::Graphics_container* container = nullptr;
    std::shared_ptr<Mr::Temporal_renderer> renderer = Mr::Temporal_renderer::create();
};

TEST_P(Temporal_renderer_gl, the_latest_shows_its_own_colour_and_the_line_follows_time_not_insertion)
{
    const Observation first { 40, 40, 1 };
    const Observation last { 120, 200, 3 };
    const Observation middle { 200, 40, 2 };
    add(first);
    add(last);
    add(middle);
    // Corners of the 12-pixel squares, away from the line.
    ASSERT_TRUE(frame([&] { return at(last.x + 4, last.y + 4) == green; }));
    EXPECT_EQ(at(first.x + 4, first.y + 4), red);
    EXPECT_EQ(at(middle.x - 4, middle.y - 4), red);
    EXPECT_EQ(samples_in(first, middle, blue), 7);
    EXPECT_EQ(samples_in(middle, last, blue), 7);
    // The order the graphics came in is no segment.
    EXPECT_EQ(samples_in(first, last, black), 7);
    // The markers lie over the line through their centres.
    EXPECT_EQ(at(middle.x, middle.y), red);

    // A newer observation takes the mark and extends the line; on a static
    // layer only the areas the engine marks dirty are drawn again.
    const Observation newer { 40, 200, 4 };
    add(newer);
    ASSERT_TRUE(frame([&] { return at(newer.x + 4, newer.y + 4) == green; }));
    EXPECT_EQ(at(last.x + 4, last.y + 4), red);
    EXPECT_EQ(samples_in(last, newer, blue), 7);
}

INSTANTIATE_TEST_SUITE_P(Layers, Temporal_renderer_gl, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "static" : "dynamic"; });

} // namespace Temporal_renderer_gl_test
