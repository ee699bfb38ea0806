// The network view over a network written for each test: directed eids, the
// source features behind edges, attribute values, costs and cost
// adjustments, and its failures.

#include "network_analyst/view/view_fixture.h"

#include "network_analyst/support/Opened_network_index.h"
#include "network_analyst/view/Edge_cost_adjustment_pieces.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Transportation_network_view_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Transportation_network_view;

// Checks for the invalid-argument exception with its code and the name of the operation that
// failed. The name matters because a call often builds a view or goes through several methods, and
// it shows which of them refused.
template <typename Call>
void expect_invalid(const std::string& operation, Call call)
{
    expect_network_failure<Common::Invalid_argument_exception>(3, operation, call);
}

// Copies the representation of a double so that two results can be compared bit for bit, which
// also tells 0.0 from -0.0. The copy through memcpy avoids reading a double through a pointer to
// another type, which the language leaves undefined.
std::uint64_t bits(double value)
{
    std::uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// Compares eids, positions and their order exactly, with no tolerance. The size is asserted first
// so that the loop cannot run past the shorter list; a failed assertion leaves this helper but not
// the calling test.
void expect_positions(const std::vector<Gdb::Edge_position>& actual, const std::vector<Gdb::Edge_position>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].eid, expected[i].eid) << i;
        EXPECT_EQ(bits(actual[i].position), bits(expected[i].position)) << i << ": " << actual[i].position;
    }
}

// Attribute indexes in the fixture's definition. The time-zone test also derives weight positions
// from them, as 2 * road_class, so they must keep to the definition's order.
constexpr std::int32_t minutes = 0;
constexpr std::int32_t oneway = 1;
constexpr std::int32_t road_class = 2;
constexpr std::int32_t level = 3;
constexpr std::int32_t scale = 4;

// Each edge has two directed eids: edge k is 2k - 1 along its digitized direction and 2k against
// it, so 4 edges give eids 1 to 8, and 7 and 8 are the two directions of edge 4. Every lookup must
// refuse ids outside the range.
TEST(Transportation_network_view, directed_eids_pair_and_are_checked)
{
    const auto streets = view_fixture::make_streets("view_eids");
    Transportation_network_view view(streets.network, 3);
    EXPECT_EQ(view.junction_count(), 4);
    EXPECT_EQ(view.edge_eid_count(), 8);
    EXPECT_EQ(view.turn_count(), 1);
    EXPECT_EQ(view.source_count(), 3);
    EXPECT_EQ(view.get_edge_in_other_direction(7), 8);
    EXPECT_EQ(view.get_edge_in_other_direction(8), 7);
    EXPECT_EQ(view.get_edge_in_other_direction(1), 2);
    EXPECT_TRUE(view.get_edge_direction(1));
    EXPECT_FALSE(view.get_edge_direction(2));
    // Zero, one past the last eid and a negative one: ids start at 1, so 0 is as invalid as 9.
    for (std::int64_t eid : { std::int64_t { 0 }, std::int64_t { 9 }, std::int64_t { -1 } }) {
        expect_invalid(
            "Transportation_network_view::get_edge_in_other_direction", [&] { view.get_edge_in_other_direction(eid); });
        expect_invalid("Transportation_network_view::get_from_to_junctions", [&] { view.get_from_to_junctions(eid); });
        expect_invalid("Transportation_network_view::get_edge_cost", [&] { view.get_edge_cost(eid, minutes); });
    }
    // One past the last junction (4) and the last turn (1), then an element type of 3, which is
    // none of the known ones.
    expect_invalid("Transportation_network_view::get_junction_cost", [&] { view.get_junction_cost(5, minutes); });
    expect_invalid("Transportation_network_view::get_turn_cost", [&] { view.get_turn_cost(2, minutes); });
    expect_invalid("Transportation_network_view::get_attribute_value", [&] { view.get_attribute_value(3, 1, 0); });
    // A cost of a restriction and an attribute beyond the last.
    expect_invalid("Transportation_network_view::get_edge_cost", [&] { view.get_edge_cost(1, oneway); });
    expect_invalid("Transportation_network_view::get_edge_cost", [&] { view.get_edge_cost(1, 5); });
}

// Features of a source are cut into edges, so a position on a feature has to be rescaled to its
// piece and then mirrored for the against eid. The test goes both ways: from feature to edges,
// then from edges back to the feature.
TEST(Transportation_network_view, source_positions_map_to_both_directions_of_their_pieces)
{
    const auto streets = view_fixture::make_streets("view_sources");
    Transportation_network_view view(streets.network, 3);
    // The fraction below one half is one minus the larger quotient.
    expect_positions(view.get_edges_for_source_object({ 0, 1, 0.3 }, false), { { 1, 1 - 0.7 }, { 2, 0.7 } });
    // At exactly one half both directions get the same position, so mirroring introduces no
    // rounding.
    expect_positions(view.get_edges_for_source_object({ 0, 1, 0.5 }, false), { { 1, 0.5 }, { 2, 0.5 } });
    // Where the two pieces of feature 2 meet: both directions of both.
    const double joint = 0.4f;
    // The cut is stored as a float, so joint is 0.4f widened to double; the double literal 0.4 is
    // a different number and would miss the exact match. At the cut, the first piece ends (1.0 on
    // eid 3) where the second begins (0.0 on eid 5), and the against eids mirror this.
    expect_positions(
        view.get_edges_for_source_object({ 0, 2, joint }, true), { { 3, 1.0 }, { 4, 0.0 }, { 5, 0.0 }, { 6, 1.0 } });
    // 0.7 lies in the second piece, which runs from about 0.4 to 1, so its position there is about
    // 0.3 / 0.6 = 0.5. The expected values repeat the same operations in the same order, because
    // the comparison is by bits.
    expect_positions(view.get_edges_for_source_object({ 0, 2, 0.7 }, false),
        { { 5, (0.7 - joint) / (1 - joint) }, { 6, 1 - (0.7 - joint) / (1 - joint) } });

    // A range against the digitized direction lies on the against eid.
    const std::vector<Gdb::Edge_range> against
        = view.get_edges_for_source_object(Gdb::Source_object_range { 0, 1, 0.8, 0.2 });
    // Going from 0.8 down to 0.2 on the feature means travelling on eid 2, whose positions count
    // from the other end: 0.8 becomes 1 - 0.8 and 0.2 becomes 0.8. On the edge the range ascends
    // again.
    ASSERT_EQ(against.size(), 1u);
    EXPECT_EQ(against[0].eid, 2);
    EXPECT_EQ(bits(against[0].from_position), bits(1 - 0.8));
    EXPECT_EQ(bits(against[0].to_position), bits(0.8));
    const std::vector<Gdb::Edge_range> along
        = view.get_edges_for_source_object(Gdb::Source_object_range { 0, 2, 0.2, 0.7 });
    // The range crosses the cut and is split there: eid 3 from about 0.5 to its end, then eid 5
    // from its start to about 0.5. The pieces come in travel order and the inner ends are exactly
    // 1 and 0.
    ASSERT_EQ(along.size(), 2u);
    EXPECT_EQ(along[0].eid, 3);
    EXPECT_DOUBLE_EQ(along[0].from_position, 0.2 / joint);
    EXPECT_EQ(along[0].to_position, 1.0);
    EXPECT_EQ(along[1].eid, 5);
    EXPECT_EQ(along[1].from_position, 0.0);
    EXPECT_DOUBLE_EQ(along[1].to_position, (0.7 - joint) / (1 - joint));

    // And back: a whole feature by its position, a piece through its ends.
    const Gdb::Source_object_position whole = view.get_source_object_position_for_edge({ 2, 0.25 });
    EXPECT_EQ(whole.source_index, 0);
    EXPECT_EQ(whole.object_id, 1);
    EXPECT_EQ(whole.position, 0.75);
    // Eid 5 covers the feature from the cut to 1, so its middle is (0.4 + 1) / 2 = 0.7. Eid 4 runs
    // against the first piece: 0.25 from its start is 0.75 of the piece along the feature, or
    // about 0.3.
    EXPECT_DOUBLE_EQ(view.get_source_object_position_for_edge({ 5, 0.5 }).position, (joint + 1) / 2);
    EXPECT_DOUBLE_EQ(view.get_source_object_position_for_edge({ 4, 0.25 }).position, 0.75 * joint);
    // Eid 6 starts at the feature's end, so its first half is the feature range from 1.0 down to
    // about 0.7. The descending order of the result carries the direction.
    const Gdb::Source_object_range range = view.get_source_object_range_for_edge({ 6, 0, 0.5 });
    EXPECT_EQ(range.object_id, 2);
    EXPECT_EQ(range.from_position, 1.0);
    EXPECT_DOUBLE_EQ(range.to_position, (joint + 1) / 2);

    // Source indexes: 0 for the streets, 1 for the junctions and 2 for the turns. Junction ids and
    // their object ids coincide here, while eid 6 belongs to object 2.
    EXPECT_EQ(view.get_junction_for_source_object({ 1, 3 }), 3);
    const Gdb::Source_object junction = view.get_source_object_for_junction(4);
    EXPECT_EQ(junction.source_index, 1);
    EXPECT_EQ(junction.object_id, 4);
    EXPECT_EQ(view.get_source_object_for_edge(6).object_id, 2);
    EXPECT_EQ(view.get_source_object_for_turn(1).source_index, 2);

    const char* const operation = "Transportation_network_view::get_edges_for_source_object";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN, positions on either side of 0 to 1, source indexes past the last and below 0, and a
    // negative object id. NaN needs its own case because it compares false with everything, so a
    // plain test for "below 0 or above 1" would let it through.
    for (const Gdb::Source_object_position& bad : std::vector<Gdb::Source_object_position> {
             { 0, 1, nan }, { 0, 1, -0.1 }, { 0, 1, 1.5 }, { 3, 1, 0.5 }, { -1, 1, 0.5 }, { 0, -1, 0.5 } })
        expect_invalid(operation, [&] { view.get_edges_for_source_object(bad, false); });
    expect_invalid(operation, [&] { view.get_edges_for_source_object(Gdb::Source_object_range { 0, 1, 0.2, nan }); });
    expect_invalid("Transportation_network_view::get_source_object_position_for_edge", [&] {
        view.get_source_object_position_for_edge({ 1, nan });
    });
    // A range on an edge must not descend, unlike a range on a source object, where descending
    // selects the against direction.
    expect_invalid("Transportation_network_view::get_source_object_range_for_edge", [&] {
        view.get_source_object_range_for_edge({ 1, 0.6, 0.5 });
    });
}

// The against eid of an edge swaps the two junctions, and swaps the azimuths as well as turning
// each by 180 degrees, since the edge is then left and entered the other way.
TEST(Transportation_network_view, junctions_azimuths_and_turn_participation_follow_the_direction)
{
    const auto streets = view_fixture::make_streets("view_geometry");
    Transportation_network_view view(streets.network, 3);
    EXPECT_EQ(view.get_from_to_junctions(1), std::make_pair(std::int64_t { 1 }, std::int64_t { 2 }));
    EXPECT_EQ(view.get_from_to_junctions(2), std::make_pair(std::int64_t { 2 }, std::int64_t { 1 }));
    EXPECT_EQ(view.get_from_to_junctions(5), std::make_pair(std::int64_t { 3 }, std::int64_t { 4 }));
    EXPECT_EQ(view.get_from_to_azimuths(1), std::make_pair(0.0, 90.0));
    // Edge 1 has azimuths 0 and 90. Against it, the first is 90 + 180 = 270 and the second 0 + 180
    // = 180.
    EXPECT_EQ(view.get_from_to_azimuths(2), std::make_pair(270.0, 180.0));
    // 200 and 10 units: 281.25 and 14.0625 degrees; turned half a circle.
    EXPECT_EQ(view.get_from_to_azimuths(4), std::make_pair(194.0625, 101.25));
    // Three different stored values, one of them asked through an against eid, so that a lookup by
    // the wrong edge shows up.
    EXPECT_EQ(view.get_turn_participation_type(1), 0);
    EXPECT_EQ(view.get_turn_participation_type(4), 1);
    EXPECT_EQ(view.get_turn_participation_type(5), 2);
}

// Reads stored values of each representation for edges, junctions and turns. Edge values may
// differ by direction: eids 1 and 2 are one edge with 10 and 11 minutes.
TEST(Transportation_network_view, attribute_values_by_usage)
{
    const auto streets = view_fixture::make_streets("view_values");
    Transportation_network_view view(streets.network, 3);
    struct Case
    {
        std::int32_t element_type;
        std::int64_t eid;
        std::int32_t attribute;
        std::int32_t type;
        // Holds the expected value for every type as a double; the loop compares it with the
        // member that belongs to the type. The small integers used are exact in a double, and
        // booleans are written as 0 or 1.
        double value;
    };
    const Case cases[] = {
        { Gdb::edge_element, 1, minutes, Gdb::Attribute_value::real, 10 },
        { Gdb::edge_element, 2, minutes, Gdb::Attribute_value::real, 11 },
        { Gdb::junction_element, 1, minutes, Gdb::Attribute_value::real, 3 },
        { Gdb::turn_element, 1, minutes, Gdb::Attribute_value::real, 7 },
        { Gdb::edge_element, 1, oneway, Gdb::Attribute_value::boolean, 1 },
        { Gdb::edge_element, 2, oneway, Gdb::Attribute_value::boolean, 0 },
        { Gdb::edge_element, 4, oneway, Gdb::Attribute_value::boolean, 1 },
        { Gdb::edge_element, 3, road_class, Gdb::Attribute_value::integer, 6 },
        { Gdb::edge_element, 4, road_class, Gdb::Attribute_value::integer, 16 },
        { Gdb::edge_element, 4, level, Gdb::Attribute_value::integer, 1 },
        { Gdb::edge_element, 5, level, Gdb::Attribute_value::integer, 2 },
        { Gdb::edge_element, 7, level, Gdb::Attribute_value::integer, -1 },
        { Gdb::junction_element, 2, level, Gdb::Attribute_value::integer, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.element_type) + " " + std::to_string(c.eid) + " " + std::to_string(c.attribute));
        const Gdb::Attribute_value value = view.get_attribute_value(c.element_type, c.eid, c.attribute);
        // The type selects which member is read below, so a mismatch has to end the test here.
        ASSERT_EQ(value.type, c.type);
        if (c.type == Gdb::Attribute_value::real)
            EXPECT_EQ(value.value.as_double, c.value);
        else if (c.type == Gdb::Attribute_value::integer)
            EXPECT_EQ(value.value.as_int, c.value);
        else
            EXPECT_EQ(value.value.as_bool, c.value != 0);
    }
}

// A parameter value is matched by attribute, exact name and type. A value that matches no
// parameter fails the view's construction and is not ignored.
TEST(Transportation_network_view, parameter_values_replace_the_defaults_of_their_own_type)
{
    const auto streets = view_fixture::make_streets("view_parameters");
    // The default from the definition, 0.5; the view built next passes -1 for the same parameter
    // and must report that instead.
    EXPECT_EQ(Transportation_network_view(streets.network, 3).get_restriction_attribute_penalty_factor(oneway), 0.5);
    const std::vector<Gdb::Attribute_parameter_value> prohibit { { Gdb::Attribute_value::of_double(-1),
        "Restriction Usage", oneway } };
    EXPECT_EQ(Transportation_network_view(streets.network, 3, nullptr, &prohibit)
                  .get_restriction_attribute_penalty_factor(oneway),
        -1);

    const char* const operation = "Transportation_network_view (invalid attribute parameter value)";
    // Each entry misses "Factor" of Scale in one respect: an integer for a double, a name in other
    // case, an attribute without that parameter, and attribute indexes past the last and below 0.
    const std::vector<std::vector<Gdb::Attribute_parameter_value>> bad = {
        { { Gdb::Attribute_value::of_int(2), "Factor", scale } },
        { { Gdb::Attribute_value::of_double(2), "factor", scale } },
        { { Gdb::Attribute_value::of_double(2), "Factor", minutes } },
        { { Gdb::Attribute_value::of_double(2), "Factor", 5 } },
        { { Gdb::Attribute_value::of_double(2), "Factor", -1 } },
    };
    for (const auto& parameters : bad)
        expect_invalid(operation, [&] { Transportation_network_view(streets.network, 3, nullptr, &parameters); });
    // Minutes is a cost, not a restriction, and so has no penalty factor. The view itself builds
    // without trouble, and the expected operation name pins the failure to the getter.
    expect_invalid("Transportation_network_view::get_restriction_attribute_penalty_factor",
        [&] { Transportation_network_view(streets.network, 3).get_restriction_attribute_penalty_factor(minutes); });
}

// The network already refuses to open over such a definition, so no view
// is ever built over one.
TEST(Transportation_network_view, a_time_zone_attribute_must_name_an_attribute)
{
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.time_zone_attribute_name = "TimeZoneID";
    definition.time_zone_table_name = "TimeZones";
    // make_streets stands inside the checked call here because it opens the network, and that is
    // the step expected to fail.
    expect_network_failure<Gdb::Transportation_network_corrupt_exception>(3068,
        "Transportation_network::Transportation_network",
        [&] { view_fixture::make_streets("view_time_zone", definition); });
}

// "RoadClass" names the zone list entries: 1 Caracas (-4:30 from 2007-12-09
// on), 2 Kolkata (+5:30), 3 a zone the rules lack, 0 none.
TEST(Transportation_network_view, times_convert_in_the_zone_of_their_element)
{
    // Each element's zone comes from an integer attribute whose value picks an entry of the zone
    // list. The conversion is checked in both directions, for zones on either side of UTC and for
    // values that lead to no usable zone, where the time stays as it is.
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.time_zone_attribute_name = "RoadClass";
    definition.time_zone_table_name = "TimeZones";
    const auto streets
        = view_fixture::make_streets("view_time_zones", definition, [](Tallyform_test::Network_description& n) {
              // Weights come in pairs per attribute, so 2 * road_class is the junction weight and
              // the along edge weight, and the next one is the against edge weight. The against
              // values are all 1 so that using them by mistake would give eid 2 Caracas time where
              // Kolkata is expected.
              n.junction_weights[2 * road_class] = { 2, -1, { 0, 1, 2, 3 } };
              n.edge_weights[2 * road_class] = { 2, -1, { 2, 1, 3, 0 } };
              n.edge_weights[2 * road_class + 1] = { 2, -1, { 1, 1, 1, 1 } };
          });
    Transportation_network_view view(streets.network, 3);
    // Milliseconds since 1970, moved on by one day (86400000 ms) to keep clear of the change of
    // the Caracas offset. The offsets below are in milliseconds too: -4.5 h * 3600000 = -16200000
    // and 5.5 h * 3600000 = 19800000.
    const std::int64_t utc = 1197183600000 + 86400000;
    const std::int64_t caracas = -16200000;
    const std::int64_t kolkata = 19800000;
    struct Case
    {
        std::int32_t element_type;
        std::int64_t eid;
        std::int64_t offset;
    };
    const Case cases[] = {
        { Gdb::junction_element, 1, 0 },
        { Gdb::junction_element, 2, caracas },
        { Gdb::junction_element, 3, kolkata },
        { Gdb::junction_element, 4, 0 },
        // Both directions of an edge take its along value.
        { Gdb::edge_element, 1, kolkata },
        { Gdb::edge_element, 2, kolkata },
        { Gdb::edge_element, 4, caracas },
        { Gdb::edge_element, 6, 0 },
        { Gdb::edge_element, 7, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.element_type << " " << c.eid);
        // The second check feeds the local time back and must return the starting instant, so the
        // two conversions are inverses for every case, including those with offset 0.
        EXPECT_EQ(view.convert_utc_time_to_local_time(c.element_type, c.eid, utc), utc + c.offset);
        EXPECT_EQ(view.convert_local_time_to_utc_time(c.element_type, c.eid, utc + c.offset), utc);
    }
    // The form without an element type takes an edge eid: eid 3 is edge 2 along, with zone 1,
    // Caracas. Junction 3 would have given Kolkata, so the two kinds of id cannot be confused
    // unnoticed.
    EXPECT_EQ(view.convert_utc_time_to_local_time(3, utc), utc + caracas);

    // Ids just outside the 4 junctions and 8 eids, and a turn: turn 1 exists, yet turns have no
    // zone to convert in.
    for (const auto& [element_type, eid] : { std::pair { Gdb::junction_element, 0 },
             std::pair { Gdb::junction_element, 5 }, std::pair { Gdb::edge_element, 0 },
             std::pair { Gdb::edge_element, 9 }, std::pair { Gdb::turn_element, 1 } }) {
        SCOPED_TRACE(testing::Message() << element_type << " " << eid);
        // The names are captured with initializers because C++17 does not allow a lambda to
        // capture structured bindings directly.
        expect_invalid(
            "Transportation_network_view::convert_utc_time_to_local_time", [&, element_type = element_type, eid = eid] {
                view.convert_utc_time_to_local_time(element_type, eid, utc);
            });
        expect_invalid(
            "Transportation_network_view::convert_local_time_to_utc_time", [&, element_type = element_type, eid = eid] {
                view.convert_local_time_to_utc_time(element_type, eid, utc);
            });
    }

    // Without a time-zone attribute every time stays, but ids are checked.
    const auto plain = view_fixture::make_streets("view_no_time_zones");
    Transportation_network_view unzoned(plain.network, 3);
    EXPECT_EQ(unzoned.convert_utc_time_to_local_time(Gdb::junction_element, 3, utc), utc);
    EXPECT_EQ(unzoned.convert_local_time_to_utc_time(Gdb::edge_element, 1, utc), utc);
    // Junction 5 is past the last one and is refused even though no zone would be looked up for
    // it.
    expect_invalid("Transportation_network_view::convert_local_time_to_utc_time",
        [&] { unzoned.convert_local_time_to_utc_time(Gdb::junction_element, 5, utc); });
}

// Stored costs are 3, 1, 2 and 4. Junction 1 lists its addition first, yet the result is 3 * 2 + 5
// = 11; applying the list in order would give (3 + 5) * 2 = 16. Adding 0 and scaling by 1 leave
// junctions 2 and 3 at their stored costs.
TEST(Transportation_network_view, junction_adjustments_scale_then_add)
{
    const auto streets = view_fixture::make_streets("view_junction_costs");
    Gdb::Cost_adjustments adjustments;
    adjustments.junctions = { { 1, minutes, Gdb::add_cost, 5 }, { 1, minutes, Gdb::scale_cost, 2 },
        { 2, minutes, Gdb::add_cost, 0 }, { 3, minutes, Gdb::scale_cost, 1 } };
    Transportation_network_view view(streets.network, 3, nullptr, nullptr, nullptr, &adjustments);
    EXPECT_EQ(view.get_junction_cost(1, minutes), 11);
    EXPECT_EQ(view.get_junction_cost(2, minutes), 1);
    EXPECT_EQ(view.get_junction_cost(3, minutes), 2);
    EXPECT_EQ(view.get_junction_cost(4, minutes), 4);
}

// Adjustments on an edge split its cost into stretches: each stretch costs its share of the stored
// cost times its factor, and additions sit at single points. The test covers adjustments given at
// construction, ones added later, and refused ones, which must leave earlier costs as they were.
TEST(Transportation_network_view, edge_adjustments_cost_their_stretches)
{
    const auto streets = view_fixture::make_streets("view_edge_costs");
    Gdb::Cost_adjustments adjustments;
    // The two ranges overlap from 0.4 to 0.6, where the factors multiply to 6. That stretch holds
    // 0.2 of the edge, or 2 of its 10 minutes, and so costs 12.
    adjustments.edge_ranges = { { { 1, 0.2, 0.6 }, { minutes, Gdb::scale_cost, 2 } },
        { { 1, 0.4, 0.8 }, { minutes, Gdb::scale_cost, 3 } } };
    adjustments.edge_points = { { 3, 0.5, { minutes, Gdb::add_cost, 4 } } };
    adjustments.edges = { { 5, { minutes, Gdb::scale_cost, 2 } } };
    Transportation_network_view view(streets.network, 3, nullptr, nullptr, nullptr, &adjustments);
    // Edge 1 costs 10: 2 + 4 + 12 + 6 + 2.
    EXPECT_DOUBLE_EQ(view.get_edge_cost(1, minutes), 26);
    // The other direction and other attributes keep their stored costs.
    EXPECT_EQ(view.get_edge_cost(2, minutes), 11);
    EXPECT_EQ(view.get_edge_cost(1, scale), 2);
    // Edge 2 costs 20, with 4 added at 0.5.
    EXPECT_DOUBLE_EQ(view.get_edge_cost(3, minutes), 24);
    // Both ends of a range are inclusive for a point, so each half is 10 + 4 = 14. The two halves
    // sum to 28, not to the 24 of the whole edge: costs of adjoining ranges cannot simply be added
    // when a point lies on their common end.
    EXPECT_DOUBLE_EQ(view.get_edge_cost({ 3, 0, 0.5 }, minutes), 14);
    EXPECT_DOUBLE_EQ(view.get_edge_cost({ 3, 0.5, 1 }, minutes), 14);
    // A range of zero length costs just what is added at that position: 4 at the point and 0
    // elsewhere.
    EXPECT_EQ(view.get_edge_cost({ 3, 0.5, 0.5 }, minutes), 4);
    EXPECT_EQ(view.get_edge_cost({ 3, 0.25, 0.25 }, minutes), 0);
    // A later addition at the same point accumulates with the one from construction, 4 + 1 = 5.
    view.adjust_cost_for_edge_range({ 3, 0.5, 0.5 }, { minutes, Gdb::add_cost, 1 });
    EXPECT_EQ(view.get_edge_cost({ 3, 0.5, 0.5 }, minutes), 5);
    // Half of an edge with 30 stored minutes is 15, doubled by the adjustment of the whole edge.
    EXPECT_DOUBLE_EQ(view.get_edge_cost({ 5, 0.25, 0.75 }, minutes), 30);

    // An addition over a stretch of some length has no defined place, so it is refused with an
    // internal error, unlike the invalid arguments below. The cost read afterwards shows that the
    // refused call changed nothing.
    expect_network_failure<Common::Internal_error_exception>(19,
        "Cost_adjustment_type::add_cost can only be applied for an edge range with from_position == to_position.", [&] {
            view.adjust_cost_for_edge_range({ 3, 0.2, 0.3 }, { minutes, Gdb::add_cost, 1 });
        });
    EXPECT_EQ(view.get_edge_cost({ 3, 0.5, 0.5 }, minutes), 5);
    const char* const operation = "Transportation_network_view::adjust_cost_for_edge_range";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Eids on either side of 1 to 8, a descending range, positions outside 0 to 1 and a NaN. After
    // them come an attribute index and an adjustment type that do not exist.
    for (const Gdb::Edge_range& bad : std::vector<Gdb::Edge_range> {
             { 0, 0, 1 }, { 9, 0, 1 }, { 1, 0.6, 0.5 }, { 1, -0.1, 0.5 }, { 1, 0.5, 1.1 }, { 1, nan, 0.5 } })
        expect_invalid(operation, [&] { view.adjust_cost_for_edge_range(bad, { minutes, Gdb::scale_cost, 2 }); });
    expect_invalid(operation, [&] { view.adjust_cost_for_edge_range({ 1, 0, 1 }, { 9, Gdb::scale_cost, 2 }); });
    expect_invalid(operation, [&] { view.adjust_cost_for_edge_range({ 1, 0, 1 }, { minutes, 2, 2 }); });
    // Still the 26 from the start, although most of the refused calls were aimed at eid 1.
    EXPECT_DOUBLE_EQ(view.get_edge_cost(1, minutes), 26);
    expect_invalid("Transportation_network_view::get_edge_cost", [&] {
        view.get_edge_cost(Gdb::Edge_range { 1, 0.5, 0.4 }, minutes);
    });
}

// Tests the list behind the edge costs on its own. Pieces come out ordered by position whatever
// the order of the calls, overlapping scales are cut at each other's ends, and points stay
// separate from scales.
TEST(Edge_cost_adjustment_pieces, keep_scale_pieces_disjoint_and_points_apart)
{
    using Piece = Gdb::Edge_cost_adjustment_pieces::Piece;
    // Shorthands for the two kinds of adjustment, all on attribute 0. In the expected pieces the
    // last member is the type, 1 for a scale and 0 for an addition.
    const auto scale_by = [](double f) { return Gdb::Cost_adjustment { 0, Gdb::scale_cost, f }; };
    const auto add = [](double v) { return Gdb::Cost_adjustment { 0, Gdb::add_cost, v }; };
    struct Step
    {
        double from;
        double to;
        Gdb::Cost_adjustment adjustment;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<Piece> pieces;
    };
    // A scale of 2 on 0.2 to 0.6 and one of 3 on 0.4 to 0.8 leave three pieces with 2, 2 * 3 = 6
    // and 3. A point cuts a scale in two whichever comes first, and its added value stays 4 under
    // a scale of 2. Stretches without an adjustment get no piece.
    const Case cases[] = {
        { "overlap after", { { 0.2, 0.6, scale_by(2) }, { 0.4, 0.8, scale_by(3) } },
            { { 0.2, 0.4, 2, 1 }, { 0.4, 0.6, 6, 1 }, { 0.6, 0.8, 3, 1 } } },
        { "overlap before", { { 0.2, 0.6, scale_by(2) }, { 0.1, 0.3, scale_by(3) } },
            { { 0.1, 0.2, 3, 1 }, { 0.2, 0.3, 6, 1 }, { 0.3, 0.6, 2, 1 } } },
        { "point inside a scale", { { 0.2, 0.6, scale_by(2) }, { 0.4, 0.4, add(4) } },
            { { 0.2, 0.4, 2, 1 }, { 0.4, 0.4, 4, 0 }, { 0.4, 0.6, 2, 1 } } },
        { "two adds at one point", { { 0.5, 0.5, add(4) }, { 0.5, 0.5, add(1) } }, { { 0.5, 0.5, 5, 0 } } },
        { "scale over a point", { { 0.5, 0.5, add(4) }, { 0.2, 0.8, scale_by(2) } },
            { { 0.2, 0.5, 2, 1 }, { 0.5, 0.5, 4, 0 }, { 0.5, 0.8, 2, 1 } } },
        { "disjoint", { { 0.6, 0.8, scale_by(2) }, { 0.1, 0.2, scale_by(3) }, { 0.9, 0.9, add(1) } },
            { { 0.1, 0.2, 3, 1 }, { 0.6, 0.8, 2, 1 }, { 0.9, 0.9, 1, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, so that no pieces carry over from the previous one.
        Gdb::Edge_cost_adjustment_pieces pieces;
        for (const Step& step : c.steps)
            pieces.add(step.from, step.to, step.adjustment);
        // Asserted before the loop, which indexes both lists by the expected count.
        ASSERT_EQ(pieces.pieces().size(), c.pieces.size());
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const Piece& actual = pieces.pieces()[i];
            // Exact comparison is possible because the ends of the pieces are ends that were
            // passed in, not computed positions, and the factors are small whole numbers.
            EXPECT_EQ(actual.from_position, c.pieces[i].from_position) << i;
            EXPECT_EQ(actual.to_position, c.pieces[i].to_position) << i;
            EXPECT_EQ(actual.value, c.pieces[i].value) << i;
            EXPECT_EQ(actual.type, c.pieces[i].type) << i;
        }
    }
}

} // namespace Transportation_network_view_test
