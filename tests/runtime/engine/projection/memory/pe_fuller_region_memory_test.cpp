// Fuller's slivers and facets when memory runs short: whichever allocation
// fails, the builders give null or a whole array and hold nothing
// afterwards.

#include "region_memory.h"

#include "projection/lists/pe_lists.h"

#include <gtest/gtest.h>

namespace pe_fuller_region_memory_test {

const double sphere[2] = { 6378137.0, 0.0 };

// The builder failing at each allocation in turn, with the layout code.
int fail_each_allocation(region_memory::Slot slot, double option)
{
    return region_memory::fail_each_allocation(slot, region_memory::values_with(15, option), sphere);
}

TEST(Pe_fuller_region_memory, short_memory_loses_nothing)
{
    const pe_projinfo_def* fuller = pe_projinfolist_entry_by_code(43052);
    ASSERT_NE(fuller, nullptr);
    // Thirteen slivers, each with its samples and a growing ring.
    EXPECT_GT(fail_each_allocation(fuller->horizon_gcs, 0), 26);
    EXPECT_GT(fail_each_allocation(fuller->horizon_gcs, 10), 3);
    // Twenty-two facets cut into 29 records, on the sphere and in the net.
    EXPECT_GT(fail_each_allocation(fuller->facets_gcs, 0), 29);
    EXPECT_GT(fail_each_allocation(fuller->facets_pcs, 0), 29);
    EXPECT_GT(fail_each_allocation(fuller->horizon_pcs, 0), 1);
}

TEST(Pe_goode_region_memory, short_memory_loses_nothing)
{
    const pe_projinfo_def* goode = pe_projinfolist_entry_by_code(43059);
    ASSERT_NE(goode, nullptr);
    EXPECT_GT(fail_each_allocation(goode->horizon_gcs, 1), 5);
    EXPECT_GT(fail_each_allocation(goode->horizon_pcs, 2), 2);
}

} // namespace pe_fuller_region_memory_test
