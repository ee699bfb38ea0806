/*
 * Counts allocations and frees around malloc and free, and can make a chosen allocation fail.
 */
#include "support/Heap_counts.h"

#include <cstdlib>
#include <new>

std::atomic<int> heap_allocations { 0 };
std::atomic<int> heap_frees { 0 };
std::atomic<int> heap_failing_allocation { 0 };

void* operator new(std::size_t bytes)
{
    ++heap_allocations;
    // Set to 3, it lets two allocations pass, fails the third and rests at 0.
    if (heap_failing_allocation.load() > 0 && --heap_failing_allocation == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(bytes ? bytes : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    if (p)
        ++heap_frees;
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
