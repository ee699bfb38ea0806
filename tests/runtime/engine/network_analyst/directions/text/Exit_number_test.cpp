// The roundabout exit ordinal over the adjacencies of a real leg: the
// fork fixture's spine, whose junctions 2 and 3 each have two open ways on
// and junction 4 three.

#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"
#include "network_analyst/directions/evaluation/Evaluation_context.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/records/Route_settings.h"

#include "parser_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Exit_number_test {

namespace Na = Vexa_runtimecore::Network_analyst;

TEST(Exit_number, counts_the_junctions_with_two_open_ways_on)
{
    const auto route = fixture_route::load_route("exit_number", std::string(DIRECTIONS_ROUTE_FIXTURES) + "/forks.json");
    Na::Route_settings settings;
    settings.restriction_attribute_names = { "Oneway" };
    Na::Adjacencies_evaluator adjacencies;
    Na::Evaluation_context evaluation;
    evaluation.traversal = route->traversal.get();
    evaluation.settings = &settings;
    adjacencies.prime(evaluation);

    parser_fixture::Parser_fixture fixture;
    fixture.list.push_back(&adjacencies);
    fixture.item.begin = { 0, 0.5 };
    const std::pair<std::int32_t, const char*> cases[] = { { 0, "first" }, { 1, "second" }, { 3, "fourth" } };
    for (const auto& [end, ordinal] : cases) {
        fixture.item.set_int(Na::Item_property::sequence_end, end);
        EXPECT_EQ(fixture.generate("@@ExitNumberString(#ExitNumber)").first, ordinal) << end;
    }
    // Without a sequence end the item's own end bounds the count.
    Na::Recognized_item plain(1, 2);
    plain.end = { 2, 0.0 };
    Na::Token_context context(plain, fixture.registry(), 1, 7, 2, true);
    std::string out;
    fixture.parse("#ExitNumber")->generate(context, out);
    EXPECT_EQ(out, "3");
}

} // namespace Exit_number_test
