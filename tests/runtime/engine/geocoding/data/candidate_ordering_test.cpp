/*
 * Checks the ordering and duplicate rules for geocoding candidates, and the cursor that spells out
 * a word and its alternatives. The helpers build candidates that differ only in shape, address,
 * score and rank, so an expectation can be traced to one of these. Fixed cases first pin down the
 * order of the sort keys one at a time. A randomized test then checks that the comparison is
 * consistent enough for std::sort, which the fixed pairs alone can't show.
 */
#include "geocoding/data/Word_alternatives_cursor.h"
#include "geocoding/data/candidate_ordering.h"

#include "../common/record_fixtures.h"
#include "geocoding/common/Candidate.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace candidate_ordering_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace Geometry = Vexa_runtimecore::Geometry;

// The record behind the candidate holds the shape and an empty field map, so a comparison can't be
// decided by field values.
std::shared_ptr<Geocoding::Candidate> candidate_at(
    std::shared_ptr<Geometry::Geometry> shape, std::u16string text, double score, double rank = 0)
{
    auto candidate = std::make_shared<Geocoding::Candidate>();
    candidate->set_self_contained(true);
    candidate->set_field_provider(
        std::make_shared<geocoding_test::Table_row>(std::make_shared<geocoding_test::Table_record>(
            0, std::map<std::int32_t, std::u16string> {}, std::move(shape))));
    candidate->set_match_address(std::move(text));
    candidate->set_score(score);
    candidate->set_numeric_value(rank);
    return candidate;
}

std::shared_ptr<Geometry::Geometry> point(double x, double y)
{
    return std::make_shared<Geometry::Point>(x, y);
}

// Needs at least one vertex, because the first one is read without a check to start the path.
std::shared_ptr<Geometry::Geometry> line(std::vector<std::pair<double, double>> vertices)
{
    auto polyline = std::make_shared<Geometry::Polyline>();
    polyline->start_path(vertices[0].first, vertices[0].second);
    for (std::size_t i = 1; i < vertices.size(); ++i)
        polyline->line_to(vertices[i].first, vertices[i].second);
    return polyline;
}

// Each pair ties on the keys before the one under test and, where possible, has a later key
// pointing the other way. Here b has the better score, 0.9 against 0.5, yet a comes first because
// "A" precedes "B".
TEST(Candidate_ordering, ties_on_location_go_to_text_then_score_then_second_rank)
{
    using Geocoding::compare_candidates;
    const auto a = candidate_at(point(1, 2), u"A", 0.5);
    const auto b = candidate_at(point(1, 2), u"B", 0.9);
    EXPECT_TRUE(compare_candidates(a, b, true));
    EXPECT_FALSE(compare_candidates(b, a, true));
    // Location first: x, then y.
    EXPECT_TRUE(compare_candidates(candidate_at(point(0, 9), u"Z", 0), a, true));
    // Both have x = 1, so y decides: 1 comes before 2, although the text "Z" would sort after "A".
    EXPECT_TRUE(compare_candidates(candidate_at(point(1, 1), u"Z", 0), a, true));
    // An empty address after a text.
    const auto empty = candidate_at(point(1, 2), u"", 1);
    // A plain string comparison would put the empty text first. Its score of 1 against 0.5 doesn't
    // help it either, since the text is settled before the score.
    EXPECT_TRUE(compare_candidates(a, empty, true));
    EXPECT_FALSE(compare_candidates(empty, a, true));
    // Equal texts: the higher score first; equal scores: the rank by the flag.
    const auto high = candidate_at(point(1, 2), u"A", 0.9, 3);
    // The rank of 3 against 0 would put this candidate last in ascending order, so the pass shows
    // that the score is looked at before the rank.
    EXPECT_TRUE(compare_candidates(high, a, true));
    const auto low_rank = candidate_at(point(1, 2), u"A", 0.5, 1);
    const auto high_rank = candidate_at(point(1, 2), u"A", 0.5, 2);
    EXPECT_TRUE(compare_candidates(low_rank, high_rank, true));
    EXPECT_FALSE(compare_candidates(high_rank, low_rank, true));
    // The flag turns round only the rank: with false, rank 2 comes before rank 1.
    EXPECT_TRUE(compare_candidates(high_rank, low_rank, false));
    // A candidate must not come before itself; std::sort relies on that.
    EXPECT_FALSE(compare_candidates(low_rank, low_rank, true));
    // Lines: equal shapes (one drawn backwards) tie on location, points come first.
    const auto forwards = candidate_at(line({ { 0, 0 }, { 4, 4 } }), u"B", 1);
    const auto backwards = candidate_at(line({ { 4, 4 }, { 0, 0 } }), u"A", 1);
    // The text "A" can win only if the two lines tie on location, so this fails if the drawing
    // direction counts.
    EXPECT_TRUE(compare_candidates(backwards, forwards, true));
    EXPECT_FALSE(compare_candidates(forwards, backwards, true));
    EXPECT_TRUE(compare_candidates(a, forwards, true));
    EXPECT_FALSE(compare_candidates(forwards, a, true));
    // An empty point as the second location.
    EXPECT_ANY_THROW(compare_candidates(a, candidate_at(std::make_shared<Geometry::Point>(), u"A", 1), true));
}

// Scores play no part in the duplicate test: 1 and 0.2 still match. Without the text flag, two
// addresses at one point are duplicates.
TEST(Candidate_ordering, duplicates_share_the_location_and_with_compare_text_the_address)
{
    using Geocoding::same_candidates;
    const auto a = candidate_at(point(1, 2), u"Main St", 1);
    EXPECT_TRUE(same_candidates(a, candidate_at(point(1, 2), u"Main St", 0.2), true));
    EXPECT_FALSE(same_candidates(a, candidate_at(point(1, 2), u"Oak St", 1), true));
    EXPECT_TRUE(same_candidates(a, candidate_at(point(1, 2), u"Oak St", 1), false));
    EXPECT_FALSE(same_candidates(a, candidate_at(point(1, 3), u"Main St", 1), false));
    EXPECT_FALSE(same_candidates(a, candidate_at(point(1, 2), u"", 1), true));
    // Two empty addresses count as equal, while an empty one against a text, as above, does not.
    EXPECT_TRUE(same_candidates(candidate_at(point(1, 2), u"", 1), candidate_at(point(1, 2), u"", 0), true));
    const auto street = candidate_at(line({ { 0, 0 }, { 4, 4 } }), u"A", 1);
    EXPECT_TRUE(same_candidates(street, candidate_at(line({ { 4, 4 }, { 0, 0 } }), u"A", 1), true));
    EXPECT_FALSE(same_candidates(street, candidate_at(line({ { 0, 0 }, { 4, 5 } }), u"A", 1), true));
    // The point lies on the line's first vertex, but a point and a line are never the same
    // location here.
    EXPECT_FALSE(same_candidates(street, candidate_at(point(0, 0), u"A", 1), true));
}

TEST(Candidate_ordering, random_lists_of_points_and_lines_sort_consistently)
{
    // A fixed seed, so that a failing list comes up again on the next run of the same build.
    std::mt19937 random(12);
    // Gives whole numbers from 0 to n - 1 as doubles, so small(3) / 2 below yields 0, 0.5 or 1 and
    // not an integer quotient.
    auto small = [&](int n) { return static_cast<double>(random() % n); };
    for (int list = 0; list < 20; ++list) {
        std::vector<std::shared_ptr<Geocoding::Candidate>> candidates;
        for (int i = 0; i < 60; ++i) {
            // Few distinct values force ties: points have just 16 positions. A line starts at x 0
            // to 2 and ends at x 5 to 7, so it never collapses to a point.
            const auto shape = random() % 2 ? point(small(4), small(4))
                                            : line({ { small(3), small(3) }, { 5 + small(3), small(3) } });
            const std::u16string texts[] = { u"", u"A", u"B", u"AB" };
            candidates.push_back(candidate_at(shape, texts[random() % 4], small(3) / 2, small(3)));
        }
        const bool ascending = list % 2;
        auto less
            = [ascending](const auto& a, const auto& b) { return Geocoding::compare_candidates(a, b, ascending); };
        auto sorted = candidates;
        std::sort(sorted.begin(), sorted.end(), less);
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less));
        auto shuffled = candidates;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        std::sort(shuffled.begin(), shuffled.end(), less);
        // std::sort isn't stable, so tied candidates may swap places between the two results. The
        // test therefore asks that neither comes before the other, not that they are the same
        // object.
        for (std::size_t i = 0; i < sorted.size(); ++i) // equivalent at every place
            EXPECT_TRUE(!less(sorted[i], shuffled[i]) && !less(shuffled[i], sorted[i])) << i;
        // Irreflexive and asymmetric over every pair.
        for (const auto& a : candidates) {
            EXPECT_FALSE(less(a, a));
            for (const auto& b : candidates)
                EXPECT_FALSE(less(a, b) && less(b, a));
        }
    }
}

// False marks the end of a word, and one more false marks the end of the whole round, after which
// the walk begins again.
TEST(Word_alternatives_cursor, walks_the_word_then_each_alternative_and_starts_over)
{
    Geocoding::Word_alternatives_cursor plain(u"ab", {});
    std::vector<bool> steps;
    for (int i = 0; i < 5; ++i)
        steps.push_back(plain.next_char());
    // True for a and b, false at the end of the word, false at the end of the round, then true for
    // a again.
    EXPECT_EQ(steps, (std::vector<bool> { true, true, false, false, true }));
    EXPECT_EQ(plain.current_char(), u'a');

    Geocoding::Word_alternatives_cursor cursor(u"st", { u"street", u"" });
    std::u16string walked;
    for (int i = 0; i < 13; ++i)
        walked += cursor.next_char() ? cursor.current_char() : u'|';
    // The bars after "street" are the end of that word, the end of the empty alternative and the
    // end of the round. The 13 steps just reach the first letter of the next round.
    EXPECT_EQ(walked, u"st|street|||s");
}

} // namespace candidate_ordering_test
