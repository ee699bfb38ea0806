#include "geometry/containers/Static_shared_ptr.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vexa_runtimecore::Geometry;

// An operator's single-geometry form hands the cursor on as the abstract kind.
std::shared_ptr<Geometry> first_of(std::shared_ptr<Geometry_cursor> cursor)
{
    return cursor->next();
}

TEST(Simple_geometry_cursor_holder, wraps_one_geometry_without_the_heap_and_frees_its_area)
{
    const std::shared_ptr<Geometry> point = std::make_shared<Point>(3, 4);
    const int allocations = heap_allocations;
    const int frees = heap_frees;
    {
        Static_shared_ptr<Simple_geometry_cursor> holder(point);
        // Cursor and control block lie in the holder's own bytes.
        EXPECT_EQ(holder.storage().in_use, 1);
        const auto* cursor = reinterpret_cast<const unsigned char*>(holder.get());
        const auto* buffer = static_cast<const unsigned char*>(holder.storage().buffer);
        EXPECT_GE(cursor, buffer);
        EXPECT_LE(cursor + sizeof(Simple_geometry_cursor), buffer + holder.storage().capacity);

        EXPECT_EQ(holder->get_geometry_id(), -1);
        EXPECT_EQ(first_of(holder.shared()), point);
        EXPECT_EQ(holder->get_geometry_id(), 0);
        EXPECT_EQ(holder->next(), nullptr);
        EXPECT_EQ(point.use_count(), 2);
    }
    // The cursor is gone (its share of the geometry released) and its memory
    // went back to the area, not to the heap.
    EXPECT_EQ(point.use_count(), 1);
    EXPECT_EQ(heap_allocations - allocations, 0);
    EXPECT_EQ(heap_frees - frees, 0);
}

} // namespace
