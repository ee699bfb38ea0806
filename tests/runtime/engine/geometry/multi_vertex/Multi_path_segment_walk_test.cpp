/*
 * Walks multipaths with the segment iterator and compares the heap allocation count before and
 * after, so a walk that allocates for its segments fails.
 */
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

namespace Multi_path_segment_walk_test {

using namespace Vexa_runtimecore::Geometry;

TEST(Multi_path_segment_walk, a_million_segments_allocate_nothing)
{
    Multi_path_impl mp(true);
    mp.reserve(1000000);
    for (int p = 0; p < 10; ++p) {
        mp.start_path(p, 0);
        // 99,999 line_to calls after start_path make 100,000 vertices. With the closing segment a
        // ring has as many segments, so ten rings give 1,000,000.
        for (int i = 1; i < 100000; ++i)
            mp.line_to(p + i * 1e-5, i % 7);
    }
    auto it = mp.query_segment_iterator();
    double sum = 0;
    int segments = 0;
    // Read after the iterator is made, so only the walk itself is counted.
    const long before = heap_allocations.load();
    while (it->next_path())
        while (Segment* s = it->next_segment()) {
            sum += s->get_end_xy().y;
            ++segments;
        }
    EXPECT_EQ(heap_allocations.load(), before);
    EXPECT_EQ(segments, 1000000);
    EXPECT_GT(sum, 0);
}

// The first segment gives the iterator's line the multipath's description;
// the others only take the values of their ends.
TEST(Multi_path_segment_walk, segments_with_z_allocate_nothing_after_the_first)
{
    Multi_path_impl mp(false);
    mp.start_path(Point(0, 0, 0));
    for (int i = 1; i < 1000; ++i)
        mp.line_to(Point(i, i % 7, i));
    auto it = mp.query_segment_iterator();
    ASSERT_TRUE(it->next_path());
    ASSERT_NE(it->next_segment(), nullptr);
    double sum = 0;
    const long before = heap_allocations.load();
    while (Segment* s = it->next_segment())
        sum += s->get_end_attribute(1, Semantics::z, 0);
    EXPECT_EQ(heap_allocations.load(), before);
    // The z values 1 to 999 add up to 499,500; the first segment, taken before the sum began,
    // ended at z 1.
    EXPECT_EQ(sum, 999.0 * 1000 / 2 - 1);
}

} // namespace Multi_path_segment_walk_test
