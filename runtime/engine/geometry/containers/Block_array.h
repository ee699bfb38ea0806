#pragma once

#include "geometry/containers/Inline_array.h"
#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

// The engine's growable array for large per-vertex data: blocks of one
// power-of-two size B, element i at (i & mask) of block (i >> shift). Growth
// reallocates only the last block; full blocks never move.
template <typename T>
class Block_array
{
    static_assert(std::is_trivially_copyable_v<T>, "block arrays hold raw elements");

public:
    // Up to 16 bytes of elements (at most 4) inside each block: the few
    // path starts and flags of a small geometry need no heap block of their
    // own, while a position stream, whose vertices outgrow any inline room
    // at once, carries no more than one vertex's worth unused.
    using Block = Inline_array<T, std::max<int>(1, std::min<int>(4, int(16 / sizeof(T))))>;
    // The first block lives in the array's own object: an array of one block
    // (every small geometry's) allocates its elements alone.
    using Block_list = Inline_array<Block, 1>;

    // The smallest power of two from 16 up that holds block_size, at most
    // 2^30; in closed form, as every stream made pays for it.
    explicit Block_array(int block_size)
    {
        const unsigned size = unsigned(std::max(block_size, 16));
        const int s = std::min(30, 32 - __builtin_clz(size - 1));
        shift_ = s;
        mask_ = (1 << s) - 1;
    }

    Block_array(int block_size, int count)
        : Block_array(block_size)
    {
        build(count, nullptr);
    }

    Block_array(int block_size, int count, const T& value)
        : Block_array(block_size)
    {
        const T copy = value;
        build(count, &copy);
    }

    Block_array(const Block_array&) = delete;
    Block_array& operator=(const Block_array&) = delete;
    // Takes over the blocks; the source is left empty with its block size.
    Block_array(Block_array&& other) noexcept
        : blocks_(std::move(other.blocks_))
        , size_(std::exchange(other.size_, 0))
        , shift_(other.shift_)
        , mask_(other.mask_)
    { }
    Block_array& operator=(Block_array&&) = delete;

    const Block_list& blocks() const noexcept { return blocks_; }
    int size() const noexcept { return size_; }
    int shift() const noexcept { return shift_; }
    int mask() const noexcept { return mask_; }
    int block_size() const noexcept { return mask_ + 1; }

    T& operator[](int index) noexcept { return blocks_[index >> shift_][index & mask_]; }
    const T& operator[](int index) const noexcept { return blocks_[index >> shift_][index & mask_]; }

    void set_size(int n) { set_size(n, nullptr); }
    void set_size(int n, const T& value)
    {
        const T copy = value;
        set_size(n, &copy);
    }

    // set_size with no spare capacity added to the last block, for an owner
    // that keeps spare room of its own (a geometry grows its vertex room by
    // its own rule; growing the block again would multiply the two).
    void set_size_exact(int n)
    {
        if (n < 0)
            throw_invalid_argument();
        if (blocks_.size() == 0)
            grow();
        const int c = blocks_needed(n);
        if (c != blocks_.size()) {
            resize_blocks(n, nullptr); // full blocks and an exact last one
            return;
        }
        Block& last = blocks_[c - 1];
        const int r = n - (c - 1) * block_size();
        if (last.capacity() < r)
            last.reserve(r);
        last.resize(r);
        size_ = n;
    }

    void resize(int n, const T& value, bool fill)
    {
        const T copy = value;
        resize_blocks(n, fill ? &copy : nullptr);
    }

    // Adds one empty block, sized at a quarter of the array once it has one.
    void grow()
    {
        const int k = blocks_.size();
        std::int64_t want = 0;
        if (k > 0) {
            const std::int64_t b = block_size();
            want = (5 * std::int64_t(size_)) / 4 - k * b;
            if (want > (5 * b) / 4)
                want = b;
        }
        blocks_.resize(k + 1);
        Block& block = blocks_[k];
        if (want > block.capacity())
            block.reserve(int(want));
    }

    void push_back(const T& value)
    {
        const T copy = value; // may be an element of this array
        recount();
        const int k = blocks_.size();
        if (k == 0 || blocks_[k - 1].size() == block_size())
            grow();
        blocks_[blocks_.size() - 1].push_back(copy);
        ++size_;
    }

    void make_room(int start, int count, int spare)
    {
        if (start > size_)
            throw_out_of_range();
        const int valid_end = size_ - spare;
        if (spare < count)
            set_size(size_ + count - spare);
        if (valid_end > start)
            move_elements(start + count, start, valid_end - start);
    }

    void erase(int start, int count, int spare)
    {
        if (count == 0)
            return;
        if (start >= size_)
            throw_out_of_range();
        if (start + count == size_) {
            size_ = start;
            return;
        }
        const int valid_end = size_ - spare;
        if (valid_end > start + count)
            move_elements(start, start + count, valid_end - start - count);
        size_ -= count;
    }

    void fill_range(int start, int count, const T& value)
    {
        const T copy = value;
        for_each_chunk(start, count, [&](T* chunk, int n, int) { std::fill(chunk, chunk + n, copy); });
    }

    void reverse_range(int start, int count, int stride)
    {
        if (start >= size_ || count < 0)
            throw_out_of_range();
        if (stride <= 0 || count % stride != 0)
            throw_invalid_argument();
        const int length = std::min(start + count, size_) - start;
        if (length <= 1)
            return;
        if (length % stride != 0)
            throw_invalid_argument();
        const int groups = length / stride;
        for (int j = 0; j < groups / 2; ++j)
            for (int i = 0; i < stride; ++i)
                std::swap((*this)[start + j * stride + i], (*this)[start + (groups - 1 - j) * stride + i]);
    }

    void copy_range(int start, const Block_array& src, int src_start, int count, bool forward, int stride)
    {
        if (count == 0)
            return;
        if (forward) {
            if (&src == this && start > src_start) {
                for (int i = count - 1; i >= 0; --i)
                    (*this)[start + i] = src[src_start + i];
            } else if (&src != this || start != src_start) {
                for (int i = 0; i < count; ++i)
                    (*this)[start + i] = src[src_start + i];
            }
            return;
        }
        if (stride <= 0 || count % stride != 0)
            throw_invalid_argument();
        if (&src == this && start < src_start + count && src_start < start + count)
            throw_out_of_range();
        const int groups = count / stride;
        for (int j = 0; j < groups; ++j)
            for (int i = 0; i < stride; ++i)
                (*this)[start + j * stride + i] = src[src_start + (groups - 1 - j) * stride + i];
    }

    void insert_range(int start, const Block_array& src, int src_start, int count, bool forward, int stride, int spare)
    {
        if (start > size_ || src_start >= src.size_)
            throw_out_of_range();
        count = std::min(count, src.size_ - src_start);
        if (&src == this) {
            // Refused before anything moves.
            if (src_start < start && start < src_start + count)
                throw_not_implemented();
            if (src_start >= start)
                src_start += count;
        }
        make_room(start, count, spare);
        copy_range(start, src, src_start, count, forward, stride);
    }

    void read_range(int start, T* buffer, int count) const
    {
        const_cast<Block_array*>(this)->for_each_chunk(start, count,
            [&](T* chunk, int n, int offset) { std::memcpy(buffer + offset, chunk, std::size_t(n) * sizeof(T)); });
    }

    void write_range(int start, const T* buffer, int count)
    {
        for_each_chunk(start, count, [&](T* chunk, int n, int offset) {
            std::memcpy(static_cast<void*>(chunk), buffer + offset, std::size_t(n) * sizeof(T));
        });
    }

    Block_array clone() const
    {
        Block_array copy(block_size());
        const int k = blocks_.size();
        if (k > 0)
            copy.blocks_.reserve(k);
        for (int b = 0; b < k; ++b) {
            copy.blocks_.resize(b + 1);
            copy.blocks_[b].append(blocks_[b]);
        }
        copy.size_ = size_;
        return copy;
    }

    Block_array clone_first(int n) const
    {
        Block_array copy(block_size());
        const int m = std::max(0, std::min(n, size_));
        const int full = m >> shift_;
        if (full > copy.blocks_.capacity())
            copy.blocks_.reserve(full);
        for (int b = 0; b < full; ++b) {
            copy.blocks_.resize(b + 1);
            copy.blocks_[b].append(blocks_[b]);
        }
        const int r = m & mask_;
        if (r > 0) {
            copy.blocks_.resize(full + 1);
            Block& block = copy.blocks_[full];
            block.resize(r);
            std::memcpy(static_cast<void*>(block.data()), blocks_[full].data(), std::size_t(r) * sizeof(T));
        }
        copy.size_ = m;
        return copy;
    }

private:
    void build(int count, const T* value)
    {
        if (count < 0)
            throw_invalid_argument();
        if (count == 0)
            return;
        const int b = block_size();
        blocks_.reserve(count / b + 1);
        for (int i = 0; i < count / b; ++i)
            add_block(b, value);
        if (count % b > 0)
            add_block(count % b, value);
        size_ = count;
    }

    // A new last block holding exactly count elements.
    void add_block(int count, const T* value)
    {
        const int k = blocks_.size();
        blocks_.resize(k + 1);
        Block& block = blocks_[k];
        block.reserve(count);
        set_block_count(block, count, value);
    }

    static void set_block_count(Block& block, int count, const T* value)
    {
        if (value)
            block.resize(count, *value);
        else
            block.resize(count);
    }

    void set_size(int n, const T* value)
    {
        if (n < 0)
            throw_invalid_argument();
        if (blocks_.size() == 0)
            grow();
        const int c = blocks_needed(n);
        if (c == blocks_.size()) {
            Block& last = blocks_[c - 1];
            const int r = n - (c - 1) * block_size();
            if (value)
                last.resize_capped(r, *value, block_size());
            else
                last.resize_capped(r, block_size());
            size_ = n;
            return;
        }
        resize_blocks(n, value);
    }

    void resize_blocks(int n, const T* value)
    {
        if (n < 0)
            throw_invalid_argument();
        const int b = block_size();
        const int k = blocks_.size();
        const int c = blocks_needed(n);
        if (c > k) {
            if (k > 0) {
                Block& last = blocks_[k - 1];
                if (last.capacity() < b)
                    last.reserve(b);
                set_block_count(last, b, value);
            }
            if (blocks_.capacity() < c)
                blocks_.reserve(int((3 * std::int64_t(c)) / 2 + 1));
            for (int i = k; i < c - 1; ++i)
                add_block(b, value);
            add_block(n - (c - 1) * b, value);
        } else {
            blocks_.resize(c);
            if (c > 0) {
                const int r = n - (c - 1) * b;
                if (value)
                    blocks_[c - 1].resize_capped(r, *value, b);
                else
                    blocks_[c - 1].resize_capped(r, b);
            }
        }
        size_ = n;
    }

    int blocks_needed(int n) const { return int((std::int64_t(n) + mask_) >> shift_); }

    // After an erase the blocks may count elements beyond size: trim them so
    // that the next append lands at index size.
    void recount()
    {
        const int c = blocks_needed(size_);
        if (blocks_.size() == c && (c == 0 || blocks_[c - 1].size() == size_ - (c - 1) * block_size()))
            return;
        blocks_.resize(c);
        if (c > 0)
            blocks_[c - 1].resize(size_ - (c - 1) * block_size());
    }

    // Moves count elements from `from` to `to` within this array, one memory
    // move per run between block boundaries, in the overlap-safe direction.
    void move_elements(int to, int from, int count)
    {
        if (to > from) {
            int s_end = from + count;
            int d_end = to + count;
            while (s_end > from) {
                const int n = std::min({ s_end - from, ((s_end - 1) & mask_) + 1, ((d_end - 1) & mask_) + 1 });
                std::memmove(static_cast<void*>(&(*this)[d_end - n]), &(*this)[s_end - n], std::size_t(n) * sizeof(T));
                s_end -= n;
                d_end -= n;
            }
        } else {
            int s = from;
            int d = to;
            const int end = from + count;
            while (s < end) {
                const int n = std::min({ end - s, block_size() - (s & mask_), block_size() - (d & mask_) });
                std::memmove(static_cast<void*>(&(*this)[d]), &(*this)[s], std::size_t(n) * sizeof(T));
                s += n;
                d += n;
            }
        }
    }

    // Calls f(chunk, length, offset in the run) for each in-block run.
    template <typename F>
    void for_each_chunk(int start, int count, F f)
    {
        int offset = 0;
        while (offset < count) {
            const int i = start + offset;
            const int n = std::min(count - offset, block_size() - (i & mask_));
            f(&(*this)[i], n, offset);
            offset += n;
        }
    }

    Block_list blocks_;
    std::int32_t size_ = 0;
    std::int32_t shift_ = 4;
    std::int32_t mask_ = 15;
};

} // namespace Vexa_runtimecore::Geometry
