// The two-point equidistant's band and outline when memory runs short:
// whichever allocation fails, the builders give null or a whole closed ring
// and hold nothing afterwards, for the general band and the two along
// meridians through a pole.

#include "failing_malloc.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon.h"

#include <gtest/gtest.h>

namespace {

const double sphere[2] = { 6378137.0, 0.0 };
constexpr double degree = 0.017453292519943295;

using Slot = pe_horizon* (*)(const double* spheroid, double* values);

// One call with the n-th allocation failing; true when it was reached.
bool call_failing(Slot slot, const double* points, long n)
{
    double values[16] = {};
    values[8] = points[0] * degree;
    values[3] = points[1] * degree;
    values[9] = points[2] * degree;
    values[4] = points[3] * degree;
    failing_malloc::arm(n);
    pe_horizon* h = slot(sphere, values);
    if (h != nullptr) {
        EXPECT_GT(h->npoints, 3);
        EXPECT_EQ(h->points[0], h->points[2 * (h->npoints - 1)]);
        EXPECT_EQ(h->points[1], h->points[2 * h->npoints - 1]);
    }
    pe_horizon_array_free(h);
    return failing_malloc::disarm();
}

// Fails each allocation of one call in turn; the number of calls made.
int fail_each_allocation(Slot slot, const double* points)
{
    int runs = 0;
    for (long n = 1;; ++n) {
        const bool reached = call_failing(slot, points, n);
        EXPECT_EQ(failing_malloc::live(), 0) << "allocation " << n << " failed";
        ++runs;
        if (!reached)
            return runs;
    }
}

} // namespace

TEST(Pe_two_point_region_memory, short_memory_loses_nothing)
{
    const pe_projinfo_def* method = pe_projinfolist_entry_by_code(43031);
    ASSERT_NE(method, nullptr);
    // P1 and P2 (longitude, latitude in degrees): a general band near a
    // pole, an antipode at a pole and antipodes on opposite meridians.
    const double cases[][4] = { { 0, 80, 170, 80 }, { 0, -90, 40, 10 }, { -30, -10, 150, -12 } };
    for (const auto& points : cases) {
        SCOPED_TRACE(testing::Message() << points[0] << " " << points[1] << " " << points[2] << " " << points[3]);
        // Each band keeps several buffers and grows them as it goes.
        EXPECT_GT(fail_each_allocation(method->horizon_gcs, points), 3);
        EXPECT_GT(fail_each_allocation(method->horizon_pcs, points), 3);
    }
}
