// The ways on at each junction of a leg over the view fixture's loop of
// streets (1 -> 2 -> 3 -> 4 -> 1; "Oneway" closes edge 1 along and edge 2
// against), the valencies read from them, and the fork sides.

#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"
#include "network_analyst/directions/evaluation/Fork_side_evaluator.h"
#include "network_analyst/directions/evaluation/Valency_evaluator.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/view_fixture.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Adjacencies_evaluator_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using Integers = Na::Recognition_data::Evaluator_base::Integers;

// Around the loop from junction 1 along edges 1, 2 and 3, ending on edge 3.
struct Loop_leg
{
    // Elements carry directed edge eids: 1, 3 and 5 run along streets 1, 2 and 3, while 2 and 4
    // are the reverses of the first two. Junction -1 on the last element means that the leg ends
    // on the edge, with no junction after it.
    explicit Loop_leg(const std::string& name)
        : streets(view_fixture::make_streets(name))
        , view(streets.network, 3)
        , traversal(view)
    {
        for (const auto& [edge, junction] : { std::pair { 1, 2 }, std::pair { 3, 3 }, std::pair { 5, -1 } }) {
            Na::Traversal_element element;
            element.edge_eid = edge;
            element.junction_eid = junction;
            traversal.elements.push_back(element);
        }
    }

    // Has to run before any list or valency is read. The restrictions go into a member because the
    // context holds only a pointer to the settings, and the context itself is gone when this
    // returns.
    void prime(std::vector<std::string> restrictions)
    {
        settings.restriction_attribute_names = std::move(restrictions);
        Na::Evaluation_context context;
        context.traversal = &traversal;
        context.settings = &settings;
        adjacencies.prime(context);
    }

    // The edge eids of a list of adjacency indexes at element i.
    Integers eids(std::int32_t i, const Integers& indexes)
    {
        // An adjacency index has meaning only together with its element, so i must be the element
        // whose lists the indexes came from. Eids make the expectations independent of the order
        // in which the traversal numbers its adjacencies.
        Integers out;
        for (const std::int32_t a : indexes)
            out.push_back(static_cast<std::int32_t>(traversal.get_adjacency(i, a).eid));
        return out;
    }

    // Starts from -1 so that an evaluator that leaves out untouched cannot match the constants 0,
    // 1 and 4 expected below.
    std::int32_t integer(Na::Recognition_data::Evaluator_base& evaluator, std::int32_t i)
    {
        std::int32_t out = -1;
        evaluator.integer_value(i, out);
        return out;
    }

    // The order of these members matters: the view is built from the streets' network, the
    // traversal from the view, and both valency evaluators refer to adjacencies. Members are
    // initialized in the order of declaration, whatever order the constructor lists.
    view_fixture::Streets streets;
    Gdb::Transportation_network_view view;
    Na::Traversal_result traversal;
    Na::Route_settings settings;
    Na::Adjacencies_evaluator adjacencies;
    Na::Valency_evaluator from { adjacencies, Na::Valency_evaluator::from };
    Na::Valency_evaluator to { adjacencies, Na::Valency_evaluator::to };
};

TEST(Adjacencies_evaluator, drops_the_reverse_of_the_own_and_the_next_edge)
{
    Loop_leg leg("adjacencies_reverse");
    leg.prime({});
    // At junction 2: on along edge 2, in from along edge 1; the reverses of
    // edges 1 and 2, which the traversal meets there too, are dropped.
    Integers met;
    for (std::int32_t a = 0; a < leg.traversal.get_adjacency_count(0); ++a)
        met.push_back(static_cast<std::int32_t>(leg.traversal.get_adjacency(0, a).eid));
    // Shows that the traversal does offer a reverse edge at junction 2. Without this check the
    // exact lists below could pass with nothing there to drop.
    EXPECT_TRUE(std::find(met.begin(), met.end(), 2) != met.end() || std::find(met.begin(), met.end(), 4) != met.end())
        << testing::PrintToString(met);
    const Na::Adjacencies_evaluator::Lists& at_2 = leg.adjacencies.lists(0);
    EXPECT_EQ(leg.eids(0, at_2.continuations_open), (Integers { 3 }));
    EXPECT_EQ(leg.eids(0, at_2.entries_open), (Integers { 1 }));
    EXPECT_TRUE(at_2.continuations_restricted.empty());
    EXPECT_TRUE(at_2.entries_restricted.empty());
    Integers list;
    leg.adjacencies.integer_list_value(0, list);
    EXPECT_EQ(leg.eids(0, list), (Integers { 3 }));

    const Na::Adjacencies_evaluator::Lists& at_3 = leg.adjacencies.lists(1);
    EXPECT_EQ(leg.eids(1, at_3.continuations_open), (Integers { 5 }));
    EXPECT_EQ(leg.eids(1, at_3.entries_open), (Integers { 3 }));

    // The route ends on edge 3: no junction after it.
    EXPECT_TRUE(leg.adjacencies.lists(2).continuations_open.empty());
    // Element 2 has junction -1, so its count is 0 and not an error; only an index outside the leg
    // throws.
    EXPECT_EQ(leg.integer(leg.adjacencies, 2), 0);
}

TEST(Adjacencies_evaluator, files_restricted_edges_apart_by_the_settings_restrictions)
{
    Loop_leg leg("adjacencies_restricted");
    // "Oneway" closes street 1 along, which is eid 1, so the entry at junction 2 moves to the
    // restricted list. It also closes street 2 against, eid 4, but that is the reverse of the next
    // edge and is dropped anyway. Eid 3 therefore stays the one open continuation.
    leg.prime({ "Oneway", "Unknown" });
    const Na::Adjacencies_evaluator::Lists& at_2 = leg.adjacencies.lists(0);
    EXPECT_EQ(leg.eids(0, at_2.continuations_open), (Integers { 3 }));
    EXPECT_TRUE(at_2.entries_open.empty());
    EXPECT_EQ(leg.eids(0, at_2.entries_restricted), (Integers { 1 }));
    // Open or not, a continuation counts.
    EXPECT_EQ(leg.integer(leg.adjacencies, 0), 1);
}

TEST(Adjacencies_evaluator, valencies_count_the_ways_on)
{
    Loop_leg leg("adjacencies_valency");
    leg.prime({});
    EXPECT_EQ(leg.integer(leg.from, 0), 1);
    // An element starts at the junction where the one before it ended, so both evaluators must
    // give the same count there. Element 0 has no predecessor and is checked on its own above.
    for (std::int32_t i = 1; i < 3; ++i)
        EXPECT_EQ(leg.integer(leg.from, i), leg.integer(leg.to, i - 1)) << i;
    EXPECT_EQ(leg.integer(leg.to, 0), 1);
    EXPECT_EQ(leg.integer(leg.to, 2), 0);
    EXPECT_EQ(leg.from.value_type(), 2);
    EXPECT_EQ(leg.adjacencies.value_type(), 0);

    // Indexes outside the leg.
    Integers list;
    // Three elements have indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(leg.adjacencies.integer_list_value(3, list), Common::Out_of_range_exception);
    EXPECT_THROW(leg.integer(leg.to, -1), Common::Out_of_range_exception);
    EXPECT_THROW(leg.integer(leg.from, 4), Common::Out_of_range_exception);
}

// Turns into the route's element and into the other open continuations,
// degrees clockwise.
TEST(Fork_side_evaluator, sides_from_the_branches_within_45_degrees)
{
    const struct
    {
        // The route's own angle is listed among the continuations too. Its difference is 0 and
        // counts for neither side.
        double route;
        std::vector<double> continuations;
        // 1 when another branch lies clockwise of the route, 2 when it lies counterclockwise, 3
        // for both and 4 for neither. Differences wrap around north: 330 against 0 is 30
        // counterclockwise, hence 2. The limit of 45 degrees is inclusive: from 20, a branch at 65
        // counts and one at 66 does not.
        std::int32_t expected;
    } cases[] = {
        { 0, { 0, 30 }, 1 },
        { 0, { 0, 330 }, 2 },
        { 0, { 330, 0, 30 }, 3 },
        { 0, { 0, 50 }, 4 },
        { 0, { 0, 310 }, 4 },
        { 20, { 20, 65 }, 1 },
        { 20, { 20, 66 }, 4 },
        { 350, { 350, 320 }, 2 },
        { 90, { 90, 100 }, 1 },
        // A single way on is no fork.
        { 0, { 30 }, 4 },
        { 0, {}, 4 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Na::fork_side_code(c.route, c.continuations), c.expected)
            << c.route << " " << testing::PrintToString(c.continuations);
}

// Turn angles as TURNANGLE answers them.
class Straight_on : public Na::Evaluator_observer
{
public:
    Straight_on()
        : Evaluator_observer("TURNANGLE", 6)
    { }
    // Answers 0 for every index without a range check, so the range errors expected in the test
    // below cannot come from here.
    void double_value(std::int32_t, double& out) override { out = 0.0; }
    void adjacent_double_value(std::int32_t, std::int32_t, double& out) override { out = 0.0; }
};

TEST(Fork_side_evaluator, a_loop_of_two_way_junctions_has_no_fork)
{
    Loop_leg leg("fork_side_loop");
    // The lists must be ready before the fork evaluator reads them. The context made below primes
    // only the fork evaluator and carries no settings.
    leg.prime({});
    Straight_on turns;
    Na::Fork_side_evaluator forks(turns, leg.adjacencies);
    Na::Evaluation_context context;
    context.traversal = &leg.traversal;
    forks.prime(context);
    // The first two junctions have a single way on and the last element has none, so there is no
    // second branch to compare with and the code is 4 throughout.
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(leg.integer(forks, i), 4) << i;
    EXPECT_THROW(leg.integer(forks, 3), Common::Out_of_range_exception);
    EXPECT_THROW(leg.integer(forks, -1), Common::Out_of_range_exception);
}

} // namespace Adjacencies_evaluator_test
