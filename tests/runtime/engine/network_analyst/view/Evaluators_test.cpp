// The evaluators the definition's assignments ask for, built by the view
// over definitions stored through the catalog and read back.

#include "network_analyst/view/view_fixture.h"

#include "network_analyst/support/Opened_network_index.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

namespace Evaluators_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Gdb::Transportation_network_view;

// assignment() uses function_clsid unless a caller passes another identifier, so the tests here
// name traffic_clsid where they want the traffic evaluator instead.
constexpr const char* function_clsid = "{92B433F5-556E-4A39-B674-D02213634CC4}";
constexpr const char* traffic_clsid = "{848AA108-2899-4830-9405-4B02AD3CD312}";
// Indexes into the definition's attributes. The assignments below name the same attributes by text
// ("Scale", "Slow"), while the view is asked by index, so a reordering in the fixture's definition
// must be followed here.
constexpr std::int32_t minutes = 0;
constexpr std::int32_t oneway = 1;
constexpr std::int32_t scale = 4;
constexpr std::int32_t slow = 6;

// The default direction is along_digitized, so an assignment meant for the other direction has to
// say against_digitized. That matters for assignments naming "Streets" or "Ferries", where along
// and against can carry different evaluators.
Gdb::Network_assignment assignment(const std::string& attribute, const std::string& source, std::int32_t element_type,
    std::vector<Gdb::Network_property> data, std::int32_t direction = Gdb::along_digitized,
    const char* clsid = function_clsid)
{
    Gdb::Network_assignment a;
    a.attribute_name = attribute;
    a.source_name = source;
    a.element_type = element_type;
    a.edge_direction = direction;
    a.evaluator_clsid = clsid;
    a.evaluator_data = std::move(data);
    return a;
}

// Builds the three properties of a binary function: first argument, operator, second argument. A
// property is written as value, type, key; the keys of both arguments are overwritten here, so
// callers leave theirs blank. Both are taken by value, which keeps the caller's properties
// unchanged.
std::vector<Gdb::Network_property> function(
    Gdb::Network_property first, const std::string& op, Gdb::Network_property second)
{
    first.key = "Arg1AttributeNameOrConstantValue";
    second.key = "Arg2ParameterNameOrConstantValue";
    return { first, { op, "string", "Operator" }, second };
}

// One property naming Minutes, enough for the sharing test and for the case that puts a traffic
// evaluator on junctions. The tests here never ask for a travel time through it.
std::vector<Gdb::Network_property> traffic_data()
{
    return { { "Minutes", "string", "Time Neutral Attribute" } };
}

// "Ferries" is a second edge source without elements in the index.
Gdb::Transportation_network_definition with_assignments(std::vector<Gdb::Network_assignment> assignments)
{
    // Starts from the fixture's definition and replaces its whole list of assignments, so a test
    // sees exactly the assignments it passes. The extra source is appended, which keeps the
    // indexes of the existing sources.
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.sources.push_back({ "Ferries", Gdb::edge_element, true });
    definition.assignments = std::move(assignments);
    return definition;
}

// Checks the results of function evaluators by attribute type: Slow gives booleans, Scale gives
// costs that follow the range, and an against-only assignment on Minutes leaves the along
// direction to its stored values. The same stored network then serves three views that differ in
// parameter values and restrictions.
TEST(Transportation_network_evaluators, functions_compute_values_and_costs)
{
    const auto streets = view_fixture::make_streets("evaluators_functions",
        with_assignments({
            // Slow: Oneway < 3, false wherever Oneway is 0.
            assignment(
                "Slow", "Streets", Gdb::edge_element, function({ "Oneway", "string", "" }, "<", { "3", "double", "" })),
            assignment("Slow", "Streets", Gdb::edge_element,
                function({ "RoadClass", "string", "" }, ">", { "3", "double", "" }), Gdb::against_digitized),
            // Scale = Minutes * Factor (1.5) on every edge; on junctions a
            // constant comparison, whose boolean is never scaled.
            assignment(
                "Scale", "", Gdb::edge_element, function({ "Minutes", "string", "" }, "*", { "Factor", "string", "" })),
            assignment(
                "Scale", "", Gdb::junction_element, function({ "true", "boolean", "" }, "<", { "2.5", "float", "" })),
            assignment("Minutes", "Streets", Gdb::edge_element,
                { { "ignored", "string", "Unknown key" }, { "4", "int", "Arg1AttributeNameOrConstantValue" },
                    { "/", "string", "Operator" }, { "8", "double", "Arg2ParameterNameOrConstantValue" } },
                Gdb::against_digitized),
        }));
    Transportation_network_view view(streets.network, 3);
    struct Case
    {
        // A directed eid: odd ones run along the digitized direction and take the Oneway
        // assignment, even ones run against it and take the RoadClass assignment.
        std::int64_t eid;
        bool slow;
    };
    // eid 1: Oneway 1 < 3; eid 3: Oneway 0, short-circuited to false though
    // 0 < 3; even eids: RoadClass 15.. > 3.
    for (const Case& c : { Case { 1, true }, Case { 3, false }, Case { 2, true }, Case { 4, true } }) {
        const Gdb::Attribute_value value = view.get_attribute_value(Gdb::edge_element, c.eid, slow);
        // The type is asserted before as_bool is read, because the value holds one of several
        // representations and reading the wrong one would make the next check meaningless.
        ASSERT_EQ(value.type, Gdb::Attribute_value::boolean) << c.eid;
        EXPECT_EQ(value.value.as_bool, c.slow) << c.eid;
    }
    // Eid 1 has 10 stored minutes, so Scale is 10 * 1.5 = 15. The range from 0.25 to 0.75 is half
    // the edge and costs 7.5. Asking at a time, here a day before 1970, gives the same 7.5 because
    // a function evaluator does not depend on time.
    EXPECT_EQ(view.get_edge_cost(1, scale), 15);
    EXPECT_EQ(view.get_edge_cost({ 1, 0.25, 0.75 }, scale), 7.5);
    EXPECT_EQ(view.get_edge_cost_at_time({ 1, 0.25, 0.75 }, scale, -86400000, 0), 7.5);
    // true counts as 1, and 1 < 2.5 holds, so the cost is the comparison's result, 1.
    EXPECT_EQ(view.get_junction_cost(1, scale), 1);
    // A junction evaluator has no edge ranges.
    Gdb::Transportation_network_evaluator& junctions = *view.evaluators().junction_evaluator(scale, 1);
    // The evaluator is called directly, since the view's own junction methods take no range. Both
    // forms, with and without a time, must refuse an Edge_range instead of returning a value.
    expect_network_failure<Vexa_runtimecore::Common::Invalid_argument_exception>(
        3, "Function_evaluator::get_value(const Edge_range&)", [&] {
            junctions.get_value(Gdb::Edge_range { 1, 0, 1 });
        });
    expect_network_failure<Vexa_runtimecore::Common::Invalid_argument_exception>(
        3, "Function_evaluator::get_value_at_time(const Edge_range&)", [&] {
            junctions.get_value_at_time(Gdb::Edge_range { 1, 0, 1 }, 0, 0);
        });
    // Against: 4 / 8 for the whole edge, scaled with its range; the along
    // direction keeps its stored value.
    EXPECT_EQ(view.get_edge_cost(2, minutes), 0.5);
    // Half of the evaluated 4 / 8 = 0.5. The evaluator's data also shows that an unknown key is
    // skipped and that int and double constants can be mixed in one function.
    EXPECT_EQ(view.get_edge_cost({ 2, 0, 0.5 }, minutes), 0.25);
    EXPECT_EQ(view.get_edge_cost(1, minutes), 10);
    EXPECT_FALSE(view.are_attribute_values_time_aware(scale));

    // A parameter value reaches the evaluators that use it.
    const std::vector<Gdb::Attribute_parameter_value> factor { { Gdb::Attribute_value::of_double(2), "Factor",
        scale } };
    // The same network with Factor 2 in place of its default 1.5: eid 3 has 20 stored minutes, so
    // Scale becomes 40. The null argument before it means this view has no restrictions.
    Transportation_network_view doubled(streets.network, 3, nullptr, &factor);
    EXPECT_EQ(doubled.get_edge_cost(3, scale), 40);

    // An evaluated restriction decides traversal too.
    const std::vector<std::int32_t> restrictions { slow };
    // With Slow active as a restriction, its boolean becomes a factor on the traversable range:
    // eid 1 is slow and gets 2, eid 3 is not and gets 1.
    Transportation_network_view restricted(streets.network, 3, &restrictions);
    EXPECT_EQ(restricted.get_traversable_edge_range({ 1, 0.5 }).factor, 2);
    EXPECT_EQ(restricted.get_traversable_edge_range({ 3, 0.5 }).factor, 1);
}

// The view keeps what evaluated restrictions said about an element; a later
// parameter value must reach the next answer.
TEST(Transportation_network_evaluators, evaluated_restrictions_follow_later_parameter_values)
{
    // Slow: Scale > 20, Scale = Minutes * Factor (1.5); eid 1 has 10 minutes.
    const auto streets = view_fixture::make_streets("evaluators_parameter_changes",
        with_assignments({
            assignment("Slow", "", Gdb::edge_element, function({ "Scale", "string", "" }, ">", { "20", "double", "" })),
            assignment(
                "Scale", "", Gdb::edge_element, function({ "Minutes", "string", "" }, "*", { "Factor", "string", "" })),
        }));
    // Slow is the active restriction, but the parameter that changes belongs to Scale, on which
    // Slow depends. A change therefore has to reach an answer kept for a different attribute than
    // the one it was set on.
    const std::vector<std::int32_t> restrictions { slow };
    Transportation_network_view view(streets.network, 3, &restrictions);
    // Asks through the adjacencies of junction 1, where eid 1 starts, as a second route to the
    // same factor. If eid 1 is absent the test is marked failed and 0.0 is returned, which matches
    // none of the expected factors; it is written as a double because both returns must deduce one
    // type.
    const auto factor_of_eid_1 = [&view] {
        std::vector<Gdb::Traversable_adjacency> adjacencies;
        view.query_traversable_adjacencies(1, -1, -1, true, INT32_MAX, adjacencies);
        for (const Gdb::Traversable_adjacency& adjacency : adjacencies)
            if (adjacency.edge_eid == 1)
                return adjacency.edge_factor;
        ADD_FAILURE() << "eid 1 is not an adjacency of junction 1";
        return 0.0;
    };
    // Scale is 10 * 1.5 = 15, not above 20, so the factor is 1. Asking both ways before the first
    // change gives the view answers to keep; without these calls the later checks could not reveal
    // a stale one.
    EXPECT_EQ(factor_of_eid_1(), 1);
    EXPECT_EQ(view.get_traversable_edge_range({ 1, 0.5 }).factor, 1);
    // Factor 3 makes Scale 30, which is above 20, so both queries must turn to 2. Factor 1 below
    // brings it back to 10 and the factor to 1, so the change is followed in both directions.
    view.evaluators().set_parameter_value(scale, "Factor", Gdb::Attribute_value::of_double(3));
    EXPECT_EQ(view.get_traversable_edge_range({ 1, 0.5 }).factor, 2);
    EXPECT_EQ(factor_of_eid_1(), 2);
    view.evaluators().set_parameter_value(scale, "Factor", Gdb::Attribute_value::of_double(1));
    EXPECT_EQ(factor_of_eid_1(), 1);
}

// Bad data is reported when the view is built, with the corrupt-network exception, while a
// function that depends on itself passes construction and fails at the first value asked for.
TEST(Transportation_network_evaluators, bad_evaluator_data_fails_the_view)
{
    struct Case
    {
        const char* name;
        Gdb::Network_assignment assignment;
        const char* message;
    };
    // The function cases each break one thing: a name that is no parameter, an operator outside
    // the accepted ones, a name that is no attribute, or a property left out. The last case has a
    // traffic evaluator on junctions and is refused with a message of its own.
    const Case cases[] = {
        { "missing parameter",
            assignment(
                "Scale", "", Gdb::edge_element, function({ "Minutes", "string", "" }, "*", { "Speed", "string", "" })),
            "Function_evaluator::Function_evaluator" },
        { "unknown operator",
            assignment(
                "Scale", "", Gdb::edge_element, function({ "Minutes", "string", "" }, "=", { "2", "double", "" })),
            "Function_evaluator::Function_evaluator" },
        { "no operator",
            assignment("Scale", "", Gdb::edge_element,
                { { "Minutes", "string", "Arg1AttributeNameOrConstantValue" },
                    { "2", "double", "Arg2ParameterNameOrConstantValue" } }),
            "Function_evaluator::Function_evaluator" },
        { "unknown first attribute",
            assignment(
                "Scale", "", Gdb::edge_element, function({ "Seconds", "string", "" }, "*", { "2", "double", "" })),
            "Function_evaluator::Function_evaluator" },
        { "no second argument",
            assignment("Scale", "", Gdb::edge_element,
                { { "Minutes", "string", "Arg1AttributeNameOrConstantValue" }, { "*", "string", "Operator" } }),
            "Function_evaluator::Function_evaluator" },
        { "traffic on junctions",
            assignment("Minutes", "City_ND_Junctions", Gdb::junction_element, traffic_data(), Gdb::along_digitized,
                traffic_clsid),
            "Bad traffic edge evaluator" },
    };
    // The counter gives each case's network its own name.
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto streets
            = view_fixture::make_streets("evaluators_bad_" + std::to_string(i++), with_assignments({ c.assignment }));
        // make_streets runs outside the checked call, so the network itself must open over the bad
        // assignment, and the exception has to come from the view's constructor.
        expect_network_failure<Gdb::Transportation_network_corrupt_exception>(
            3068, c.message, [&] { Transportation_network_view(streets.network, 3); });
    }

    // Attributes that take each other's values fail when asked, not forever.
    const auto cycle = view_fixture::make_streets("evaluators_cycle",
        with_assignments({ assignment(
            "Scale", "", Gdb::edge_element, function({ "Scale", "string", "" }, "*", { "2", "double", "" })) }));
    // Scale defined as Scale * 2 can be resolved by name, so building the view succeeds.
    // Evaluating it would recurse without end, hence the expected failure in get_value and not in
    // the constructor.
    Transportation_network_view view(cycle.network, 3);
    expect_network_failure<Gdb::Transportation_network_corrupt_exception>(
        3068, "Function_evaluator::get_value", [&] { view.get_edge_cost(1, scale); });
}

// Looks at how the view arranges evaluators per attribute: one shared slot per direction when all
// edge sources use the same assignment, and per-source slots as soon as one source has its own.
TEST(Transportation_network_evaluators, sources_share_an_evaluator_by_assignment_identity)
{
    // One set of properties is reused for three assignments, so equal content cannot be what
    // decides whether sources share an evaluator.
    const auto data = function({ "Minutes", "string", "" }, "*", { "2", "double", "" });
    const auto streets = view_fixture::make_streets("evaluators_sharing",
        with_assignments({
            assignment("Scale", "", Gdb::edge_element, data),
            assignment("Minutes", "", Gdb::edge_element, traffic_data(), Gdb::along_digitized, traffic_clsid),
            assignment("Slow", "", Gdb::edge_element, data),
            assignment("Slow", "Ferries", Gdb::edge_element, data),
        }));
    Transportation_network_view view(streets.network, 3);
    const std::size_t ferries = static_cast<std::size_t>(view.network().definition().source_index("Ferries"));
    const Gdb::Attribute_evaluators& shared = view.evaluators().attribute(scale);
    // One assignment serves both directions and all edge sources, so the shared slots are filled
    // and the per-source ones stay empty. Code that looks up an evaluator has to consult both
    // places.
    EXPECT_TRUE(shared.shared_edge_evaluator_along && shared.shared_edge_evaluator_against);
    EXPECT_FALSE(shared.per_source_along[0] || shared.per_source_along[ferries]);
    EXPECT_FALSE(shared.no_edge_evaluator_along || shared.no_edge_evaluator_against);
    EXPECT_TRUE(shared.no_junction_evaluator && shared.no_turn_evaluator);

    // Ferries' own along assignment (equal in content, another assignment).
    const Gdb::Attribute_evaluators& split = view.evaluators().attribute(slow);
    // Ferries' assignment is for the along direction, so that direction alone is split: Streets
    // and Ferries each have a per-source entry. The against direction keeps the shared evaluator
    // and empty per-source entries.
    EXPECT_FALSE(split.shared_edge_evaluator_along);
    EXPECT_TRUE(split.per_source_along[0] && split.per_source_along[ferries]) << ferries;
    EXPECT_TRUE(split.shared_edge_evaluator_against);
    EXPECT_FALSE(split.per_source_against[0] || split.per_source_against[ferries]);

    // A default with the traffic identifier is not used; Oneway has nothing.
    for (const std::int32_t attribute : { minutes, oneway }) {
        const Gdb::Attribute_evaluators& none = view.evaluators().attribute(attribute);
        EXPECT_TRUE(none.no_junction_evaluator && none.no_turn_evaluator && none.no_edge_evaluator_along
            && none.no_edge_evaluator_against);
        EXPECT_FALSE(none.shared_edge_evaluator_along || none.per_source_along[0]);
    }
    // With no evaluator in use, Minutes falls back to its stored weight, 10 for eid 1.
    EXPECT_EQ(view.get_edge_cost(1, minutes), 10);
}

} // namespace Evaluators_test
