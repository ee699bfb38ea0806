#include "geometry/topology_operators/buffer/Operator_buffer.h"

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Operator_buffer_heap_test {

using namespace Vexa_runtimecore::Geometry;

const Operator_buffer& buffer_operator()
{
    static const auto op = std::static_pointer_cast<Operator_buffer>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Buffer));
    return *op;
}

TEST(Operator_buffer_heap, the_single_form_wraps_its_input_off_the_heap)
{
    buffer_operator(); // the factory is made outside the counts
    const std::shared_ptr<Geometry> point = std::make_shared<Point>(1.0, 2.0);
    const std::vector<double> distances { 1.0 };

    int before = heap_allocations;
    const auto single = buffer_operator().execute(point, nullptr, 1.0, nullptr);
    const int single_count = heap_allocations - before;

    before = heap_allocations;
    const auto cursor = buffer_operator().execute(
        std::make_shared<Simple_geometry_cursor>(point), nullptr, distances, false, nullptr);
    const auto through_cursor = cursor->next();
    const int cursor_count = heap_allocations - before;

    // The same disc from both; the cursor form also makes its input cursor
    // and its own cursor on the heap, the single form neither.
    EXPECT_TRUE(single->equals(*through_cursor));
    EXPECT_EQ(cursor_count, single_count + 2);
    EXPECT_EQ(point.use_count(), 2); // the cursor form's input still holds it
}

} // namespace Operator_buffer_heap_test
