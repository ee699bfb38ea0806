// Travel times from historical traffic over the city's profiles table: a
// third profile (factors 1, 2 and 1/0.8333 for the slices from 07:30, 07:45
// and 08:00) and a 60 s base on edge 1 along.

#include "network_analyst/view/view_fixture.h"

#include "network_analyst/support/Opened_network_index.h"

#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

namespace Traffic_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Transportation_network_view;

constexpr const char* traffic_clsid = "{848AA108-2899-4830-9405-4B02AD3CD312}";
constexpr std::int32_t scale = 4;
constexpr std::int64_t hour = 3'600'000;
constexpr std::int64_t day = 24 * hour;
// 1970-01-01 was a Thursday.
constexpr std::int64_t wednesday = 6 * day;
constexpr std::int64_t saturday = 9 * day;
constexpr std::int64_t monday = 11 * day;

Gdb::Network_assignment traffic(std::int32_t direction, const std::string& attribute = "Scale")
{
    Gdb::Network_assignment a;
    a.attribute_name = attribute;
    a.source_name = "Streets";
    a.element_type = Gdb::edge_element;
    a.edge_direction = direction;
    a.evaluator_clsid = traffic_clsid;
    a.evaluator_data = { { "Minutes", "string", "WeekdayFallbackAttributeName" },
        { "Scale", "string", "WeekendFallbackAttributeName" }, { "Minutes", "string", "TimeNeutralAttributeName" },
        { "x", "string", "Unknown" } };
    return a;
}

view_fixture::Streets traffic_streets(const std::string& name, std::vector<Gdb::Network_assignment> assignments,
    const std::function<void(Tallyform_test::Network_description&)>& more = {})
{
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.traffic_data = { "DailyProfiles", 15, 450, "SpeedFactor_0730", "SpeedFactor_2345", "" };
    definition.assignments = std::move(assignments);
    return view_fixture::make_streets(name, definition, [&](Tallyform_test::Network_description& network) {
        network.profile_count = 3;
        network.profile_scale_maximum = 100;
        network.traffic = { { 1, true, 60, { 3 } } };
        if (more)
            more(network);
    });
}

// Feature 2 made of edges 2, 3 and 4 (2 -> 3 -> 4 -> 1) under hyperedge 5
// (2 -> 1); feature 3 loses its edge. Only edge 4 has traffic records.
void three_child_hyperedge(Tallyform_test::Network_description& network)
{
    network.edge_count = 5;
    network.max_adjacency_records = 3;
    network.edges.push_back({ 2, 1 });
    network.chains = {
        { 0, { { 1 } }, { 1, 2 }, {} },
        { 1, { { 2, 1 }, { 3 }, { 4, 2 }, { 5 } }, { 2, 3, 4, 1 }, { 0.4f, 0.7f } },
    };
    network.sections[12] = Tallyform_test::int32_section({ 1, 2, 0 });
    for (Tallyform_test::Weight_values& weight : network.edge_weights)
        weight.values.resize(5, 0.0);
    // Half a minute along and against for the children without records.
    network.edge_weights[0].values = { 10, 0.5, 0.5, 0.5, 0 };
    network.edge_weights[1].values = { 11, 0.5, 0.5, 0.5, 0 };
    network.edge_weights[view_fixture::system_weight + 5] = { 1, -1, { 0, 0, 0, 0, 1 } };
    network.traffic.push_back({ 4, true, 60, { 3 } });
    network.traffic.push_back({ 4, false, 60, { 3 } });
}

// The "Scale" travel time of a whole edge eid from a time, in seconds.
struct Travel_time
{
    const char* name;
    std::int64_t eid;
    std::int64_t time;
    std::int32_t direction;
    double seconds;
};

template <std::size_t N>
void expect_travel_times(Transportation_network_view& view, const Travel_time (&cases)[N])
{
    for (const Travel_time& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(view.get_edge_cost_at_time(c.eid, scale, c.time, c.direction) * 60, c.seconds, 1e-9);
    }
}

TEST(Traffic_edge_evaluator, walks_edges_through_the_time_slices)
{
    auto streets = traffic_streets("traffic_walks", { traffic(Gdb::along_digitized), traffic(Gdb::against_digitized) });
    // The profiles table holds speeds; their inverses are the factors.
    network_fixture::add_profile(*streets.city.profiles, 1.0, 0.5, 1 / 1.2);
    streets.network.reset();
    streets.network = Gdb::open_transportation_network(streets.city.database, "Streets_ND");
    ASSERT_EQ(streets.network->profiles().profile_count, 3);
    const double factor_at_eight = streets.network->profiles().values[8];

    Transportation_network_view view(streets.network, 3);
    EXPECT_TRUE(view.are_attribute_values_time_aware(scale));
    const Travel_time cases[] = {
        { "08:00 Wednesday", 1, wednesday + 8 * hour, 0, 60 * factor_at_eight },
        // 30 s at factor 1 cover half the edge, the other half costs 60 s.
        { "across a slice boundary", 1, wednesday + 7 * hour + 44 * 60000 + 30000, 0, 90 },
        { "backward from a boundary", 1, wednesday + 8 * hour, 1, 120 },
        { "outside the profiles", 1, wednesday + 12 * hour, 0, 60 },
        { "before 1970, a Wednesday too", 1, -day + 8 * hour, 0, 60 * factor_at_eight },
        { "Saturday fallback", 2, saturday + 8 * hour, 0, 120 },
        { "Monday fallback", 2, monday + 8 * hour, 0, 660 },
        { "Monday fallback along", 3, monday + 8 * hour, 0, 1200 },
    };
    expect_travel_times(view, cases);
    // Half the edge from 08:00 at the 08:00 factor.
    EXPECT_NEAR(
        view.get_edge_cost_at_time({ 1, 0, 0.5 }, scale, wednesday + 8 * hour, 0) * 60, 30 * factor_at_eight, 1e-9);
    // Without a time: the time-neutral attribute, scaled to the range.
    EXPECT_EQ(view.get_edge_cost(1, scale), 10);
    EXPECT_DOUBLE_EQ(view.get_edge_cost({ 1, 0.2, 0.7 }, scale), 5);
}

TEST(Traffic_edge_evaluator, needs_its_attributes_in_minutes_or_hours)
{
    Gdb::Network_assignment missing = traffic(Gdb::along_digitized);
    missing.evaluator_data[0].value = "Seconds";
    for (const auto& [name, assignment] : { std::pair { "units", traffic(Gdb::along_digitized, "RoadClass") },
             std::pair { "missing fallback", missing } }) {
        SCOPED_TRACE(name);
        const auto streets = traffic_streets(std::string("traffic_bad_") + name, { assignment });
        expect_network_failure<Gdb::Transportation_network_corrupt_exception>(
            3068, "Function_evaluator", [&] { Transportation_network_view(streets.network, 3); });
    }
}

// From 07:44 the first minute runs at factor 1, later ones at 2: edge 4's
// 60 s cost 60 s when it comes first and 120 s when the others' 60 s come
// before it, so the totals tell the order of the children.
TEST(Traffic_edge_evaluator, walks_a_hyperedge_through_its_children_in_travel_order)
{
    auto streets = traffic_streets(
        "traffic_hyperedge", { traffic(Gdb::along_digitized), traffic(Gdb::against_digitized) }, three_child_hyperedge);
    network_fixture::add_profile(*streets.city.profiles, 1.0, 0.5, 1 / 1.2);
    streets.network.reset();
    streets.network = Gdb::open_transportation_network(streets.city.database, "Streets_ND");
    Transportation_network_view view(streets.network, 3);
    ASSERT_EQ(view.get_from_to_junctions(10), (std::pair<std::int64_t, std::int64_t> { 1, 2 }));
    const std::int64_t start = wednesday + 7 * hour + 44 * 60000;
    const Travel_time cases[] = {
        { "along: edges 2 and 3, then 4", 9, start, 0, 180 },
        { "against: edge 4 first", 10, start, 0, 120 },
        // Backward from 07:46 the last child travelled comes first. Along
        // that is edge 4: 07:45-07:46 at 2 covers half of it, the rest at 1
        // takes 30 s. Against, edges 2 and 3 take 07:45-07:46 and edge 4
        // runs at 1.
        { "along backward", 9, start + 2 * 60000, 1, 150 },
        { "against backward", 10, start + 2 * 60000, 1, 120 },
    };
    expect_travel_times(view, cases);
}

} // namespace Traffic_test
