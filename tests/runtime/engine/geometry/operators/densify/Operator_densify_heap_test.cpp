#include "geometry/operators/densify/Operator_densify.h"

#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <memory>

namespace Operator_densify_heap_test {

using namespace Vexa_runtimecore::Geometry;

std::shared_ptr<Geometry> zigzag()
{
    auto line = std::make_shared<Polyline>();
    auto& mp = static_cast<Multi_path_impl&>(*line->get_impl());
    mp.start_path(0, 0);
    for (int i = 1; i < 50; ++i)
        mp.line_to(i * 10, (i % 2) * 10);
    return line;
}

// The single-geometry form runs its input cursor in a Static_shared_ptr and
// its densify cursor on the stack: neither touches the heap.
TEST(Operator_densify_single_geometry_form, allocates_nothing_for_its_cursors)
{
    const auto op = Operator_densify::local();
    const std::shared_ptr<Geometry> point = std::make_shared<Point>(3, 4);
    int allocations = heap_allocations;
    EXPECT_EQ(op->execute(point, 1, 1, 1, nullptr), point);
    EXPECT_EQ(heap_allocations - allocations, 0);
    // Every copy of the holder's pointer is gone.
    EXPECT_EQ(point.use_count(), 1);

    // Over a line it allocates only the result: the cursor form's two
    // cursors fewer, and the same vertices.
    const std::shared_ptr<Geometry> line = zigzag();
    allocations = heap_allocations;
    const std::shared_ptr<Geometry> single = op->execute(line, 3, -1, -1, nullptr);
    const int single_allocations = heap_allocations - allocations;
    allocations = heap_allocations;
    const std::shared_ptr<Geometry> streamed
        = op->execute(std::make_shared<Simple_geometry_cursor>(line), 3, -1, -1, nullptr)->next();
    const int cursor_allocations = heap_allocations - allocations;
    EXPECT_EQ(single_allocations, cursor_allocations - 2);
    EXPECT_TRUE(single->equals(*streamed));
    EXPECT_GT(static_cast<const Multi_path_impl&>(*single->get_impl()).get_point_count(), 50);
    EXPECT_EQ(line.use_count(), 1);
}

} // namespace Operator_densify_heap_test
