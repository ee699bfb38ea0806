// Hits read back topmost first from the rank bitmaps, for every limit, on
// ranks spread over many words and summary words, and called again on the
// same bitmaps: what one call marked must not leak into the next.

#include "map_renderer/graphics_layers/Topmost_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace Topmost_ranks_test {

using Vexa_runtimecore::Map_renderer::Topmost_ranks;

void expect_ranks_read_in_order(const std::vector<std::int32_t>& ids_by_rank)
{
    const std::size_t graphics = ids_by_rank.size();
    Topmost_ranks ranks;
    ranks.build(ids_by_rank);

    std::mt19937 random(11);
    std::vector<std::uint32_t> all(graphics);
    std::iota(all.begin(), all.end(), 0);
    for (const std::size_t count : { std::size_t { 0 }, std::size_t { 1 }, std::size_t { 130 }, graphics }) {
        std::shuffle(all.begin(), all.end(), random);
        const std::vector<std::uint32_t> hits(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
        std::vector<std::uint32_t> sorted = hits;
        std::sort(sorted.begin(), sorted.end());
        for (const std::size_t kept : { std::size_t { 0 }, std::size_t { 1 }, count / 2, count, count + 3 }) {
            std::vector<std::int64_t> expected;
            for (std::size_t i = 0; i < std::min(kept, count); ++i)
                expected.push_back(ids_by_rank[sorted[i]]);
            EXPECT_EQ(ranks.ids(hits, kept), expected) << count << " hits, kept " << kept;
        }
    }
    // The last rank alone, in the last word of the last summary word.
    EXPECT_EQ(ranks.ids({ static_cast<std::uint32_t>(graphics - 1) }, 5), std::vector<std::int64_t> { ids_by_rank.back() });
}

TEST(Topmost_ranks, reads_the_ranks_in_order_within_the_limit_and_leaves_nothing_marked)
{
    constexpr std::size_t graphics = 10'000;
    // Ids unrelated to ranks (rank r holds 3 r + 7); counting down one by
    // one from the topmost, which are computed from the rank; and counting
    // down but for one id left out, which must not be.
    struct Layout
    {
        const char* name;
        std::int32_t (*id_of)(std::size_t rank);
    };
    for (const Layout layout : { Layout { "unrelated", [](std::size_t r) { return std::int32_t(3 * r + 7); } },
             Layout { "counting down", [](std::size_t r) { return std::int32_t(graphics + 4 - r); } },
             Layout { "one left out", [](std::size_t r) { return std::int32_t(graphics + 4 - r - (r > 5000)); } } }) {
        SCOPED_TRACE(layout.name);
        std::vector<std::int32_t> ids_by_rank(graphics);
        for (std::size_t r = 0; r < graphics; ++r)
            ids_by_rank[r] = layout.id_of(r);
        expect_ranks_read_in_order(ids_by_rank);
    }
}

} // namespace Topmost_ranks_test
