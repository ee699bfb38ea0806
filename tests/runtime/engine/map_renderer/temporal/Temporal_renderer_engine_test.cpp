// The tracks of a graphics layer bound to a map, with each edit's drawing
// built at once: which graphics carry the latest mark, which are built
// again, and the track lines drawn with the layer.

#include "map_renderer/temporal/Temporal_renderer_engine.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/temporal/Temporal_renderer.h"

#include "local_view_map.h"
#include "recording_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Temporal_renderer_engine_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Graphic_2D;
using Mr::Graphics_layer;
using Mr::Temporal_renderer_engine;
using Mr::Variant;
using Temporal_test_support::Recording_renderer;

// Drives a temporal renderer through edits of a graphics layer and checks after each one the order
// of the tracks, the latest ids, the mark on the graphics and the companion lines. The fixture
// puts recording renderers for observations, latest observations and track lines into one temporal
// renderer and sets it on a layer that is already on a map. Tests add graphics through a helper
// that keeps the objects, so a mark can be read from the graphic itself and compared with what the
// engine reports. The recorders list the ids they were asked about, so a test clears them just
// before the edit it wants to watch.
constexpr const char* track_field = "track";
constexpr const char* time_field = "t";
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();

// An empty optional leaves the attribute off altogether, while a null Variant sets it with a null
// value; the tests need both cases. The graphic gets no symbol of its own.
std::shared_ptr<Mr::Graphic> observation(double x, double y, std::optional<Variant> track, std::optional<Variant> time)
{
    auto graphic = Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(x, y));
    if (track)
        graphic->set_attribute(track_field, *track);
    if (time)
        graphic->set_attribute(time_field, *time);
    return graphic;
}

// Reads the mark from the graphic object, not from the engine's lists, so it also works for a
// graphic that has left the layer. A graphic without the attribute has to read as false here.
bool marked(const std::shared_ptr<Mr::Graphic>& graphic)
{
    return graphic->attribute(Temporal_renderer_engine::latest_attribute).to_bool();
}

std::shared_ptr<Recording_renderer> recording(std::int32_t type, const char* json)
{
    return std::make_shared<Recording_renderer>(Mr::create_symbol(type), json);
}

class Tracks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layer joins the map before it gets its renderer, because an unbound layer keeps
        // tracks but draws nothing, and the tests below look at drawings.
        ASSERT_EQ(map->add_layer(layer), 0);
        // With asynchronous building off, the drawing is ready when the edit returns, so the
        // recorders and sequences() can be checked on the next line without waiting.
        layer->set_async_sequence_updates(false);
        layer->set_start_time_field(time_field);
        renderer->set_track_id_field(track_field);
        renderer->set_observation_renderer(observations);
        renderer->set_latest_observation_renderer(latest);
        renderer->set_track_lines_renderer(lines);
        layer->set_renderer(renderer);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use engine()
        // without a null check.
        ASSERT_NE(engine(), nullptr);
    }
    const std::shared_ptr<Temporal_renderer_engine>& engine() const { return renderer->engine(); }
    // Clears the two observation recorders only; what the line renderer recorded stays.
    void forget_builds()
    {
        observations->asked.clear();
        latest->asked.clear();
    }
    std::int32_t add(double x, std::optional<Variant> track, std::optional<Variant> time)
    {
        // Stored before it is handed to the layer, so held.back() is the newest graphic even if
        // add_graphic throws. A graphic removed from the layer stays in the list and can still be
        // inspected.
        held.push_back(observation(x, 10, std::move(track), std::move(time)));
        return layer->add_graphic(held.back());
    }
    // The held graphic of the id (add_graphic keeps the object it is given).
    std::shared_ptr<Mr::Graphic> at(std::int32_t id) const
    {
        // Finds only graphics that came in through add(); those given straight to the layer are
        // not in the list. An unknown id gives null, which marked() would dereference.
        for (const auto& graphic : held)
            if (graphic->id() == id)
                return graphic;
        return nullptr;
    }

    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(64);
    std::shared_ptr<Graphics_layer> layer = Graphics_layer::create(nullptr, 1);
    std::shared_ptr<Mr::Temporal_renderer> renderer = Mr::Temporal_renderer::create();
    std::shared_ptr<Recording_renderer> observations = recording(Mr::Symbol_type::simple_marker, R"({"type":"o"})");
    std::shared_ptr<Recording_renderer> latest = recording(Mr::Symbol_type::simple_marker, R"({"type":"l"})");
    std::shared_ptr<Recording_renderer> lines = recording(Mr::Symbol_type::simple_line, R"({"type":"t"})");
    std::vector<std::shared_ptr<Mr::Graphic>> held;
};

TEST_F(Tracks, only_the_newest_observation_is_marked_and_the_mark_moves_with_adds_and_removals)
{
    const auto a10 = add(1, Variant("a"), Variant(std::int64_t { 10 }));
    const auto a30 = add(3, Variant("a"), Variant(std::int64_t { 30 }));
    // Time 20 arrives last but belongs between 10 and 30, so neither the track order nor the mark
    // can come from the order of insertion.
    const auto a20 = add(2, Variant("a"), Variant(std::int64_t { 20 }));
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ a30 }));
    EXPECT_EQ(engine()->track_ids("a"), std::vector<std::int32_t>({ a10, a20, a30 }));
    EXPECT_FALSE(marked(at(a10)));
    EXPECT_FALSE(marked(at(a20)));
    EXPECT_TRUE(marked(at(a30)));

    // The old latest is built again without the mark, the new one with it.
    forget_builds();
    const auto a40 = add(4, Variant("a"), Variant(std::int64_t { 40 }));
    EXPECT_FALSE(marked(at(a30)));
    EXPECT_TRUE(marked(at(a40)));
    EXPECT_NE(std::find(observations->asked.begin(), observations->asked.end(), a30), observations->asked.end());
    // The mark has to be off a30 before it is built again, otherwise the latest renderer would be
    // asked for it once more.
    EXPECT_EQ(std::count(latest->asked.begin(), latest->asked.end(), a30), 0);
    EXPECT_EQ(latest->asked, std::vector<std::int32_t>({ a40 }));

    forget_builds();
    // Removing the newest hands the mark back to a30, the next in time, and that one has to be
    // drawn again through the latest renderer.
    layer->remove_graphic(a40);
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ a30 }));
    EXPECT_TRUE(marked(at(a30)));
    EXPECT_EQ(latest->asked, std::vector<std::int32_t>({ a30 }));
    // A graphic that left the layer keeps no mark.
    EXPECT_FALSE(marked(held.back()));
}

TEST_F(Tracks, which_graphics_take_part_and_where_they_sort)
{
    const auto timeless = add(1, Variant("a"), std::nullopt);
    // One above the smallest 64-bit value: the timeless graphic can come first only if a missing
    // time sorts before even this one.
    const auto timed = add(2, Variant("a"), Variant(std::int64_t { int64_min + 1 }));
    const auto untracked = add(3, std::nullopt, Variant(std::int64_t { 5 }));
    const auto null_track = add(4, Variant(Variant::Null {}), Variant(std::int64_t { 6 }));
    const auto neither = add(5, std::nullopt, std::nullopt);
    // Without time attributes the extent is unbounded: it starts first.
    EXPECT_EQ(engine()->track_ids("a"), std::vector<std::int32_t>({ timeless, timed }));
    // A missing track id and a null one both lead to the track with the empty name, ordered by
    // times 5 and 6. The graphic with neither track nor time is in no track.
    EXPECT_EQ(engine()->track_ids(""), std::vector<std::int32_t>({ untracked, null_track }));
    // The ids follow the order of the track names, "" before "a", not their own order: the fourth
    // graphic added comes before the second.
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ null_track, timed }));
    EXPECT_FALSE(marked(at(neither)));
    EXPECT_FALSE(marked(at(untracked)));
}

TEST_F(Tracks, a_track_line_joins_the_point_observations_in_time_order)
{
    // Each x is ten times the time, and the times come in as 3, 1, 2, so the x values along the
    // line reveal whether it was sorted.
    add(30, Variant("a"), Variant(std::int64_t { 3 }));
    add(10, Variant("a"), Variant(std::int64_t { 1 }));
    add(20, Variant("a"), Variant(std::int64_t { 2 }));
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 5);
    polygon->line_to(5, 5);
    auto area = Graphic_2D::create(nullptr, polygon);
    area->set_attribute(track_field, Variant("a"));
    // Time 4 makes the polygon the newest of the track, so a vertex taken from it would show up at
    // the end of the line.
    area->set_attribute(time_field, Variant(std::int64_t { 4 }));
    layer->add_graphic(area);

    const auto line = engine()->track_line("a");
    ASSERT_NE(line, nullptr);
    const auto& path = static_cast<const Geometry::Polyline&>(*line->geometry());
    ASSERT_EQ(path.get_path_count(), 1);
    // Three points from four observations: the polygon is in the track but adds no vertex.
    ASSERT_EQ(path.get_point_count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(path.get_xy(i).x, 10.0 * (i + 1)) << i;
    EXPECT_EQ(line->symbol(), lines->symbol());
    // The line is a companion of the layer, counted apart from its ordinary graphics; one track
    // gives one companion.
    EXPECT_EQ(layer->companion_graphic_count_(), 1u);
    // The line is drawn with the layer's graphics.
    EXPECT_NE(static_cast<const Graphic_2D&>(*line).sequences(), nullptr);
}

TEST_F(Tracks, an_add_builds_again_only_what_its_own_track_shows)
{
    add(1, Variant("a"), Variant(std::int64_t { 1 }));
    add(2, Variant("a"), Variant(std::int64_t { 2 }));
    const auto b1 = add(3, Variant("b"), Variant(std::int64_t { 1 }));
    const auto a_line = engine()->track_line("a");
    // The sequences are kept to compare afterwards: equal ones mean that a line was not built
    // again, different ones that it was. The edit to track b must leave those of a as they are.
    const auto a_sequences = static_cast<const Graphic_2D&>(*a_line).sequences();
    const auto b_sequences = static_cast<const Graphic_2D&>(*engine()->track_line("b")).sequences();
    forget_builds();
    const auto b2 = add(4, Variant("b"), Variant(std::int64_t { 2 }));
    // The new graphic as added, the old latest of its track without the
    // mark, the new one as the latest;
    // nothing of track a.
    EXPECT_EQ(observations->asked, std::vector<std::int32_t>({ b2, b1, b2 }));
    EXPECT_EQ(latest->asked, std::vector<std::int32_t>({ b2 }));
    EXPECT_EQ(static_cast<const Graphic_2D&>(*a_line).sequences(), a_sequences);
    EXPECT_NE(static_cast<const Graphic_2D&>(*engine()->track_line("b")).sequences(), b_sequences);
}

TEST_F(Tracks, a_track_of_polygons_has_a_line_without_paths)
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 5);
    polygon->line_to(5, 5);
    auto area = Graphic_2D::create(nullptr, polygon);
    // No time is set, yet as the only observation of its track the area is the latest, which the
    // last check relies on.
    area->set_attribute(track_field, Variant("p"));
    layer->add_graphic(area);
    const auto line = engine()->track_line("p");
    // The line exists even with no point to join; it then holds an empty polyline. Code that reads
    // a track line must therefore allow for zero paths.
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(static_cast<const Geometry::Polyline&>(*line->geometry()).get_path_count(), 0);
    EXPECT_TRUE(marked(area));
}

TEST_F(Tracks, a_track_that_loses_its_observations_takes_its_line_and_its_drawing_away)
{
    const auto a = add(1, Variant("a"), Variant(std::int64_t { 1 }));
    add(2, Variant("b"), Variant(std::int64_t { 1 }));
    // Holding the line here keeps the graphic alive after the engine lets go of it, so the test
    // can still see that its drawing was taken away.
    const auto line = engine()->track_line("a");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(layer->companion_graphic_count_(), 2u);
    layer->remove_graphic(a);
    EXPECT_EQ(engine()->track_line("a"), nullptr);
    EXPECT_EQ(engine()->track_count(), 1u);
    EXPECT_EQ(layer->companion_graphic_count_(), 1u);
    EXPECT_EQ(static_cast<const Graphic_2D&>(*line).sequences(), nullptr);

    // Clearing the whole layer must empty the engine as well, here of track b, which the single
    // removal left in place.
    layer->remove_all_graphics();
    EXPECT_EQ(engine()->track_count(), 0u);
    EXPECT_EQ(layer->companion_graphic_count_(), 0u);
}

TEST_F(Tracks, a_numeric_track_id_fails_and_leaves_the_tracks_as_they_were)
{
    const auto a = add(1, Variant("a"), Variant(std::int64_t { 1 }));
    try {
        // The number is not turned into the text "7"; the exception passes out of add_graphic to
        // the caller. Time 2 is later than that of the graphic already there, so a half-finished
        // update could have moved the mark.
        add(2, Variant(std::int32_t { 7 }), Variant(std::int64_t { 2 }));
        FAIL() << "a numeric track id was read as text";
    } catch (const Common::Conversion_failed_exception& error) {
        EXPECT_EQ(error.code(), 20);
        EXPECT_EQ(error.message(), "Value is not a string");
    }
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ a }));
    EXPECT_EQ(engine()->track_count(), 1u);
    EXPECT_TRUE(marked(at(a)));
}

TEST_F(Tracks, without_a_track_lines_renderer_there_are_marks_and_no_lines)
{
    // The renderer is taken off and set again around the change, so the layer takes it up without
    // a line renderer.
    layer->set_renderer(nullptr);
    renderer->set_track_lines_renderer(nullptr);
    layer->set_renderer(renderer);
    add(1, Variant("a"), Variant(std::int64_t { 1 }));
    const auto newest = add(2, Variant("a"), Variant(std::int64_t { 2 }));
    EXPECT_EQ(engine()->track_line("a"), nullptr);
    EXPECT_EQ(layer->companion_graphic_count_(), 0u);
    EXPECT_TRUE(marked(at(newest)));
}

TEST_F(Tracks, a_renderer_set_on_a_layer_takes_in_its_graphics_and_leaving_takes_its_marks_and_lines)
{
    layer->set_renderer(nullptr);
    EXPECT_EQ(layer->companion_graphic_count_(), 0u);
    // Both graphics arrive while the layer has no renderer, so nothing marks them; setting the
    // renderer later has to build the track from what the layer already holds.
    const auto old = add(1, Variant("a"), Variant(std::int64_t { 1 }));
    const auto newest = add(2, Variant("a"), Variant(std::int64_t { 2 }));
    EXPECT_FALSE(marked(at(newest)));
    layer->set_renderer(renderer);
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ newest }));
    EXPECT_TRUE(marked(at(newest)));
    EXPECT_FALSE(marked(at(old)));
    EXPECT_EQ(layer->companion_graphic_count_(), 1u);

    layer->set_renderer(nullptr);
    EXPECT_FALSE(marked(at(newest)));
    EXPECT_EQ(layer->companion_graphic_count_(), 0u);
    // No longer told: a new graphic changes nothing.
    add(3, Variant("a"), Variant(std::int64_t { 3 }));
    // The renderer still has its engine after leaving the layer, but that engine is emptied and
    // stays empty when the layer gets another graphic.
    EXPECT_EQ(engine()->track_count(), 0u);
}

TEST_F(Tracks, a_copy_of_a_latest_observation_arrives_unmarked_when_it_is_not_the_latest)
{
    const auto newest = add(2, Variant("a"), Variant(std::int64_t { 2 }));
    // The clone is taken while its source carries the mark. With time 1 against 2 it sorts before
    // the source, so no mark that came along may survive the add.
    auto copy = at(newest)->clone();
    copy->set_attribute(time_field, Variant(std::int64_t { 1 }));
    layer->add_graphic(copy);
    EXPECT_TRUE(marked(at(newest)));
    EXPECT_FALSE(marked(copy));
}

TEST_F(Tracks, updates_and_hidden_graphics_move_the_mark)
{
    const auto older = add(1, Variant("a"), Variant(std::int64_t { 1 }));
    const auto newest = add(2, Variant("a"), Variant(std::int64_t { 2 }));
    // Hiding works like a removal for the mark: the older visible observation becomes the latest
    // until the newest is shown again.
    layer->set_graphic_visible(newest, false);
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ older }));
    layer->set_graphic_visible(newest, true);
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ newest }));
    // An update that moves the newest to another track.
    auto moved = observation(2, 10, Variant("b"), Variant(std::int64_t { 2 }));
    // The update keeps the id, so the same id leaves track a and turns up in track b. Both tracks
    // change, and the older graphic becomes the latest of a.
    layer->update_graphic(newest, moved);
    EXPECT_EQ(engine()->track_ids("a"), std::vector<std::int32_t>({ older }));
    EXPECT_EQ(engine()->track_ids("b"), std::vector<std::int32_t>({ newest }));
    EXPECT_TRUE(marked(at(older)));
    // A new time moves an observation within its track.
    const auto later = add(3, Variant("a"), Variant(std::int64_t { 3 }));
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ later, newest }));
    // Time 0 falls below the older one's 1, so the order becomes later, older and the mark goes to
    // the older graphic, although no graphic was added or removed.
    layer->set_graphic_attribute(later, time_field, Variant(std::int64_t { 0 }), 0);
    EXPECT_EQ(engine()->track_ids("a"), std::vector<std::int32_t>({ later, older }));
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ older, newest }));
    EXPECT_TRUE(marked(at(older)));
    EXPECT_FALSE(marked(at(later)));
}

TEST_F(Tracks, new_time_settings_of_the_layer_order_the_tracks_again)
{
    const auto first = add(1, Variant("a"), Variant(std::int64_t { 1 }));
    const auto second = add(2, Variant("a"), Variant(std::int64_t { 2 }));
    // The values of "u" run against those of "t": 9 and 8 where the times were 1 and 2. Switching
    // the field therefore reverses the track and moves the mark to the first graphic.
    at(first)->set_attribute("u", Variant(std::int64_t { 9 }));
    at(second)->set_attribute("u", Variant(std::int64_t { 8 }));
    layer->set_start_time_field("u");
    EXPECT_EQ(engine()->track_ids("a"), std::vector<std::int32_t>({ second, first }));
    EXPECT_TRUE(marked(at(first)));
    EXPECT_FALSE(marked(at(second)));
}

TEST(Temporal_renderer_engine, attribute_string_takes_text_and_nothing_and_refuses_every_other_kind)
{
    EXPECT_EQ(Temporal_renderer_engine::attribute_string(Variant("id 7")), "id 7");
    // An empty, null or unknown value reads as empty text, which is why graphics with a null track
    // id share the track named "".
    EXPECT_EQ(Temporal_renderer_engine::attribute_string(Variant()), "");
    EXPECT_EQ(Temporal_renderer_engine::attribute_string(Variant(Variant::Null {})), "");
    EXPECT_EQ(Temporal_renderer_engine::attribute_string(Variant(Variant::Unknown {})), "");
    const std::vector<Variant> refused { Variant(std::int16_t { 1 }), Variant(std::uint16_t { 1 }),
        Variant(std::int32_t { 1 }), Variant(std::uint32_t { 1 }), Variant(1.5), Variant(std::int64_t { 1 }),
        Variant(std::uint64_t { 1 }), Variant(true), Variant(1.5f), Variant(Variant::Date_wrapper { 86400.0 }),
        Variant(Variant::Uuid {}) };
    // Each value has its own try block, and ADD_FAILURE carries on where FAIL would return, so one
    // kind read by mistake does not hide the others.
    for (const auto& value : refused) {
        try {
            Temporal_renderer_engine::attribute_string(value);
            ADD_FAILURE() << "kind " << value.type() << " was read as text";
        } catch (const Common::Conversion_failed_exception& error) {
            EXPECT_EQ(error.message(), "Value is not a string") << value.type();
        }
    }
}

// Hostile times: every kind of value, equal times, the ends of the range
// and offsets that would overflow.
TEST_F(Tracks, times_of_every_kind_and_at_the_ends_of_the_range_sort_without_failing)
{
    const std::vector<Variant> times { Variant("not a time"), Variant(""), Variant("12"), Variant(std::int16_t { -3 }),
        Variant(std::uint16_t { 3 }), Variant(std::int32_t { 5 }), Variant(std::uint32_t { 5 }), Variant(1e300),
        Variant(-1e300), Variant(std::numeric_limits<double>::quiet_NaN()), Variant(std::int64_t { int64_min }),
        Variant(std::int64_t { int64_max }), Variant(std::uint64_t { ~0ull }), Variant(true), Variant(2.5f),
        Variant(Variant::Date_wrapper { 1.0 }), Variant(Variant::Uuid {}), Variant(Variant::Null {}), Variant(Variant::Unknown {}) };
    std::vector<std::int32_t> ids;
    for (const auto& time : times)
        ASSERT_NO_THROW(ids.push_back(add(1, Variant("a"), time))) << time.type();
    // No observation is dropped for its time: text, NaN, null and the two ends of the range all
    // still count as members of the track.
    EXPECT_EQ(engine()->track_ids("a").size(), times.size());
    // Equal times keep the ids' order.
    const auto first = add(1, Variant("e"), Variant(std::int64_t { 7 }));
    const auto second = add(1, Variant("e"), Variant(std::int64_t { 7 }));
    EXPECT_EQ(engine()->track_ids("e"), std::vector<std::int32_t>({ first, second }));
    // Among equal times the last in the track is the latest, so the higher id gets the mark.
    EXPECT_TRUE(marked(at(second)));

    // Each offset is paired with a time near the same end of the range: int64_max with int64_max -
    // 1, int64_min with int64_min + 1. The sum of either pair lies outside 64 bits.
    for (const std::int64_t offset : { int64_max, int64_min }) {
        layer->set_time_offset(offset);
        ASSERT_NO_THROW(add(1, Variant("o"), Variant(std::int64_t { offset > 0 ? int64_max - 1 : int64_min + 1 })));
    }
    EXPECT_EQ(engine()->track_ids("o").size(), 2u);
}

TEST_F(Tracks, a_hundred_thousand_observations_of_one_track_arrive_together)
{
    // Unbound: nothing is drawn, the tracks are kept all the same.
    const auto unbound = Graphics_layer::create(nullptr, 1);
    unbound->set_start_time_field(time_field);
    // Setting the fixture's renderer on this layer takes it off the first one, so engine() below
    // answers for the unbound layer.
    unbound->set_renderer(renderer);
    std::vector<std::shared_ptr<Mr::Graphic>> many;
    constexpr int count = 100000;
    many.reserve(count);
    // Times fall from 100000 to 1 while the graphics are added, so the track runs opposite to
    // insertion and the first id, not the last, is the latest.
    for (int i = 0; i < count; ++i)
        many.push_back(observation(i % 64, 10, Variant("a"), Variant(std::int64_t { count - i })));
    std::int32_t first = 0;
    std::int32_t last = 0;
    // One call brings in the whole batch and hands back its first and last ids through the two
    // references.
    unbound->add_graphics(many, first, last);
    EXPECT_EQ(engine()->latest_ids(), std::vector<std::int32_t>({ first }));
    const auto line = engine()->track_line("a");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(static_cast<const Geometry::Polyline&>(*line->geometry()).get_point_count(), count);
}

} // namespace Temporal_renderer_engine_test
