// Routes read from JSON fixtures into real traversals over real networks:
// the fixture's elements against what the shortest path search finds
// between its stops, fork sides at real junctions with one-way branches,
// and a restriction stored as integers.

#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"
#include "network_analyst/directions/evaluation/Azimuth_calculator.h"
#include "network_analyst/directions/evaluation/Azimuth_evaluator.h"
#include "network_analyst/directions/evaluation/Fork_side_evaluator.h"
#include "network_analyst/directions/evaluation/Shape_evaluator.h"
#include "network_analyst/directions/evaluation/Turn_angle_evaluator.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/search/Shortest_path_search.h"
#include "network_analyst/support/expect_runtime_error.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Fixture_route_test {

namespace Geo = Vexa_runtimecore::Geometry;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using fixture_route::Loaded_route;

// DIRECTIONS_ROUTE_FIXTURES has to be defined by the build as the fixture directory, without a
// trailing slash since one is added here. Each load in these tests passes a different name.
std::unique_ptr<Loaded_route> load(const std::string& name, const std::string& file)
{
    return fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/" + file);
}

// Two source objects count as equal when both the source index and the object id agree; where
// names the file and element in a failure.
void expect_same_source(const Gdb::Source_object& a, const Gdb::Source_object& b, const std::string& where)
{
    EXPECT_EQ(a.source_index, b.source_index) << where;
    EXPECT_EQ(a.object_id, b.object_id) << where;
}

// Runs the search between the two stops of each fixture and compares the result element by element
// with the traversal loaded from the same file, so a fixture that drifts from what the network
// yields is noticed.
TEST(Fixture_route, elements_are_those_the_search_finds_between_the_stops)
{
    for (const char* file : { "forks.json", "integer_restriction.json" }) {
        const auto route = load(std::string("fixture_search_") + file, file);
        // Asserted rather than expected, since stops 0 and 1 are indexed below.
        ASSERT_EQ(route->stops.size(), 2u) << file;
        // The search runs on the very view the route was loaded with, which is what makes element
        // ids comparable.
        Na::Shortest_path_search search(*route->view->view, {});
        Na::Traversal_result found(*route->view->view);
        Na::Route_attribute_lists lists = search_grid::minutes_lists();
        std::vector<Na::Network_analyst_exception::Problem> messages;
        // Without a path there is nothing to compare, so the test stops here.
        ASSERT_TRUE(search.find_path(route->stops[0], route->stops[1], lists, found, messages, true)) << file;
        EXPECT_TRUE(messages.empty()) << file;

        const std::vector<Na::Traversal_element>& loaded = route->traversal->elements;
        // Equal sizes keep found.elements[i] in range in the loop over the loaded elements.
        ASSERT_EQ(found.elements.size(), loaded.size()) << file;
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            const Na::Traversal_element& a = found.elements[i];
            const Na::Traversal_element& b = loaded[i];
            const std::string where = std::string(file) + " element " + std::to_string(i);
            EXPECT_EQ(a.edge_eid, b.edge_eid) << where;
            EXPECT_EQ(a.junction_eid, b.junction_eid) << where;
            EXPECT_EQ(a.turn_eid, b.turn_eid) << where;
            // Positions have to agree to within a few units in the last place, while the costs
            // below are allowed an absolute difference of 1e-9.
            EXPECT_DOUBLE_EQ(a.from_position, b.from_position) << where;
            EXPECT_DOUBLE_EQ(a.to_position, b.to_position) << where;
            EXPECT_EQ(a.edge_source.source_index, b.edge_source.source_index) << where;
            EXPECT_EQ(a.edge_source.object_id, b.edge_source.object_id) << where;
            EXPECT_DOUBLE_EQ(a.edge_source.from_position, b.edge_source.from_position) << where;
            EXPECT_DOUBLE_EQ(a.edge_source.to_position, b.edge_source.to_position) << where;
            expect_same_source(a.junction_source, b.junction_source, where);
            expect_same_source(a.turn_source, b.turn_source, where);
            ASSERT_EQ(a.edge_costs.size(), b.edge_costs.size()) << where;
            // Only the cost at index 0 is compared, for the edge, the junction and the turn alike.
            EXPECT_NEAR(a.edge_costs[0], b.edge_costs[0], 1e-9) << where;
            EXPECT_NEAR(a.junction_costs[0], b.junction_costs[0], 1e-9) << where;
            EXPECT_NEAR(a.turn_costs[0], b.turn_costs[0], 1e-9) << where;
            EXPECT_EQ(a.edge_violated_restrictions, b.edge_violated_restrictions) << where;
        }
        // One total is expected, and it is compared with the total of the loaded traversal rather
        // than with a written number.
        ASSERT_EQ(found.totals().size(), 1u) << file;
        EXPECT_NEAR(found.totals()[0], route->traversal->totals()[0], 1e-9) << file;
    }
}

// Road class 1 everywhere, as ROADGROUP answers it.
class Local_roads : public Na::Evaluator_observer
{
public:
    Local_roads()
        : Evaluator_observer("ROADGROUP", 0)
    { }
    // The index is ignored. Elements and adjacencies all share one class, so a difference in class
    // cannot influence the fork sides tested here.
    void integer_value(std::int32_t, std::int32_t& out) override { out = 1; }
    void adjacent_integer_value(std::int32_t, std::int32_t, std::int32_t& out) override { out = 1; }
};

// The evaluators FORK_SIDE reads, over a loaded route: the shapes of its
// source features as SHAPE cuts them.
struct Forks
{
    // The settings are filled before anything is primed. The context holds plain pointers to the
    // route's traversal and to this object's settings, so both have to stay alive while the
    // evaluators are read.
    explicit Forks(Loaded_route& route)
    {
        settings.impedance_attribute_name = "Minutes";
        settings.restriction_attribute_names = { "Oneway" };
        Na::Evaluation_context context;
        context.traversal = route.traversal.get();
        context.settings = &settings;
        // The calculator is not in the list below and gets its traversal through prepare; the road
        // classes need neither, as their answer is constant.
        calculator.prepare(*route.traversal);
        // Evaluators come after the ones they read: shapes and adjacencies first, then the
        // azimuths, the turn angle and finally the fork side. The list type is spelled out because
        // pointers to different classes give no common type to deduce.
        for (Na::Leg_observer* observer :
            std::initializer_list<Na::Leg_observer*> {
                &shapes, &adjacencies, &from, &to, &turn, &forks })
            observer->prime(context);
    }

    std::int32_t side(std::int32_t i)
    {
        // None of the sides expected below is -1, so a call that writes nothing is noticed.
        std::int32_t out = -1;
        forks.integer_value(i, out);
        return out;
    }

    // Members are constructed in the order of declaration, and the later ones are handed
    // references to the earlier, so an evaluator has to stay below everything named in its braces.
    Na::Route_settings settings;
    Na::Shape_evaluator shapes;
    Local_roads road_classes;
    Na::Adjacencies_evaluator adjacencies;
    Na::Azimuth_calculator calculator { shapes, road_classes, Geo::Spatial_reference::create(4326) };
    // One class serves both azimuths; the second argument selects which end of the turn is
    // answered.
    Na::Azimuth_evaluator from { calculator, Na::Azimuth_evaluator::from };
    Na::Azimuth_evaluator to { calculator, Na::Azimuth_evaluator::to };
    Na::Turn_angle_evaluator turn { from, to };
    Na::Fork_side_evaluator forks { turn, adjacencies };
};

TEST(Fixture_route, fork_sides_at_junctions_with_one_way_branches)
{
    const auto route = load("fixture_forks", "forks.json");
    Forks forks(*route);
    // At each fork the branch is a continuation and its reverse a restricted
    // entry, so one way leads in.
    for (std::int32_t i = 0; i < 4; ++i) {
        // Element 2 ends where two branches leave, hence one more of each: three continuations are
        // the route ahead and two branches, and two restricted entries are the reverses of those
        // branches.
        const Na::Adjacencies_evaluator::Lists& lists = forks.adjacencies.lists(i);
        EXPECT_EQ(lists.entries_open.size(), 1u) << i;
        EXPECT_EQ(lists.entries_restricted.size(), i == 2 ? 2u : 1u) << i;
        EXPECT_EQ(lists.continuations_open.size(), i == 2 ? 3u : 2u) << i;
    }
    // The first element is never a branch; then the branch 30 degrees right
    // (the route keeps left), 30 degrees left, both, and 50 degrees right,
    // which is no fork.
    std::vector<std::int32_t> sides;
    // Side i concerns the junction at the start of element i, so side 1 belongs to the adjacencies
    // of element 0.
    for (std::int32_t i = 0; i < 5; ++i)
        sides.push_back(forks.side(i));
    // The value 4 appears twice: for the first element, which has no junction before it, and for
    // the 50 degree branch.
    EXPECT_EQ(sides, (std::vector<std::int32_t> { 4, 1, 2, 3, 4 }));
    // The branches' turns as the fork saw them.
    double angle = 0;
    // The numbers in the list are adjacency positions of element 0, so they fit both
    // adjacent_double_value and get_adjacency with that same element.
    const Na::Adjacencies_evaluator::Lists& at_2 = forks.adjacencies.lists(0);
    for (const std::int32_t c : at_2.continuations_open) {
        forks.turn.adjacent_double_value(0, c, angle);
        // Element id 11 is the branch; the other open continuation is the route itself, which goes
        // straight on at 0 degrees.
        const bool branch = route->traversal->get_adjacency(0, c).eid == 11;
        EXPECT_NEAR(angle, branch ? 30.0 : 0.0, 0.01) << c;
    }
}

// Primes the same evaluator twice, first without restriction names and then with one whose values
// are stored as integers.
TEST(Fixture_route, a_restriction_stored_as_integers_is_no_restriction_index)
{
    const auto route = load("fixture_integer_restriction", "integer_restriction.json");
    Na::Route_settings settings;
    Na::Adjacencies_evaluator adjacencies;
    Na::Evaluation_context context;
    context.traversal = route->traversal.get();
    // The context points at the settings, so the names set further down are seen by the second
    // prime without a new context.
    context.settings = &settings;
    // Not asked for, the integers are never read.
    adjacencies.prime(context);
    // The route starts with its first junction alone.
    EXPECT_TRUE(adjacencies.lists(0).continuations_open.empty());
    // The next element is on an edge, and its lists are built although the network holds the
    // integer restriction.
    EXPECT_EQ(adjacencies.lists(1).continuations_open.size(), 2u);
    settings.restriction_attribute_names = { "Blocked" };
    // This prime is outside the check and has to succeed: the failure is expected only once the
    // lists are asked for.
    adjacencies.prime(context);
    expect_runtime_error("Invalid restriction attribute index.", [&] { adjacencies.lists(1); });
}

} // namespace Fixture_route_test
