#pragma once

#include "geometry/errors/geometry_errors.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace Vexa_runtimecore::Geometry {

// The operators' small list of shared pointers: room for ten inside the
// object, so that the few parts of a typical result cost no heap block,
// and a malloc block growing by half plus one beyond that.
template <typename T>
class Shared_ptr_array
{
public:
    using Element = std::shared_ptr<T>;
    static constexpr int inline_capacity = 10;

    Shared_ptr_array() noexcept
        : storage_(in_object())
    { }
    Shared_ptr_array(const Shared_ptr_array&) = delete;
    Shared_ptr_array& operator=(const Shared_ptr_array&) = delete;

    ~Shared_ptr_array()
    {
        clear();
        if (storage_ != in_object())
            std::free(storage_);
    }

    int size() const noexcept { return count_; }
    int capacity() const noexcept { return capacity_; }
    bool in_object_storage() const noexcept { return storage_ == in_object(); }

    Element& operator[](int index) noexcept { return storage_[index]; }
    const Element& operator[](int index) const noexcept { return storage_[index]; }

    // Takes a reference to value. A failed growth throws "bad allocation"
    // and leaves the array as it was.
    void push_back(const Element& value)
    {
        if (count_ + 1 > capacity_)
            push_back_grow();
        new (storage_ + count_) Element(value);
        ++count_;
    }

    // Releases every element's reference; the storage stays.
    void clear() noexcept
    {
        for (int i = 0; i < count_; ++i)
            storage_[i].~Element();
        count_ = 0;
    }

    // Moves the elements into storage for `capacity` of them: a heap block
    // above ten, the object's own room at ten or less (never below the
    // count). A block that cannot be had throws "bad allocation" and changes
    // nothing.
    void reserve(int capacity)
    {
        if (capacity < count_)
            capacity = count_;
        if (capacity <= inline_capacity) {
            if (storage_ == in_object())
                return;
            Element* block = storage_;
            relocate(in_object(), block, count_);
            storage_ = in_object();
            capacity_ = inline_capacity;
            std::free(block);
            return;
        }
        const std::uint64_t bytes = std::uint64_t(capacity) * sizeof(Element);
        // Refused before asking: malloc could grant a block whose size
        // wrapped around.
        if (bytes > std::numeric_limits<std::uint32_t>::max())
            throw_bad_allocation();
        auto* block = static_cast<Element*>(std::malloc(bytes));
        if (!block)
            throw_bad_allocation();
        relocate(block, storage_, count_);
        if (storage_ != in_object())
            std::free(storage_);
        storage_ = block;
        capacity_ = capacity;
    }

private:
    void push_back_grow()
    {
        const std::int64_t grown = (std::int64_t(count_) * 3 + 3) / 2 + 1;
        if (grown > std::numeric_limits<std::int32_t>::max())
            throw_bad_allocation();
        reserve(int(grown));
    }

    // The source and target never overlap here: one of them is always the
    // object's own room and the other a heap block, or two heap blocks.
    static void relocate(Element* target, Element* source, int count) noexcept
    {
        for (int i = 0; i < count; ++i) {
            new (target + i) Element(std::move(source[i]));
            source[i].~Element();
        }
    }

    Element* in_object() noexcept { return reinterpret_cast<Element*>(inline_storage_); }
    const Element* in_object() const noexcept { return reinterpret_cast<const Element*>(inline_storage_); }

    Element* storage_;
    int capacity_ = inline_capacity;
    int count_ = 0;
    alignas(Element) unsigned char inline_storage_[inline_capacity * sizeof(Element)];
};

} // namespace Vexa_runtimecore::Geometry
