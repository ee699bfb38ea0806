// The tracks of a graphics canvas layer bound to a map: the engine hears the
// layer's edits, marks dirty (read through the layer's Canvas_layer base)
// the areas whose look an edit changes, and answers the track lines before
// a draw.

#include "map_renderer/temporal/Temporal_renderer_engine.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Simple_renderer.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/temporal/Temporal_renderer.h"

#include "local_view_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Temporal_renderer_engine_canvas_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Variant;

// Wraps a single symbol, given as JSON, in a renderer that can serve for observations or for track
// lines.
std::shared_ptr<Mr::Renderer> simple_renderer(const std::string& symbol_json)
{
    Common::JSON_parser parser(symbol_json);
    auto renderer = std::make_shared<Mr::Simple_renderer>();
    renderer->set_symbol(Mr::read_symbol(parser));
    return renderer;
}

// Holds a layer on a 64-pixel map whose renderer groups graphics by the "track" attribute and
// orders them by "t". No renderer is set for the latest observation, so the tests follow it
// through its id instead of its look.
class Canvas_tracks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layer->initialize(nullptr, nullptr, nullptr);
        ASSERT_EQ(map->add_layer(layer), 0);
        layer->set_start_time_field("t");
        layer->set_time_aware(true);
        renderer->set_track_id_field("track");
        renderer->set_observation_renderer(
            simple_renderer(R"({"type":"vexaSMS","style":"vexaSMSSquare","size":10,"color":[255,0,0,255]})"));
        renderer->set_track_lines_renderer(
            simple_renderer(R"({"type":"vexaSLS","style":"vexaSLSSolid","width":1,"color":[0,0,255,255]})"));
        // The layer gets the renderer last, once the fields and symbols are in place. The engine
        // the tests depend on must exist from here on.
        layer->set_renderer(renderer);
        ASSERT_TRUE(renderer->engine());
    }
    // Puts every observation on track "a" at the same height, so tests vary just x and time. The
    // id returned is the one latest_ids() reports.
    std::int32_t add(double x, std::int64_t time)
    {
        auto graphic = Mr::Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(x, 32));
        graphic->set_attribute("track", Variant("a"));
        graphic->set_attribute("t", Variant(time));
        return layer->add_graphic(graphic);
    }
    // Taking the state also empties it, so each call reports what has changed since the call
    // before.
    Geometry::Envelope_2D take_dirty() { return layer->take_dirty_state().area; }
    const Mr::Temporal_renderer_engine& engine() const { return *renderer->engine(); }
    std::vector<std::int32_t> latest_ids()
    {
        std::vector<std::int32_t> ids;
        // The set of latest graphics is read through the layer's Canvas_track_source base.
        for (const auto& graphic : static_cast<Mr::Canvas_track_source&>(*layer).latest_set_())
            ids.push_back(graphic->id());
        return ids;
    }

    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(64);
    std::shared_ptr<Mr::Graphics_canvas_layer> layer = Mr::Graphics_canvas_layer::create(nullptr);
    std::shared_ptr<Mr::Temporal_renderer> renderer = Mr::Temporal_renderer::create();
};

TEST_F(Canvas_tracks, adding_between_two_observations_dirties_it_and_both_neighbours)
{
    // Drops what the setup itself marked dirty, which would otherwise blur the first measurement.
    take_dirty();
    add(10, 10);
    const Geometry::Envelope_2D alone = take_dirty();
    ASSERT_FALSE(alone.is_empty());
    // A lone marker gives the reach of its dirty area to either side of the point. If that area
    // were 12 wide, half would be 6, and marking the points at 10 and 50 would span 4 to 56.
    const double half = (alone.xmax - alone.xmin) / 2;
    EXPECT_DOUBLE_EQ(alone.xmin, 10 - half);
    const auto newest = add(50, 30);
    EXPECT_EQ(latest_ids(), std::vector<std::int32_t> { newest });
    take_dirty();

    // Time 20 falls between the observations at x 10 and x 50, so the area has to reach the outer
    // edges of both. The latest stays as it was.
    add(30, 20);
    const auto dirty = take_dirty();
    EXPECT_DOUBLE_EQ(dirty.xmin, 10 - half);
    EXPECT_DOUBLE_EQ(dirty.xmax, 50 + half);
    EXPECT_EQ(latest_ids(), std::vector<std::int32_t> { newest });

    // A newer one: itself and the old latest, which loses its mark; not the
    // first observation.
    const auto newer = add(60, 40);
    const auto later = take_dirty();
    EXPECT_DOUBLE_EQ(later.xmin, 50 - half);
    EXPECT_DOUBLE_EQ(later.xmax, 60 + half);
    EXPECT_EQ(latest_ids(), std::vector<std::int32_t> { newer });
}

TEST_F(Canvas_tracks, a_removal_dirties_every_graphic_and_a_draw_gets_the_lines_in_time_order)
{
    // The graphics go in with times 10, 30, 20, so a line in order of arrival would differ from
    // one in order of time.
    const auto first = add(10, 10);
    const auto newest = add(50, 30);
    const auto middle = add(30, 20);
    take_dirty();
    layer->remove_graphic(newest);
    const auto dirty = take_dirty();
    // The area must take in the marker at x 50 although its graphic is already gone, or its old
    // image would stay on the canvas.
    EXPECT_LT(dirty.xmin, 10);
    EXPECT_GT(dirty.xmax, 50);
    // With time 30 removed, the mark passes to the observation at time 20.
    EXPECT_EQ(latest_ids(), std::vector<std::int32_t> { middle });

    const auto lines = renderer->prepare_canvas_draw(layer);
    ASSERT_EQ(lines.size(), 1u);
    const auto& line = static_cast<const Geometry::Polyline&>(*lines.front()->geometry());
    // Two observations are left, joined from x 10 to x 30.
    ASSERT_EQ(line.get_point_count(), 2);
    EXPECT_EQ(line.get_xy(0).x, 10);
    EXPECT_EQ(line.get_xy(1).x, 30);

    // Another layer gets nothing of this one's engine.
    EXPECT_TRUE(renderer->prepare_canvas_draw(Mr::Graphics_canvas_layer::create(nullptr)).empty());

    // The renderer leaves: no latest, everything drawn again.
    take_dirty();
    layer->set_renderer(nullptr);
    EXPECT_TRUE(latest_ids().empty());
    EXPECT_FALSE(take_dirty().is_empty());
    // Taking the renderer away ends the tracks but leaves the graphics in the layer.
    EXPECT_TRUE(layer->contains_graphic(first));
}

TEST_F(Canvas_tracks, a_numeric_track_id_fails_its_report_and_never_a_draw)
{
    add(10, 10);
    const auto newest = add(30, 20);
    auto numeric = Mr::Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(50, 32));
    // The track id is an integer where the engine expects a string. Its time of 30 is later than
    // the others, so it would become the latest if it were counted.
    numeric->set_attribute("track", Variant(std::int64_t(7)));
    numeric->set_attribute("t", Variant(std::int64_t(30)));
    try {
        // The exception reaches the caller of add_graphic, yet the graphic has been added by then.
        layer->add_graphic(numeric);
        FAIL() << "a numeric track id was taken";
    } catch (const Common::Conversion_failed_exception& error) {
        EXPECT_EQ(error.message(), "Value is not a string");
    }
    EXPECT_EQ(latest_ids(), std::vector<std::int32_t> { newest });

    // The layer holds it; each draw leaves it out of the tracks.
    const auto lines = renderer->prepare_canvas_draw(layer);
    ASSERT_EQ(lines.size(), 1u);
    // Two points and not three: the line is built from the observations with a usable track id.
    EXPECT_EQ(static_cast<const Geometry::Polyline&>(*lines.front()->geometry()).get_point_count(), 2);
    EXPECT_EQ(latest_ids(), std::vector<std::int32_t> { newest });
}

} // namespace Temporal_renderer_engine_canvas_test
