// The Hotine valid regions when memory runs short: whichever allocation
// fails (the ring's buffers, the crossings, the temporary system's parts or
// the system itself), the builders give null or a whole region and keep
// nothing.

#include "failing_malloc.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"

#include <gtest/gtest.h>

namespace pe_hotine_region_memory_test {

constexpr double degree = 0.017453292519943295;
const double wgs84_spheroid[2] = { 6378137.0, 0.0066943799901413165 };

using Slot = pe_horizon* (*)(const double* spheroid, double* values);

// One call with the n-th allocation failing; true when it was reached.
bool call_failing(Slot slot, const double* given, long n)
{
    double values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = given[i];
    failing_malloc::arm(n);
    pe_horizon* h = slot(wgs84_spheroid, values);
    if (h != nullptr) {
        EXPECT_EQ(h->count, 1);
        EXPECT_EQ(h->points[0], h->points[2 * (h->npoints - 1)]);
    }
    pe_horizon_array_free(h);
    return failing_malloc::disarm();
}

// Fails each allocation of one call in turn; the number of calls made. What
// the engine keeps for the process once made (the log behind an error
// without a record) comes with the first failure of a kind, so each failure
// is provoked twice and the second checked.
int fail_each_allocation(Slot slot, const double* given)
{
    int runs = 0;
    for (long n = 1;; ++n) {
        call_failing(slot, given, n);
        const bool reached = call_failing(slot, given, n);
        EXPECT_EQ(failing_malloc::live(), 0) << "allocation " << n << " failed";
        ++runs;
        if (!reached)
            return runs;
    }
}

TEST(Pe_hotine_region_memory, short_memory_loses_nothing)
{
    double azimuth[16] = {};
    azimuth[5] = 1.0;
    azimuth[7] = 30 * degree;
    azimuth[10] = 10 * degree;
    azimuth[11] = 45 * degree;
    const pe_projinfo_def* centre = pe_projinfolist_entry_by_code(43037);
    ASSERT_NE(centre, nullptr);
    // The region makes its buffers, the temporary system's ten parts and the
    // system with its constants: dozens of allocations, each failed once.
    EXPECT_GT(fail_each_allocation(centre->horizon_gcs, azimuth), 20);
    EXPECT_GT(fail_each_allocation(centre->horizon_pcs, azimuth), 20);
    double two_point[16] = {};
    two_point[3] = 40 * degree;
    two_point[4] = 50 * degree;
    two_point[5] = 1.0;
    two_point[8] = -10 * degree;
    two_point[9] = 20 * degree;
    two_point[11] = 45 * degree;
    EXPECT_GT(fail_each_allocation(pe_projinfolist_entry_by_code(43025)->horizon_pcs, two_point), 20);
}

} // namespace pe_hotine_region_memory_test
