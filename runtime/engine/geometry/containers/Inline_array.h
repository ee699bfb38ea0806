#pragma once

#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

// The engine's small dynamic array: room for N elements inside the object,
// one heap block growing by half plus one beyond that. Trivially copyable
// elements are moved as raw memory (malloc, realloc, memmove); other elements
// (the blocks of a block list, whose data pointer may point into themselves)
// are moved one by one by move construction.
template <typename T, int N>
class Inline_array
{
    static_assert(N >= 0, "in-object capacity must not be negative");
    static constexpr bool raw = std::is_trivially_copyable_v<T>;

public:
    Inline_array() noexcept
        : data_(in_object())
        , capacity_(N)
    { }

    Inline_array(const Inline_array& other)
        : Inline_array()
    {
        append(other);
    }

    Inline_array(Inline_array&& other) noexcept
        : Inline_array()
    {
        take(other);
    }

    Inline_array& operator=(const Inline_array&) = delete;
    Inline_array& operator=(Inline_array&&) = delete;

    ~Inline_array()
    {
        if constexpr (!raw)
            destroy(0, size_);
        size_ = 0;
        if (data_ != in_object())
            std::free(data_);
    }

    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    int capacity() const noexcept { return capacity_; }
    int size() const noexcept { return size_; }
    bool in_object_storage() const noexcept { return data_ == in_object(); }

    T& operator[](int index) noexcept { return data_[index]; }
    const T& operator[](int index) const noexcept { return data_[index]; }

    void reserve(int n)
    {
        if (n <= N) {
            if (data_ == in_object())
                return;
            T* block = data_;
            relocate(in_object(), block, size_);
            data_ = in_object();
            capacity_ = N;
            std::free(block);
            return;
        }
        const std::uint64_t bytes = std::uint64_t(n) * sizeof(T);
        // Refused before allocating: a 64-bit malloc could grant a wrapped,
        // too small count.
        if (bytes > std::numeric_limits<std::uint32_t>::max())
            throw_bad_allocation();
        T* block = nullptr;
        if constexpr (raw) {
            if (data_ != in_object()) {
                block = static_cast<T*>(std::realloc(data_, bytes));
                if (!block)
                    throw_bad_allocation();
                data_ = block;
                capacity_ = n;
                return;
            }
        }
        block = static_cast<T*>(std::malloc(bytes));
        if (!block)
            throw_bad_allocation();
        relocate(block, data_, size_);
        if (data_ != in_object())
            std::free(data_);
        data_ = block;
        capacity_ = n;
    }

    void resize(int n)
    {
        if (n < 0)
            throw_invalid_argument();
        if (capacity_ < n)
            reserve(grown(n, 0));
        set_count(n);
    }

    void resize(int n, const T& value)
    {
        static_assert(raw, "filled resize is for raw elements");
        const T copy = value;
        const int old_size = size_;
        resize(n);
        if (n > old_size)
            std::fill(data_ + old_size, data_ + n, copy);
    }

    void resize_capped(int n, int limit)
    {
        if (n < 0)
            throw_invalid_argument();
        cap_growth(n, limit);
        resize(n);
    }

    void resize_capped(int n, const T& value, int limit)
    {
        if (n < 0)
            throw_invalid_argument();
        const T copy = value;
        cap_growth(n, limit);
        resize(n, copy);
    }

    void push_back(const T& value)
    {
        static_assert(raw, "push_back is for raw elements");
        const T copy = value; // may be an element of this array
        if (capacity_ < size_ + 1)
            reserve(grown(size_, 1));
        data_[size_] = copy;
        ++size_;
    }

    void append(const Inline_array& other)
    {
        static_assert(raw, "append is for raw elements");
        if (&other == this)
            throw_invalid_argument();
        const int k = other.size_;
        if (k == 0)
            return;
        if (capacity_ < size_ + k)
            reserve(grown(size_, k));
        std::memcpy(static_cast<void*>(data_ + size_), other.data_, std::size_t(k) * sizeof(T));
        size_ += k;
    }

    void fill(int start, int count, const T& value) { std::fill(data_ + start, data_ + start + count, value); }

    void copy_range(int start, int count, const Inline_array& src, int src_start, bool forward, int stride)
    {
        static_assert(raw, "copy_range is for raw elements");
        if (forward) {
            if (src.data_ == data_ && start == src_start)
                return;
            std::memmove(static_cast<void*>(data_ + start), src.data_ + src_start, std::size_t(count) * sizeof(T));
            return;
        }
        if (src.data_ == data_ && overlap(start, src_start, count))
            throw_out_of_range();
        for (int j = 0; (j + 1) * stride <= count; ++j)
            std::memcpy(static_cast<void*>(data_ + start + j * stride),
                src.data_ + src_start + count - (j + 1) * stride, std::size_t(stride) * sizeof(T));
    }

    void swap_reversed(int start, int count, Inline_array& other, int other_start, int stride)
    {
        check_groups(count, stride);
        if (other.data_ == data_ && overlap(start, other_start, count))
            throw_out_of_range();
        for (int j = 0; j < count / stride; ++j)
            for (int i = 0; i < stride; ++i)
                std::swap(data_[start + j * stride + i], other.data_[other_start + count - (j + 1) * stride + i]);
    }

    void reverse_groups(int start, int count, int stride)
    {
        check_groups(count, stride);
        if (count < 2)
            return;
        for (int c = 0; c < count / 2; c += stride)
            for (int i = 0; i < stride; ++i)
                std::swap(data_[start + c + i], data_[start + count - c - stride + i]);
    }

private:
    // With no in-object room (N = 0) the in-object state has no data at all.
    T* in_object() noexcept
    {
        if constexpr (N == 0)
            return nullptr;
        else
            return reinterpret_cast<T*>(storage_);
    }
    const T* in_object() const noexcept
    {
        if constexpr (N == 0)
            return nullptr;
        else
            return reinterpret_cast<const T*>(storage_);
    }

    // floor((3 * size + 3 * added) / 2) + 1, refused when it leaves 32 bits.
    static int grown(int size, int added)
    {
        const std::int64_t want = (3 * std::int64_t(size) + 3 * std::int64_t(added)) / 2 + 1;
        if (want > std::numeric_limits<std::int32_t>::max())
            throw_bad_allocation();
        return int(want);
    }

    void cap_growth(int n, int limit)
    {
        if (capacity_ < n && limit >= n) {
            const int want = std::min(grown(n, 0), limit);
            if (want > capacity_)
                reserve(want);
        }
    }

    static bool overlap(int a, int b, int count) { return a < b + count && b < a + count; }

    static void check_groups(int count, int stride)
    {
        if (stride <= 0 || count % stride != 0)
            throw_invalid_argument();
    }

    void set_count(int n)
    {
        if constexpr (!raw) {
            for (int i = size_; i < n; ++i)
                new (data_ + i) T();
            destroy(n, size_);
        }
        size_ = n;
    }

    void destroy(int from, int to)
    {
        for (int i = from; i < to; ++i)
            data_[i].~T();
    }

    // Moves count elements into other storage; overlapping runs are moved in
    // the direction that reads each source before it is overwritten.
    static void relocate(T* to, T* from, int count)
    {
        if (count <= 0 || to == from)
            return;
        if constexpr (raw) {
            std::memmove(static_cast<void*>(to), from, std::size_t(count) * sizeof(T));
        } else {
            if (to < from || to >= from + count) {
                for (int i = 0; i < count; ++i)
                    move_one(to + i, from + i);
            } else {
                for (int i = count - 1; i >= 0; --i)
                    move_one(to + i, from + i);
            }
        }
    }

    static void move_one(T* to, T* from)
    {
        new (to) T(std::move(*from));
        from->~T();
    }

    void take(Inline_array& other) noexcept
    {
        if (other.data_ == other.in_object()) {
            relocate(data_, other.data_, other.size_);
            size_ = other.size_;
            other.size_ = 0;
            return;
        }
        data_ = std::exchange(other.data_, other.in_object());
        capacity_ = std::exchange(other.capacity_, N);
        size_ = std::exchange(other.size_, 0);
    }

    T* data_;
    std::int32_t capacity_;
    std::int32_t size_ = 0;
    alignas(T) alignas(8) unsigned char storage_[N > 0 ? N * sizeof(T) : 1];
};

} // namespace Vexa_runtimecore::Geometry
