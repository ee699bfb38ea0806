// Fuller's slivers and facets when memory runs short: whichever allocation
// fails, the builders give null or a whole array and hold nothing
// afterwards.

#include "failing_malloc.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"

#include <gtest/gtest.h>

namespace {

const double sphere[2] = { 6378137.0, 0.0 };

using Slot = pe_horizon* (*)(const double* spheroid, double* values);

// One call with the n-th allocation failing; true when it was reached. A
// whole array has every record closed.
bool call_failing(Slot slot, double option, long n)
{
    double values[16] = {};
    values[15] = option;
    failing_malloc::arm(n);
    pe_horizon* h = slot(sphere, values);
    if (h != nullptr)
        for (int k = 0; k < h[0].count; ++k) {
            EXPECT_GT(h[k].npoints, 3);
            EXPECT_EQ(h[k].points[0], h[k].points[2 * (h[k].npoints - 1)]);
        }
    pe_horizon_array_free(h);
    return failing_malloc::disarm();
}

// Fails each allocation of one call in turn; the number of calls made.
int fail_each_allocation(Slot slot, double option)
{
    int runs = 0;
    for (long n = 1;; ++n) {
        const bool reached = call_failing(slot, option, n);
        EXPECT_EQ(failing_malloc::live(), 0) << "allocation " << n << " failed";
        ++runs;
        if (!reached)
            return runs;
    }
}

} // namespace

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
