// The topmost order of hits (higher draw order first, then higher id) for
// every limit, against a plain sort: few hits, and many, where they are
// spread into buckets by their range; draw orders of both signs, shared and
// distinct, ids that differ only in their high bytes, and ids close together
// beside one far away.

#include "map_renderer/graphics_layers/topmost_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace topmost_ids_test {

using Vexa_runtimecore::Map_renderer::Ranked_hit;
using Vexa_runtimecore::Map_renderer::topmost_ids;

std::vector<std::int64_t> sorted_ids(std::vector<Ranked_hit> hits, std::size_t kept)
{
    std::sort(hits.begin(), hits.end(), [](const Ranked_hit& a, const Ranked_hit& b) {
        return std::tie(a.draw_order, a.id) > std::tie(b.draw_order, b.id);
    });
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < std::min(kept, hits.size()); ++i)
        ids.push_back(hits[i].id);
    return ids;
}

TEST(topmost_ids, agrees_with_a_plain_sort_for_every_size_order_and_limit)
{
    struct Case
    {
        std::size_t count;
        std::int32_t lowest_order;
        std::int32_t highest_order;
        std::int32_t highest_id;
    };
    const Case cases[] = {
        { 0, 0, 0, 10 },
        { 5, 0, 0, 10 },
        { 63, -3, 3, 1000 },
        { 64, 0, 0, 200 },
        { 300, 0, 0, 100'000 },
        { 300, -2'000'000'000, 2'000'000'000, 2'000'000'000 },
        { 1000, -1, 1, 70'000 },
        // Ids close together (a track's points), and all but one.
        { 200, 0, 0, 220 },
        { 300, 4, 5, 310 },
    };
    std::mt19937 random(7);
    for (const auto& c : cases) {
        std::uniform_int_distribution<std::int32_t> order(c.lowest_order, c.highest_order);
        std::uniform_int_distribution<std::int32_t> id(1, c.highest_id);
        std::vector<Ranked_hit> hits;
        for (std::size_t i = 0; i < c.count; ++i)
            hits.push_back({ order(random), id(random) });
        if (c.highest_id < 1000 && c.count > 0)
            hits.back().id = 2'000'000'000;
        for (const std::size_t kept : { std::size_t { 0 }, std::size_t { 1 }, c.count / 2, c.count, c.count + 5 })
            EXPECT_EQ(topmost_ids(hits, kept), sorted_ids(hits, kept))
                << c.count << " hits, orders " << c.lowest_order << ".." << c.highest_order << ", kept " << kept;
    }
}

} // namespace topmost_ids_test
