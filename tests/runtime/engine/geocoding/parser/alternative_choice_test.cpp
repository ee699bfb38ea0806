/*
 * Builds small lists of grammar alternatives and checks which index choose_alternative returns for
 * a start index, an extent flag, the best score so far and a minimum match score. alternatives_of
 * turns positional Shape rows into the owned objects the function reads, and one list then serves
 * a whole table of calls. A result equal to the list's size means that no alternative qualified.
 */
#include "geocoding/configuration/Symbol.h"
#include "geocoding/parser/alternative_choice.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace alternative_choice_test {

struct Shape
{
    // Rows fill these fields by position, so their order must not change: { true, false, true, 0.9
    // } is enabled, needs no extent and has the threshold 0.9.
    bool enabled = true;
    bool needs_extent = false;
    bool has_threshold = false;
    double threshold = 0.0;
};

std::vector<std::unique_ptr<Grammar_alternative>> alternatives_of(const std::vector<Shape>& shapes)
{
    std::vector<std::unique_ptr<Grammar_alternative>> alternatives;
    for (const Shape& shape : shapes) {
        auto alternative = std::make_unique<Grammar_alternative>();
        alternative->enabled = shape.enabled;
        alternative->needs_extent = shape.needs_extent;
        alternative->has_threshold = shape.has_threshold;
        alternative->threshold = shape.threshold;
        alternatives.push_back(std::move(alternative));
    }
    return alternatives;
}

TEST(choose_alternative, skips_disabled_extent_bound_and_outscored_alternatives)
{
    const auto list = alternatives_of({
        { false },
        { true, true },
        { true, false, true, 0.9 },
        { true, false, true, -1.0 },
        { true },
    });
    struct Case
    {
        std::size_t from;
        bool has_extent;
        double best_score;
        double minimum_match_score;
        std::size_t expected;
    };
    const std::vector<Case> cases {
        { 0, true, 0.0, 85, 1 }, // the extent lets the second in
        { 0, false, 0.0, 85, 2 }, { 0, false, 2.2250738585072014e-308, 85, 2 }, // nothing found yet
        { 0, false, 0.9, 85, 4 }, // a 0.9 exists: 0.9 and 0.85 are skipped
        { 0, false, 0.89, 85, 2 }, { 0, false, 0.86, 90, 2 },
        { 3, false, 0.86, 90, 3 }, // -1 stands for MinimumMatchScore / 100
        { 3, false, 0.86, 85, 4 }, { 5, false, 0.0, 85, 5 }, // past the list: none
    };
    for (const Case& c : cases)
        EXPECT_EQ(choose_alternative(list, c.from, c.has_extent, c.best_score, c.minimum_match_score), c.expected)
            << c.from << " " << c.best_score << " " << c.minimum_match_score;
    // Having an extent does not rescue a disabled alternative: the one-entry list gives 1, its
    // size.
    EXPECT_EQ(choose_alternative(alternatives_of({ { false } }), 0, true, 0, 85), 1u);
}

} // namespace alternative_choice_test
} // namespace Vexa_runtimecore::Geocoding::Testing
