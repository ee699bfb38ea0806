#include "geocoding/data/Search_context_impl.h"
#include "geocoding/parser/Score_levels.h"
#include "geocoding/parser/component_weights.h"
#include "geocoding/search/Search_browser_vector.h"

#include "data/street_data_fixture.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Score_levels_test {

TEST(Score_levels, leaves_fold_as_three_s_minus_two_and_levels_by_their_weight)
{
    Score_levels levels;
    EXPECT_EQ(levels.root_score(), 0.0); // nothing compared
    levels.add_leaf(0.0, 1.0);
    EXPECT_EQ(levels.root_score(), -2.0); // one scored node at 0

    levels.clear();
    levels.add_leaf(1.0, 0.6);
    levels.add_leaf(0.0, 0.4);
    EXPECT_DOUBLE_EQ(levels.root_score(), (0.6 - 0.8) / 1.0);

    // A nested rule: its leaves make its score, which its element's weight carries up.
    levels.clear();
    levels.open_level();
    levels.add_leaf(1.0, 0.5);
    levels.add_leaf(0.5, 0.5);
    EXPECT_EQ(levels.depth(), 2u);
    EXPECT_DOUBLE_EQ(levels.close_level(0.8), (0.5 + (1.5 - 2.0) * 0.5) / 1.0);
    levels.add_leaf(1.0, 0.2);
    EXPECT_DOUBLE_EQ(levels.root_score(), (0.8 * 0.25 + 0.2) / 1.0);

    // A level without weight scores 1; closing at the root changes nothing.
    levels.clear();
    levels.open_level(false);
    EXPECT_FALSE(levels.active());
    EXPECT_EQ(levels.close_level(0.5), 1.0);
    EXPECT_EQ(levels.root_score(), 1.0);
    EXPECT_EQ(levels.close_level(0.5), 1.0);
    EXPECT_EQ(levels.depth(), 1u);
}

TEST(component_weights, shares_of_the_total_with_unnamed_components_at_zero)
{
    const std::vector<Scored_node_weight> nodes {
        { 0, 0.9, 0.5 },
        { -1, 1.0, 0.25 },
        { 0, 0.8, 0.1 },
        { 2, 1.0, 0.15 },
    };
    const Component_weights result = component_weights(nodes, 3);
    ASSERT_EQ(result.weights.size(), 3u);
    EXPECT_DOUBLE_EQ(result.weights[0], 0.5); // the first node naming it
    EXPECT_EQ(result.weights[1], 0.0); // named by no node
    EXPECT_DOUBLE_EQ(result.weights[2], 0.15);
    EXPECT_DOUBLE_EQ(result.unmatched_share, 0.25);

    const Component_weights weightless = component_weights({ { 0, 1.0, 0.0 } }, 1);
    EXPECT_EQ(weightless.weights, std::vector<double> { 0.0 });
    EXPECT_EQ(weightless.unmatched_share, 0.0);
}

// A best-only search whose city component no scored node names still
// takes its weights: the list is as long as the components.
TEST(component_weights, a_component_no_node_names_leaves_the_weights_valid_for_the_search)
{
    const auto data = geocoding_test::open_street_locator(write_street_locator(200, 5, "weights.lox"));
    Search_context_impl context;
    context.initialize(data);
    context.start();
    for (const std::uint32_t dictionary : { street_name, street_city })
        context.add_hits(
            std::make_shared<Search_browser_vector>(std::vector<Search_result_item> { { 0, true, 1.0 } }), dictionary);
    ASSERT_TRUE(context.prepare());
    const Component_weights result = component_weights({ { 0, 1.0, 0.7 }, { -1, 1.0, 0.3 } }, context.size());
    EXPECT_NO_THROW(context.set_weights(result.weights.data(), result.weights.size()));
    context.set_minimum_score(1.0 - result.unmatched_share);
    // The street's hit alone (weight 0.7, score 1) reaches the minimum.
    EXPECT_TRUE(context.fetch_next());
}

} // namespace Score_levels_test
} // namespace Vexa_runtimecore::Geocoding::Testing
