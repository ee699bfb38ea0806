/*
 * Wraps geometries living on the stack in shared pointers and checks that this neither allocates
 * nor frees heap memory. The heap counters are read before the holder is made and again after its
 * scope has ended.
 */
#include "geometry/accelerators/make_unowned_geometry.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <memory>

namespace make_unowned_geometry_heap_test {

using namespace Vexa_runtimecore::Geometry;

// What an operation taking a shared geometry does with it: keeps copies.
template <typename T>
int point_count_through_copies(const std::shared_ptr<T>& shared)
{
    // The caller's pointer, this copy and the base class pointer make three references, so
    // counting works although nothing is owned.
    std::shared_ptr<T> copy = shared;
    std::shared_ptr<const Geometry> as_base = copy;
    EXPECT_EQ(shared.use_count(), 3);
    return static_cast<const T&>(*as_base).get_point_count();
}

template <typename T, typename Make>
void check_unowned(T& geometry, Make make)
{
    const int allocations = heap_allocations;
    const int frees = heap_frees;
    {
        // The holder has to die inside this block, so that a delete by the last reference would
        // show in the counts below.
        const auto holder = make(geometry);
        EXPECT_EQ(holder.get(), &geometry);
        EXPECT_EQ(point_count_through_copies(holder.shared()), 3);
        EXPECT_EQ(holder.shared().use_count(), 1);
    }
    EXPECT_EQ(heap_allocations - allocations, 0);
    EXPECT_EQ(heap_frees - frees, 0) << "releasing the last reference deleted the geometry";
    EXPECT_EQ(geometry.get_point_count(), 3) << "the geometry stays with its owner";
}

TEST(make_unowned_geometry, wraps_a_stack_geometry_without_allocating_or_deleting_it)
{
    Polygon polygon;
    polygon.start_path(0, 0);
    polygon.line_to(0, 1);
    polygon.line_to(1, 1);
    check_unowned(polygon, make_unowned_polygon);

    Polyline polyline;
    polyline.start_path(0, 0);
    polyline.line_to(1, 0);
    polyline.line_to(2, 1);
    check_unowned(polyline, make_unowned_polyline);
}

} // namespace make_unowned_geometry_heap_test
