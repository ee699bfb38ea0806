/*
 * Checks how a result list takes, refuses, orders and thins out candidates, and how a table of
 * named searches shares its hits among them. The list tests put hand-made candidates in through
 * add, whose flags ask for best-only taking and tell that the list is at capacity, or through
 * append, then read back the best score and perfect count. The last test runs on a street locator,
 * and its steps build on one another: open, add hits, clear, undo, close.
 */
#include "geocoding/parser/Parser_results_array.h"
#include "geocoding/parser/Search_context_array.h"
#include "geocoding/search/Delayed_search_context.h"
#include "geocoding/search/Search_browser_vector.h"

#include "../common/record_fixtures.h"
#include "data/street_data_fixture.h"
#include "geocoding/common/Candidate.h"
#include "geometry/model/Point.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Parser_results_array_test {

// Varies just what the list tests depend on: place, text and score. The place is the point (x, 0)
// of a record without field values, so two candidates share a location exactly when their x is
// equal.
std::shared_ptr<Candidate> candidate_at(double x, std::u16string text, double score)
{
    auto candidate = std::make_shared<Candidate>();
    candidate->set_self_contained(true);
    candidate->set_field_provider(
        std::make_shared<geocoding_test::Table_row>(std::make_shared<geocoding_test::Table_record>(
            0, std::map<std::int32_t, std::u16string> {}, std::make_shared<Geometry::Point>(x, 0.0))));
    candidate->set_match_address(std::move(text));
    candidate->set_score(score);
    return candidate;
}

// Keeps the list's order, so comparing the returned vector checks order and size along with the
// scores.
std::vector<double> scores_of(const Parser_results_array& results)
{
    std::vector<double> scores;
    for (const auto& candidate : results.candidates())
        scores.push_back(candidate->get_score());
    return scores;
}

TEST(Parser_results_array, best_only_keeps_the_candidates_of_the_best_score)
{
    Parser_results_array results;
    EXPECT_EQ(results.best_score(), 2.2250738585072014e-308);
    EXPECT_TRUE(results.add(candidate_at(1, u"A", 1.0), true, false));
    // 0.95 is below the best score of 1.0 and is refused, while the equal 1.0 after it joins and
    // brings the perfect count to 2.
    EXPECT_FALSE(results.add(candidate_at(2, u"B", 0.95), true, false));
    EXPECT_TRUE(results.add(candidate_at(3, u"C", 1.0), true, false));
    EXPECT_EQ(results.perfect_count(), 2u);

    Parser_results_array rising;
    EXPECT_TRUE(rising.add(candidate_at(1, u"A", 0.95), true, false));
    EXPECT_TRUE(rising.add(candidate_at(2, u"B", 1.0), true, false));
    EXPECT_EQ(scores_of(rising), std::vector<double> { 1.0 }); // emptied first
    EXPECT_EQ(rising.best_score(), 1.0);
    EXPECT_EQ(rising.perfect_count(), 1u);
}

TEST(Parser_results_array, over_capacity_only_candidates_at_the_best_score_are_taken)
{
    Parser_results_array results;
    // With both flags off, 0.7 is taken although 0.9 came before it, and the best score stays at
    // 0.9.
    for (const double score : { 0.8, 0.9, 0.7 })
        EXPECT_TRUE(results.add(candidate_at(score, u"A", score), false, false));
    EXPECT_EQ(results.best_score(), 0.9);
    // Capacity is what the caller says, not what the list works out from its size: 0.85 is refused
    // with the flag set at three candidates, and taken without it at four.
    EXPECT_FALSE(results.add(candidate_at(5, u"A", 0.85), false, true));
    EXPECT_TRUE(results.add(candidate_at(6, u"A", 0.9), false, true));
    EXPECT_TRUE(results.add(candidate_at(7, u"A", 0.85), false, false));
    EXPECT_EQ(results.size(), 5u);
}

// A leaf scoring 0 gives a candidate score of -2: the first candidate taken
// sets the best score, so such candidates are kept and ordered.
TEST(Parser_results_array, candidates_scoring_at_or_below_zero_are_kept_and_ordered)
{
    Parser_results_array best_only;
    // An empty list reports a tiny positive best score, so a plain comparison would refuse -2.0.
    // The first candidate has to be taken without comparing; after that -2.5 is below the best and
    // -2.0 equals it.
    EXPECT_TRUE(best_only.add(candidate_at(1, u"A", -2.0), true, false));
    EXPECT_EQ(best_only.best_score(), -2.0);
    EXPECT_FALSE(best_only.add(candidate_at(2, u"B", -2.5), true, false));
    EXPECT_TRUE(best_only.add(candidate_at(3, u"C", -2.0), true, false));
    EXPECT_EQ(best_only.size(), 2u);

    Parser_results_array full;
    EXPECT_TRUE(full.add(candidate_at(2, u"A", -2.0), false, true));
    // 0.0 beats the best score of -2.0 and becomes the new best, but outside best-only mode the
    // older candidate stays. That is why -1.0, though above -2.0, is refused next.
    EXPECT_TRUE(full.add(candidate_at(1, u"A", 0.0), false, true));
    EXPECT_FALSE(full.add(candidate_at(3, u"A", -1.0), false, true));
    full.finish(true);
    EXPECT_EQ(scores_of(full), (std::vector<double> { 0.0, -2.0 })); // by location

    // Cleared, the list is as new.
    full.clear();
    EXPECT_TRUE(full.empty());
    EXPECT_EQ(full.best_score(), DBL_MIN);
    // The same -1.0 that was refused above is now taken, which shows that clear also resets the
    // state marking the first candidate.
    EXPECT_TRUE(full.add(candidate_at(3, u"A", -1.0), false, true));
}

TEST(Parser_results_array, finish_orders_stably_and_drops_adjacent_duplicates)
{
    Parser_results_array results;
    const auto first = candidate_at(1, u"MAIN ST", 1.0);
    // Appended out of order on purpose: x = 2 comes before x = 1, and ST before AVE. Sorting by
    // location and then text makes the equal pair neighbours, which the removal of duplicates
    // relies on.
    results.append(candidate_at(2, u"MAIN ST", 0.8));
    results.append(first);
    results.append(candidate_at(1, u"MAIN ST", 1.0)); // the same location and text as `first`
    results.append(candidate_at(1, u"MAIN AVE", 1.0));
    EXPECT_EQ(results.perfect_count(), 3u);
    results.finish(true);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results.candidates()[0]->get_match_address(), u"MAIN AVE");
    EXPECT_EQ(results.candidates()[1], first); // the first of the equal pair stays
    EXPECT_EQ(results.candidates()[2]->get_score(), 0.8);
    // The dropped duplicate had a score of 1.0, so finish must bring the perfect count down from 3
    // to 2 along with the list.
    EXPECT_EQ(results.perfect_count(), 2u);

    // Without comparing texts one candidate per location is left.
    results.finish(false);
    // MAIN AVE and MAIN ST both lie at x = 1 and now count as one, leaving that location and the
    // one at x = 2.
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(results.perfect_count(), 1u);
}

// A named search matching its records one at a time, as the parser takes
// them: capacity from the list's size, and the stop rule after each.
TEST(Parser_results_array, a_search_stops_once_it_has_enough)
{
    Parser_results_array normal;
    std::size_t taken = 0;
    const std::vector<double> scores { 1.0, 0.9, 1.0, 1.0, 0.8, 1.0 };
    std::size_t stopped_after = scores.size();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // The capacity flag is worked out from the size before this candidate goes in, and the
        // returned bool adds 0 or 1 to the count.
        taken += normal.add(candidate_at(double(i), u"A", scores[i]), false, normal.size() >= 4);
        if (normal.has_enough(false, scores[i], 3, 4)) {
            stopped_after = i;
            break;
        }
    }
    EXPECT_EQ(stopped_after, 3u); // three perfect candidates and four in all
    EXPECT_EQ(taken, 4u);

    // Best mode: a lower score after two perfect candidates ends the search.
    Parser_results_array best;
    EXPECT_TRUE(best.add(candidate_at(1, u"A", 1.0), true, false));
    // The limits of 20 and 200 are far out of reach here, so the stop below can come only from the
    // drop in score.
    EXPECT_FALSE(best.has_enough(true, 1.0, 20, 200));
    EXPECT_TRUE(best.add(candidate_at(2, u"A", 1.0), true, false));
    EXPECT_FALSE(best.has_enough(true, 1.0, 20, 200));
    EXPECT_FALSE(best.add(candidate_at(3, u"A", 0.9), true, false));
    // The score passed is that of the candidate just refused: the list itself holds nothing below
    // 1.0, so the caller has to report it.
    EXPECT_TRUE(best.has_enough(true, 0.9, 20, 200));
}

TEST(Search_context_array, named_searches_live_while_open_and_clear_together)
{
    const auto data = geocoding_test::open_street_locator(write_street_locator(200, 4, "named_searches.lox"));
    Search_context_array table(data);
    // The reference is used again after City is opened, so opening another search must not move
    // this one. It ends with the second close, after which the test goes through find.
    auto& street = table.open("Street", true);
    EXPECT_EQ(street.use_count, 1);
    EXPECT_TRUE(street.results->rank_ascending());
    EXPECT_EQ(&table.open("Street", false), &street);
    EXPECT_EQ(street.use_count, 2);
    table.open("City", false);
    EXPECT_EQ(table.search_count(), 2u);

    // Hits reach every search; clear_results empties their lists too.
    const auto hits = std::make_shared<Search_browser_vector>(std::vector<Search_result_item> { { 0, true, 1.0 } });
    table.add_hits(hits, street_name);
    EXPECT_EQ(street.context->size(), 1u);
    EXPECT_EQ(table.find("City")->context->size(), 1u);
    // Gives clear_results something to remove; without it the list would be empty anyway and the
    // checks would prove nothing.
    street.results->append(std::make_shared<Candidate>());
    table.clear_results();
    EXPECT_TRUE(street.results->empty());
    EXPECT_EQ(street.results->best_score(), 2.2250738585072014e-308);
    EXPECT_EQ(street.results->perfect_count(), 0u);
    table.undo_add();
    EXPECT_EQ(street.context->size(), 0u);

    // The table itself joins nothing.
    EXPECT_TRUE(table.has_results());
    EXPECT_TRUE(table.fetch_next());
    EXPECT_FALSE(table.prepare());
    EXPECT_EQ(table.results(nullptr), nullptr);
    EXPECT_EQ(table.size(), 0u);

    // Street was opened twice, so the first close takes its use count from 2 to 1 and it can still
    // be found; the second removes it. Closing an unknown name changes nothing, and City remains.
    table.close("Street");
    ASSERT_NE(table.find("Street"), nullptr);
    table.close("Street");
    EXPECT_EQ(table.find("Street"), nullptr);
    table.close("Nowhere");
    EXPECT_EQ(table.search_count(), 1u);
}

} // namespace Parser_results_array_test
} // namespace Vexa_runtimecore::Geocoding::Testing
