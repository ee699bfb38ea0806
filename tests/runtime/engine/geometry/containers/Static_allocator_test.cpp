/*
 * Checks an allocator that serves one allocation at a time from a fixed area and sends the rest to
 * the heap. Each test takes a snapshot of the global heap counters, allocates and releases, and
 * compares the counters and the area's in_use mark with what should have happened.
 */
#include "geometry/containers/Static_allocator.h"
#include "geometry/containers/Static_shared_ptr.h"

#include "support/Heap_counts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Vexa_runtimecore::Geometry;

// The extra doubles make the object clearly larger than the 16-byte area used in one of the tests.
struct Payload
{
    explicit Payload(int v)
        : value(v)
    { }
    int value;
    double more[4] = {};
};

// The counters are copied when the object is made, so it must be declared right before the steps
// to be measured; whatever happened earlier is left out.
struct Counts
{
    int allocations = heap_allocations;
    int frees = heap_frees;
    int new_allocations() const { return heap_allocations - allocations; }
    int new_frees() const { return heap_frees - frees; }
};

TEST(Static_allocator, holder_makes_its_object_without_the_heap_and_frees_its_area)
{
    const Counts counts;
    {
        Static_shared_ptr<Payload> holder(42);
        EXPECT_EQ(holder.get()->value, 42);
        EXPECT_EQ(holder.storage().in_use, 1);
        // The object lies inside the holder's own bytes.
        const auto* object = reinterpret_cast<const unsigned char*>(holder.get());
        const auto* buffer = static_cast<const unsigned char*>(holder.storage().buffer);
        EXPECT_GE(object, buffer);
        EXPECT_LE(object + sizeof(Payload), buffer + holder.storage().capacity);
    }
    EXPECT_EQ(counts.new_allocations(), 0);

    // allocate_shared asks for the object and its reference counts together, so the area is sized
    // by static_shared_bytes and not by sizeof(Payload).
    Static_allocator_area<static_shared_bytes<Payload>> area;
    auto shared = std::allocate_shared<Payload>(Static_allocator<Payload>(&area), 7);
    EXPECT_EQ(area.in_use, 1);
    shared.reset();
    EXPECT_EQ(area.in_use, 0);
    EXPECT_EQ(counts.new_allocations(), 0);
}

TEST(Static_allocator, a_second_allocation_while_the_first_is_live_goes_to_the_heap)
{
    Static_allocator_area<static_shared_bytes<Payload>> area;
    const Static_allocator<Payload> allocator(&area);
    auto first = std::allocate_shared<Payload>(allocator, 1);
    // The snapshot comes after the first allocation, so the one new allocation counted below
    // belongs to the second object.
    const Counts counts;
    auto second = std::allocate_shared<Payload>(allocator, 2);
    EXPECT_EQ(counts.new_allocations(), 1);
    second.reset();
    EXPECT_EQ(counts.new_frees(), 1);
    EXPECT_EQ(area.in_use, 1); // still the first one's
    EXPECT_EQ(first->value, 1);
}

TEST(Static_allocator, too_large_or_no_area_goes_to_the_heap)
{
    Static_allocator_area<16> small;
    const Counts counts;
    auto big = std::allocate_shared<Payload>(Static_allocator<Payload>(&small), 3);
    EXPECT_EQ(small.in_use, 0);
    EXPECT_EQ(counts.new_allocations(), 1);
    auto heap_only = std::allocate_shared<Payload>(Static_allocator<Payload>(nullptr), 4);
    EXPECT_EQ(counts.new_allocations(), 2);
    big.reset();
    heap_only.reset();
    EXPECT_EQ(counts.new_frees(), 2);
}

// Two requests of 4 doubles, 32 bytes each, would fit in 64 bytes, yet the area serves only one.
// deallocate must therefore decide by the pointer and not by in_use: releasing the heap block
// leaves the area taken, and releasing the area's pointer adds no heap free.
TEST(Static_allocator, deallocating_a_foreign_pointer_frees_it_to_the_heap_while_the_area_is_in_use)
{
    Static_allocator_area<64> area;
    Static_allocator<double> allocator(&area);
    double* in_area = allocator.allocate(4);
    EXPECT_EQ(static_cast<void*>(in_area), area.buffer);
    const Counts counts;
    double* on_heap = allocator.allocate(4);
    EXPECT_EQ(counts.new_allocations(), 1);
    allocator.deallocate(on_heap, 4);
    EXPECT_EQ(counts.new_frees(), 1);
    EXPECT_EQ(area.in_use, 1);
    allocator.deallocate(in_area, 4);
    EXPECT_EQ(area.in_use, 0);
    EXPECT_EQ(counts.new_frees(), 1);
}

} // namespace
