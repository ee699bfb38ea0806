#pragma once

#include "common/json/JSON_node_arena.h"

#include <cstddef>

namespace Vexa_runtimecore::Common {

// The allocator of the containers' element vectors and member maps: storage
// made while a tree is built comes from the builder's arena, storage made
// later (appending, setting a member, copying) from the heap, and any
// instance releases either, so it is stateless and all instances are equal.
template <typename T>
class JSON_tree_allocator
{
public:
    using value_type = T;

    JSON_tree_allocator() = default;
    template <typename U>
    JSON_tree_allocator(const JSON_tree_allocator<U>&)
    { }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= 8, "storage is carved at 8-byte steps");
        return static_cast<T*>(JSON_node_arena::allocate_storage(count * sizeof(T)));
    }
    void deallocate(T* storage, std::size_t) noexcept { JSON_node_arena::deallocate_storage(storage); }

    template <typename U>
    bool operator==(const JSON_tree_allocator<U>&) const
    {
        return true;
    }
    template <typename U>
    bool operator!=(const JSON_tree_allocator<U>&) const
    {
        return false;
    }
};

} // namespace Vexa_runtimecore::Common
