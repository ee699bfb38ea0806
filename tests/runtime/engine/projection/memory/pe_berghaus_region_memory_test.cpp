// The Berghaus star's regions when memory runs short: whichever allocation
// fails, the builders give null or a whole array and hold nothing
// afterwards.

#include "region_memory.h"

#include "projection/lists/pe_lists.h"

#include <gtest/gtest.h>

namespace pe_berghaus_region_memory_test {

constexpr double degree = 3.141592653589793 / 180.0;

region_memory::Values star_values(double lon0, double lat0)
{
    region_memory::Values values {};
    values[2] = lon0 * degree;
    values[6] = lat0 * degree;
    return values;
}

TEST(Pe_berghaus_region_memory, short_memory_loses_nothing)
{
    const pe_projinfo_def* star = pe_projinfolist_entry_by_code(43060);
    ASSERT_NE(star, nullptr);
    const double sphere[2] = { 6378137.0, 0.0 };
    const double ellipsoid[2] = { 6378137.0, 0.0066943799901413165 };
    // Oblique north of the equator: five cut rings and the circle, each
    // from its samples and a growing ring; south of it the split cut and the
    // pole band besides.
    EXPECT_GT(region_memory::fail_each_allocation(star->horizon_gcs, star_values(20, 40), sphere), 12);
    EXPECT_GT(region_memory::fail_each_allocation(star->horizon_gcs, star_values(-20, -30), ellipsoid), 16);
    // The polar slivers, and the outlines of both kinds.
    EXPECT_GT(region_memory::fail_each_allocation(star->horizon_gcs, star_values(0, 90), sphere), 5);
    EXPECT_GT(region_memory::fail_each_allocation(star->horizon_pcs, star_values(0, -90), sphere), 1);
    EXPECT_GT(region_memory::fail_each_allocation(star->horizon_pcs, star_values(0, 40), ellipsoid), 2);
}

} // namespace pe_berghaus_region_memory_test
