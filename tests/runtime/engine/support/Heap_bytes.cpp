/*
 * Replaces the global operator new and delete with malloc and free, and keeps a running total of
 * the bytes held and its peak. The replaced operators pass through allocate() and release(), which
 * adjust the total by the same measure, so a freed block takes off what it added.
 */
#include "support/Heap_bytes.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> held { 0 };
std::atomic<std::size_t> peak { 0 };

void* allocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    // The usable size may exceed the size asked for. The sum comes from the atomic addition
    // itself, so no other thread's change slips in between.
    const std::size_t now = held += malloc_usable_size(block);
    std::size_t seen = peak.load();
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a peak as
    // high.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) { }
    return block;
}

void release(void* block) noexcept
{
    if (block == nullptr)
        return;
    held -= malloc_usable_size(block);
    std::free(block);
}

} // namespace

std::size_t heap_bytes_held()
{
    return held.load();
}

std::size_t heap_bytes_peak()
{
    return peak.load();
}

void reset_heap_bytes_peak()
{
    peak = held.load();
}

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    release(block);
}

void operator delete[](void* block) noexcept
{
    release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}
