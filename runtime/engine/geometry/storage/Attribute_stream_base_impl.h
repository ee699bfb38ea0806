#pragma once

#include "geometry/containers/Block_array.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/storage/Attribute_stream_internal_.h"
#include "geometry/storage/stream_elements.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Blocks of 256 KiB for every element type.
template <typename T>
constexpr int stream_block_size()
{
    return int((256 * 1024) / sizeof(T));
}

// The typed work of an attribute stream over its block array: argument checks,
// the valid-size rule, hashing, comparison and the editing runs. Streams of
// the same element type meet here; the stream classes only convert and
// dispatch.
template <typename T>
class Attribute_stream_base_impl : public Attribute_stream_internal_
{
public:
    Attribute_stream_base_impl()
        : array_(stream_block_size<T>())
    { }
    explicit Attribute_stream_base_impl(int count)
        : array_(stream_block_size<T>(), count)
    { }
    Attribute_stream_base_impl(int count, T value)
        : array_(stream_block_size<T>(), count, value)
    { }
    explicit Attribute_stream_base_impl(Block_array<T>&& array)
        : array_(std::move(array))
    { }

    Block_array<T>& array() noexcept { return array_; }
    const Block_array<T>& array() const noexcept { return array_; }
    int size() const noexcept { return array_.size(); }
    T read(int index) const noexcept { return array_[index]; }
    void write(int index, T value) noexcept { array_[index] = value; }

    void resize(int new_size)
    {
        if (new_size < 0)
            throw_invalid_argument();
        array_.set_size(new_size);
    }

    void resize(int new_size, T value)
    {
        if (new_size < 0)
            throw_invalid_argument();
        array_.set_size(new_size, value);
    }

    void resize_exact(int new_size)
    {
        if (new_size < 0)
            throw_invalid_argument();
        array_.set_size_exact(new_size);
    }

    // The size rounded up to whole blocks.
    int rounded(int new_size) const
    {
        if (new_size < 0)
            throw_invalid_argument();
        const std::int64_t b = array_.block_size();
        return int((std::int64_t(new_size) + b - 1) >> array_.shift() << array_.shift());
    }

    int calculate_hash(int seed, int start, int end) const
    {
        for_each_run(std::max(start, 0), std::min(end, size()), [&](const T* run, int n, int) {
            for (int i = 0; i < n; ++i)
                seed = stream_elements::hash_step(seed, run[i]);
        });
        return seed;
    }

    bool equals(const Attribute_stream_base_impl& other, int start, int end) const
    {
        if (size() < end || other.size() < end)
            return false;
        bool same = true;
        // Both arrays have the block size of T, so their runs line up.
        for_each_run(std::max(start, 0), end, [&](const T* run, int n, int first) {
            const T* theirs = other.run_at(first);
            for (int i = 0; i < n && same; ++i) {
                if constexpr (std::is_floating_point_v<T>)
                    same = stream_elements::same_or_both_nan(run[i], theirs[i]);
                else
                    same = run[i] == theirs[i];
            }
            return same;
        });
        return same;
    }

    bool equals(const Attribute_stream_base_impl& other, int start, int end, double tolerance) const
    {
        if (size() < end || other.size() < end)
            return false;
        bool same = true;
        for_each_run(std::max(start, 0), end, [&](const T* run, int n, int first) {
            const T* theirs = other.run_at(first);
            for (int i = 0; i < n && same; ++i)
                same = stream_elements::within(run[i], theirs[i], tolerance);
            return same;
        });
        return same;
    }

    // Room for count elements at start, the valid elements behind start moved
    // up; returns nothing, the caller writes [start, start + count).
    void make_room(int start, int count, int valid_size)
    {
        if (count < 0)
            throw_invalid_argument();
        if (start < 0 || start > size())
            throw_out_of_range();
        array_.make_room(start, count, spare(valid_size));
    }

    void insert_value(int start, T value, int count, int valid_size)
    {
        make_room(start, count, valid_size);
        array_.fill_range(start, count, value);
    }

    void insert_values(int start, const T* values, int count, int valid_size)
    {
        make_room(start, count, valid_size);
        for (int i = 0; i < count; ++i)
            array_[start + i] = values[i];
    }

    void insert_range(int start, const Attribute_stream_base_impl& src, int src_start, int count, bool forward,
        int stride, int valid_size)
    {
        if (count < 0)
            throw_invalid_argument();
        if (start < 0 || start > size() || src_start < 0 || src_start >= src.size())
            throw_out_of_range();
        count = std::min(count, src.size() - src_start);
        if (!forward && (stride <= 0 || count % stride != 0))
            throw_invalid_argument();
        if (&src == this && src_start < start && start < src_start + count)
            throw_not_implemented();
        array_.insert_range(start, src.array(), src_start, count, forward, stride, spare(valid_size));
    }

    void erase_range(int index, int count, int valid_size)
    {
        if (count == 0)
            return;
        if (count < 0)
            throw_invalid_argument();
        if (index < 0 || index >= size())
            throw_out_of_range();
        const int valid_end = size() - spare(valid_size);
        // Anything else would move spare room into the data.
        if (index + count != size() && index + count > valid_end)
            throw_out_of_range();
        array_.erase(index, count, spare(valid_size));
    }

    void reverse_range(int start, int count, int stride)
    {
        if (stride <= 0 || (count >= 0 && count % stride != 0))
            throw_invalid_argument();
        if (start < 0)
            throw_out_of_range();
        array_.reverse_range(start, count, stride);
    }

    void write_range(
        int start, int count, const Attribute_stream_base_impl& src, int src_start, bool forward, int stride)
    {
        if (start < 0 || count < 0 || src_start < 0 || (!forward && (stride <= 0 || count % stride != 0))
            || src.size() - src_start < count)
            throw_invalid_argument();
        if (count == 0)
            return;
        if (size() - start < count)
            array_.set_size(start + count);
        if (forward || &src != this) {
            array_.copy_range(start, src.array(), src_start, count, forward, stride);
            return;
        }
        // A reversed copy onto itself reads the whole run first.
        std::vector<T> run(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            run[std::size_t(i)] = array_[src_start + i];
        const int groups = count / stride;
        for (int j = 0; j < groups; ++j)
            for (int i = 0; i < stride; ++i)
                array_[start + j * stride + i] = run[std::size_t((groups - 1 - j) * stride + i)];
    }

    int estimate_memory_size(int own_objects) const
    {
        using Block = typename Block_array<T>::Block;
        // The array and its first block lie in the owner's objects.
        const auto& blocks = array_.blocks();
        const int listed = blocks.in_object_storage() ? 0 : blocks.capacity() * int(sizeof(Block));
        return int(sizeof(T)) * size() + listed + own_objects;
    }

private:
    const T* run_at(int index) const
    {
        return array_.blocks()[index >> array_.shift()].data() + (index & array_.mask());
    }

    // Calls f(run, length, index of its first element) for each in-block run
    // of [start, end), without per-element index arithmetic; stops early when
    // f answers false.
    template <typename F>
    void for_each_run(int start, int end, F f) const
    {
        const int block = array_.block_size();
        for (int i = start; i < end;) {
            const int n = std::min(end - i, block - (i & array_.mask()));
            if constexpr (std::is_same_v<decltype(f(run_at(i), n, i)), bool>) {
                if (!f(run_at(i), n, i))
                    return;
            } else {
                f(run_at(i), n, i);
            }
            i += n;
        }
    }

    // Spare room behind the valid part; a valid size beyond the stream has none.
    int spare(int valid_size) const { return valid_size < 0 ? 0 : std::max(0, size() - valid_size); }

    // Held in the stream's own object: a small geometry's stream is one
    // allocation, its first block inside (see Block_array).
    Block_array<T> array_;
};

} // namespace Vexa_runtimecore::Geometry
