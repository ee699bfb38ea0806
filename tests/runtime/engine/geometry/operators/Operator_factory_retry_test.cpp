#include "geometry/operators/Operator.h"
#include "geometry/operators/Operator_factory_local.h"

#include "support/Fresh_process.h"
#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <new>

namespace Operator_factory_retry_test {

using namespace Vexa_runtimecore::Geometry;

// A process of its own, so that this is the first request. Memory runs out
// while the factory is being built; nothing half-made may stay behind.
TEST(Operator_factory_retry, a_failed_creation_is_tried_again_by_the_next_request)
{
    if (run_in_fresh_process())
        return;
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        heap_failing_allocation = failing;
        EXPECT_THROW(Operator_factory_local::get_instance(), std::bad_alloc);
        heap_failing_allocation = 0;
    }
    const auto& factory = Operator_factory_local::get_instance();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->get_operator(Operator_type::Boundary)->get_type(), Operator_type::Boundary);
    EXPECT_EQ(&factory, &Operator_factory_local::get_instance());
}

} // namespace Operator_factory_retry_test
