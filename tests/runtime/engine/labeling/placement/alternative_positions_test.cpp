// The alternative positions a blocked label tries, by its current kind.

#include "labeling/placement/Alternative_positions_generator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace alternative_positions_test {

using namespace Vexa_runtimecore::Labeling;

// Every candidate of the kind's generator as (kind, fraction); empty without one.
std::vector<std::pair<std::int32_t, double>> candidates(std::int32_t kind)
{
    std::vector<std::pair<std::int32_t, double>> out;
    auto generator = make_alternatives(kind);
    if (!generator)
        return out;
    // A new generator already stands on its first candidate, so that one is read before next()
    // moves on; calling next() first would lose it. The size limit ends the loop at 100 entries
    // should next() keep returning true.
    do
        out.emplace_back(generator->kind(), generator->fraction());
    while (generator->next() && out.size() < 100);
    return out;
}

std::vector<std::int32_t> kinds(std::int32_t kind)
{
    std::vector<std::int32_t> out;
    for (const auto& c : candidates(kind))
        out.push_back(c.first);
    return out;
}

TEST(Alternative_positions, point_kinds_walk_around_the_point_once)
{
    // Kind k tries k + 1 up to 7, wraps to 0 and stops before k itself: 2 gives 3 to 7, then 0 and
    // 1.
    EXPECT_EQ(kinds(0), (std::vector<std::int32_t> { 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(kinds(2), (std::vector<std::int32_t> { 3, 4, 5, 6, 7, 0, 1 }));
    EXPECT_EQ(kinds(7), (std::vector<std::int32_t> { 0, 1, 2, 3, 4, 5, 6 }));
    for (const auto& c : candidates(4))
        EXPECT_EQ(c.second, 0);
}

TEST(Alternative_positions, centred_angled_and_polygon_kinds_have_none)
{
    // Having no alternatives is told by a null pointer, not by an empty generator, so callers must
    // check before reading a candidate.
    for (std::int32_t kind : { 8, 9, 10, 26, 40, -1 })
        EXPECT_EQ(make_alternatives(kind), nullptr) << kind;
}

TEST(Alternative_positions, along_kinds_slide_out_from_the_middle_and_keep_their_kind)
{
    // Steps of 1/16 to either side, the later side first: 0.5625, then 0.4375, out to 0.9375 and
    // 0.0625, so neither end is reached. The middle comes twice. Sixteenths are exact in binary,
    // so EXPECT_EQ is enough.
    const std::vector<double> fractions { 0.5, 0.5, 0.5625, 0.4375, 0.625, 0.375, 0.6875, 0.3125, 0.75, 0.25, 0.8125,
        0.1875, 0.875, 0.125, 0.9375, 0.0625 };
    for (std::int32_t kind : { 12, 17, 22 }) {
        const auto all = candidates(kind);
        ASSERT_EQ(all.size(), fractions.size()) << kind;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].first, kind);
            EXPECT_EQ(all[i].second, fractions[i]) << i;
        }
    }
}

TEST(Alternative_positions, line_kinds_try_the_other_sides_at_the_same_place)
{
    const struct
    {
        std::int32_t kind;
        // Kinds five apart share a place on the line, as 13, 18 and 23 do. The 21 to 25 group is
        // tried first; its own kinds try 11 to 15, then 16 to 20.
        std::vector<std::int32_t> tried;
    } rows[] = {
        { 11, { 21, 16 } },
        { 13, { 23, 18 } },
        { 14, { 24, 19 } },
        { 15, { 25, 20 } },
        { 16, { 21, 11 } },
        { 18, { 23, 13 } },
        { 19, { 24, 14 } },
        { 20, { 25, 15 } },
        { 21, { 11, 16 } },
        { 23, { 13, 18 } },
        { 24, { 14, 19 } },
        { 25, { 15, 20 } },
    };
    for (const auto& row : rows)
        EXPECT_EQ(kinds(row.kind), row.tried) << row.kind;

    // An exhausted generator stays exhausted.
    auto generator = make_alternatives(11);
    EXPECT_TRUE(generator->next());
    EXPECT_FALSE(generator->next());
    EXPECT_FALSE(generator->next());
    // The last candidate stays readable after next() has returned false.
    EXPECT_EQ(generator->kind(), 16);
}

} // namespace alternative_positions_test
