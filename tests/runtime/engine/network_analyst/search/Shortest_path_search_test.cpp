// The shortest path search and its route traversal on a 3 x 3 grid whose
// costs are known: stops on one edge ahead and behind, junction stops, curb
// approaches, avoided restrictions with message code 20, the clock rule of
// backward time-dependent traversals, the location check and cancelling;
// and a network of one junction.

#include "network_analyst/search/search_grid.h"

#include "network_analyst/search/Shortest_path_search.h"
#include "network_analyst/support/expect_runtime_error.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace Shortest_path_search_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using search_grid::Grid;

// Every edge along costs 2, against 3; no one-way edges; edge 1 avoided
// along when slow is set; junctions free.
struct Fixture
{
    Grid grid;
    view_fixture::Streets streets;
    search_grid::Grid_view view;
    Na::Shortest_path_search search;
    Na::Traversal_result result;

    static Grid make(bool slow_first)
    {
        std::mt19937 random(3);
        Grid grid = search_grid::random_grid(3, random, 0, 0);
        auto& weights = grid.network.edge_weights;
        for (std::int32_t e = 0; e < grid.edge_count(); ++e) {
            weights[0].values[e] = 2;
            weights[1].values[e] = 3;
            grid.cost[2 * e] = 2;
            grid.cost[2 * e + 1] = 3;
        }
        weights[2 * search_grid::slow].values[0] = slow_first;
        for (auto& cost : grid.network.junction_weights[0].values)
            cost = 0;
        return grid;
    }

    explicit Fixture(const std::string& name, bool slow_first = false, std::int32_t u_turns = 4)
        : grid(make(slow_first))
        , streets(search_grid::write_grid(name, grid))
        , view(streets, u_turns)
        , search(*view.view, {})
        , result(*view.view)
    { }

    bool find(const Na::Route_stop& from, const Na::Route_stop& to, Na::Route_attribute_lists lists,
        std::vector<Na::Network_analyst_exception::Problem>& messages, bool forward = true)
    {
        return search.find_path(from, to, lists, result, messages, forward);
    }
    bool find(const Na::Route_stop& from, const Na::Route_stop& to)
    {
        std::vector<Na::Network_analyst_exception::Problem> messages;
        return find(from, to, search_grid::minutes_lists(), messages);
    }
    std::vector<std::int64_t> edges() const
    {
        std::vector<std::int64_t> out;
        for (const auto& element : result.elements)
            out.push_back(element.edge_eid);
        return out;
    }
};

TEST(Shortest_path_search, stops_on_one_edge_ahead_and_behind)
{
    Fixture f("search_same_edge");
    // Ahead along edge 1: its part between the stops, no junction.
    ASSERT_TRUE(f.find(search_grid::edge_stop(1, 0.25, false, 0), search_grid::edge_stop(1, 0.75, false, 0)));
    ASSERT_EQ(f.result.elements.size(), 1u);
    EXPECT_EQ(f.result.elements[0].edge_eid, 1);
    EXPECT_EQ(f.result.elements[0].junction_eid, -1);
    EXPECT_DOUBLE_EQ(f.result.elements[0].from_position, 0.25);
    EXPECT_DOUBLE_EQ(f.result.elements[0].to_position, 0.75);
    EXPECT_DOUBLE_EQ(f.result.totals()[0], 1.0);
    // Behind: against the edge, 3 * 0.5.
    ASSERT_TRUE(f.find(search_grid::edge_stop(1, 0.75, false, 0), search_grid::edge_stop(1, 0.25, false, 0)));
    EXPECT_EQ(f.edges(), std::vector<std::int64_t> { 2 });
    EXPECT_DOUBLE_EQ(f.result.elements[0].from_position, 0.25);
    EXPECT_DOUBLE_EQ(f.result.elements[0].to_position, 0.75);
    EXPECT_DOUBLE_EQ(f.result.totals()[0], 1.5);
    // Behind with only the along direction admitted (approach 1 left of the
    // edge): round the network, back onto edge 1 from its start.
    ASSERT_TRUE(f.find(search_grid::edge_stop(1, 0.75, false, 1), search_grid::edge_stop(1, 0.25, false, 1)));
    const std::vector<std::int64_t> round = f.edges();
    ASSERT_GE(round.size(), 3u);
    EXPECT_EQ(round.front(), 1);
    EXPECT_EQ(round.back(), 1);
    EXPECT_GT(f.result.totals()[0], 1.5);
}

TEST(Shortest_path_search, junction_stops)
{
    Fixture f("search_junctions");
    // The same junction: one junction-only element.
    ASSERT_TRUE(f.find(search_grid::junction_stop(5), search_grid::junction_stop(5)));
    ASSERT_EQ(f.result.elements.size(), 1u);
    EXPECT_EQ(f.result.elements[0].junction_eid, 5);
    EXPECT_EQ(f.result.elements[0].edge_eid, -1);
    EXPECT_EQ(f.result.elements[0].edge_source.source_index, -1);
    EXPECT_EQ(f.result.elements[0].edge_source.from_position, -1);
    // A junction origin starts with a junction-only element; every edge
    // after it ends at a junction, the destination's last.
    ASSERT_TRUE(f.find(search_grid::junction_stop(1), search_grid::junction_stop(9)));
    ASSERT_GE(f.result.elements.size(), 5u);
    EXPECT_EQ(f.result.elements.front().edge_eid, -1);
    EXPECT_EQ(f.result.elements.front().junction_eid, 1);
    EXPECT_EQ(f.result.elements.back().junction_eid, 9);
    // Four edges of cost 2 or 3.
    EXPECT_GE(f.result.totals()[0], 8.0);
    EXPECT_LE(f.result.totals()[0], 12.0);
    for (std::size_t i = 1; i < f.result.elements.size(); ++i)
        EXPECT_EQ(f.grid.from_junction(f.result.elements[i].edge_eid), f.result.elements[i - 1].junction_eid);
}

// A network of one junction and no edge: the junction to itself is the
// junction alone, found again by a second search of the same object.
TEST(Shortest_path_search, a_network_of_one_junction)
{
    std::mt19937 random(5);
    const Grid grid = search_grid::random_grid(1, random, 0, 0);
    ASSERT_EQ(grid.edge_count(), 0);
    const view_fixture::Streets streets = search_grid::write_grid("search_one_junction", grid);
    search_grid::Grid_view view(streets, 4);
    Na::Shortest_path_search search(*view.view, {});
    Na::Traversal_result result(*view.view);
    for (int round = 0; round < 2; ++round) {
        std::vector<Na::Network_analyst_exception::Problem> messages;
        Na::Route_attribute_lists lists = search_grid::minutes_lists();
        ASSERT_TRUE(search.find_path(
            search_grid::junction_stop(1), search_grid::junction_stop(1), lists, result, messages, true));
        ASSERT_EQ(result.elements.size(), 1u);
        EXPECT_EQ(result.elements[0].junction_eid, 1);
        EXPECT_EQ(result.elements[0].edge_eid, -1);
        EXPECT_EQ(result.totals()[0], grid.junction_cost[0]);
    }
}

TEST(Shortest_path_search, curb_approach_seeds_by_side)
{
    Fixture f("search_curb");
    // Approach, side of edge -> the direction the route leaves the origin
    // edge by (1 along, 2 against).
    const struct
    {
        std::int32_t approach;
        bool right;
        std::int64_t eid;
    } cases[] = { { 1, false, 1 }, { 1, true, 2 }, { 2, false, 2 }, { 2, true, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.approach << " " << c.right);
        ASSERT_TRUE(f.find(search_grid::edge_stop(1, 0.5, c.right, c.approach), search_grid::junction_stop(5)));
        EXPECT_EQ(f.result.elements.front().edge_eid, c.eid);
    }
}

TEST(Shortest_path_search, avoided_restriction_listed_on_elements_and_once_in_the_message)
{
    Fixture f("search_avoided", true);
    std::vector<Na::Network_analyst_exception::Problem> messages;
    // Edge 1 along, avoided, twice on the route: out to its end and, the
    // origin lying on it, nothing else is shorter.
    ASSERT_TRUE(f.find(search_grid::edge_stop(1, 0.1, false, 1), search_grid::edge_stop(1, 0.9, false, 1),
        search_grid::minutes_lists(), messages));
    ASSERT_EQ(f.result.elements.size(), 1u);
    EXPECT_EQ(f.result.elements[0].edge_violated_restrictions, std::vector<std::string> { "Slow" });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, 20);
    EXPECT_EQ(
        std::set<std::int32_t>(messages[0].indices.begin(), messages[0].indices.end()), std::set<std::int32_t> { 1 });
    // Behind on the along direction only: the route leaves along edge 1 and
    // comes back onto it; both elements list the restriction, the message
    // its position once.
    messages.clear();
    ASSERT_TRUE(f.find(search_grid::edge_stop(1, 0.9, false, 1), search_grid::edge_stop(1, 0.1, false, 1),
        search_grid::minutes_lists(), messages));
    std::int32_t listing = 0;
    for (const auto& element : f.result.elements)
        listing += element.edge_violated_restrictions == std::vector<std::string> { "Slow" };
    EXPECT_EQ(listing, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].indices, std::vector<std::int32_t> { 1 });
}

TEST(Shortest_path_search, backward_time_dependent_traversal_takes_one_clock)
{
    Fixture f("search_clocks");
    Na::Route_attribute_lists lists = search_grid::minutes_lists();
    lists.clocks_valid = true;
    lists.clocks = { 3'600'000 };
    std::vector<Na::Network_analyst_exception::Problem> messages;
    // Backward from an arrival: the path is the static one.
    ASSERT_TRUE(f.find(search_grid::junction_stop(9), search_grid::junction_stop(1), lists, messages, false));
    const double backward = f.result.totals()[0];
    ASSERT_TRUE(f.find(search_grid::junction_stop(1), search_grid::junction_stop(9)));
    EXPECT_DOUBLE_EQ(backward, f.result.totals()[0]);
    lists.attribute_names.push_back("Scale");
    lists.attribute_indices.push_back(4);
    lists.seconds_per_unit.push_back(60);
    lists.clocks.push_back(3'600'000);
    expect_runtime_error("Shortest_path_search currently supports only a single cost attribute for backward "
                         "time-dependent shortest paths.",
        [&] { f.find(search_grid::junction_stop(9), search_grid::junction_stop(1), lists, messages, false); });
}

TEST(Shortest_path_search, bad_location_and_cancel)
{
    Fixture f("search_bad");
    // A position outside the feature is the view's error; a feature that
    // yields no edge positions the search's own.
    EXPECT_ANY_THROW(f.find(search_grid::edge_stop(1, 1.5, false, 0), search_grid::junction_stop(1)));
    std::atomic<bool> cancel { true };
    f.search.set_cancel_flag(&cancel);
    EXPECT_FALSE(f.find(search_grid::junction_stop(1), search_grid::junction_stop(9)));
    EXPECT_TRUE(f.search.cancelled());
    cancel.store(false, std::memory_order_release);
    EXPECT_TRUE(f.find(search_grid::junction_stop(1), search_grid::junction_stop(9)));
    EXPECT_FALSE(f.search.cancelled());
}

// Another thread sets the flag while searches run: the search that reads it
// stops and says so.
TEST(Shortest_path_search, cancelled_from_another_thread)
{
    Fixture f("search_cancel_thread");
    std::atomic<bool> cancel { false };
    std::atomic<bool> searching { false };
    f.search.set_cancel_flag(&cancel);
    std::thread canceller([&] {
        while (!searching.load(std::memory_order_acquire))
            std::this_thread::yield();
        cancel.store(true, std::memory_order_release);
    });
    bool stopped = false;
    for (int i = 0; i < 1'000'000 && !stopped; ++i) {
        searching.store(true, std::memory_order_release);
        stopped = !f.find(search_grid::junction_stop(1), search_grid::junction_stop(9));
    }
    canceller.join();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(f.search.cancelled());
}

} // namespace Shortest_path_search_test
