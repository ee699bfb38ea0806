// The stop and arrival time evaluators over real traversals of the view
// fixture's streets, whose edge 1 lies in Kolkata (+5:30) and edge 2 in
// Caracas (-4:30) when the zones are switched on. The time costs come from a
// table standing in for the TIME evaluator.

#include "network_analyst/directions/evaluation/Local_arrival_time_evaluator.h"
#include "network_analyst/directions/evaluation/Records_count_evaluator.h"
#include "network_analyst/directions/evaluation/Stop_record_evaluators.h"
#include "network_analyst/directions/evaluation/Stops_position_evaluator.h"
#include "network_analyst/directions/evaluation/Stops_side_evaluator.h"
#include "network_analyst/directions/evaluation/UTC_arrival_time_evaluator.h"
#include "network_analyst/directions/evaluation/UTC_shift_evaluator.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/view_fixture.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Stop_time_evaluators_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using Integers = Na::Recognition_data::Evaluator_base::Integers;

// Position of the RoadClass attribute, from which the weight slots below are computed.
constexpr std::int32_t road_class = 2;
// Milliseconds ahead of UTC: 5.5 hours * 3600000 = 19800000.
constexpr std::int64_t kolkata = 19800000;
// Behind UTC, hence negative: -4.5 hours * 3600000 = -16200000.
constexpr std::int64_t caracas = -16200000;
// A day after Caracas moved to -4:30.
constexpr std::int64_t noon = 1197183600000 + 86400000;

// Builds the street network either as it stands or with RoadClass serving as the time zone
// attribute, in which case its values are replaced so that the streets fall into different zones.
view_fixture::Streets streets(const std::string& name, bool zoned)
{
    if (!zoned)
        return view_fixture::make_streets(name);
    // A copy of the shared definition, changed before the network is made from it.
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.time_zone_attribute_name = "RoadClass";
    definition.time_zone_table_name = "TimeZones";
    return view_fixture::make_streets(name, definition, [](Tallyform_test::Network_description& n) {
        // Slots are found at twice the attribute index, here 4. Edges fill 5 as well, so the two
        // directions of an edge can hold different values.
        n.junction_weights[2 * road_class] = { 2, -1, { 0, 1, 2, 3 } };
        n.edge_weights[2 * road_class] = { 2, -1, { 2, 1, 3, 0 } };
        n.edge_weights[2 * road_class + 1] = { 2, -1, { 1, 1, 1, 1 } };
    });
}

// Seconds per element for its edge and for its junction, as TIME answers.
class Time_table : public Na::Evaluator_observer
{
public:
    Time_table()
        : Evaluator_observer("TIME", 6)
    { }

    // The at() call throws when the table is too short, so a test has to supply an entry for each
    // element whose time is read.
    void double_value(std::int32_t i, double& out) override { out = edges.at(static_cast<std::size_t>(i)); }
    void double_after(std::int32_t i, double& out) override { out = junctions.at(static_cast<std::size_t>(i)); }

    std::vector<double> edges;
    std::vector<double> junctions;
};

// The evaluators of one leg as the manager wires them, primed together.
struct Leg
{
    // View and traversal are each built on the member before, in the order in which the members
    // are declared.
    Leg(const std::string& name, bool zoned)
        : network(streets(name, zoned))
        , view(network.network, 3)
        , traversal(view)
    {
        // All stops share one point; these tests tell them apart by index and name. The indices
        // are 0 Depot, 1 Market and 2 Harbour.
        for (const char* stop : { "Depot", "Market", "Harbour" })
            settings.stops.emplace_back(stop, Geo::Point(0, 0));
    }

    // One element per eid; stops from and to of the sequence.
    void prime(
        const std::vector<std::int64_t>& eids, std::vector<std::int32_t> sequence, std::int32_t from, std::int32_t to)
    {
        // Elements of an earlier leg have to go, as prime is called more than once on the same
        // object.
        traversal.elements.clear();
        for (const std::int64_t eid : eids) {
            Na::Traversal_element element;
            // Only the edge id is set and the other fields keep their defaults; the tests pass -1
            // for an element on no edge.
            element.edge_eid = eid;
            traversal.elements.push_back(element);
        }
        Na::Evaluation_context context;
        context.traversal = &traversal;
        context.settings = &settings;
        context.from_stop = from;
        context.to_stop = to;
        // The sequence holds stop indices in visiting order, while from_stop and to_stop name the
        // two that bound this leg.
        context.stop_sequence = std::move(sequence);
        // Sources are primed before their readers: the count before the stops, the stops before
        // whatever is built on them, and the time table and depart times before the arrival times.
        for (Na::Leg_observer* observer :
            std::initializer_list<Na::Leg_observer*> { &records_count, &stops, &begin_stops,
                &end_stops, &names, &sides, &arrive, &depart, &window_start, &window_end, &types, &waits, &time,
                &utc_eta, &eta, &shift })
            observer->prime(context);
    }

    Integers list(Na::Recognition_data::Evaluator_base& evaluator, std::int32_t i)
    {
        // Starts empty, so an empty result means that the element has no stops.
        Integers out;
        evaluator.integer_list_value(i, out);
        return out;
    }

    std::int64_t date(Na::Recognition_data::Evaluator_base& evaluator, std::int32_t i)
    {
        // The 123 is a marker: where a test expects 0, the evaluator must have written it. The
        // three helpers below do the same.
        std::int64_t out = 123;
        evaluator.date_value(i, out);
        return out;
    }

    std::int32_t integer(Na::Recognition_data::Evaluator_base& evaluator, std::int32_t i)
    {
        std::int32_t out = 123;
        evaluator.integer_value(i, out);
        return out;
    }

    std::int32_t stop_integer(Na::Recognition_data::Evaluator_base& evaluator, std::int32_t k)
    {
        std::int32_t out = 123;
        evaluator.stop_integer_value(k, out);
        return out;
    }

    std::int64_t stop_date(Na::Recognition_data::Evaluator_base& evaluator, std::int32_t k)
    {
        std::int64_t out = 123;
        evaluator.stop_date_value(k, out);
        return out;
    }

    // Order matters from here to the end of the struct: members are constructed from top to
    // bottom, and each evaluator takes references to ones declared above it.
    view_fixture::Streets network;
    Gdb::Transportation_network_view view;
    Na::Traversal_result traversal;
    Na::Route_settings settings;
    Na::Records_count_evaluator records_count;
    Na::Stops_evaluator stops { records_count };
    // Begin and end are one class in two modes, both filtering what the stops evaluator lists.
    Na::Stops_position_evaluator begin_stops { stops, Na::Stops_position_evaluator::begin };
    Na::Stops_position_evaluator end_stops { stops, Na::Stops_position_evaluator::end };
    Na::Stop_name_evaluator names { stops };
    Na::Stops_side_evaluator sides { stops };
    Na::Stop_arrive_time_evaluator arrive { stops };
    Na::Stop_depart_time_evaluator depart { stops };
    Na::Stop_time_window_start_evaluator window_start { stops };
    Na::Stop_time_window_end_evaluator window_end { stops };
    Na::Stop_type_evaluator types { stops };
    Na::Stop_wait_time waits { stops };
    Time_table time;
    // The arrival chain: UTC times come from the begin stops, their depart times and the time
    // table; local times come from the UTC times, and the shift from both.
    Na::UTC_arrival_time_evaluator utc_eta { begin_stops, depart, time };
    Na::Local_arrival_time_evaluator eta { utc_eta };
    Na::UTC_shift_evaluator shift { utc_eta, eta };
};

// Runs the call and expects the library's own range exception with code 5. Any other exception
// type is not caught and ends the test as a failure.
template <typename Call>
void expect_out_of_range(Call call)
{
    try {
        call();
        ADD_FAILURE() << "no failure";
    } catch (const Common::Out_of_range_exception& e) {
        EXPECT_EQ(e.code(), 5);
    }
}

// Checks first a leg of one element, where both ends meet, and then a longer one with empty
// elements between the ends.
TEST(Stop_evaluators, place_the_stops_at_the_ends_of_the_leg)
{
    Leg leg("stops_ends", false);
    // With a single element the from stop and the to stop lie on it together, listed in that
    // order.
    leg.prime({ 1 }, { 0, 2 }, 0, 2);
    EXPECT_EQ(leg.list(leg.stops, 0), (Integers { 0, 2 }));
    EXPECT_EQ(leg.list(leg.begin_stops, 0), (Integers { 0 }));
    EXPECT_EQ(leg.list(leg.end_stops, 0), (Integers { 2 }));
    // A stale element count of a longer leg reads nothing past the end.
    expect_out_of_range([&] { leg.list(leg.stops, 1); });

    // The leg runs from stop 2 to stop 1, so the lists show stop indices and not places in the
    // sequence.
    leg.prime({ 1, 3, 5, 7 }, { 0, 2, 1 }, 2, 1);
    EXPECT_EQ(leg.list(leg.stops, 0), (Integers { 2 }));
    EXPECT_EQ(leg.list(leg.stops, 1), Integers {});
    EXPECT_EQ(leg.list(leg.stops, 2), Integers {});
    EXPECT_EQ(leg.list(leg.stops, 3), (Integers { 1 }));
    // The last element has a stop, but it ends the leg there, so the begin list stays empty.
    EXPECT_EQ(leg.list(leg.begin_stops, 3), Integers {});
    EXPECT_EQ(leg.list(leg.end_stops, 3), (Integers { 1 }));
    expect_out_of_range([&] { leg.list(leg.begin_stops, 4); });
    expect_out_of_range([&] { leg.list(leg.stops, -1); });
}

TEST(Stop_evaluators, read_the_stop_records)
{
    Leg leg("stops_records", false);
    // Each field gets a value of its own, so an evaluator reading the wrong field of the record is
    // noticed.
    leg.settings.stops[1].arrive_time = noon;
    leg.settings.stops[1].depart_time = noon + 600000;
    leg.settings.stops[1].time_window_start = noon - 1;
    leg.settings.stops[1].time_window_end = noon + 1;
    leg.settings.stops[1].wait_time = 4.5;
    leg.prime({ 1, 3 }, { 0, 1, 2 }, 0, 1);

    std::string name;
    // Stop 2 bounds neither end of this leg; records are read by stop index alone.
    leg.names.stop_string_value(2, name);
    EXPECT_EQ(name, "Harbour");
    EXPECT_EQ(leg.stop_date(leg.arrive, 1), noon);
    EXPECT_EQ(leg.stop_date(leg.depart, 1), noon + 600000);
    EXPECT_EQ(leg.stop_date(leg.window_start, 1), noon - 1);
    EXPECT_EQ(leg.stop_date(leg.window_end, 1), noon + 1);
    double wait = 0;
    leg.waits.stop_double_value(1, wait);
    EXPECT_EQ(wait, 4.5);

    // Stop 0 was left as constructed: its times are 0.
    EXPECT_EQ(leg.stop_date(leg.arrive, 0), 0);
    EXPECT_EQ(leg.stop_date(leg.depart, 0), 0);
    // An unset time window is open on both sides, from the smallest to the largest 64-bit value.
    EXPECT_EQ(leg.stop_date(leg.window_start, 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(leg.stop_date(leg.window_end, 0), std::numeric_limits<std::int64_t>::max());

    // The type follows the place in the sequence: 0 for the first stop, 1 for one between, 2 for
    // the last.
    EXPECT_EQ(leg.stop_integer(leg.types, 0), 0);
    EXPECT_EQ(leg.stop_integer(leg.types, 1), 1);
    EXPECT_EQ(leg.stop_integer(leg.types, 2), 2);
    // A lone stop is both first and last, and the first wins.
    leg.prime({ 1 }, { 1 }, 1, 1);
    EXPECT_EQ(leg.stop_integer(leg.types, 1), 0);

    // A stop the list lacks.
    expect_out_of_range([&] { leg.names.stop_string_value(3, name); });
    expect_out_of_range([&] { leg.stop_integer(leg.types, -1); });
    expect_out_of_range([&] { leg.stop_date(leg.window_end, 3); });

    // Each evaluator reports a fixed type code; both date evaluators checked here, the window
    // start and the UTC arrival, answer 7.
    EXPECT_EQ(leg.names.value_type(), 8);
    EXPECT_EQ(leg.window_start.value_type(), 7);
    EXPECT_EQ(leg.types.value_type(), 0);
    EXPECT_EQ(leg.waits.value_type(), 6);
    EXPECT_EQ(leg.records_count.value_type(), 2);
    EXPECT_EQ(leg.stops.value_type(), 0);
    EXPECT_EQ(leg.utc_eta.value_type(), 7);
}

// The side depends on two things, the stop's side_of_edge flag and whether the route runs along or
// against the edge's digitization.
TEST(Stop_evaluators, tell_the_side_of_the_road)
{
    Leg leg("stops_sides", false);
    leg.prime({ 1, 3, 4 }, { 0, 1 }, 0, 1);
    // The from stop on edge 1 along its digitization, the to stop against
    // edge 2.
    EXPECT_EQ(leg.stop_integer(leg.sides, 0), 1);
    // With the flag unset, travel along the edge gives 1 and travel against it gives 3.
    EXPECT_EQ(leg.stop_integer(leg.sides, 1), 3);
    leg.settings.stops[0].network_location.side_of_edge = true;
    leg.settings.stops[1].network_location.side_of_edge = true;
    leg.prime({ 1, 3, 4 }, { 0, 1 }, 0, 1);
    // Setting the flag swaps the two answers, for the from stop and the to stop alike.
    EXPECT_EQ(leg.stop_integer(leg.sides, 0), 3);
    EXPECT_EQ(leg.stop_integer(leg.sides, 1), 1);
    // The to stop lies on the last element; as that covers no edge, there is no side to tell and
    // the answer is 0.
    leg.prime({ 1, -1 }, { 0, 1 }, 0, 1);
    EXPECT_EQ(leg.stop_integer(leg.sides, 1), 0);
    // Edge 99 is unknown to the view, and the view's own exception, whose message names its
    // function, is expected to come through unchanged.
    try {
        leg.prime({ 1, 99 }, { 0, 1 }, 0, 1);
        leg.stop_integer(leg.sides, 1);
        ADD_FAILURE() << "no failure";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "Transportation_network_view::get_edge_direction");
    }
}

TEST(Arrival_time_evaluators, add_whole_seconds_from_the_depart_time_in_element_order)
{
    Leg leg("arrival_zoned", true);
    // Arrival times are computed only when a start time is set; the next test leaves it out.
    leg.settings.start_time = noon;
    // Depart times are local to the first edge, so noon UTC is written here as noon plus the
    // Kolkata offset.
    leg.settings.stops[0].depart_time = noon + kolkata;
    // Edge and junction seconds of an element are added and then rounded: 59.4 + 0.2 = 59.6
    // becomes 60, and 59.4 + 0.0 becomes 59.
    leg.time.edges = { 59.4, 59.4, 10.0, 10.0 };
    leg.time.junctions = { 0.2, 0.0, 0.0, 0.0 };
    // Two elements in Kolkata, then two in Caracas.
    leg.prime({ 1, 1, 3, 3 }, { 0, 1 }, 0, 1);

    // Asked last element first: every earlier one is filled on the way.
    const std::int64_t last = noon + 60000 + 59000 + 10000;
    // An arrival time is the time at the start of the element, so the last element's own 10
    // seconds are not in the sum.
    EXPECT_EQ(leg.date(leg.utc_eta, 3), last);
    // The first element is reached at departure, which gives noon in UTC once the offset is taken
    // off.
    EXPECT_EQ(leg.date(leg.utc_eta, 0), noon);
    EXPECT_EQ(leg.date(leg.utc_eta, 1), noon + 60000);
    // 60 and 59 whole seconds make 119000 milliseconds.
    EXPECT_EQ(leg.date(leg.utc_eta, 2), noon + 119000);

    // The offset is that of the element itself: element 1 is still in Kolkata, element 2 already
    // in Caracas.
    EXPECT_EQ(leg.date(leg.eta, 1), noon + 60000 + kolkata);
    EXPECT_EQ(leg.date(leg.eta, 2), noon + 119000 + caracas);
    EXPECT_EQ(leg.integer(leg.shift, 0), 0);
    EXPECT_EQ(leg.integer(leg.shift, 1), 0);
    // The shift is the change of offset against the element before, in seconds: (-16200000 -
    // 19800000) / 1000 = -36000, ten hours back. The first element has none before it and gives 0.
    EXPECT_EQ(leg.integer(leg.shift, 2), static_cast<std::int32_t>((caracas - kolkata) / 1000));
    EXPECT_EQ(leg.integer(leg.shift, 3), 0);
    expect_out_of_range([&] { leg.date(leg.utc_eta, 4); });
    expect_out_of_range([&] { leg.date(leg.eta, 4); });
    expect_out_of_range([&] { leg.integer(leg.shift, 4); });

    // A new leg computes again.
    leg.time.edges = { 1.0 };
    // The leg now begins in Caracas, so the same stored depart time is read as local there and its
    // UTC value moves by the difference of the two offsets.
    leg.prime({ 3 }, { 0, 1 }, 0, 1);
    EXPECT_EQ(leg.date(leg.utc_eta, 0), noon + kolkata - caracas);
}

TEST(Arrival_time_evaluators, write_zero_without_a_start_time)
{
    Leg leg("arrival_unstarted", true);
    // The depart time is set on purpose: on its own it does not start the clock.
    leg.settings.stops[0].depart_time = noon;
    leg.time.edges = { 30.0, 30.0 };
    leg.time.junctions = { 0.0, 0.0 };
    leg.prime({ 1, 3 }, { 0, 1 }, 0, 1);
    for (std::int32_t i = 0; i < 2; ++i) {
        // The helpers start from 123, so these zeros are written by the evaluators.
        EXPECT_EQ(leg.date(leg.utc_eta, i), 0);
        EXPECT_EQ(leg.date(leg.eta, i), 0);
        EXPECT_EQ(leg.integer(leg.shift, i), 0);
    }
}

TEST(Arrival_time_evaluators, keep_utc_without_a_time_zone_attribute)
{
    Leg leg("arrival_unzoned", false);
    leg.settings.start_time = noon;
    // Without zones the depart time is taken as UTC unchanged.
    leg.settings.stops[0].depart_time = noon;
    leg.time.edges = { 30.0, 30.0, 30.0 };
    leg.time.junctions = { 0.0, 0.0, 0.0 };
    // The first element covers no edge: the next one that does decides.
    leg.prime({ -1, 1, 3 }, { 0, 1 }, 0, 1);
    for (std::int32_t i = 0; i < 3; ++i) {
        // Each element takes 30 seconds, the one on no edge included, so the arrivals are noon,
        // noon + 30 s and noon + 60 s.
        EXPECT_EQ(leg.date(leg.utc_eta, i), noon + 30000 * i);
        // With no offset to add, local and UTC times are the same and there is never a shift.
        EXPECT_EQ(leg.date(leg.eta, i), leg.date(leg.utc_eta, i));
        EXPECT_EQ(leg.integer(leg.shift, i), 0);
    }
}

} // namespace Stop_time_evaluators_test
