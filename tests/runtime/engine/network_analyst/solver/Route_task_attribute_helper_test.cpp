// The network attribute description of a route task and the choice of the
// time and length totals of its solves, over the signposts fixture network
// ("Minutes" in minutes, "Meters" in metres, "Hours" in hours) and over
// given attribute lists.

#include "network_analyst/solver/Route_task_attribute_helper.h"

#include "network_analyst/directions/engine/leg_costs.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/solver/Route_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Route_task_attribute_helper_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

using Names = std::vector<std::string>;

// Loads the signposts fixture and builds the costed network from it. The members initialise in
// declaration order, and the network's initialiser dereferences the route, so the route must stay
// declared first.
struct Fixture_task
{
    explicit Fixture_task(const std::string& name)
        : route(fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/signposts.json"))
        , network(leg_costs::network_with_costs(*route))
    { }

    std::unique_ptr<fixture_route::Loaded_route> route;
    std::shared_ptr<Gdb::Transportation_network> network;
};

TEST(Route_task_attribute_helper, the_description_holds_costs_and_restrictions_with_their_parameters)
{
    Fixture_task fixture("attribute_description");
    // "Oneway" gains a general and a second restriction-usage parameter:
    // the last of restriction usage is the one named.
    Gdb::Transportation_network_definition definition = fixture.network->definition();
    // The attribute is reached by position, so the assertion on its name stops the test if the
    // fixture's order changes. The definition is a local copy: the additions take effect only
    // through the second network built from it below, over the same database.
    auto& oneway = definition.attributes.at(1);
    ASSERT_EQ(oneway.name, "Oneway");
    oneway.parameters.push_back({ "Penalty", Gdb::general_parameter, Gdb::Attribute_value::of_double(2) });
    oneway.parameters.push_back({ "Usage Again", Gdb::restriction_parameter, Gdb::Attribute_value::of_double(3) });
    Na::Route_task task(std::make_shared<Gdb::Transportation_network>(fixture.network->database(), definition));

    const Na::Network_attribute_description description = task.describe_network_attributes();
    EXPECT_EQ(description.network_name, "Streets_ND");
    Names costs;
    std::vector<std::int32_t> units;
    for (const auto& cost : description.cost_attributes) {
        costs.push_back(cost.name);
        units.push_back(cost.units);
    }
    // The vectors compare element by element, so this also fixes the order of the costs, which the
    // indices used below rely on.
    EXPECT_EQ(costs, (Names { "Minutes", "Meters", "Hours" }));
    EXPECT_EQ(units, (std::vector<std::int32_t> { Gdb::minutes_units, Gdb::meters_units, Gdb::hours_units }));
    ASSERT_EQ(description.cost_attributes[1].parameters.size(), 1u);
    EXPECT_EQ(description.cost_attributes[1].parameters[0].name, "Factor");
    EXPECT_EQ(description.cost_attributes[1].parameters[0].value.value.as_double, 1.5);

    // No descriptor ("RoadClass") and no hierarchy ("Level").
    Names restrictions;
    for (const auto& restriction : description.restriction_attributes)
        restrictions.push_back(restriction.name);
    EXPECT_EQ(restrictions, (Names { "Oneway", "Blocked", "Slow", "Slower" }));
    const auto& described_oneway = description.restriction_attributes[0];
    EXPECT_EQ(described_oneway.restriction_usage_parameter_name, "Usage Again");
    Names parameters;
    for (const auto& parameter : described_oneway.parameters)
        parameters.push_back(parameter.name);
    // All three parameters are listed in definition order, the general one included; only the
    // choice of the usage parameter's name looks at the kind. "Penalty" is therefore described but
    // could not be named above.
    EXPECT_EQ(parameters, (Names { "Restriction Usage", "Penalty", "Usage Again" }));
    // "Blocked" was left as loaded, so its name still comes from the fixture's own parameter.
    EXPECT_EQ(description.restriction_attributes[1].restriction_usage_parameter_name, "Restriction Usage");
}

TEST(Route_task_attribute_helper, a_minutes_impedance_takes_the_metres_attribute_for_length)
{
    Fixture_task fixture("attribute_totals");
    Na::Route_task task(fixture.network);
    const Na::Route_task_attribute_helper helper(task);
    // The defaults name "Meters" as the length attribute but leave the accumulations as given,
    // here empty. It is totals_selection that adds what a solve must accumulate.
    const Na::Totals_selection& defaults = helper.default_selection();
    EXPECT_EQ(defaults.impedance_name, "Minutes");
    EXPECT_TRUE(defaults.accumulate_names.empty());
    EXPECT_EQ(defaults.time_attribute_name, "Minutes");
    EXPECT_EQ(defaults.minutes_per_unit, 1.0);
    EXPECT_EQ(defaults.length_attribute_name, "Meters");
    // The factors multiply a total in the attribute's own units: 1609.344 metres times 1 /
    // 1609.344 is one mile, and 1000 metres times 0.001 is one kilometre.
    EXPECT_DOUBLE_EQ(defaults.miles_per_unit, 1 / 1609.344);
    EXPECT_DOUBLE_EQ(defaults.kilometres_per_unit, 0.001);

    const Na::Totals_selection solve = helper.totals_selection("Minutes", {});
    EXPECT_EQ(solve.impedance_name, "Minutes");
    // The impedance already yields the time, so only the length attribute has to be accumulated
    // beside it.
    EXPECT_EQ(solve.accumulate_names, (Names { "Meters" }));
    EXPECT_EQ(solve.time_attribute_name, "Minutes");
    EXPECT_EQ(solve.length_attribute_name, "Meters");
    EXPECT_DOUBLE_EQ(solve.miles_per_unit, 1 / 1609.344);
}

TEST(Route_task_attribute_helper, selections_over_given_attributes)
{
    const Names names { "Drive", "Hours", "Feet", "Kilometres", "Seconds" };
    // Runs parallel to the names above, index by index. "Seconds" has unknown units, so despite
    // its name it can supply neither a time nor a length.
    const std::vector<std::int32_t> units { Gdb::minutes_units, Gdb::hours_units, Gdb::feet_units,
        Gdb::kilometers_units, Gdb::unknown_units };
    struct Case
    {
        const char* what;
        std::string impedance;
        Names accumulate;
        Names network;
        // Filled by position: impedance, accumulations, time attribute, minutes per unit, length
        // attribute, miles per unit, kilometres per unit. A measure that is not found has an empty
        // name and factors of -1.
        Na::Totals_selection expected;
    };
    // The impedance is tried before the accumulations, and those before the network's list. In the
    // first case "Hours" gives the time at 60 minutes a unit although "Drive" is listed earlier,
    // and "Feet" gives the length because it precedes "Kilometres". In the second, "Kilometres"
    // wins over "Feet" because it is accumulated, at 1000 / 1609.344, about 0.621 miles a unit.
    const std::vector<Case> cases {
        { "hours impedance, length from the network", "Hours", {}, names,
            { "Hours", {}, "Hours", 60.0, "Feet", 1 / 5280.0, 0.0003048 } },
        { "the accumulations in order", "Seconds", { "Kilometres", "Drive" }, names,
            { "Seconds", { "Kilometres", "Drive" }, "Drive", 1.0, "Kilometres", 1000 / 1609.344, 1.0 } },
        { "no length attribute", "Drive", {}, { "Drive", "Hours" }, { "Drive", {}, "Drive", 1.0, "", -1.0, -1.0 } },
        { "nothing measured", "Seconds", {}, { "Seconds" }, { "Seconds", {}, "", -1.0, "", -1.0, -1.0 } },
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> network_units;
        // Looks up each name's units by its position. A case may only use names from the list
        // above, as an unknown one would index past the end of the units.
        for (const std::string& name : c.network)
            network_units.push_back(
                units[static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin())]);
        const Na::Route_task_attribute_helper helper(c.network, network_units, c.impedance, c.accumulate, "");
        const Na::Totals_selection& s = helper.default_selection();
        EXPECT_EQ(s.impedance_name, c.expected.impedance_name) << c.what;
        EXPECT_EQ(s.accumulate_names, c.expected.accumulate_names) << c.what;
        EXPECT_EQ(s.time_attribute_name, c.expected.time_attribute_name) << c.what;
        // The factors are compared to within a few units in the last place, since a product of
        // conversions can differ from the written constant in its last bits.
        EXPECT_DOUBLE_EQ(s.minutes_per_unit, c.expected.minutes_per_unit) << c.what;
        EXPECT_EQ(s.length_attribute_name, c.expected.length_attribute_name) << c.what;
        EXPECT_DOUBLE_EQ(s.miles_per_unit, c.expected.miles_per_unit) << c.what;
        EXPECT_DOUBLE_EQ(s.kilometres_per_unit, c.expected.kilometres_per_unit) << c.what;
    }
}

TEST(Route_task_attribute_helper, a_solve_lacking_a_measure_takes_the_defaults)
{
    // "Seconds" is the impedance and measures nothing, so the default time and length both have to
    // come from other attributes.
    const Na::Route_task_attribute_helper helper({ "Drive", "Feet", "Seconds" },
        { Gdb::minutes_units, Gdb::feet_units, Gdb::unknown_units }, "Seconds", {}, "Drive");
    EXPECT_EQ(helper.default_selection().time_attribute_name, "Drive");
    EXPECT_EQ(helper.default_selection().length_attribute_name, "Feet");

    // Both empty: the defaults' impedance and accumulations.
    const Na::Totals_selection defaults = helper.totals_selection("", {});
    EXPECT_EQ(defaults.impedance_name, "Seconds");
    // Neither measure comes from the impedance, so both join the accumulations, the time before
    // the length.
    EXPECT_EQ(defaults.accumulate_names, (Names { "Drive", "Feet" }));

    // A length of its own keeps it; the time joins the accumulations.
    const Na::Totals_selection by_feet = helper.totals_selection("Feet", { "Seconds" });
    // The requested "Seconds" keeps its place and "Drive" is appended. "Feet" is not repeated
    // here, because as the impedance it is totalled anyway.
    EXPECT_EQ(by_feet.accumulate_names, (Names { "Seconds", "Drive" }));
    EXPECT_EQ(by_feet.time_attribute_name, "Drive");
    EXPECT_EQ(by_feet.minutes_per_unit, 1.0);
    EXPECT_EQ(by_feet.length_attribute_name, "Feet");

    // No impedance: the first measure taken becomes it.
    const Na::Totals_selection no_impedance = helper.totals_selection("", { "Feet" });
    // With an accumulation given, the default impedance "Seconds" is not used. "Feet" supplies the
    // length but no time, so "Drive" is taken from the defaults and fills the empty impedance
    // instead of joining the accumulations.
    EXPECT_EQ(no_impedance.impedance_name, "Drive");
    EXPECT_EQ(no_impedance.accumulate_names, (Names { "Feet" }));
}

} // namespace Route_task_attribute_helper_test
