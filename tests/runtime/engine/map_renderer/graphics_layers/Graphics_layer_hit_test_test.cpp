// Hit tests of the graphics layer by the symbols as drawn: order, limits,
// the queued requests and every path by which they complete.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "local_view_map.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits>
#include <memory>

namespace Graphics_layer_hit_test_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Graphics_layer;
using Mr::Hit_testable;
using Ids = std::vector<std::int64_t>;

std::shared_ptr<Mr::Graphic> dot(double x, double y, std::int32_t draw_order = 0, bool with_symbol = true)
{
    auto symbol = with_symbol
        ? std::make_shared<Mr::Simple_marker_symbol>(Mr::Simple_marker_symbol::circle, 10.0f, Mr::Color(255, 0, 0, 255))
        : nullptr;
    auto graphic = Mr::Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(x, y));
    graphic->set_draw_order(draw_order);
    return graphic;
}

// A 200 × 200 view of (0, 0, 200, 200), one map unit a pixel: screen (x, y)
// shows map (x, 200 - y).
class Hit_test_fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map->add_layer(layer);
        ASSERT_EQ(layer->get_map(), map);
        ASSERT_TRUE(map->current_display_properties());
    }

    // Queues a request and answers the future of its completion.
    std::future<Ids> queue(
        const Mr::Hit_query& query, std::int32_t max_results, std::shared_ptr<Mr::Hit_test_request>* request = nullptr)
    {
        auto done = std::make_shared<std::promise<Ids>>();
        auto future = done->get_future();
        auto queued = layer->hit_test_async(
            query, [done](const std::shared_ptr<Mr::Hit_test_request>& r) { done->set_value(r->results); },
            max_results);
        if (request)
            *request = queued;
        return future;
    }

    static Ids wait(std::future<Ids>& future)
    {
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get();
    }

    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(200);
    std::shared_ptr<Graphics_layer> layer = Graphics_layer::create(nullptr, 1);
};

TEST(Hit_circle, has_its_size_and_vertex_count)
{
    struct Case
    {
        float diameter;
        std::size_t vertices;
    };
    for (const Case c : { Case { 1, 8 }, Case { 40, 32 }, Case { 1000, 128 } }) {
        const auto ring = Hit_testable::make_hit_circle(10, 20, c.diameter);
        ASSERT_EQ(ring.size(), c.vertices + 1) << c.diameter;
        EXPECT_DOUBLE_EQ(ring.front().x, 10 + c.diameter / 2);
        EXPECT_DOUBLE_EQ(ring.front().y, 20);
        EXPECT_EQ(ring.back().x, ring.front().x);
    }
}

TEST(Graphics_layer_hit_test, an_unbound_layer_refuses)
{
    const auto layer = Graphics_layer::create(nullptr, 1);
    try {
        layer->hit_test(Hit_testable::make_hit_circle(0, 0, 10), 0);
        ADD_FAILURE() << "no failure";
    } catch (const Common::Internal_error_exception& error) {
        EXPECT_EQ(error.message(), "Graphics layer is not bound to a map");
    }
    EXPECT_THROW(
        layer->hit_test_async(Hit_testable::make_hit_circle(0, 0, 10), nullptr, 2), Common::Internal_error_exception);
}

TEST_F(Hit_test_fixture, hits_come_topmost_first_within_the_limit)
{
    const std::int64_t under = layer->add_graphic(dot(100, 100, 3));
    const std::int64_t over = layer->add_graphic(dot(100, 100, 5));
    const std::int64_t tied = layer->add_graphic(dot(100, 100, 3));
    layer->add_graphic(dot(150, 150, 9));
    layer->add_graphic(dot(100, 100, 9, false));
    const auto tap = Hit_testable::make_hit_circle(100, 100, 6);

    EXPECT_EQ(layer->hit_test(tap, 0), (Ids { over, tied, under }));
    EXPECT_EQ(layer->hit_test(tap, 2), (Ids { over, tied }));
    EXPECT_EQ(layer->hit_test(tap, 1), (Ids { over }));
    // A two-point query names no area.
    EXPECT_TRUE(layer->hit_test({ { 95, 100 }, { 105, 100 } }, 0).empty());

    // Edits after a test reach the next one.
    layer->set_graphic_visible(over, false);
    EXPECT_EQ(layer->hit_test(tap, 0), (Ids { tied, under }));
    layer->set_graphic_draw_order(under, 4);
    EXPECT_EQ(layer->hit_test(tap, 0), (Ids { under, tied }));
    layer->set_graphic_visible(over, true);
    EXPECT_EQ(layer->hit_test(tap, 1), (Ids { over }));
}

TEST_F(Hit_test_fixture, a_turned_offset_marker_is_found_where_it_is_drawn)
{
    // 30 points to the right are 40 pixels; with offsets turning with the
    // item, the marker's own quarter turn carries them 40 pixels below the
    // point on the screen, beyond any reach left unturned.
    auto symbol
        = std::make_shared<Mr::Simple_marker_symbol>(Mr::Simple_marker_symbol::circle, 6.0f, Mr::Color(255, 0, 0, 255));
    symbol->set_offsets(30, 0);
    symbol->set_angle(90);
    layer->set_marker_rotation_mode(true);
    const std::int32_t id
        = layer->add_graphic(Mr::Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(100, 100)));
    const auto at = [this](float x, float y) { return layer->hit_test(Hit_testable::make_hit_circle(x, y, 6), 0); };
    EXPECT_EQ(at(100, 140), Ids { id });
    EXPECT_TRUE(at(140, 100).empty());
    EXPECT_TRUE(at(100, 100).empty());
}

TEST_F(Hit_test_fixture, an_offset_marker_turns_with_its_graphic_as_drawn)
{
    // The graphic's own angle adds to the marker's, as its sequences are
    // built: 30 points (40 pixels) to the right, turned a quarter, then a
    // half, then back, and each angle set after the last tap.
    auto symbol
        = std::make_shared<Mr::Simple_marker_symbol>(Mr::Simple_marker_symbol::circle, 6.0f, Mr::Color(255, 0, 0, 255));
    symbol->set_offsets(30, 0);
    layer->set_marker_rotation_mode(true);
    const std::int32_t id
        = layer->add_graphic(Mr::Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(100, 100)));
    const auto at = [this](float x, float y) { return layer->hit_test(Hit_testable::make_hit_circle(x, y, 6), 0); };
    struct Case
    {
        float graphic_angle;
        float symbol_angle;
        float drawn_x;
        float drawn_y;
    };
    for (const Case c : { Case { 90, 0, 100, 140 }, Case { 90, 90, 60, 100 }, Case { 0, 0, 140, 100 } }) {
        symbol->set_angle(c.symbol_angle);
        layer->set_graphic_angle(id, c.graphic_angle);
        EXPECT_EQ(at(c.drawn_x, c.drawn_y), Ids { id }) << c.graphic_angle << " " << c.symbol_angle;
        for (const auto& elsewhere : { Geometry::Point_2D { 140, 100 }, Geometry::Point_2D { 100, 140 },
                 Geometry::Point_2D { 60, 100 } }) {
            if (elsewhere.x != c.drawn_x || elsewhere.y != c.drawn_y) {
                EXPECT_TRUE(at(float(elsewhere.x), float(elsewhere.y)).empty()) << elsewhere.x << " " << elsewhere.y;
            }
        }
    }
}

TEST_F(Hit_test_fixture, a_scaled_offset_marker_is_found_where_it_is_drawn)
{
    // A 6-point circle 30 points (40 pixels) right of its point, then scaled
    // twice over: growing about its anchor it moves out to 80 pixels; growing
    // about its offset point it stays at 40 and reaches 8 pixels round it.
    struct Case
    {
        bool offsets_with_item;
        Geometry::Point_2D drawn;
        Geometry::Point_2D unscaled;
    };
    for (const Case c : { Case { true, { 180, 100 }, { 140, 100 } }, Case { false, { 150, 100 }, { 144, 100 } } }) {
        const auto own_map = Graphics_layers_test_support::local_view_map(200);
        const auto scaled_layer = Graphics_layer::create(nullptr, 1);
        own_map->add_layer(scaled_layer);
        scaled_layer->set_marker_rotation_mode(c.offsets_with_item);
        auto symbol = std::make_shared<Mr::Simple_marker_symbol>(
            Mr::Simple_marker_symbol::circle, 6.0f, Mr::Color(255, 0, 0, 255));
        symbol->set_offsets(30, 0);
        const std::int32_t id
            = scaled_layer->add_graphic(Mr::Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(100, 100)));
        const auto at = [&scaled_layer](const Geometry::Point_2D& p) {
            return scaled_layer->hit_test(Hit_testable::make_hit_circle(float(p.x), float(p.y), 6), 0);
        };
        // Tapped once unscaled, so that the scale must rebuild what the
        // first tap indexed.
        EXPECT_TRUE(at(c.drawn).empty()) << c.offsets_with_item;
        EXPECT_EQ(at(c.unscaled), Ids { id }) << c.offsets_with_item;
        scaled_layer->set_graphic_scale(id, 2);
        EXPECT_EQ(at(c.drawn), Ids { id }) << c.offsets_with_item;
        if (c.offsets_with_item) {
            EXPECT_TRUE(at(c.unscaled).empty());
        }
    }
}

// A circle marker that counts how often its extent is measured.
class Counted_marker : public Mr::Simple_marker_symbol
{
public:
    Counted_marker()
        : Simple_marker_symbol(circle, 6.0f, Mr::Color(255, 0, 0, 255))
    { }
    Geometry::Envelope_2D envelope() override
    {
        ++measured;
        return Simple_marker_symbol::envelope();
    }
    int measured = 0;
};

TEST_F(Hit_test_fixture, symbols_are_measured_once_until_they_change)
{
    // Three graphics, each with its own symbol, far from the taps: a tap
    // tests none of them, so only the reach of the layer's symbols measures.
    std::vector<std::shared_ptr<Counted_marker>> symbols;
    for (const double x : { 20.0, 40.0, 60.0 }) {
        symbols.push_back(std::make_shared<Counted_marker>());
        layer->add_graphic(Mr::Graphic_2D::create(symbols.back(), std::make_shared<Geometry::Point>(x, 20)));
    }
    const auto target = dot(100, 100);
    auto& edited = static_cast<Mr::Simple_marker_symbol&>(*target->symbol());
    const std::int32_t id = layer->add_graphic(target);
    // 12 pixels right of the 10-point circle's anchor: beyond its 6.7 pixels
    // and the tap's 3.
    const auto tap = Hit_testable::make_hit_circle(112, 100, 6);
    EXPECT_TRUE(layer->hit_test(tap, 0).empty());
    const auto counts = [&symbols] {
        std::vector<int> measured;
        for (const auto& symbol : symbols)
            measured.push_back(symbol->measured);
        return measured;
    };
    const auto after_first = counts();
    for (const int measured : after_first)
        EXPECT_GE(measured, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(layer->hit_test(tap, 0).empty());
    EXPECT_EQ(counts(), after_first);

    // A symbol edited in place widens the reach at the next tap; only it is
    // measured again.
    edited.set_width(24);
    EXPECT_EQ(layer->hit_test(tap, 0), Ids { id });
    symbols[1]->set_width(8);
    EXPECT_EQ(layer->hit_test(tap, 0), Ids { id });
    const auto after_edit = counts();
    EXPECT_EQ(after_edit[0], after_first[0]);
    EXPECT_GT(after_edit[1], after_first[1]);
    EXPECT_EQ(after_edit[2], after_first[2]);
}

TEST_F(Hit_test_fixture, queued_requests_complete_at_the_next_periodic_step)
{
    const std::int64_t id = layer->add_graphic(dot(100, 100));
    auto hit = queue(Hit_testable::make_hit_circle(100, 100, 6), 2);
    auto miss = queue(Hit_testable::make_hit_circle(20, 20, 6), 0);
    std::shared_ptr<Mr::Hit_test_request> request;
    auto cancelled = queue(Hit_testable::make_hit_circle(100, 100, 6), 0, &request);
    request->cancelled = true;

    // The map's pulse serves them.
    map->graphics_ready();
    map->pulse();
    EXPECT_EQ(wait(hit), Ids { id });
    EXPECT_TRUE(wait(miss).empty());
    EXPECT_TRUE(wait(cancelled).empty());
}

TEST_F(Hit_test_fixture, outside_the_scale_range_requests_complete_empty)
{
    layer->add_graphic(dot(100, 100));
    auto waiting = queue(Hit_testable::make_hit_circle(100, 100, 6), 2);
    layer->set_min_scale(1);
    layer->process_hit_test_requests(map->current_display_properties());
    EXPECT_TRUE(wait(waiting).empty());
}

TEST_F(Hit_test_fixture, unbinding_the_layer_or_losing_the_map_completes_what_it_still_holds)
{
    layer->add_graphic(dot(100, 100));
    auto unbound = queue(Hit_testable::make_hit_circle(100, 100, 6), 2);
    // One result waits for a frame that never comes.
    auto unbound_pick = queue(Hit_testable::make_hit_circle(100, 100, 6), 1);
    map->remove_layer_at(0);
    EXPECT_TRUE(wait(unbound).empty());
    EXPECT_TRUE(wait(unbound_pick).empty());

    map->add_layer(layer);
    auto orphaned = queue(Hit_testable::make_hit_circle(100, 100, 6), 2);
    map.reset();
    EXPECT_TRUE(wait(orphaned).empty());
}

TEST_F(Hit_test_fixture, hits_follow_moves_new_geometries_and_removals)
{
    const auto at = [this](float x, float y) { return layer->hit_test(Hit_testable::make_hit_circle(x, y, 6), 0); };
    const std::int32_t id = layer->add_graphic(dot(100, 100));
    EXPECT_EQ(at(100, 100), Ids { id });
    layer->move_graphic(id, { 40, 60 });
    EXPECT_TRUE(at(100, 100).empty());
    EXPECT_EQ(at(40, 140), Ids { id });
    layer->set_graphic_geometry(id, std::make_shared<Geometry::Point>(150, 20));
    EXPECT_TRUE(at(40, 140).empty());
    EXPECT_EQ(at(150, 180), Ids { id });
    const std::int32_t other = layer->add_graphic(dot(150, 20));
    EXPECT_EQ(at(150, 180), (Ids { other, id }));
    layer->remove_graphic(id);
    EXPECT_EQ(at(150, 180), Ids { other });
}

TEST_F(Hit_test_fixture, bad_geometries_and_queries_answer_without_failing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto line_symbol
        = std::make_shared<Mr::Simple_line_symbol>(Mr::Color(0, 0, 255, 255), 2.0f, Mr::Simple_line_symbol::solid);
    auto long_line = std::make_shared<Geometry::Polyline>();
    long_line->start_path(0, 100);
    for (int i = 1; i < 1'000'000; ++i)
        long_line->line_to(i * 2e-4, 100 + (i % 2) * 1e-3);
    const std::int64_t line = layer->add_graphic(Mr::Graphic_2D::create(line_symbol, long_line));
    layer->add_graphic(dot(nan, 100));
    layer->add_graphic(dot(1e300, -1e300));
    layer->add_graphic(Mr::Graphic_2D::create(line_symbol, std::make_shared<Geometry::Polyline>()));

    // The line runs along map y 100 from x 0 to 200: screen row 100.
    EXPECT_EQ(layer->hit_test(Hit_testable::make_hit_circle(120, 100, 6), 0), Ids { line });
    EXPECT_TRUE(layer->hit_test(Hit_testable::make_hit_circle(120, 160, 6), 0).empty());
    EXPECT_TRUE(layer->hit_test({ { nan, 0 }, { 10, 0 }, { 10, 10 } }, 0).empty());
    // An inverted ring is the same area.
    auto inverted = Hit_testable::make_hit_circle(120, 100, 6);
    std::reverse(inverted.begin(), inverted.end());
    EXPECT_EQ(layer->hit_test(inverted, 0), Ids { line });
}

} // namespace Graphics_layer_hit_test_test
