/*
 * Replaces the binary's global operator new and delete, adding each request to two running totals
 * that freeing never lowers, so a reader takes differences.
 */
#include "cim_rasterizer/model/heap_bytes.h"

#include <cstdlib>
#include <new>

std::atomic<std::int64_t> heap_bytes { 0 };
std::atomic<std::int64_t> heap_allocations { 0 };

void* operator new(std::size_t size)
{
    heap_bytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    heap_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhausted memory.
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
    operator delete(p);
}
