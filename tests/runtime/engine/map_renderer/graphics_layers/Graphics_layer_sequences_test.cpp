// Building graphics layers' drawing: the queue, its time-boxed background
// batches run here by hand, binding, and the rebuilds prepare asks for.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Resource_request_callback.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/Symbol_image.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "held_scheduler.h"
#include "local_view_map.h"
#include "support/eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Graphics_layer_sequences_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Graphics_layers_test_support::Held_scheduler;
using Graphics_layers_test_support::local_view_map;
using test_support::eventually;
using Mr::Graphic_2D;
using Mr::Graphics_layer;

std::shared_ptr<Mr::Graphic> marker_at(double x, double y)
{
    return Graphic_2D::create(
        Mr::create_symbol(Mr::Symbol_type::simple_marker), std::make_shared<Geometry::Point>(x, y));
}

bool has_sequences(const std::shared_ptr<Mr::Graphic>& graphic)
{
    const auto& sequences = static_cast<const Graphic_2D&>(*graphic).sequences();
    return sequences != nullptr && !sequences->empty();
}

// Every read of the clock moves it on by 25 ms: a batch's time is up after
// its first graphic.
std::atomic<std::int64_t> slow_clock_ms { 0 };
std::int64_t slow_ticks()
{
    return slow_clock_ms.fetch_add(25);
}

// A clock that stands still: the buffer's redraw interval never passes.
std::int64_t still_ticks()
{
    return 0;
}

class Sequences_fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scheduler.hold(true);
        Mr::Performance_counter::set_source(&still_ticks, 1000);
    }
    void TearDown() override
    {
        scheduler.run_all();
        scheduler.hold(false);
        Mr::Performance_counter::reset_source();
    }
    void bind() { ASSERT_EQ(map->add_layer(layer), 0); }
    // A copy of the map's view for a prepare of the test's own.
    std::shared_ptr<Mr::Display_properties> view() const { return map->display_properties(); }
    bool prepare(const std::shared_ptr<Mr::Display_properties>& display)
    {
        std::shared_ptr<Mr::Drawable::Render_properties> unused;
        return layer->prepare(unused, display);
    }
    // Builds what the view asks for until a prepare needs no frame.
    void settle(const std::shared_ptr<Mr::Display_properties>& display)
    {
        for (int i = 0; i < 4; ++i) {
            scheduler.run_all();
            if (!prepare(display))
                return;
        }
        FAIL() << "the layer keeps asking for frames";
    }

    Held_scheduler& scheduler = Held_scheduler::instance();
    std::shared_ptr<Mr::Map> map = local_view_map(64);
    std::shared_ptr<Graphics_layer> layer = Graphics_layer::create(nullptr, 1);
};

TEST_F(Sequences_fixture, graphics_added_before_binding_are_built_once_bound)
{
    const auto a = marker_at(10, 10);
    const auto b = marker_at(20, 20);
    layer->add_graphic(a);
    layer->add_graphic(b);
    EXPECT_FALSE(layer->has_pending_updates());
    EXPECT_EQ(scheduler.held_count(), 0u);

    bind();
    EXPECT_TRUE(layer->has_pending_updates());
    EXPECT_TRUE(layer->is_busy());
    EXPECT_EQ(scheduler.held_count(), 1u);
    EXPECT_FALSE(has_sequences(a));
    scheduler.run_all();
    EXPECT_FALSE(layer->has_pending_updates());
    EXPECT_TRUE(has_sequences(a));
    EXPECT_TRUE(has_sequences(b));
}

TEST_F(Sequences_fixture, one_task_drains_the_queue_and_a_removed_graphic_is_never_built)
{
    bind();
    scheduler.run_all();
    const auto kept = marker_at(10, 10);
    const auto removed = marker_at(20, 20);
    layer->add_graphic(kept);
    const std::int32_t removed_id = layer->add_graphic(removed);
    // The task started by the first edit takes the second too.
    EXPECT_EQ(scheduler.held_count(), 1u);
    layer->remove_graphic(removed_id);
    scheduler.run_all();
    EXPECT_TRUE(has_sequences(kept));
    EXPECT_FALSE(has_sequences(removed));
}

TEST_F(Sequences_fixture, a_batch_stops_when_its_time_is_up_and_the_next_goes_on)
{
    bind();
    scheduler.run_all();
    Mr::Performance_counter::set_source(&slow_ticks, 1000);
    const auto first = marker_at(10, 10);
    const auto second = marker_at(20, 20);
    layer->add_graphic(first);
    layer->add_graphic(second);
    ASSERT_TRUE(scheduler.run_one());
    EXPECT_TRUE(has_sequences(first));
    EXPECT_FALSE(has_sequences(second));
    // The batch started its successor before it ended.
    EXPECT_EQ(scheduler.held_count(), 1u);
    EXPECT_TRUE(layer->has_pending_updates());
    ASSERT_TRUE(scheduler.run_one());
    EXPECT_TRUE(has_sequences(second));
    EXPECT_EQ(scheduler.held_count(), 0u);
}

TEST_F(Sequences_fixture, without_asynchronous_updates_edits_build_at_once)
{
    bind();
    scheduler.run_all();
    layer->set_async_sequence_updates(false);
    const auto graphic = marker_at(10, 10);
    layer->add_graphic(graphic);
    EXPECT_TRUE(has_sequences(graphic));
    EXPECT_EQ(scheduler.held_count(), 0u);
    EXPECT_FALSE(layer->has_pending_updates());
}

TEST_F(Sequences_fixture, the_symbol_comes_from_the_graphic_or_else_the_renderer)
{
    bind();
    const auto bare = Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(5, 5));
    layer->add_graphic(bare);
    scheduler.run_all();
    EXPECT_FALSE(has_sequences(bare));

    layer->set_renderer(Mr::Renderer::create_from_json_text(
        R"({"type":"simple","symbol":{"type":"vexaSMS","style":"vexaSMSCircle","color":[255,0,0,255],"size":8}})"));
    scheduler.run_all();
    EXPECT_TRUE(has_sequences(bare));
}

// A line drawn joined, whose sequences depend on the map's resolution.
std::shared_ptr<Mr::Graphic> wide_line()
{
    auto line = std::make_shared<Geometry::Polyline>();
    line->start_path(5, 5);
    line->line_to(30, 20);
    line->line_to(55, 5);
    auto symbol = Mr::create_symbol(Mr::Symbol_type::simple_line);
    static_cast<Mr::Simple_line_symbol&>(*symbol).set_width(4);
    return Graphic_2D::create(symbol, line);
}

TEST_F(Sequences_fixture, a_full_rebuild_and_a_scale_refresh_queued_together_rebuild_in_full)
{
    bind();
    const auto graphic = wide_line();
    const std::int32_t id = layer->add_graphic(graphic);
    auto display = view();
    settle(display);
    const auto& drawn = static_cast<const Graphic_2D&>(*graphic);
    ASSERT_TRUE(graphic->scale_dependent());

    // A scale refresh alone keeps the sequence list and edits it.
    auto list = drawn.sequences();
    display->resolution *= 2;
    prepare(display);
    scheduler.run_all();
    EXPECT_EQ(drawn.sequences(), list);

    // Scale refresh, then full.
    display->resolution *= 2;
    prepare(display);
    layer->set_graphic_symbol(id, graphic->symbol());
    scheduler.run_all();
    EXPECT_NE(drawn.sequences(), list);

    // Full, then scale refresh: never lowered.
    list = drawn.sequences();
    layer->set_graphic_symbol(id, graphic->symbol());
    display->resolution *= 2;
    prepare(display);
    scheduler.run_all();
    EXPECT_NE(drawn.sequences(), list);
}

// A renderer whose first symbol lookup fails; later ones give a marker.
class Failing_once_renderer : public Mr::Renderer
{
public:
    Failing_once_renderer()
        : Mr::Renderer(Mr::Renderer::simple)
    { }
    void read_json(Common::JSON_parser&) override { }
    std::string write_json() const override { return "{}"; }
    std::shared_ptr<Mr::Renderer> clone() const override { return nullptr; }
    const std::shared_ptr<Mr::Symbol>* symbol_for_row(
        const Vexa_runtimecore::Geodatabase::Row_values&, const Field_names&) const override
    {
        return &marker;
    }
    std::shared_ptr<Mr::Symbol> symbol_for_attributes(const Mr::Graphic_base*) const override
    {
        if (!failed.exchange(true))
            throw Common::Internal_error_exception("renderer broke");
        return marker;
    }
    Geometry::Envelope_2D symbols_extent() const override { return { 0, 0, 0, 0 }; }
    void collect_symbols(std::vector<std::shared_ptr<Mr::Symbol>>&) const override { }
    void collect_symbols_2(std::vector<std::shared_ptr<Mr::Symbol>>&) const override { }

    mutable std::atomic<bool> failed { false };
    std::shared_ptr<Mr::Symbol> marker = Mr::create_symbol(Mr::Symbol_type::simple_marker);
};

TEST_F(Sequences_fixture, a_failing_batch_is_reported_and_the_queue_still_drains)
{
    bind();
    layer->set_renderer(std::make_shared<Failing_once_renderer>());
    const auto a = Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(5, 5));
    const auto b = Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(9, 9));
    layer->add_graphic(a);
    layer->add_graphic(b);
    testing::internal::CaptureStderr();
    scheduler.run_all();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Exception thrown in Graphics_layer::sequence_update_task_() - \""), std::string::npos);
    EXPECT_NE(written.find("\" @ \"renderer broke\"\n"), std::string::npos) << written;
    // No further edit was needed.
    EXPECT_TRUE(has_sequences(a));
    EXPECT_TRUE(has_sequences(b));
    EXPECT_FALSE(layer->has_pending_updates());
}

TEST_F(Sequences_fixture, an_origin_change_rebuilds_with_wrap_around_and_only_shifts_without)
{
    bind();
    layer->add_graphic(marker_at(10, 10));
    auto display = view();
    settle(display);

    display->drawing_origin = { display->drawing_origin.x + 5000, display->drawing_origin.y };
    EXPECT_TRUE(prepare(display));
    EXPECT_FALSE(layer->has_pending_updates());

    display->wrap_around = true;
    display->world_width = 360;
    EXPECT_TRUE(prepare(display));
    EXPECT_TRUE(layer->has_pending_updates());
    scheduler.run_all();
    display->drawing_origin = { display->drawing_origin.x + 5000, display->drawing_origin.y };
    EXPECT_TRUE(prepare(display));
    EXPECT_TRUE(layer->has_pending_updates());
}

TEST_F(Sequences_fixture, the_end_of_an_animation_asks_for_a_frame)
{
    bind();
    auto display = view();
    settle(display);
    display->animation_count = 1;
    EXPECT_FALSE(prepare(display));
    display->animation_count = 0;
    EXPECT_TRUE(prepare(display));
    EXPECT_FALSE(prepare(display));
}

TEST_F(Sequences_fixture, an_unbound_invisible_or_out_of_range_layer_only_hands_back_its_flag)
{
    layer->add_graphic(marker_at(10, 10));
    auto display = view();
    EXPECT_FALSE(prepare(display));
    bind();
    prepare(display);
    scheduler.run_all();
    layer->set_visible(false);
    display->resolution *= 2;
    prepare(display);
    EXPECT_FALSE(prepare(display));
    EXPECT_FALSE(layer->has_pending_updates());
}

TEST_F(Sequences_fixture, moving_a_drawn_polygon_shifts_it_without_a_rebuild)
{
    bind();
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 10);
    polygon->line_to(10, 10);
    polygon->line_to(10, 0);
    polygon->close_all_paths();
    const auto graphic = Graphic_2D::create(Mr::create_symbol(Mr::Symbol_type::simple_fill), polygon);
    const std::int32_t id = layer->add_graphic(graphic);
    scheduler.run_all();
    ASSERT_TRUE(has_sequences(graphic));
    const auto built = static_cast<const Graphic_2D&>(*graphic).sequences();

    layer->move_graphic(id, { 40, 30 });
    Geometry::Envelope_2D moved;
    layer->graphic_geometry(id)->query_envelope_2D(moved);
    EXPECT_DOUBLE_EQ(moved.xmin, 35);
    EXPECT_DOUBLE_EQ(moved.ymax, 35);
    EXPECT_FALSE(layer->has_pending_updates());
    EXPECT_EQ(static_cast<const Graphic_2D&>(*graphic).sequences(), built);
}

// Writes down what the map asks its host to fetch.
class Requests : public Mr::Resource_request_callback
{
public:
    void request(const std::string& key) override
    {
        const std::lock_guard lock(mutex);
        keys.push_back(key);
    }
    std::mutex mutex;
    std::vector<std::string> keys;
};

TEST_F(Sequences_fixture, a_picture_that_arrives_later_rebuilds_the_graphics_waiting_for_it)
{
    const auto requests = std::make_shared<Requests>();
    map->set_resource_request_callback(requests);
    bind();
    Common::JSON_parser parser(R"({"type":"vexaPMS","url":"pin.png","width":12,"height":12})");
    const auto symbol = Mr::read_symbol(parser);
    ASSERT_NE(symbol, nullptr);
    const auto graphic = Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(20, 20));
    layer->add_graphic(graphic);
    scheduler.run_all();
    const auto key = Mr::Sequence_factory::picture_texture_key(dynamic_cast<const Mr::Symbol_image&>(*symbol));
    const auto& drawn = static_cast<const Graphic_2D&>(*graphic);
    ASSERT_NE(drawn.sequences(), nullptr);
    EXPECT_TRUE(drawn.sequences()->has_placeholder_for(key));
    {
        const std::lock_guard lock(requests->mutex);
        EXPECT_EQ(requests->keys, std::vector<std::string> { "pin.png" });
    }

    Vexa_runtimecore::Kit::Bitmap picture;
    ASSERT_TRUE(picture.allocate(4, 4));
    picture.erase(0xFFFF0000);
    map->resource_received("pin.png", Vexa_runtimecore::Kit::encode_png(picture));
    scheduler.run_all();
    ASSERT_NE(drawn.sequences(), nullptr);
    EXPECT_FALSE(drawn.sequences()->has_placeholder_for(key));
    EXPECT_FALSE(layer->has_pending_updates());
}

TEST(Graphics_layer_sequences, a_never_bound_layer_waits_for_nothing_and_refuses_pictureless_symbols)
{
    const auto layer = Graphics_layer::create(nullptr, 1);
    layer->on_graphics_release();
    layer->on_unbind();
    try {
        layer->symbol_resources_ready(Mr::create_symbol(Mr::Symbol_type::simple_marker));
        FAIL() << "a simple marker has no pictures";
    } catch (const Common::Internal_error_exception& error) {
        EXPECT_EQ(error.message(), "Uknown symbol type");
        EXPECT_EQ(error.code(), 19);
    }
}

TEST_F(Sequences_fixture, unbinding_waits_for_the_batch_and_forgets_the_queue)
{
    bind();
    scheduler.run_all();
    scheduler.hold(false);
    for (int i = 0; i < 50; ++i)
        layer->add_graphic(marker_at(i, i));
    // A batch running now keeps the layer in use: the unbinding waits for
    // its end, then forgets what is still queued.
    map->remove_layer_at(0);
    EXPECT_TRUE(eventually([&] { return layer->get_map() == nullptr; }));
    EXPECT_FALSE(layer->has_pending_updates());
}

} // namespace Graphics_layer_sequences_test
