// The graphics canvas layer as a container: draw order, ids shared with the
// graphics layer (each case runs in a fresh process, so ids are absolute),
// its errors, the selection, moves, and the map areas its edits mark dirty.

#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/symbol_factory.h"

#include "local_view_map.h"
#include "recording_listener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Graphics_canvas_layer_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Graphics_layers_test_support::Recording_listener;
using Mr::Graphic_2D;
using Mr::Graphics_canvas_layer;

// Lets a case describe its symbol as JSON text. The text is parsed by the engine's own reader, so
// the symbols tested are built by read_symbol, as those of real JSON are.
std::shared_ptr<Mr::Symbol> symbol_of(const std::string& json)
{
    Common::JSON_parser parser(json);
    return Mr::read_symbol(parser);
}

// Both numbers are spliced into the text. The offset passes through std::to_string, which writes
// six decimals: 30 becomes 30.000000, and anything finer than a millionth is lost.
std::shared_ptr<Mr::Symbol> marker_symbol(int size, double xoffset = 0)
{
    return symbol_of(R"({"type":"vexaSMS","style":"vexaSMSSquare","color":[255,0,0,255],"size":)"
        + std::to_string(size) + R"(,"xoffset":)" + std::to_string(xoffset) + "}");
}

// A graphic without a symbol: its footprint is its bare geometry.
std::shared_ptr<Mr::Graphic> bare_point(double x, double y, std::int32_t draw_order = 0)
{
    // The draw order is set before the graphic goes into a layer, so the layer meets it with its
    // final order when it files it.
    auto graphic = Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(x, y));
    graphic->set_draw_order(draw_order);
    return graphic;
}

// The id must be in the layer and its graphic must hold a point: the cast is unchecked and the
// geometry is dereferenced. A case that expects no geometry asks graphic_geometry itself.
Geometry::Point_2D point_of(const Graphics_canvas_layer& layer, std::int32_t id)
{
    return static_cast<const Geometry::Point&>(*layer.graphic_geometry(id)).get_xy();
}

// The sides are compared to within a few units in the last place, and with EXPECT, so a wrong
// envelope reports each side that differs and the case goes on.
void expect_envelope(const Geometry::Envelope_2D& e, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_DOUBLE_EQ(e.xmin, xmin);
    EXPECT_DOUBLE_EQ(e.ymin, ymin);
    EXPECT_DOUBLE_EQ(e.xmax, xmax);
    EXPECT_DOUBLE_EQ(e.ymax, ymax);
}

// Kind is the exception type expected, and must offer code() and message(). A call that returns is
// a failure here. An exception of an unrelated type is not caught, so it leaves the helper and
// googletest fails the case with it. The message is compared whole, punctuation included.
template <typename Kind>
void expect_error(const std::function<void()>& call, int code, const std::string& message)
{
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const Kind& error) {
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.message(), message);
    }
}

// A layer bound to a 200-pixel map of (0, 0, 200, 200), its bind-time
// redraw taken, with a listener.
struct Bound_graphics_canvas_layer : ::testing::Test
{
    // The order matters: the area marked by the binding is taken before the case starts, so the
    // first take_dirty() shows the case's own edits, and the listener comes last, so it hears
    // nothing of the set-up. If the binding fails, the ASSERT ends SetUp early and googletest
    // skips the body of the case.
    void SetUp() override
    {
        layer->initialize(nullptr, nullptr, nullptr);
        ASSERT_TRUE(layer->bind(map));
        layer->take_dirty_state();
        layer->add_listener(&listener);
    }
    // The layer was given a plain pointer to the listener, which is destroyed before the layer
    // because it is declared after it. Taking the listener off first also keeps the unbinding from
    // reaching it.
    void TearDown() override
    {
        layer->remove_listener(&listener);
        layer->unbind(true);
    }
    // Taking the state resets it: each call answers the area marked since the call before. Cases
    // use it both to check an edit and to throw away what earlier steps marked.
    Geometry::Envelope_2D take_dirty() { return layer->take_dirty_state().area; }

    // With 200 pixels for 200 units, a pixel is one map unit, so footprints in map units can be
    // worked out from symbol sizes.
    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(200);
    std::shared_ptr<Graphics_canvas_layer> layer = Graphics_canvas_layer::create(nullptr);
    Recording_listener listener;
};

TEST(Graphics_canvas_layer, ids_are_shared_with_the_graphics_layer)
{
    const auto dynamic_layer = Mr::Graphics_layer::create(nullptr, 1);
    const auto layer = Graphics_canvas_layer::create(nullptr);
    // The count is the process's: other cases may have taken ids before.
    const std::int32_t first = dynamic_layer->next_graphic_id();
    // Asking for the next id does not use it up, so this add receives the very number read above.
    // The canvas layer then takes the one after it, from the same count.
    EXPECT_EQ(dynamic_layer->add_graphic(Graphic_2D::create()), first);
    EXPECT_EQ(layer->add_graphic(Graphic_2D::create()), first + 1);
    EXPECT_EQ(dynamic_layer->next_graphic_id(), first + 2);
}

TEST(Graphics_canvas_layer, lists_graphics_in_draw_order_then_insertion_order)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    EXPECT_FALSE(layer->max_draw_order());
    EXPECT_FALSE(layer->min_draw_order());
    const std::int32_t a = layer->add_graphic(bare_point(1, 1, 5));
    const std::int32_t b = layer->add_graphic(bare_point(2, 2, 3));
    const std::int32_t c = layer->add_graphic(bare_point(3, 3, 5));
    // The graphic of order 3 comes first. The two of order 5 tie, so they keep the order in which
    // they were added, a before c.
    EXPECT_EQ(layer->graphic_ids(), (std::vector<std::int32_t> { b, a, c }));
    EXPECT_EQ(layer->max_draw_order(), 5);
    EXPECT_EQ(layer->min_draw_order(), 3);
    const auto copies = layer->graphics();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0]->draw_order(), 3);

    // A new order moves the graphic and keeps it held under its id.
    layer->set_graphic_draw_order(b, 9);
    // With order 9, b passes from the first place to the last, above the two graphics of order 5,
    // whose own order stays as it was.
    EXPECT_EQ(layer->graphic_ids(), (std::vector<std::int32_t> { a, c, b }));
    EXPECT_EQ(layer->graphic_draw_order(b), 9);
    EXPECT_TRUE(layer->contains_graphic(b));
    EXPECT_EQ(layer->max_draw_order(), 9);
}

TEST(Graphics_canvas_layer, adding_skips_null_graphics_and_keeps_the_outputs_when_nothing_is_added)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    // A null graphic is no error when adding: the answer is -1, the same value a graphic has as
    // its id once a layer has let it go.
    EXPECT_EQ(layer->add_graphic(nullptr), -1);
    // Two different values put in beforehand show that a call that adds nothing writes to neither
    // output.
    std::int32_t first = 77;
    std::int32_t last = 78;
    layer->add_graphics({ nullptr, nullptr }, first, last);
    EXPECT_EQ(first, 77);
    EXPECT_EQ(last, 78);
    const auto graphic = bare_point(1, 1);
    // The null entry takes no place in the range: the one graphic added is both the first and the
    // last.
    layer->add_graphics({ nullptr, graphic }, first, last);
    EXPECT_EQ(first, graphic->id());
    EXPECT_EQ(last, graphic->id());
    EXPECT_EQ(layer->graphic_count(), 1u);
}

// Each kind of exception goes with a code of its own: 1 for a null graphic, 2 for an empty map, 3
// for an unknown id, 16 for a call out of turn. The id 99 is unknown because the single add of
// this process has not brought the count that far.
TEST(Graphics_canvas_layer, failures_name_their_cause)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    const std::int32_t id = layer->add_graphic(bare_point(1, 1));
    expect_error<Common::Null_ptr_exception>(
        [&] { layer->update_graphic(id, nullptr); }, 1, "Graphic must not be null!");
    expect_error<Common::Null_value_exception>([&] { layer->update_graphics({}); }, 2, "Graphics map is empty.");
    expect_error<Common::Invalid_argument_exception>([&] { layer->remove_graphic(99); }, 3, "Invalid graphic ID!");
    expect_error<Common::Invalid_argument_exception>([&] { layer->graphic_text_a(99); }, 3, "Invalid graphic ID!");
    // The first call succeeds and the second one throws. The add above came before either, so a
    // layer takes graphics without having been initialized.
    expect_error<Common::Invalid_call_exception>([&] {
        layer->initialize(nullptr, nullptr, nullptr);
        layer->initialize(nullptr, nullptr, nullptr);
    }, 16, "Layer has already been initialized!");
    // None of the refused calls has cost the layer its graphic.
    EXPECT_EQ(layer->graphic_count(), 1u);
}

TEST(Graphics_canvas_layer, a_layer_made_unselectable_drops_its_selection_and_refuses_selections)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    const std::int32_t a = layer->add_graphic(bare_point(1, 1));
    const std::int32_t b = layer->add_graphic(bare_point(2, 2));
    // With false, the ids given replace the selection held before, as the redraws in the selection
    // case further down show.
    layer->select_graphics(std::vector<std::int32_t> { a, b }, false);
    EXPECT_EQ(layer->selected_graphic_ids().size(), 2u);
    // The selection has to be dropped in this very call: afterwards even clear_selection() is
    // refused, so nobody could empty it from outside.
    layer->set_selectable(false);
    EXPECT_TRUE(layer->selected_graphic_ids().empty());
    expect_error<Common::Internal_error_exception>(
        [&] { layer->set_graphic_selected(a, true); }, 19, "Layer is not selectable.");
    expect_error<Common::Internal_error_exception>([&] { layer->clear_selection(); }, 19, "Layer is not selectable.");
}

TEST(Graphics_canvas_layer, a_failing_selection_changes_nothing)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    const std::int32_t a = layer->add_graphic(bare_point(1, 1));
    const std::int32_t b = layer->add_graphic(bare_point(2, 2));
    layer->set_graphic_selected(b, true);
    // The valid id stands before the unknown one, and b is selected already. A layer that cleared
    // the old selection or selected ids as it went would have lost b or gained a by the time it
    // met 99. Here the message carries the id, unlike that of the single edits.
    expect_error<Common::Invalid_argument_exception>(
        [&] { layer->select_graphics(std::vector<std::int32_t> { a, 99 }, false); }, 3, "Invalid graphic ID: 99");
    EXPECT_FALSE(layer->is_graphic_selected(a));
    EXPECT_TRUE(layer->is_graphic_selected(b));
}

TEST(Graphics_canvas_layer, a_graphic_added_selected_joins_the_selection_and_removing_all_empties_it)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    const auto graphic = bare_point(1, 1);
    // The flag is set on the graphic while no layer holds it, so the selection must be filled from
    // the graphic when it is added.
    graphic->set_selected(true);
    const std::int32_t id = layer->add_graphic(graphic);
    EXPECT_TRUE(layer->is_graphic_selected(id));
    layer->remove_all_graphics();
    EXPECT_TRUE(layer->selected_graphic_ids().empty());
    // The case still holds the graphic, so it can be seen that the layer gave its id back.
    EXPECT_EQ(graphic->id(), -1);
    EXPECT_EQ(layer->graphic_count(), 0u);
}

TEST(Graphics_canvas_layer, the_unbounded_time_extent_holds_any_id)
{
    const auto layer = Graphics_canvas_layer::create(nullptr);
    // No graphic has this id, yet the answer is true: the default extent accepts it without the id
    // having to exist.
    EXPECT_TRUE(layer->is_graphic_in_time_extent(12345, Mr::Time_extent()));
    const std::int32_t id = layer->add_graphic(bare_point(1, 1));
    layer->set_start_time_field("t");
    layer->set_graphic_attribute(id, "t", Mr::Variant(std::int64_t(100)), 0);
    // The time of the graphic is its field t, 100, which lies within 50 to 150 but not within 200
    // to 300.
    EXPECT_TRUE(layer->is_graphic_in_time_extent(id, { 50, 150 }));
    EXPECT_FALSE(layer->is_graphic_in_time_extent(id, { 200, 300 }));
    // The offset moves the graphic's time from 100 to 250, so the extent of 200 to 300 that
    // refused it above now holds it.
    layer->set_time_offset(150);
    EXPECT_EQ(layer->time_offset(), 150);
    EXPECT_TRUE(layer->is_graphic_in_time_extent(id, { 200, 300 }));
}

TEST_F(Bound_graphics_canvas_layer, a_symmetric_marker_lands_on_the_point_an_offset_one_centres_its_footprint_there)
{
    const auto symmetric = Graphic_2D::create(marker_symbol(12), std::make_shared<Geometry::Point>(10, 10));
    const std::int32_t a = layer->add_graphic(symmetric);
    // The marker is centred on its point, so centring the footprint on (50, 70) and putting the
    // point there come to the same thing.
    layer->move_graphic(a, { 50, 70 });
    EXPECT_EQ(point_of(*layer, a), Geometry::Point_2D(50, 70));

    const auto offset = Graphic_2D::create(marker_symbol(12, 30), std::make_shared<Geometry::Point>(10, 10));
    const std::int32_t b = layer->add_graphic(offset);
    layer->move_graphic(b, { 100, 100 });
    // At 4/3 units a point, the offset of 30 points draws the marker 40 units to the right of its
    // point. For the footprint to be centred on 100, the point itself must stand at about 60.
    // There is no vertical offset, so y is the target's.
    const Geometry::Point_2D moved = point_of(*layer, b);
    EXPECT_LT(moved.x, 100.0);
    EXPECT_DOUBLE_EQ(moved.y, 100.0);
    // Hiding it redraws exactly its footprint, centred on the target.
    take_dirty();
    layer->set_graphic_visible(b, false);
    const Geometry::Envelope_2D footprint = take_dirty();
    EXPECT_NEAR((footprint.xmin + footprint.xmax) / 2, 100.0, 1e-9);
    EXPECT_NEAR((footprint.ymin + footprint.ymax) / 2, 100.0, 1e-9);

    // A target that is not a number leaves the graphic in the layer with no geometry, rather than
    // with a point at an undefined place.
    layer->move_graphic(a, { std::numeric_limits<double>::quiet_NaN(), 1 });
    EXPECT_EQ(layer->graphic_geometry(a), nullptr);
}

TEST_F(Bound_graphics_canvas_layer, edits_mark_the_old_and_the_new_footprints_dirty)
{
    const std::int32_t id = layer->add_graphic(bare_point(10, 20, 3));
    // A point without a symbol has a footprint of no width or height. That is still an area to
    // redraw, and differs from the empty envelope of an edit that changes nothing.
    expect_envelope(take_dirty(), 10, 20, 10, 20);

    layer->update_graphic(id, bare_point(50, 60, 3));
    // The area is one envelope round both places: from (10, 20), where the old graphic must
    // vanish, to (50, 60), where the new one appears.
    expect_envelope(take_dirty(), 10, 20, 50, 60);
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.back().kind, "updated");

    // The same order changes nothing; another one redraws the graphic.
    layer->set_graphic_draw_order(id, 3);
    EXPECT_TRUE(take_dirty().is_empty());
    layer->set_graphic_draw_order(id, 4);
    // A new order leaves the graphic where it is, so the old and the new footprint are the same
    // point.
    expect_envelope(take_dirty(), 50, 60, 50, 60);

    layer->set_graphic_geometry(id, std::make_shared<Geometry::Point>(70, 80));
    expect_envelope(take_dirty(), 50, 60, 70, 80);
    layer->remove_graphic(id);
    // A removed graphic has no new footprint. The place it leaves is marked, or it would stay on
    // the screen.
    expect_envelope(take_dirty(), 70, 80, 70, 80);
    EXPECT_EQ(listener.heard.back().kind, "removed");
}

TEST_F(Bound_graphics_canvas_layer, an_attribute_the_renderer_reads_redraws_the_graphic)
{
    layer->set_renderer(Mr::Renderer::create_from_json_text(
        R"({"type":"uniqueValue","field1":"kind","uniqueValueInfos":[{"value":"a","symbol":)"
        R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[0,0,255,255],"size":12}}]})"));
    // The graphic has neither a symbol of its own nor a value for kind, so the renderer alone
    // decides how it looks, and so far finds no match.
    const std::int32_t id = layer->add_graphic(bare_point(100, 100));
    take_dirty();
    layer->set_graphic_attribute(id, "other", Mr::Variant(std::string("x")), 0);
    // The renderer reads only kind, so a change of another field cannot change the drawing.
    EXPECT_TRUE(take_dirty().is_empty());
    layer->set_graphic_attribute(id, "kind", Mr::Variant(std::string("a")), 0);
    // Now the value matches and a symbol appears. Its width is 12 × 4/3 = 16 units, 8 to each side
    // of 100, hence 92 to 108.
    const Geometry::Envelope_2D drawn = take_dirty();
    // The renderer's 12-point circle round (100, 100), 4/3 map units a point.
    EXPECT_NEAR(drawn.xmin, 92.0, 1e-5);
    EXPECT_NEAR(drawn.xmax, 108.0, 1e-5);
    // Without its value the graphic loses the circle, so the area the circle covered has to be
    // drawn again.
    layer->remove_graphic_attributes(id, { "kind" });
    EXPECT_FALSE(take_dirty().is_empty());
    // By now kind is gone, and the field set here is not one the renderer reads, so the graphic
    // looks the same before and after.
    layer->set_graphic_attributes(id, { { "other", Mr::Variant(std::string("y")) } }, 0, false);
    EXPECT_TRUE(take_dirty().is_empty());
}

TEST_F(Bound_graphics_canvas_layer, a_new_symbol_widens_the_symbols_extent)
{
    const std::int32_t id = layer->add_graphic(Graphic_2D::create(marker_symbol(6), std::make_shared<Geometry::Point>(50, 50)));
    const double small = layer->symbol_extent().xmax;
    EXPECT_GT(small, 0.0);
    layer->set_graphic_symbol(id, marker_symbol(40));
    // A marker 40 points wide reaches at least 20 from its centre. The extent must follow the new
    // symbol, not keep the value found for the one of size 6.
    EXPECT_GE(layer->symbol_extent().xmax, 20.0);
    EXPECT_GT(layer->symbol_extent().xmax, small);
}

TEST_F(Bound_graphics_canvas_layer, failing_bulk_edits_change_nothing_and_tell_nobody)
{
    const std::int32_t id = layer->add_graphic(bare_point(10, 10));
    take_dirty();
    // The add above belongs to the preparation; what it told the listener must not count against
    // the edits that follow.
    listener.heard.clear();
    // A good entry stands beside the bad one. The checks below show that it was not applied
    // either: the ids and graphics are checked before anything is changed.
    expect_error<Common::Invalid_argument_exception>(
        [&] { layer->update_graphics({ { id, bare_point(90, 90) }, { 99, bare_point(1, 1) } }); }, 3,
        "Invalid graphic ID!");
    expect_error<Common::Null_ptr_exception>(
        [&] { layer->update_graphics({ { id, nullptr } }); }, 1, "Graphic must not be null!");
    expect_error<Common::Invalid_argument_exception>(
        [&] { layer->remove_graphics({ id, 99 }); }, 3, "Invalid graphic ID!");
    EXPECT_EQ(point_of(*layer, id), Geometry::Point_2D(10, 10));
    EXPECT_TRUE(layer->contains_graphic(id));
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(take_dirty().is_empty());

    const std::int32_t other = layer->add_graphic(bare_point(30, 40));
    // An id given twice is neither an error nor removed twice: the listener hears it once, at its
    // first place. The area spans both removed points.
    layer->remove_graphics({ id, other, id });
    expect_envelope(take_dirty(), 10, 10, 30, 40);
    EXPECT_EQ(listener.heard.back().ids, (std::vector<std::int32_t> { id, other }));
    EXPECT_EQ(layer->graphic_count(), 0u);
}

TEST_F(Bound_graphics_canvas_layer, selection_changes_redraw_the_footprints_they_concern)
{
    const std::int32_t a = layer->add_graphic(bare_point(10, 10));
    const std::int32_t b = layer->add_graphic(bare_point(50, 50));
    take_dirty();
    layer->set_graphic_selected(a, true);
    expect_envelope(take_dirty(), 10, 10, 10, 10);
    // Selecting what is already selected changes nothing, so nothing is redrawn.
    layer->set_graphic_selected(a, true);
    EXPECT_TRUE(take_dirty().is_empty());
    layer->select_graphics(std::vector<std::int32_t> { b }, false);
    // Replacing the selection concerns two graphics: a loses its highlight and b gains it, so the
    // area covers both.
    expect_envelope(take_dirty(), 10, 10, 50, 50);
    EXPECT_TRUE(layer->has_selection());
    layer->clear_selection();
    // Only b was selected by then, so a is not redrawn.
    expect_envelope(take_dirty(), 50, 50, 50, 50);
    EXPECT_FALSE(layer->has_selection());
}

// Hit tests read an index of where the graphics lie: every edit that moves,
// adds, removes or reorders graphics shows in the next test.
TEST_F(Bound_graphics_canvas_layer, hit_tests_follow_the_edits)
{
    // A tap is given in map units but tested in pixels, whose y runs downwards from the top: (50,
    // 50) on the map is pixel (50, 150).
    const auto tap = [&](double x, double y) {
        return layer->hit_test(Mr::Hit_testable::make_hit_circle(float(x), float(200 - y), 4), 0);
    };
    // Hit tests answer 64-bit ids while the edits take 32-bit ones, hence the wider variable here
    // and the casts below.
    const std::int64_t a = layer->add_graphic(Graphic_2D::create(marker_symbol(12), std::make_shared<Geometry::Point>(50, 50)));
    EXPECT_EQ(tap(50, 50), (std::vector<std::int64_t> { a }));
    layer->move_graphic(std::int32_t(a), { 120, 120 });
    // Both places are tried: an index left from before the move would still find the marker at the
    // old one and miss it at the new one.
    EXPECT_TRUE(tap(50, 50).empty());
    EXPECT_EQ(tap(120, 120), (std::vector<std::int64_t> { a }));

    const std::int64_t b
        = layer->add_graphic(Graphic_2D::create(marker_symbol(12), std::make_shared<Geometry::Point>(122, 120)));
    // Both markers are 16 units wide, 112 to 128 and 114 to 130, so the tap meets both. The answer
    // runs from the top down: at equal order the one added later lies above.
    EXPECT_EQ(tap(120, 120), (std::vector<std::int64_t> { b, a }));
    layer->set_graphic_draw_order(std::int32_t(a), 1);
    // Order 1 lifts a above b, which is still at 0, and the answer turns round though neither has
    // moved.
    EXPECT_EQ(tap(120, 120), (std::vector<std::int64_t> { a, b }));
    layer->set_graphic_geometry(std::int32_t(b), std::make_shared<Geometry::Point>(10, 10));
    EXPECT_EQ(tap(120, 120), (std::vector<std::int64_t> { a }));
    layer->remove_graphic(std::int32_t(a));
    EXPECT_TRUE(tap(120, 120).empty());
    // After a has gone, b is still found at the place it was moved to, so the removal did not
    // disturb the rest of the index.
    EXPECT_EQ(tap(10, 10), (std::vector<std::int64_t> { b }));
}

} // namespace Graphics_canvas_layer_test
