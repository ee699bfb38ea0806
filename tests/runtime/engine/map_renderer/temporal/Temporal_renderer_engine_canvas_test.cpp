// The tracks of a canvas layer: the smallest canvas layer that holds
// graphics (a Canvas_layer that is a Canvas_track_source) bound to a map,
// and the areas an added observation makes dirty through the base.

#include "map_renderer/temporal/Temporal_renderer_engine.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/canvas/Canvas_layer.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/temporal/Temporal_renderer.h"

#include "local_view_map.h"
#include "recording_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Temporal_renderer_engine_canvas_test {

namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Variant;

// Points of a 10-point symbol, held in draw order.
class Track_canvas_layer : public Mr::Canvas_layer, public Mr::Canvas_track_source
{
public:
    Track_canvas_layer()
        : Canvas_layer(nullptr)
    { }

    std::vector<std::shared_ptr<Mr::Graphic>> drawn_graphics_() const override { return graphics; }
    std::shared_ptr<Mr::Graphic> find_graphic_(std::int32_t id) const override
    {
        for (const auto& graphic : graphics)
            if (graphic->id() == id)
                return graphic;
        return nullptr;
    }
    Geometry::Envelope_2D graphic_symbol_area_(const Mr::Graphic& graphic, double units_per_point) const override
    {
        const auto& point = static_cast<const Geometry::Point&>(*graphic.geometry());
        const double half = 5 * units_per_point;
        return { point.get_x() - half, point.get_y() - half, point.get_x() + half, point.get_y() + half };
    }
    Latest_set& latest_set_() override { return latest; }
    const std::string& start_time_field_() const override { return time_field; }
    const std::string& end_time_field_() const override { return no_field; }
    std::int64_t time_offset_() const override { return 0; }
    Mr::Time_extent time_extent_() const override { return {}; }

    std::int32_t add(double x, std::int64_t time)
    {
        auto graphic = Mr::Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(x, 32));
        graphic->set_attribute("track", Variant("a"));
        graphic->set_attribute("t", Variant(time));
        graphic->set_id(next_id++);
        graphics.push_back(graphic);
        return graphic->id();
    }

    std::vector<std::shared_ptr<Mr::Graphic>> graphics;
    Latest_set latest;
    std::string time_field = "t";
    std::string no_field;
    std::int32_t next_id = 1;
};

class Canvas_tracks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(map->add_layer(layer), 0);
        renderer->set_track_id_field("track");
        renderer->set_observation_renderer(std::make_shared<Temporal_test_support::Recording_renderer>(nullptr, "{}"));
        renderer->set_track_lines_renderer(std::make_shared<Temporal_test_support::Recording_renderer>(nullptr, "{}"));
        half = 5 * layer->map_units_per_point();
        ASSERT_GT(half, 0);
    }
    // Added and reported as the container would.
    std::int32_t add(double x, std::int64_t time)
    {
        const auto id = layer->add(x, time);
        engine->on_graphics_added({ id });
        return id;
    }
    Geometry::Envelope_2D take_dirty() { return layer->take_dirty_state().area; }

    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(64);
    std::shared_ptr<Track_canvas_layer> layer = std::make_shared<Track_canvas_layer>();
    std::shared_ptr<Mr::Temporal_renderer> renderer = Mr::Temporal_renderer::create();
    std::shared_ptr<Mr::Temporal_renderer_engine> engine = Mr::Temporal_renderer_engine::create(layer, renderer);
    double half = 0;
};

TEST_F(Canvas_tracks, adding_between_two_observations_dirties_it_and_both_neighbours)
{
    add(10, 10);
    const auto newest = add(50, 30);
    ASSERT_EQ(layer->latest.size(), 1u);
    EXPECT_EQ((*layer->latest.begin())->id(), newest);
    take_dirty();

    add(30, 20);
    const auto dirty = take_dirty();
    EXPECT_DOUBLE_EQ(dirty.xmin, 10 - half);
    EXPECT_DOUBLE_EQ(dirty.xmax, 50 + half);
    EXPECT_EQ((*layer->latest.begin())->id(), newest);

    // A newer one: itself and the old latest, which loses its mark; not the
    // first observation.
    const auto newer = add(60, 40);
    const auto later = take_dirty();
    EXPECT_DOUBLE_EQ(later.xmin, 50 - half);
    EXPECT_DOUBLE_EQ(later.xmax, 60 + half);
    EXPECT_EQ((*layer->latest.begin())->id(), newer);
}

TEST_F(Canvas_tracks, a_removal_dirties_every_graphic_and_a_draw_gets_the_lines_in_time_order)
{
    add(10, 10);
    add(50, 30);
    add(30, 20);
    take_dirty();
    layer->graphics.erase(layer->graphics.begin() + 1);
    engine->on_graphics_removed({ 2 });
    const auto dirty = take_dirty();
    EXPECT_DOUBLE_EQ(dirty.xmin, 10 - half);
    EXPECT_DOUBLE_EQ(dirty.xmax, 30 + half);
    EXPECT_EQ((*layer->latest.begin())->id(), 3);

    const auto lines = engine->prepare_canvas_draw();
    ASSERT_EQ(lines.size(), 1u);
    const auto& line = static_cast<const Geometry::Polyline&>(*lines.front()->geometry());
    ASSERT_EQ(line.get_point_count(), 2);
    EXPECT_EQ(line.get_xy(0).x, 10);
    EXPECT_EQ(line.get_xy(1).x, 30);
}

} // namespace Temporal_renderer_engine_canvas_test
