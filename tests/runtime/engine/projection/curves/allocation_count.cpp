/*
 * Replaces the global operator new and delete so that a new adds to an atomic counter before
 * malloc supplies its memory, and allocation_count reads the total.
 */
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations { 0 };

} // namespace

long allocation_count()
{
    return allocations;
}

void* operator new(std::size_t size)
{
    // The count goes up before malloc runs, so a request that then fails with bad_alloc is counted
    // as well.
    ++allocations;
    if (void* memory = std::malloc(size != 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
