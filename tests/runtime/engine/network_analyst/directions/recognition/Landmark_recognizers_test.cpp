// Landmark events of a leg from a real landmark feature class: the corner a
// guidance landmark stands at, passage landmarks on either side of the
// route, the stretch a maneuver covers, one landmark kept once among
// neighbouring maneuvers, and the recognizers a network's sources make.

#include "network_analyst/directions/recognition/Guidance_landmarks_recognizer.h"
#include "network_analyst/directions/recognition/Landmarks_recognizer.h"
#include "network_analyst/directions/recognition/Passage_landmarks_recognizer.h"

#include "network_analyst/directions/recognition/landmark_table.h"
#include "network_analyst/network/Network_directions.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Landmark_recognizers_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;
using namespace landmark_table;

constexpr double lon = 10.0;
constexpr double lat = 50.0;
// Each element runs a thousandth of a degree north.
constexpr double step = 0.001;

// EID, SHAPE, FROMAZIMUTH and LEVEL of a leg running north from (lon, lat),
// element 0 a junction.
class Leg_values : public Na::Recognition_data::Evaluator_base
{
public:
    Leg_values(std::string name, std::int32_t count)
        : Evaluator_base(std::move(name), 0)
        , count_(count)
    { }
    void int64_value(std::int32_t i, std::int64_t& out) override { out = checked(i) == 0 ? -1 : 2 * i - 1; }
    void geometry_value(std::int32_t i, Geometry_handle& out) override
    {
        auto line = std::make_shared<Geo::Polyline>();
        if (checked(i) > 0) {
            line->start_path(lon, lat + (i - 1) * step);
            line->line_to(lon, lat + i * step);
        }
        out = line;
    }
    // Heading north.
    void double_value(std::int32_t i, double& out) override
    {
        checked(i);
        out = 0.0;
    }

private:
    std::int32_t checked(std::int32_t i) const
    {
        check_index(i, static_cast<std::size_t>(count_));
        return i;
    }
    std::int32_t count_;
};

struct Leg
{
    explicit Leg(std::int32_t count)
        : eid("EID", count)
        , shape("SHAPE", count)
        , from_azimuth("FROMAZIMUTH", count)
        , list(evaluators())
        , data(list, {}, {})
        , lists(static_cast<std::size_t>(count))
    { }

    // EID and SHAPE in their fixed slots, the others empty.
    Na::Recognition_data::Evaluator_list evaluators()
    {
        Na::Recognition_data::Evaluator_list fixed(13, nullptr);
        fixed[9] = &eid;
        fixed[12] = &shape;
        fixed.push_back(&from_azimuth);
        return fixed;
    }

    // A maneuver of a recognizer category over part of the leg.
    void add(std::int32_t element, std::int32_t category, Na::Route_position end,
        Na::Instruction_type type = Na::Instruction_type::eITTurn)
    {
        auto item = std::make_unique<Na::Recognized_item>(Na::recognizer_key("Turn"), 10);
        item->begin = { element, 0.0 };
        item->end = end;
        item->instruction_type = static_cast<std::int32_t>(type);
        item->set_int(25, category);
        lists[static_cast<std::size_t>(element)].push_back(std::move(item));
    }

    // The landmark items appended to each element's list.
    std::vector<const Na::Recognized_item*> landmarks() const
    {
        std::vector<const Na::Recognized_item*> found;
        for (const auto& list : lists)
            for (const auto& item : list)
                if (item->item_class == 11)
                    found.push_back(item.get());
        return found;
    }

    Leg_values eid;
    Leg_values shape;
    Leg_values from_azimuth;
    Na::Recognition_data::Evaluator_list list;
    Na::Recognition_data data;
    std::vector<Na::Recognized_items> lists;
};

std::pair<double, double> start_of(std::int32_t element)
{
    return { lon, lat + (element - 1) * step };
}

TEST(Landmarks_recognizer, corners_by_quarter)
{
    const std::pair<double, std::int32_t> cases[] = { { 0.0, 3 }, { 89.999, 3 }, { 90.0, 5 }, { 180.0, 6 },
        { 270.0, 4 }, { 359.9, 4 }, { -0.1, 4 }, { 360.0, 3 }, { -270.0, 5 },
        { std::numeric_limits<double>::quiet_NaN(), 0 }, { std::numeric_limits<double>::infinity(), 0 } };
    for (const auto& [angle, corner] : cases)
        EXPECT_EQ(Na::landmark_corner(angle), corner) << angle;
}

TEST(Landmarks_recognizer, guidance_at_the_start_of_turns_runs_uturns_and_arcs)
{
    const auto start = start_of(2);
    Landmarks landmarks("landmark_guidance", { { "Fountain", place(start.first, start.second, 60.0, 10.0), {} } });
    Leg leg(4);
    leg.add(2, 6, { 3, 1.0 });
    leg.add(2, 8, { 2, 0.0 });
    leg.add(2, 7, { 3, 1.0 }, Na::Instruction_type::eITEvent);
    leg.add(0, 6, { 0, 0.0 });
    Na::Landmarks_recognizer recognizer({ std::make_shared<Na::Guidance_landmarks_recognizer>(
        Na::Landmark_source(landmarks.table, "Name", "", 20.0), "LandmarkGuidance") });
    EXPECT_TRUE(recognizer.run(leg.data, leg.lists));

    // Only the turn: the stop is no guided maneuver, the event an event, and
    // element 0 covers no edge.
    const auto found = leg.landmarks();
    ASSERT_EQ(found.size(), 1u);
    const Na::Recognized_item& item = *found[0];
    EXPECT_EQ(item.begin.element, 2);
    EXPECT_EQ(item.end.offset, 0.0);
    EXPECT_EQ(item.string_id, "LandmarkGuidance");
    EXPECT_EQ(item.instruction_type, 9);
    EXPECT_EQ(item.get_text(23), "Landmarks");
    EXPECT_EQ(item.get_text(24), "Fountain");
    EXPECT_EQ(item.get_int(22), 1);
    EXPECT_EQ(item.get_int(25), 11);
    // North-east of the turn, heading north: the bearing back is about 240,
    // 0 - 240 is 120, the far corner on the left.
    EXPECT_EQ(item.get_int(21), 5);
    EXPECT_EQ(leg.lists[2].back().get(), &item);
}

TEST(Landmarks_recognizer, passages_on_either_side_but_not_at_the_ends_or_on_the_line)
{
    const auto middle_2 = std::make_pair(lon, lat + 1.5 * step);
    const auto middle_3 = std::make_pair(lon, lat + 2.5 * step);
    Landmarks landmarks("landmark_passage",
        {
            { "East", place(middle_2.first, middle_2.second, 90.0, 8.0), {} },
            { "West", place(middle_3.first, middle_3.second, 270.0, 8.0), {} },
            { "Behind", place(lon, lat + step, 180.0, 5.0), {} },
            { "On the line", middle_3, {} },
        });
    Leg leg(5);
    leg.add(2, 6, { 3, 1.0 });
    Na::Landmarks_recognizer recognizer({ std::make_shared<Na::Passage_landmarks_recognizer>(
        Na::Landmark_source(landmarks.table, "Name", "", 20.0), "LandmarkPassage") });
    EXPECT_TRUE(recognizer.run(leg.data, leg.lists));
    const auto found = leg.landmarks();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->get_text(24), "East");
    EXPECT_EQ(found[0]->get_int(21), 2);
    EXPECT_EQ(found[0]->begin.element, 2);
    EXPECT_NEAR(found[0]->begin.offset, 0.5, 1e-6);
    EXPECT_EQ(found[0]->get_int(25), 12);
    EXPECT_EQ(found[1]->get_text(24), "West");
    EXPECT_EQ(found[1]->get_int(21), 1);
    EXPECT_EQ(found[1]->begin.element, 3);
    EXPECT_NEAR(found[1]->begin.offset, 0.5, 1e-6);
}

TEST(Landmarks_recognizer, a_stretch_ending_at_an_element_start_ends_with_the_element_before)
{
    Leg leg(5);
    const Na::Passage_path_builder builder;
    const auto pieces = builder.path(leg.data, { 1, 0.25 }, { 3, 0.0 });
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].id, 1);
    EXPECT_EQ(pieces[0].value, 0.25);
    EXPECT_EQ(pieces[1].id, 2);
    EXPECT_EQ(pieces[1].tag, 1.0);
    // The junction element 0 gives no piece.
    EXPECT_TRUE(builder.path(leg.data, { 0, 0.0 }, { 0, 1.0 }).empty());
    const auto part = builder.path(leg.data, { 2, 0.25 }, { 2, 0.75 });
    ASSERT_EQ(part.size(), 1u);
    const auto& line = dynamic_cast<const Geo::Multi_vertex_geometry&>(*part[0].geometry);
    EXPECT_NEAR(line.get_xy(0).y, lat + 1.25 * step, 1e-12);
    EXPECT_NEAR(line.get_xy(line.get_point_count() - 1).y, lat + 1.75 * step, 1e-12);
}

TEST(Landmarks_recognizer, one_landmark_once_among_neighbouring_maneuvers)
{
    const auto tower = place(lon, lat + 2.0 * step, 90.0, 30.0);
    Landmarks landmarks("landmark_duplicates", { { "Tower", tower, {} } });
    const auto guidance = std::make_shared<Na::Guidance_landmarks_recognizer>(
        Na::Landmark_source(landmarks.table, "Name", "", 400.0), "G");
    const auto passage = std::make_shared<Na::Passage_landmarks_recognizer>(
        Na::Landmark_source(landmarks.table, "Name", "", 400.0), "P");

    // Turns at 2 and 3 are neighbours: the earlier keeps the landmark, and
    // its guidance item beats the passage items.
    Leg neighbours(6);
    neighbours.add(2, 6, { 2, 1.0 });
    neighbours.add(3, 6, { 3, 1.0 });
    Na::Landmarks_recognizer both({ passage, guidance });
    EXPECT_TRUE(both.run(neighbours.data, neighbours.lists));
    auto found = neighbours.landmarks();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->begin.element, 2);
    EXPECT_EQ(found[0]->get_int(25), 11);

    // Turns at 1 and 4 with events at 2 and 3 between: three maneuver
    // elements apart, both keep it.
    Leg apart(6);
    apart.add(1, 6, { 1, 1.0 });
    for (const std::int32_t e : { 2, 3 })
        apart.add(e, 6, { e, 0.0 }, Na::Instruction_type::eITEvent);
    apart.add(4, 6, { 4, 1.0 });
    Na::Landmarks_recognizer guided({ guidance });
    EXPECT_TRUE(guided.run(apart.data, apart.lists));
    found = apart.landmarks();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->begin.element, 1);
    EXPECT_EQ(found[1]->begin.element, 4);

    // Two passage recognizers over one table find the tower at the same
    // maneuver: a tie in kind and maneuver, so the first recognizer's item
    // stays, on every run.
    const auto second = std::make_shared<Na::Passage_landmarks_recognizer>(
        Na::Landmark_source(landmarks.table, "Name", "", 400.0), "P2");
    for (int run = 0; run < 3; ++run) {
        Leg tie(6);
        tie.add(2, 6, { 3, 1.0 });
        Na::Landmarks_recognizer passages({ passage, second });
        EXPECT_TRUE(passages.run(tie.data, tie.lists));
        found = tie.landmarks();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->string_id, "P");
    }
}

TEST(Landmarks_recognizer, built_from_the_network_sources_that_search)
{
    Landmarks landmarks("landmark_build", {});
    Gdb::Source_directions streets;
    streets.landmark_maneuver_sources = { { "Landmarks", "Name", "", 0.0, true },
        { "Landmarks", "Name", "", 7.0, false }, { "Landmarks", "Name", "Level", 7.0, true } };
    streets.landmark_event_sources = { { "Landmarks", "Name", "", -1.0, true } };
    const std::vector<Na::Landmark_config> entries { { Na::Landmark_recognizer_type::eLRTPassage, 0.01, "P" },
        { Na::Landmark_recognizer_type::eLRTGuidance, 0.0019, "G" },
        { Na::Landmark_recognizer_type::eLRTGuidance, 1.0, "Ignored" } };
    const auto built = Na::build_landmarks_recognizer(entries, { streets }, landmarks.database, nullptr);
    const auto& recognizers = built->recognizers();
    ASSERT_EQ(recognizers.size(), 3u);
    // SearchTolerance 0 takes 0.0019 miles.
    EXPECT_NEAR(recognizers[0]->source().distance_threshold, 0.0019 / 0.0006213711922373339, 1e-12);
    EXPECT_NEAR(recognizers[0]->source().distance_threshold, 3.0577, 1e-4);
    EXPECT_EQ(recognizers[1]->source().distance_threshold, 7.0);
    EXPECT_EQ(recognizers[1]->source().level_field, "Level");
    EXPECT_NE(dynamic_cast<const Na::Passage_landmarks_recognizer*>(recognizers[2].get()), nullptr);
    EXPECT_NEAR(recognizers[2]->source().distance_threshold, 0.01 / 0.0006213711922373339, 1e-12);

    // No landmark entries, no recognizers; a label field the table lacks
    // fails before any query.
    EXPECT_TRUE(Na::build_landmarks_recognizer({}, { streets }, landmarks.database, nullptr)->recognizers().empty());
    streets.landmark_maneuver_sources[0].label_field_name = "x, y FROM t; --";
    EXPECT_THROW(Na::build_landmarks_recognizer(entries, { streets }, landmarks.database, nullptr),
        Gdb::Field_not_found_exception);
}

} // namespace Landmark_recognizers_test
