#pragma once

#include "geometry/containers/Static_allocator_storage.h"

#include <cstddef>
#include <new>

namespace Vexa_runtimecore::Geometry {

// Serves an allocation from a caller's storage area when it fits and the area
// is free, from the heap otherwise; correctness never depends on the area.
// Usable with std::allocate_shared to keep a short-lived shared pointer's
// control block (and object) off the heap.
template <typename T>
class Static_allocator
{
public:
    using value_type = T;

    // null: heap only.
    explicit Static_allocator(Static_allocator_storage* storage) noexcept
        : storage_(storage)
    { }
    template <typename U>
    Static_allocator(const Static_allocator<U>& other) noexcept
        : storage_(other.storage())
    { }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (storage_ && !storage_->in_use && alignof(T) <= 8 && bytes <= std::size_t(storage_->capacity)) {
            storage_->in_use = 1;
            return static_cast<T*>(storage_->buffer);
        }
        return static_cast<T*>(::operator new(bytes));
    }

    void deallocate(T* p, std::size_t) noexcept
    {
        // Equality with the buffer is the only test of ownership.
        if (storage_ && storage_->in_use && static_cast<void*>(p) == storage_->buffer) {
            storage_->in_use = 0;
            return;
        }
        // GCC follows the area's pointer into this branch, which it never
        // takes, where the area lives on the caller's stack.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
        ::operator delete(p);
#pragma GCC diagnostic pop
    }

    Static_allocator_storage* storage() const noexcept { return storage_; }

private:
    Static_allocator_storage* storage_;
};

template <typename T, typename U>
bool operator==(const Static_allocator<T>& a, const Static_allocator<U>& b) noexcept
{
    return a.storage() == b.storage();
}

template <typename T, typename U>
bool operator!=(const Static_allocator<T>& a, const Static_allocator<U>& b) noexcept
{
    return !(a == b);
}

} // namespace Vexa_runtimecore::Geometry
