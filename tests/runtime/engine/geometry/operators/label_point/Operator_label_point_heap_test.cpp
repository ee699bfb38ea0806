#include "geometry/operators/label_point/Operator_label_point.h"

#include "geometry/model/Point.h"
#include "geometry/operators/Operator_factory_local.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <memory>

namespace Operator_label_point_heap_test {

using namespace Vexa_runtimecore::Geometry;

// The single-geometry form goes through the cursor form with its input cursor
// in the holder's own bytes: the label cursor is the one allocation of a
// point's label, and no copy of the input is kept once it returns.
TEST(Operator_label_point_heap, the_single_form_allocates_only_the_label_cursor)
{
    const auto label = std::static_pointer_cast<Operator_label_point>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Label_point));
    const std::shared_ptr<Geometry> point = std::make_shared<Point>(3, 4);
    const int allocations = heap_allocations;
    const auto result = label->execute(point, nullptr);
    EXPECT_EQ(heap_allocations - allocations, 1);
    EXPECT_EQ(result, point);
    EXPECT_EQ(point.use_count(), 2);
}

} // namespace Operator_label_point_heap_test
