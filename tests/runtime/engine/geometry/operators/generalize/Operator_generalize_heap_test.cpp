#include "geometry/operators/generalize/Operator_generalize.h"

#include "generalize_test_paths.h"

#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <memory>

namespace Operator_generalize_heap_test {

using namespace Vexa_runtimecore::Geometry;
using namespace generalize_test;

int allocations_of(void (*work)(const std::shared_ptr<Geometry>&), const std::shared_ptr<Geometry>& input)
{
    const int before = heap_allocations;
    work(input);
    return heap_allocations - before;
}

void single_form(const std::shared_ptr<Geometry>& input)
{
    Operator_generalize::local()->execute(input, 1.0, false, nullptr);
}

void cursor_form(const std::shared_ptr<Geometry>& input)
{
    Operator_generalize::local()->execute(std::make_shared<Simple_geometry_cursor>(input), 1.0, false, nullptr)->next();
}

TEST(Operator_generalize_heap, the_single_geometry_form_wraps_its_input_off_the_heap)
{
    Operator_generalize::local(); // the factory is made outside the counts

    // A point comes back as itself: wrapping it costs nothing at all, and
    // every copy of the pointer made inside is gone again.
    const std::shared_ptr<Geometry> point = std::make_shared<Point>(1, 2);
    EXPECT_EQ(allocations_of(single_form, point), 0);
    EXPECT_EQ(point.use_count(), 1);

    // Over a polyline both forms build the same result; the cursor form also
    // allocates its input cursor and its own cursor, the single form neither.
    Path zigzag;
    for (int i = 0; i < 50; ++i)
        zigzag.vertices.emplace_back(double(i), double(i % 2) * 3.0);
    const auto polyline = make_multi_path(false, { zigzag });
    const int single = allocations_of(single_form, polyline);
    EXPECT_GT(single, 0);
    EXPECT_EQ(allocations_of(cursor_form, polyline), single + 2);
    EXPECT_EQ(polyline.use_count(), 1);
}

} // namespace Operator_generalize_heap_test
