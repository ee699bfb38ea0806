// The route task's directions generator over a fixture leg with the
// network's own recognition: the empty language refused, nothing parsed
// without directions, what a repeated language and a new time attribute
// rebuild, the starting length handed to the engine, and directions
// failures passed on as the engine reports them.

#include "network_analyst/solver/Directions_generator.h"
#include "network_analyst/solver/directions_route.h"

#include "network_analyst/directions/engine/leg_costs.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Directions_generator_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

// The signposts fixture's leg from "Depot" to "Home" ending at a junction,
// with "Meters" as the directions length and "Minutes" as time.
struct Leg
{
    explicit Leg(const std::string& name)
        : route(fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/signposts.json"))
        , network(leg_costs::network_with_costs(*route))
        , generator(network)
    {
        Na::Traversal_result& traversal = *route->traversal;
        const std::vector<std::string> names { "Minutes", "Meters", "Hours" };
        leg_costs::carry_costs(traversal, names, { 1.0, 100.0, 1.0 / 60.0 });
        Na::Traversal_element end = traversal.elements.back();
        end.edge_eid = -1;
        end.edge_source = {};
        end.edge_costs.assign(names.size(), 0.0);
        traversal.elements.push_back(end);
        directions_route::ask_directions(settings, *route, "Minutes");
        settings.directions_length_units = 1;
    }

    std::vector<Na::Directions_item> generate()
    {
        return generator.generate(*route->traversal, 0, 1, { 0, 1 }, settings);
    }

    std::unique_ptr<fixture_route::Loaded_route> route;
    std::shared_ptr<Gdb::Transportation_network> network;
    Na::Directions_generator generator;
    Na::Route_settings settings;
};

std::string english(const char* folder)
{
    return Na::builtin_language_text(folder, "en");
}

// The exception's type, code and text.
template <typename Call>
std::tuple<std::int32_t, int, std::string> failure_of(Call&& call)
{
    try {
        call();
    } catch (const Na::Network_analyst_exception& e) {
        return { e.type(), e.code(), e.what() };
    }
    return { -1, -1, "no failure" };
}

TEST(Directions_generator, languages_are_parsed_at_the_first_leg_with_directions)
{
    Leg leg("generator_languages");
    EXPECT_EQ(failure_of([&] { leg.generator.set_language_content(""); }),
        std::make_tuple(0, 5026, std::string("JSON-content is empty.")));
    // No language yet: the leg is refused the same way.
    EXPECT_EQ(failure_of([&] { leg.generate(); }), std::make_tuple(0, 5026, std::string("JSON-content is empty.")));

    leg.generator.set_language_content(english("plenar"));
    leg.settings.return_directions = false;
    EXPECT_TRUE(leg.generate().empty());
    EXPECT_EQ(leg.generator.get_language_name(), "");
    EXPECT_EQ(leg.generator.engine().style(), nullptr);

    leg.settings.return_directions = true;
    const auto items = leg.generate();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.front().strings.at(0), (Na::Directions_string { "Start at Depot", 1 }));
    EXPECT_EQ(items.back().strings.at(0), (Na::Directions_string { "Finish at Home", 2 }));
    EXPECT_EQ(leg.generator.get_language_name(), "en");

    // Content given at construction is parsed the same way.
    Na::Directions_generator built(leg.network, english("plenar"));
    EXPECT_EQ(built.generate(*leg.route->traversal, 0, 1, { 0, 1 }, leg.settings).size(), 3u);
}

TEST(Directions_generator, only_a_new_language_style_or_time_attribute_rebuilds)
{
    Leg leg("generator_rebuilds");
    leg.generator.set_language_content(english("plenar"));
    const auto first = leg.generate();
    const Na::Directions_style_config* style = leg.generator.engine().style();
    const Na::Directions_language_resources* language = leg.generator.engine().language();
    ASSERT_NE(style, nullptr);

    leg.generator.set_language_content(english("plenar"));
    EXPECT_EQ(leg.generate().size(), first.size());
    EXPECT_EQ(leg.generator.engine().style(), style);
    EXPECT_EQ(leg.generator.engine().language(), language);

    leg.settings.directions_time_attribute_name = "Hours";
    leg.generate();
    EXPECT_NE(leg.generator.engine().style(), style);
    EXPECT_EQ(leg.generator.engine().language(), language);

    leg.generator.set_language_content(english("navigation"));
    leg.generate();
    EXPECT_EQ(leg.generator.engine().style()->id, "NA Navigation");
    EXPECT_NE(leg.generator.engine().language(), language);
}

TEST(Directions_generator, time_units_and_the_starting_length)
{
    Leg leg("generator_units");
    const std::vector<std::pair<std::string, std::int32_t>> cases { { "Minutes", Gdb::minutes_units },
        { "Hours", Gdb::hours_units }, { "minutes", 0 }, { "Nowhere", 0 }, { "", 0 } };
    for (const auto& [name, units] : cases) {
        leg.settings.directions_time_attribute_name = name;
        EXPECT_EQ(leg.generator.get_time_attribute_units(leg.settings), units) << name;
    }
    EXPECT_EQ(leg.generator.starting_length(), 0.0);
    leg.generator.set_starting_length(250.0);
    EXPECT_EQ(leg.generator.engine().leg_start_value, 250.0);
}

TEST(Directions_generator, directions_failures_pass_as_the_engine_reports_them)
{
    Leg leg("generator_failures");
    // The engine's own configuration error passes unchanged: the
    // directions length names no attribute (kind 14).
    Gdb::Transportation_network_definition definition = leg.network->definition();
    definition.directions.length_attribute_name = "Nowhere";
    Na::Directions_generator no_length(
        std::make_shared<Gdb::Transportation_network>(leg.network->database(), definition), english("plenar"));
    EXPECT_EQ(failure_of([&] {
        no_length.generate(*leg.route->traversal, 0, 1, { 0, 1 }, leg.settings);
    }),
        std::make_tuple(3, 5016, std::string("Specified directions length attribute cannot be found.")));

    // A failure inside the directions (the bare fixture network has none of
    // the leg's cost attributes) becomes a directions error with its text.
    Na::Directions_generator bare(leg.route->streets.network, english("plenar"));
    EXPECT_EQ(failure_of([&] {
        bare.generate(*leg.route->traversal, 0, 1, { 0, 1 }, leg.settings);
    }),
        std::make_tuple(4, 5005, std::string("Invalid argument")));
}

} // namespace Directions_generator_test
