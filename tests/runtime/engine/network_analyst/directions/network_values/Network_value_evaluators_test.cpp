// The network's own values per element of routes read from fixtures:
// identifiers, costs in seconds, road classes, violated restrictions,
// one-way streets, and the style's facts.

#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"
#include "network_analyst/directions/evaluation/Eid_evaluator.h"
#include "network_analyst/directions/evaluation/Valency_evaluator.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/Cost_evaluator_ex.h"
#include "network_analyst/directions/network_values/Identifier_evaluators.h"
#include "network_analyst/directions/network_values/Oneway_fact_evaluator.h"
#include "network_analyst/directions/network_values/Road_class_evaluator.h"
#include "network_analyst/directions/network_values/Rule_based_evaluator.h"
#include "network_analyst/directions/network_values/Violated_restrictions_evaluator.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/support/expect_runtime_error.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Network_value_evaluators_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using Texts = Na::Recognition_data::Evaluator_base::Texts;

// Reads routes from JSON fixtures and checks what the evaluators answer for an element, for the
// passage after it, for a stop and for the edges met there. Leg owns the loaded route and the
// settings, and its prime hands both to an evaluator, which the tests do before reading values.
// Facts are asked through fact_value with a pair of elements and answer for the step into the
// second one. The rule-based test needs no route: a small stub supplies the names.
std::unique_ptr<fixture_route::Loaded_route> load(const std::string& name, const std::string& file)
{
    return fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/" + file);
}

// A leg over the one-way fixture, primed with the settings given.
struct Leg
{
    explicit Leg(const std::string& name)
        : route(load(name, "one_way_streets.json"))
    { }
    // The context is a local that ends with this call, and it carries plain pointers to the leg's
    // traversal and settings. The leg therefore has to stay alive while a primed evaluator is
    // read, and a test that changes the settings primes again before it reads.
    void prime(Na::Leg_observer& evaluator)
    {
        Na::Evaluation_context context;
        context.traversal = route->traversal.get();
        context.settings = &settings;
        evaluator.prime(context);
    }
    // Returns a reference into the network's own definition, so a test that wants other units
    // takes a copy first. A negative or too large index makes at() throw.
    const Gdb::Evaluated_network_attribute& attribute(std::int32_t a) const
    {
        return route->streets.network->definition().attributes.at(static_cast<std::size_t>(a));
    }

    std::unique_ptr<fixture_route::Loaded_route> route;
    Na::Route_settings settings;
};

// Starts at -1, so a read that leaves its output untouched shows up as -1 and cannot pass for an
// expected 0.0.
template <class Read>
double value_of(Read read)
{
    double out = -1;
    read(out);
    return out;
}

TEST(Cost_evaluator_ex, times_in_seconds_lengths_as_stored)
{
    Leg leg("cost_evaluator");
    for (const char* stop : { "Depot", "Market" })
        leg.settings.stops.emplace_back(stop, Vexa_runtimecore::Geometry::Point(0, 0));
    // Minutes is set on the second stop alone: stop 1 then answers 1.5 times the factor, while
    // stop 0, without a value, answers 0.0.
    leg.settings.stops[1].set_attribute_value("Minutes", 1.5);
    // A copy, because the loop overwrites its units; the network's definition stays as loaded.
    Gdb::Evaluated_network_attribute minutes = leg.attribute(0);
    ASSERT_EQ(minutes.units, Gdb::minutes_units);
    // Time units are scaled to seconds, while metres and unknown units keep factor 1. A stored 1.5
    // thus reads as 90 from minutes, 5400 from hours and 1.5 from the other two.
    const struct
    {
        std::int32_t units;
        double factor;
    } units[] = { { Gdb::minutes_units, 60 }, { Gdb::hours_units, 3600 }, { Gdb::meters_units, 1 },
        { Gdb::unknown_units, 1 } };
    for (const auto& u : units) {
        minutes.units = u.units;
        Na::Cost_evaluator_ex time("TIME", 0, minutes);
        leg.prime(time);
        // 1.5 and 0.25 have exact binary forms, so the products can be compared with plain
        // equality.
        EXPECT_EQ(value_of([&](double& out) { time.double_value(2, out); }), 1.5 * u.factor) << u.units;
        // The cost of the passage after element 1 is kept apart from the elements' own costs: 0.25
        // minutes read as 15 seconds.
        EXPECT_EQ(value_of([&](double& out) { time.double_after(1, out); }), 0.25 * u.factor) << u.units;
        EXPECT_EQ(value_of([&](double& out) { time.stop_double_value(1, out); }), 1.5 * u.factor) << u.units;
        EXPECT_EQ(value_of([&](double& out) { time.stop_double_value(0, out); }), 0.0);
        // The edges met after an element: the view's cost, as stored.
        EXPECT_EQ(value_of([&](double& out) { time.adjacent_double_value(1, 0, out); }), 1.0);
    }
    Na::Cost_evaluator_ex time("TIME", 0, leg.attribute(0));
    leg.prime(time);
    double out = 0;
    // Two stops and three elements exist, so 2 and 3 are the first indexes past the end of each.
    EXPECT_THROW(time.stop_double_value(2, out), Common::Out_of_range_exception);
    EXPECT_THROW(time.double_value(3, out), Common::Out_of_range_exception);
    std::int64_t id = 0;
    expect_runtime_error("Not supported.", [&] { time.stop_int64_value(0, id); });

    // Bound to no attribute, every value is 0.
    Na::Cost_evaluator_ex unbound("LENGTH", -1, {});
    leg.prime(unbound);
    EXPECT_EQ(value_of([&](double& out) { unbound.double_value(2, out); }), 0.0);
    EXPECT_EQ(value_of([&](double& out) { unbound.stop_double_value(1, out); }), 0.0);
    EXPECT_EQ(value_of([&](double& out) { unbound.adjacent_double_value(1, 0, out); }), 0.0);
    // An attribute the traversal does not carry.
    Gdb::Evaluated_network_attribute scale = leg.attribute(4);
    Na::Cost_evaluator_ex length("LENGTH", 4, scale);
    leg.prime(length);
    // Priming stands outside the expected failure: an evaluator bound to an attribute missing from
    // the traversal primes without error and throws at the first value read.
    expect_runtime_error("Invalid cost attribute name.", [&] { length.double_value(1, out); });
}

TEST(Network_value_evaluators, identifiers_classes_and_violated_restrictions)
{
    Leg leg("identifiers");
    Na::Sid_evaluator sid;
    Na::Oid_evaluator oid;
    Na::Eid_evaluator eid;
    Na::Road_class_evaluator road(2);
    Na::Road_class_evaluator no_road(-1);
    Na::Violated_restrictions_evaluator restrictions;
    for (Na::Leg_observer* evaluator :
        std::initializer_list<Na::Leg_observer*> {
            &sid, &oid, &eid, &road, &no_road, &restrictions })
        leg.prime(*evaluator);

    // Neither -9 is an expected answer, so an evaluator that writes nothing cannot pass the first
    // check.
    std::int32_t number = -9;
    std::int64_t id = -9;
    // The junction-only start: no edge source, road class 0.
    sid.integer_value(0, number);
    EXPECT_EQ(number, -1);
    // The passage after an element has a source of its own: element 0 answers -1 for itself and 1
    // for what follows it.
    sid.integer_after(0, number);
    EXPECT_EQ(number, 1);
    oid.junction_int64_value(0, id);
    EXPECT_EQ(id, 1);
    road.integer_value(0, number);
    EXPECT_EQ(number, 0);
    // Edge 2 along: feature 2 of "Streets", source 0, road class 4.
    sid.integer_value(2, number);
    EXPECT_EQ(number, 0);
    oid.int64_value(2, id);
    EXPECT_EQ(id, 2);
    eid.int64_value(2, id);
    // A feature has two edge ids, one per direction: feature 2 owns 3 and 4, and the odd one runs
    // along it.
    EXPECT_EQ(id, 3);
    road.integer_value(2, number);
    EXPECT_EQ(number, 4);
    // Built with -1, the evaluator is bound to no attribute and answers class 0 where the bound
    // one answers 4.
    no_road.integer_value(2, number);
    EXPECT_EQ(number, 0);
    // The edges met at junction 2, by eid.
    const std::map<std::int64_t, std::int32_t> classes { { 1, 2 }, { 2, 2 }, { 3, 4 }, { 4, 4 }, { 5, 6 }, { 6, 6 },
        { 7, 0 }, { 8, 0 }, { 9, 0 }, { 10, 0 } };
    Na::Traversal_result& traversal = *leg.route->traversal;
    // Without this check an empty list of adjacent edges would skip the loop and the test would
    // pass with nothing compared.
    ASSERT_GT(traversal.get_adjacency_count(1), 0);
    for (std::int32_t j = 0; j < traversal.get_adjacency_count(1); ++j) {
        eid.adjacent_int64_value(1, j, id);
        EXPECT_EQ(id, traversal.get_adjacency(1, j).eid);
        road.adjacent_integer_value(1, j, number);
        // at() throws for an edge id missing from the map, so an unexpected edge fails the test as
        // well.
        EXPECT_EQ(number, classes.at(id)) << id;
        oid.adjacent_int64_value(1, j, id);
        // Integer division folds both directions onto one feature: ids 5 and 6 both give 3.
        EXPECT_EQ(id, (traversal.get_adjacency(1, j).eid + 1) / 2);
        sid.adjacent_integer_value(1, j, number);
        EXPECT_EQ(number, 0);
    }
    EXPECT_THROW(
        road.adjacent_integer_value(1, traversal.get_adjacency_count(1), number), Common::Out_of_range_exception);
    EXPECT_THROW(sid.integer_value(3, number), Common::Out_of_range_exception);

    Texts names;
    // Element 2 gives three different lists, one for the element, one for the passage after it and
    // one for the stop, so mixing up the three reads would be noticed.
    restrictions.string_list_value(2, names);
    EXPECT_EQ(names, Texts { "Slow" });
    restrictions.string_list_after(2, names);
    EXPECT_EQ(names, Texts { "Blocked" });
    restrictions.stop_string_list_value(2, names);
    EXPECT_EQ(names, Texts { "Oneway" });
    // The list still holds "Oneway" from the read before, so finding it empty shows that a read
    // replaces the old contents and does not append.
    restrictions.string_list_value(1, names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(road.value_type(), 0);
    EXPECT_EQ(oid.value_type(), 3);
    EXPECT_EQ(sid.value_type(), 2);
}

TEST(Oneway_fact_evaluator, open_in_the_direction_of_travel_only)
{
    Leg leg("oneway");
    leg.settings.restriction_attribute_names = { "Oneway" };
    Na::Oneway_fact_evaluator oneway;
    leg.prime(oneway);
    // The edges met at junction 2, by eid: along edge 3 only (5), against
    // edge 4 only (8); edge 5 closed both ways, the route's edges open both.
    const std::map<std::int64_t, bool> expected { { 1, false }, { 2, false }, { 3, false }, { 4, false }, { 5, true },
        { 6, false }, { 7, false }, { 8, true }, { 9, false }, { 10, false } };
    Na::Traversal_result& traversal = *leg.route->traversal;
    int one_way = 0;
    for (std::int32_t j = 0; j < traversal.get_adjacency_count(1); ++j) {
        bool out = false;
        oneway.adjacent_bool_value(1, j, out);
        const std::int64_t eid = traversal.get_adjacency(1, j).eid;
        EXPECT_EQ(out, expected.at(eid)) << eid;
        one_way += out ? 1 : 0;
    }
    // The loop checks just the edges it meets; this count makes sure that 5 and 8 were both among
    // them.
    EXPECT_EQ(one_way, 2);
    for (std::int32_t i = 0; i < 3; ++i) {
        // Starts at true, so an answer that is never written fails the check.
        bool out = true;
        oneway.bool_value(i, out);
        EXPECT_FALSE(out) << i;
    }
    // Without the restriction in the settings nothing is one-way.
    leg.settings.restriction_attribute_names = { "Slow" };
    // The evaluator was primed under the former restriction names, so it is primed again before
    // the change is tested.
    leg.prime(oneway);
    for (std::int32_t j = 0; j < traversal.get_adjacency_count(1); ++j) {
        bool out = true;
        oneway.adjacent_bool_value(1, j, out);
        EXPECT_FALSE(out);
    }
}

// Names per element, as NAME answers them.
class Names : public Na::Evaluator_observer
{
public:
    Names()
        : Evaluator_observer("NAME", 8)
    { }
    // at() throws for an index outside the six texts. The fact test leans on this: reading a name
    // at -7 or 99 would end in an exception instead of a wrong answer.
    void string_value(std::int32_t i, std::string& out) override { out = texts.at(static_cast<std::size_t>(i)); }
    // The name changes in one place, between elements 4 and 5.
    std::vector<std::string> texts { "A", "A", "A", "A", "A", "B" };
};

TEST(Rule_based_evaluator, facts_answer_for_the_passage_into_their_element)
{
    Names names;
    // The list holds a plain pointer, so names has to outlive the evaluators built from it.
    const Na::Evaluator_list evaluators { &names };
    Na::Rule_based_evaluator changed("NameChanged", "changed(NAME)", evaluators);
    ASSERT_TRUE(changed.has_rule());
    EXPECT_EQ(changed.name(), "NameChanged");
    EXPECT_EQ(changed.value_type(), 0);
    // The first argument is not read: 5 is asked from 4.
    for (const std::int32_t from : { -7, 0, 4, 99 })
        EXPECT_TRUE(changed.fact_value(from, 5)) << from;
    EXPECT_FALSE(changed.fact_value(0, 4));
    // Nothing comes before element 0, so the answer is false and no name is read at -1, where the
    // stub would throw.
    EXPECT_FALSE(changed.fact_value(3, 0));
    // No evaluator in the list is called LEVEL. Construction still succeeds, but no rule is formed
    // and the fact stays false even for element 5, where the name does change.
    Na::Rule_based_evaluator unknown("Unknown", "changed(LEVEL)", evaluators);
    EXPECT_FALSE(unknown.has_rule());
    EXPECT_FALSE(unknown.fact_value(0, 5));
}

TEST(Intersection_evaluator, more_than_one_way_on_before_the_element)
{
    Leg leg("intersection");
    Na::Adjacencies_evaluator adjacencies;
    Na::Valency_evaluator from(adjacencies, Na::Valency_evaluator::from);
    // The valency evaluator is built over the adjacencies, so they are primed first.
    leg.prime(adjacencies);
    leg.prime(from);
    Na::Intersection_evaluator intersection(from);
    // FROMVALENCY(0) is 1; at junction 2 four ways go on.
    EXPECT_FALSE(intersection.fact_value(0, 0));
    EXPECT_FALSE(intersection.fact_value(0, 1));
    // The first argument is 0 here too, yet the answer belongs to the step from element 1 into 2,
    // where four ways exceed one. Element 1 is entered from element 0 with a valency of 1, hence
    // false above.
    EXPECT_TRUE(intersection.fact_value(0, 2));
    EXPECT_EQ(intersection.name(), "Intersection");
}

} // namespace Network_value_evaluators_test
