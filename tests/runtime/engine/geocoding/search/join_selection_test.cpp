/*
 * Checks which of several candidate lookups `choose_join` picks for a set of component ids.
 * `choose` wraps plain nested vectors in the callbacks that function reads, and one table of cases
 * compares the returned index, or the lack of one, with the expected answer.
 */
#include "geocoding/search/join_selection.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace join_selection_test {

// Lookups given by their inputs' dictionary ids.
std::optional<std::size_t> choose(
    const std::vector<std::vector<std::uint32_t>>& lookups, const std::vector<std::uint32_t>& components)
{
    // The callbacks hold `lookups` by reference, so `candidates` is good only while the caller's
    // vectors live.
    const Join_candidates candidates {
        [&] { return lookups.size(); },
        [&](std::size_t l) { return lookups[l].size(); },
        [&](std::size_t l, std::size_t j) { return lookups[l][j]; },
    };
    return choose_join(candidates, components);
}

TEST(choose_join, full_coverage_wins_at_once_then_more_coverage_then_fewer_inputs)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<std::uint32_t>> lookups;
        std::vector<std::uint32_t> components;
        std::optional<std::size_t> expected;
    };
    // In the first row index 0 also covers both components, but brings the extra input 3, so it
    // loses to index 1; index 2 is just as exact and comes too late.
    const std::vector<Case> cases {
        { "exact inputs taken at once", { { 1, 2, 3 }, { 2, 1 }, { 1, 2 } }, { 1, 2 }, 1 },
        { "larger coverage replaces", { { 1, 9 }, { 1, 2, 9 } }, { 1, 2 }, 1 },
        { "equal coverage, fewer inputs", { { 1, 2, 8, 9 }, { 2, 1, 7 } }, { 1, 2 }, 1 },
        { "equal coverage and inputs: the earlier", { { 1, 8 }, { 1, 9 } }, { 1, 2 }, 0 },
        { "coverage 0 never chosen", { { 5 }, { 6, 7 } }, { 1 }, std::nullopt },
        { "partial coverage still chosen", { { 5 }, { 1, 5 } }, { 1, 2 }, 1 },
        { "no lookups", {}, { 1 }, std::nullopt },
        { "single input for a single component", { { 2 }, { 1 }, { 1, 2 } }, { 1 }, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(choose(c.lookups, c.components), c.expected) << c.what;
}

} // namespace join_selection_test
} // namespace Vexa_runtimecore::Geocoding::Testing
