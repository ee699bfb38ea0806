// The two-point equidistant's band and outline when memory runs short:
// whichever allocation fails, the builders give null or a whole closed ring
// and hold nothing afterwards, for the general band and the two along
// meridians through a pole.

#include "region_memory.h"

#include "projection/lists/pe_lists.h"

#include <gtest/gtest.h>

namespace pe_two_point_region_memory_test {

const double sphere[2] = { 6378137.0, 0.0 };
constexpr double degree = 0.017453292519943295;

// The control points (longitude, latitude in degrees) in their value slots.
region_memory::Values control_points(const double* points)
{
    region_memory::Values values {};
    values[8] = points[0] * degree;
    values[3] = points[1] * degree;
    values[9] = points[2] * degree;
    values[4] = points[3] * degree;
    return values;
}

TEST(Pe_two_point_region_memory, short_memory_loses_nothing)
{
    const pe_projinfo_def* method = pe_projinfolist_entry_by_code(43031);
    ASSERT_NE(method, nullptr);
    // P1 and P2 (longitude, latitude in degrees): a general band near a
    // pole, an antipode at a pole and antipodes on opposite meridians.
    const double cases[][4] = { { 0, 80, 170, 80 }, { 0, -90, 40, 10 }, { -30, -10, 150, -12 } };
    for (const auto& points : cases) {
        SCOPED_TRACE(testing::Message() << points[0] << " " << points[1] << " " << points[2] << " " << points[3]);
        const region_memory::Values values = control_points(points);
        // Each band keeps several buffers and grows them as it goes.
        EXPECT_GT(region_memory::fail_each_allocation(method->horizon_gcs, values, sphere), 3);
        EXPECT_GT(region_memory::fail_each_allocation(method->horizon_pcs, values, sphere), 3);
    }
}

} // namespace pe_two_point_region_memory_test
