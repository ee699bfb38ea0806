// How far effects and placements push drawing beyond the geometry.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_placement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace extent_growth_test {

using namespace Vexa_runtimecore::Cim_rasterizer;

using Values = std::vector<std::pair<int, double>>;

// Both classes expose a public type, set_double and extent_growth, so one helper serves effects
// and placements. Ids missing from values stay unset, which is how the cases with an empty list
// test defaults.
template <typename Set>
double growth_of(int kind, const Values& values)
{
    Set set;
    set.type = kind;
    for (const auto& [id, value] : values)
        set.set_double(id, value);
    return set.extent_growth();
}

TEST(extent_growth, of_effects_by_kind)
{
    struct Case
    {
        int kind;
        Values values;
        double growth;
    };
    // Offset keeps its sign, so -2 shrinks the extent. Move takes the larger absolute component,
    // max(2, 5) = 5, not the length of the vector. Tapered polygon takes half the larger width, 6
    // / 2 = 3, and jog half its length, 9 / 2 = 4.5. Dashes only remove parts of a line and add
    // nothing.
    const Case cases[] = {
        { Geometric_effect::wave, { { 1, 3 } }, 3 },
        { Geometric_effect::tapered_polygon, { { 0, 4 }, { 1, -6 } }, 3 },
        { Geometric_effect::arrow, { { 1, 8 } }, 6 },
        { Geometric_effect::arrow, {}, 0 },
        { Geometric_effect::buffer, { { 0, 2 } }, 2 },
        { Geometric_effect::offset, { { 0, -2 } }, -2 },
        { 23, { { 0, 5 } }, 5 },
        { 17, { { 2, 7 } }, 7 },
        { Geometric_effect::jog, { { 0, 9 } }, 4.5 },
        { Geometric_effect::move, { { 0, 2 }, { 1, -5 } }, 5 },
        { 21, { { 1, 1.5 } }, 1.5 },
        { 22, { { 1, 2.5 } }, 2.5 },
        { Geometric_effect::dashes, { { 0, 10 }, { 1, 10 } }, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(growth_of<Geometric_effect>(c.kind, c.values), c.growth) << c.kind;
}

TEST(extent_growth, of_marker_placements_by_kind)
{
    EXPECT_EQ(growth_of<Marker_placement>(100, { { 6, 4 } }), 4);
    EXPECT_EQ(growth_of<Marker_placement>(102, { { 6, 2 } }), 2);
    EXPECT_EQ(growth_of<Marker_placement>(105, { { 0, -7 }, { 1, 3 } }), 7);
    EXPECT_EQ(growth_of<Marker_placement>(110, { { 7, 5 } }), 5);
    // Kind 101 ignores property 6, though the same property counts for kinds 100 and 102.
    EXPECT_EQ(growth_of<Marker_placement>(101, { { 6, 5 } }), 0);
    EXPECT_EQ(growth_of<Marker_placement>(100, {}), 0);
}

} // namespace extent_growth_test
