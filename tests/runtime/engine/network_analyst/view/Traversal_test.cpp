// The view's restrictions, barriers, traversable stretches and adjacencies
// over the written street network.

#include "network_analyst/view/view_fixture.h"

#include "network_analyst/support/Opened_network_index.h"
#include "network_analyst/view/Edge_barrier_intervals.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace Traversal_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Transportation_network_view;

constexpr std::int32_t oneway = 1;
constexpr std::int32_t blocked = 5;
constexpr std::int32_t slow = 6;
constexpr std::int32_t slower = 7;
constexpr std::int32_t ignored = 8;

// Handed to the view by address, since a null pointer there stands for no restrictions.
const std::vector<std::int32_t> all_restrictions { oneway, blocked, slow, slower, ignored };

// Barriers are added out of order on purpose: the stretch found around a position must not depend
// on the order of the calls.
TEST(Edge_barrier_intervals, merge_and_leave_stretches_between_them)
{
    Gdb::Edge_barrier_intervals barriers;
    // Equal ends make a point barrier, which still splits the edge at 0.7.
    barriers.add(0.7, 0.7);
    barriers.add(0.3, 0.4);
    struct Case
    {
        double p;
        double from;
        double to;
        bool reaches_start;
        bool reaches_end;
        bool blocked;
    };
    // With barriers at 0.3 to 0.4 and at 0.7, position 0.5 lies in the gap from 0.4 to 0.7 and
    // reaches neither end of the edge. Both ends of a barrier belong to it, so 0.3 itself is
    // blocked, and a blocked position gives an empty stretch at that position.
    const Case cases[] = {
        { 0.1, 0, 0.3, true, false, false },
        { 0.5, 0.4, 0.7, false, false, false },
        { 0.9, 0.7, 1, false, true, false },
        { 0.3, 0.3, 0.3, false, false, true },
        { 0.35, 0.35, 0.35, false, false, true },
        { 0.7, 0.7, 0.7, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        const auto stretch = barriers.stretch_around(c.p);
        EXPECT_EQ(stretch.from_position, c.from);
        EXPECT_EQ(stretch.to_position, c.to);
        EXPECT_EQ(stretch.reaches_start, c.reaches_start);
        EXPECT_EQ(stretch.reaches_end, c.reaches_end);
        EXPECT_EQ(stretch.blocked, c.blocked);
    }

    Gdb::Edge_barrier_intervals merged;
    merged.add(0.3, 0.4);
    merged.add(0.45, 0.6);
    // Overlaps both earlier intervals, which are apart until now, so all three must collapse into
    // 0.2 to 0.6.
    merged.add(0.2, 0.5);
    // Asserted, not just expected, because the next lines index the first interval.
    ASSERT_EQ(merged.intervals().size(), 1u);
    EXPECT_EQ(merged.intervals()[0].from_position, 0.2);
    EXPECT_EQ(merged.intervals()[0].to_position, 0.6);
    Gdb::Edge_barrier_intervals touching;
    touching.add(0.1, 0.5);
    // Shares only the end point 0.5 with the interval before it, and must still be absorbed
    // without adding a second one.
    touching.add(0.5, 0.5);
    ASSERT_EQ(touching.intervals().size(), 1u);
    EXPECT_EQ(touching.intervals()[0].to_position, 0.5);
}

// Checks the factor returned for junctions and directed edges: a positive value multiplies the
// cost of passing, while -1 means no passage.
TEST(Transportation_network_view, restrictions_split_into_prohibiting_and_penalising)
{
    const auto streets = view_fixture::make_streets("view_restrictions");
    Transportation_network_view plain(streets.network, 3);
    // Nothing in force: every junction passes at factor 1.
    for (std::int64_t junction = 1; junction <= 4; ++junction)
        EXPECT_EQ(plain.junction_is_traversable(junction), 1) << junction;

    Transportation_network_view view(streets.network, 3, &all_restrictions);
    EXPECT_EQ(view.get_restriction_attribute_penalty_factor(slow), 2);
    EXPECT_EQ(view.junction_is_traversable(1), 1);
    EXPECT_EQ(view.junction_is_traversable(2), 6);
    EXPECT_EQ(view.junction_is_traversable(3), -1);
    // "Ignored" holds at junction 4 with factor 1: no effect.
    EXPECT_EQ(view.junction_is_traversable(4), 1);

    // Edge 4 along is prohibited, edge 2 along is penalised, Oneway (0.5)
    // penalises edge 1 along and edge 2 against.
    struct Case
    {
        std::int64_t eid;
        double factor;
    };
    // Eids 7 and 8 are the two directions of edge 4, and only the one along it is prohibited. A
    // factor below 1, such as 0.5 on eids 1 and 4, is still a penalty factor and leaves the edge
    // open over its whole length.
    for (const Case& c :
        { Case { 7, -1 }, Case { 8, 1 }, Case { 3, 2 }, Case { 1, 0.5 }, Case { 4, 0.5 }, Case { 2, 1 } }) {
        SCOPED_TRACE(c.eid);
        const Gdb::Traversable_edge_range range = view.get_traversable_edge_range({ c.eid, 0.4 });
        EXPECT_EQ(range.factor, c.factor);
        // A prohibited edge shrinks to the queried position 0.4 and touches neither end; any other
        // factor leaves 0 to 1.
        EXPECT_EQ(range.from_position, c.factor < 0 ? 0.4 : 0.0);
        EXPECT_EQ(range.to_position, c.factor < 0 ? 0.4 : 1.0);
        EXPECT_EQ(range.reaches_start, c.factor >= 0);
        EXPECT_EQ(range.reaches_end, c.factor >= 0);
    }

    // Attribute 0 is not a restriction, so the constructor itself must throw and no view comes
    // into being.
    const std::vector<std::int32_t> not_a_restriction { 0 };
    expect_network_failure<Common::Invalid_argument_exception>(3,
        "Transportation_network_view::Transportation_network_view",
        [&] { Transportation_network_view(streets.network, 3, &not_a_restriction); });
    // NaN needs its own case, as it compares false with both limits and would slip through a test
    // for below 0 or above 1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The four edges have eids 1 to 8, so 0 and 9 are the nearest values outside.
    for (const Gdb::Edge_position& bad : { Gdb::Edge_position { 0, 0.5 }, Gdb::Edge_position { 9, 0.5 },
             Gdb::Edge_position { 1, nan }, Gdb::Edge_position { 1, 1.5 } })
        expect_network_failure<Common::Invalid_argument_exception>(3,
            "Transportation_network_view::get_traversable_edge_range", [&] { view.get_traversable_edge_range(bad); });
}

TEST(Transportation_network_view, barriers_block_only_their_directed_eid)
{
    const auto streets = view_fixture::make_streets("view_barriers");
    Gdb::Barrier_elements barriers;
    barriers.junctions = { 3 };
    // A point at the very start of eid 1, the end that touches junction 1.
    barriers.edge_points = { { 1, 0.0 } };
    barriers.edge_ranges = { { 8, 0.5, 0.6 } };
    Transportation_network_view view(streets.network, 3, nullptr, nullptr, &barriers);
    EXPECT_EQ(view.junction_is_traversable(3), -1);
    EXPECT_EQ(view.get_traversable_edge_range({ 1, 0 }).factor, -1);
    // Positions follow the direction of travel, so 1 on eid 2 is the same place as 0 on eid 1. The
    // barrier must still not show up there.
    const Gdb::Traversable_edge_range other = view.get_traversable_edge_range({ 2, 1 });
    EXPECT_EQ(other.factor, 1);
    EXPECT_TRUE(other.reaches_start && other.reaches_end);

    // Forward from junction 1: eid 1 is blocked where it starts and dropped;
    // eid 8 is open up to its barrier, its far junction out of reach.
    std::vector<Gdb::Traversable_adjacency> adjacencies;
    view.query_traversable_adjacencies(1, -1, -1, true, INT32_MAX, adjacencies);
    // The size is asserted first because the checks below read element 0.
    ASSERT_EQ(adjacencies.size(), 1u);
    EXPECT_EQ(adjacencies[0].edge_eid, 8);
    EXPECT_EQ(adjacencies[0].from_position, 0);
    EXPECT_EQ(adjacencies[0].to_position, 0.5);
    EXPECT_EQ(adjacencies[0].far_junction_eid, 4);
    EXPECT_FALSE(adjacencies[0].far_junction_usable);
    EXPECT_EQ(adjacencies[0].junction_factor, -1);
    EXPECT_EQ(adjacencies[0].edge_factor, 1);
    EXPECT_EQ(adjacencies[0].turn_factor, -1);

    // Forward from junction 2 onto eid 3 (edge 2 along): its far junction is
    // the barrier.
    view.query_traversable_adjacencies(2, -1, -1, true, INT32_MAX, adjacencies);
    // Junction 2 may offer other edges too, so eid 3 is looked up; the flag makes the test fail if
    // it is absent instead of passing without a check.
    bool found = false;
    for (const Gdb::Traversable_adjacency& adjacency : adjacencies)
        if (adjacency.edge_eid == 3) {
            found = true;
            EXPECT_EQ(adjacency.far_junction_eid, 3);
            EXPECT_FALSE(adjacency.far_junction_usable);
        }
    EXPECT_TRUE(found);

    const char* const operation = "Transportation_network_view::query_traversable_adjacencies";
    // Each case spoils one argument of an otherwise valid call: junctions 0 and 5 lie outside 1 to
    // 4, edge 9 is past the last eid 8, and then come 0 for the third argument and 0 for the
    // hierarchy level.
    for (const auto& [junction, from, context, level] : { std::tuple { 0, -1, -1, 1 }, std::tuple { 5, -1, -1, 1 },
             std::tuple { 1, 9, -1, 1 }, std::tuple { 1, -1, 0, 1 }, std::tuple { 1, -1, -1, 0 } })
        expect_network_failure<Common::Invalid_argument_exception>(
            3, operation, [&, junction = junction, from = from, context = context, level = level] {
                view.query_traversable_adjacencies(junction, from, context, true, level, adjacencies);
            });
    expect_network_failure<Common::Invalid_argument_exception>(
        3, "Transportation_network_view::add_barrier_for_edge_range", [&] {
            // The range runs backwards, from 0.5 to 0.4. Callers have to order the ends before
            // adding a barrier.
            view.add_barrier_for_edge_range({ 1, 0.5, 0.4 });
        });
}

TEST(Transportation_network_view, turns_carry_their_factor_and_prohibiting_turns_are_not_taken)
{
    const auto streets = view_fixture::make_streets("view_turns");
    std::vector<Gdb::Traversable_adjacency> adjacencies;
    // Queries junction 2 as reached over eid 1 and picks the adjacency onto eid 3. The pointer
    // leads into the shared vector, so it is good only until the next query refills it.
    const auto onto_edge_2 = [&](Transportation_network_view& view) -> const Gdb::Traversable_adjacency* {
        view.query_traversable_adjacencies(2, 1, 1, true, INT32_MAX, adjacencies);
        for (const Gdb::Traversable_adjacency& adjacency : adjacencies)
            if (adjacency.edge_eid == 3)
                return &adjacency;
        return nullptr;
    };

    // The turn from eid 1 onto eid 3 holds "Slow" and "Blocked".
    const std::vector<std::int32_t> slow_only { slow };
    Transportation_network_view slowed(streets.network, 3, &slow_only);
    const Gdb::Traversable_adjacency* turn = onto_edge_2(slowed);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->turn_eid, 1);
    // The turn and the edge it leads onto are both slow. Each factor is reported on its own as 2,
    // not combined into 4.
    EXPECT_EQ(turn->turn_factor, 2);
    EXPECT_EQ(turn->edge_factor, 2);

    // "Blocked" is no index bit of turns: the view itself keeps the turn out.
    const std::vector<std::int32_t> prohibiting { blocked };
    Transportation_network_view view(streets.network, 3, &prohibiting);
    EXPECT_EQ(onto_edge_2(view), nullptr);
    // Looks at what the query just above left in the vector: no remaining adjacency may carry a
    // turn either.
    for (const Gdb::Traversable_adjacency& adjacency : adjacencies)
        EXPECT_LT(adjacency.turn_eid, 1);
}

// Opens two views on the same network, so any difference in the edges they return comes from the
// restriction alone.
TEST(Transportation_network_view, indexed_restrictions_leave_their_edges_out)
{
    const auto streets = view_fixture::make_streets("view_indexed");
    // Without this value Oneway would only penalise, with a factor of 0.5, and its edges would
    // stay in the result.
    const std::vector<Gdb::Attribute_parameter_value> prohibit { { Gdb::Attribute_value::of_double(-1),
        "Restriction Usage", oneway } };
    const std::vector<std::int32_t> restrictions { oneway };
    std::vector<Gdb::Traversable_adjacency> adjacencies;
    const auto eids_from = [&](Transportation_network_view& view, std::int64_t junction) {
        view.query_traversable_adjacencies(junction, -1, -1, true, INT32_MAX, adjacencies);
        std::vector<std::int64_t> eids;
        for (const Gdb::Traversable_adjacency& adjacency : adjacencies)
            eids.push_back(adjacency.edge_eid);
        return eids;
    };
    Transportation_network_view open(streets.network, 3);
    Transportation_network_view restricted(streets.network, 3, &restrictions, &prohibit);
    // Oneway holds on eid 1, along edge 1, and on eid 4, against edge 2. Each junction queried
    // here therefore loses exactly one of its two edges, and the expected lists also fix the order
    // of the results.
    EXPECT_EQ(eids_from(open, 1), (std::vector<std::int64_t> { 1, 8 }));
    EXPECT_EQ(eids_from(restricted, 1), (std::vector<std::int64_t> { 8 }));
    EXPECT_EQ(eids_from(open, 3), (std::vector<std::int64_t> { 4, 5 }));
    EXPECT_EQ(eids_from(restricted, 3), (std::vector<std::int64_t> { 5 }));
}

} // namespace Traversal_test
