/*
 * Runs a builder again and again, failing its first allocation, then its second and so on, until a
 * run ends without reaching the chosen one. Each run frees its result while still armed, so the
 * live count read afterwards covers that run alone.
 */
#include "region_memory.h"

#include "failing_malloc.h"

#include <gtest/gtest.h>

namespace region_memory {

namespace {

// One call with the n-th allocation failing; true when it was reached.
bool call_failing(Slot slot, const Values& given, const double* spheroid, long n)
{
    Values values = given;
    failing_malloc::arm(n);
    pe_horizon* h = slot(spheroid, values.data());
    if (h != nullptr)
        for (int k = 0; k < h[0].count; ++k) {
            EXPECT_GT(h[k].npoints, 3);
            // With 5 points the last pair lies at indices 8 and 9.
            EXPECT_EQ(h[k].points[0], h[k].points[2 * (h[k].npoints - 1)]);
            EXPECT_EQ(h[k].points[1], h[k].points[2 * h[k].npoints - 1]);
        }
    pe_horizon_array_free(h);
    return failing_malloc::disarm();
}

} // namespace

int fail_each_allocation(Slot slot, const Values& values, const double* spheroid)
{
    int runs = 0;
    for (long n = 1;; ++n) {
        const bool reached = call_failing(slot, values, spheroid, n);
        EXPECT_EQ(failing_malloc::live(), 0) << "allocation " << n << " failed";
        ++runs;
        // The run without a failure counts too: 4 allocations give 5.
        if (!reached)
            return runs;
    }
}

Values values_with(int index, double value)
{
    Values values {};
    values[static_cast<std::size_t>(index)] = value;
    return values;
}

} // namespace region_memory
