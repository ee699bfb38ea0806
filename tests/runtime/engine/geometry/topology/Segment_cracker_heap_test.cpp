#include "geometry/topology/Segment_cracker.h"

#include "geometry/support/shape_fixtures.h"
#include "geometry/topology/Edit_shape.h"
#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Segment_cracker_heap_test {

using namespace Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Geometry::Testing;

// Fails the first, second, third ... allocation of the call until it runs
// through; after every failure the shape must lie as before, not swapped.
TEST(Segment_cracker_heap, an_allocation_failure_anywhere_leaves_the_coordinates_as_they_were)
{
    const std::function<void(Edit_shape&)> calls[] = {
        [](Edit_shape& shape) { Segment_cracker::crack(shape, nullptr, 0.001); },
        [](Edit_shape& shape) { Segment_cracker::test_non_simple(true, shape, nullptr, nullptr, 0.001); },
    };
    for (const auto& call : calls) {
        // Clean and large enough for the sweep: nothing may change.
        auto shape = std::make_shared<Edit_shape>();
        add_wkt(*shape, "POLYGON ((0 0, 0 10, 10 10, 10 0, 0 0), (2 2, 4 2, 4 4, 2 4, 2 2))");
        add_wkt(*shape, "LINESTRING (20 0, 21 3, 22 0, 23 3, 24 0, 25 3, 26 0, 30 -0.0)");
        const auto before = coordinate_bits(*shape);
        int failures = 0;
        for (int failing = 1;; ++failing) {
            heap_failing_allocation = failing;
            bool failed = false;
            try {
                call(*shape);
            } catch (...) {
                failed = true;
            }
            heap_failing_allocation = 0;
            ASSERT_EQ(coordinate_bits(*shape), before) << "allocation " << failing;
            if (!failed)
                break;
            ++failures;
        }
        EXPECT_GT(failures, 0);
    }
}

} // namespace Segment_cracker_heap_test
