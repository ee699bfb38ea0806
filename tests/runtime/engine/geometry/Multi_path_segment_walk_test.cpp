/*
 * Replaces the global allocation functions with counting ones to show that walking a million
 * polygon segments through one iterator takes nothing from the heap.
 */
#include "geometry/Multi_path_impl.h"
#include "geometry/Multi_path_impl_Segment_iterator_impl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations { 0 };
} // namespace

// Every heap allocation of this binary is counted.
void* operator new(std::size_t size)
{
    allocations.fetch_add(1);
    // malloc(0) may return null, which would look like exhausted memory, so at least one byte is
    // requested.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace Vexa_runtimecore::Geometry;

TEST(Multi_path_segment_walk, a_million_segments_allocate_nothing)
{
    Multi_path_impl mp(true);
    mp.reserve(1000000);
    for (int p = 0; p < 10; ++p) {
        mp.start_path(p, 0);
        for (int i = 1; i < 100000; ++i)
            mp.line_to(p + i * 1e-5, i % 7);
    }
    // Created before the count is read, so its own allocation stays out of the comparison.
    auto it = mp.query_segment_iterator();
    double sum = 0;
    int segments = 0;
    const long before = allocations.load();
    while (it->next_path())
        while (Segment* s = it->next_segment()) {
            sum += s->get_end_xy().y;
            ++segments;
        }
    EXPECT_EQ(allocations.load(), before);
    // Each of the 10 paths has 100000 vertices, and its closing segment makes 100000 segments.
    EXPECT_EQ(segments, 1000000);
    EXPECT_GT(sum, 0);
}

} // namespace
