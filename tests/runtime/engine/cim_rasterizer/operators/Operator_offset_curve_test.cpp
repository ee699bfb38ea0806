// The offset curve and tapered polygon effects over the geometry area's
// offset: copies and their cap, join types, collapsing rings and bands.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_offset_curve_cursor.h"
#include "cim_rasterizer/operators/Operator_tapered_polygon_cursor.h"

#include "carto_shapes.h"
#include "effect_runs.h"

#include "geometry/base/Geometry_type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Operator_offset_curve_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;

using Testing::drain;
using Testing::effect_cursor;
using Testing::Geometries;

// Runs the operator with code 11 over the whole input and collects the results. Method 0 is used
// unless a test asks for another one.
Geometries offset_copies(Geometries input, double offset, int count, int method = 0)
{
    const auto cursor = effect_cursor(11, std::move(input), [&](Geometric_effect& effect) {
        effect.set_double(Operator_offset_curve_cursor::offset_property, offset);
        effect.set_int(Operator_offset_curve_cursor::method_property, method);
        effect.set_int(Operator_offset_curve_cursor::count_property, count);
    });
    return drain(*cursor);
}

// The line runs to the right, so its left side is positive y. Copies come nearest first.
TEST(Operator_offset_curve, copies_step_by_the_offset_to_the_left)
{
    const auto results = offset_copies({ Testing::polyline_of({ { { 0, 0 }, { 10, 0 } } }) }, 2, 3);
    // Stops the test before the loop indexes results that are not there.
    ASSERT_EQ(results.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // k counts from 0 but the first copy is already moved: k = 0 gives y = 2 and k = 2 gives y
        // = 6. The unmoved line is not among the results.
        const double y = 2.0 * static_cast<double>(k + 1);
        EXPECT_TRUE(Testing::paths_near(Testing::paths_of(static_cast<const Geometry::Multi_path&>(*results[k])),
            { { { 0, y }, { 10, y } } }, 1e-9))
            << k;
    }
}

TEST(Operator_offset_curve, counts_below_one_give_one_copy_and_huge_counts_are_capped)
{
    // Two paths, so that a count per path can be told from a count per geometry: one copy each
    // makes 2 results.
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 10, 0 } }, { { 0, 20 }, { 10, 20 } } });
    for (const int count : { 0, -5 })
        EXPECT_EQ(offset_copies({ line }, 1, count).size(), 2u) << count;
    // The cap applies to each path on its own, hence twice max_copies for the two paths.
    EXPECT_EQ(offset_copies({ line }, 0.01, 1'000'000'000).size(), 2u * Operator_offset_curve_cursor::max_copies);
    // Distances that are not numbers give nothing and end the copies.
    for (const double offset : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
        EXPECT_TRUE(offset_copies({ line }, offset, 5).empty()) << offset;
}

TEST(Operator_offset_curve, methods_map_to_join_types)
{
    // Only the mapping is tested here. The row values show that it is not the identity: 0 and 2
    // change places, 1 and 3 stay, and codes outside 0 to 3 fall back to join 3.
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 10, 0 } } });
    const struct
    {
        int method;
        int join;
    } rows[] = { { 0, 2 }, { 1, 1 }, { 2, 0 }, { 3, 3 }, { 9, 3 }, { -1, 3 } };
    for (const auto& row : rows) {
        // No result is drawn before join_type() is read, so the cursor must have settled the join
        // type when it was made.
        const auto cursor = effect_cursor(11, { line }, [&](Geometric_effect& effect) {
            effect.set_int(Operator_offset_curve_cursor::method_property, row.method);
        });
        EXPECT_EQ(static_cast<Operator_offset_curve_cursor&>(*cursor).join_type(), row.join) << row.method;
    }
}

TEST(Operator_offset_curve, a_collapsing_ring_ends_its_copies_and_the_next_ring_goes_on)
{
    // Clockwise squares: a negative offset moves copies inwards. The first,
    // of side 10, is offset by 2, 4, then 6 (past its centre).
    const auto rings = Testing::polygon_of(
        { { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, { { 20, 0 }, { 20, 40 }, { 60, 40 }, { 60, 0 } } });
    const auto results = offset_copies({ rings }, -2, 5);
    ASSERT_EQ(results.size(), 2u + 5u);
    // A step of -2 takes 4 off the side. The side of 10 becomes 6, then 2, giving areas 36 and 4,
    // and the third step would need a side of -2, which ends that ring. The side of 40 goes
    // through 36, 32, 28, 24 and 20 and so gives all five copies.
    const double areas[] = { 36, 4, 36 * 36, 32 * 32, 28 * 28, 24 * 24, 20 * 20 };
    for (std::size_t k = 0; k < results.size(); ++k) {
        EXPECT_EQ(results[k]->get_type(), Geometry::Geometry_type::Polygon);
        // The sign of an area depends on the ring's direction, so only its size is compared.
        EXPECT_NEAR(std::abs(results[k]->calculate_area_2D()), areas[k], 1e-6) << k;
    }
}

// The line gives one polygon and the triangle gives none, which is why a single result is expected
// from two inputs.
TEST(Operator_tapered_polygon, a_band_of_the_start_width_and_nothing_for_areas)
{
    // Both end widths, 0 and 9, must lead to the same band, and the length of 3 must not shorten
    // it on a line of 10.
    for (const double to_width : { 0.0, 9.0 }) {
        const auto cursor = effect_cursor(
            21,
            { Testing::polyline_of({ { { 0, 0 }, { 10, 0 } } }),
                Testing::polygon_of({ { { 0, 0 }, { 0, 10 }, { 10, 10 } } }) },
            [&](Geometric_effect& effect) {
                // A width of 2 with the closing argument 2 of effect_cursor makes a band 4 wide, 2
                // to each side of the line. Over a length of 10 that is the area of 40 checked at
                // the end.
                effect.set_double(Operator_tapered_polygon_cursor::from_width_property, 2);
                effect.set_double(Operator_tapered_polygon_cursor::to_width_property, to_width);
                effect.set_double(Operator_tapered_polygon_cursor::length_property, 3);
            },
            2);
        const auto results = drain(*cursor);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]->get_type(), Geometry::Geometry_type::Polygon);
        // Clockwise: left side forward, right side back.
        EXPECT_TRUE(Testing::paths_near(Testing::paths_of(static_cast<const Geometry::Multi_path&>(*results[0])),
            { { { 0, 2 }, { 10, 2 }, { 10, -2 }, { 0, -2 } } }, 1e-9));
        EXPECT_NEAR(std::abs(results[0]->calculate_area_2D()), 40, 1e-9);
    }
}

} // namespace Operator_offset_curve_test
