#pragma once

#include "geocoding/common/Memory_consumer.h"
#include "geocoding/storage/Const_array.h"
#include "geocoding/storage/Text_block.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// How each kind of value is stored in blocks.
template <typename T>
struct Compressed_block;

template <>
struct Compressed_block<std::uint32_t>
{
    using Block = std::vector<std::uint32_t>;
    static constexpr std::uint64_t estimate_per_value = 4;
    static constexpr std::uint32_t fixed_max_cached_blocks = 0; // the caller's
};

template <>
struct Compressed_block<std::uint64_t>
{
    using Block = std::vector<std::uint64_t>;
    static constexpr std::uint64_t estimate_per_value = 8;
    static constexpr std::uint32_t fixed_max_cached_blocks = 2000;
};

template <>
struct Compressed_block<std::u16string>
{
    using Block = Text_block;
    static constexpr std::uint64_t estimate_per_value = 24;
    static constexpr std::uint32_t fixed_max_cached_blocks = 2000;
};

// A long sequence of values cut into blocks of S values, each block a coded
// array, behind a table of block offsets. Blocks are decoded whole when
// first read and kept in a least-recently-used cache bounded by a memory
// limit that the locator's Memory_manager sets. One thread at a time: `get`
// moves the shared bit stream.
template <typename T>
class Compressed_storage : public Const_array<T>, public Memory_consumer
{
public:
    static constexpr std::uint32_t wide_header_marker = 0xFFFFFFFF;
    // Bookkeeping counted for every cached block.
    static constexpr std::uint64_t block_overhead = 32;
    // Larger blocks are refused: values that take no bits (a single code,
    // no repeat bits) would otherwise let a tiny file ask for gigabytes.
    static constexpr std::uint32_t max_block_size = 1u << 20;

    // Reads the header at `base` and the offset table. A header pointing
    // past the stream, a count without the blocks behind it, or blocks over
    // max_block_size values throw
    // Unsupported_file_format_exception and leaves the storage as it was.
    void load(std::shared_ptr<Bit_stream> bits, std::uint64_t base, std::uint32_t max_cached_blocks);

    std::uint32_t size() const override { return count_; }
    // A block that does not decode throws (std::invalid_argument "Invalid
    // array format" for texts, Unsupported_file_format_exception otherwise)
    // and is not cached.
    void get(std::uint32_t index, T& value) override;

    std::uint64_t get_fixed_size() override { return fixed_memory_; }
    std::uint64_t get_max_cache_size() override { return block_count_ * block_estimate(); }
    std::uint64_t get_cache_size() override { return limit_; }
    std::uint64_t get_min_cache_size() override { return 0; }
    // Evicts until the blocks fit; returns the limit now in force.
    std::uint64_t set_cache_size(std::uint64_t bytes) override;
    void attach(std::uint32_t index, Memory_manager* manager) override;

    // The fixed memory and the cached blocks.
    std::uint64_t used_memory() const { return used_memory_; }

private:
    using Block = typename Compressed_block<T>::Block;
    struct Cached
    {
        std::uint32_t number;
        std::uint64_t cost;
        Block block;
    };

    std::uint64_t block_estimate() const
    {
        return block_overhead + Compressed_block<T>::estimate_per_value * block_size_;
    }
    void fetch(std::uint32_t block);
    void evict_one();
    void clear_cache();

    std::shared_ptr<Bit_stream> bits_;
    std::uint64_t base_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t block_size_ = 0;
    std::uint64_t block_count_ = 0;
    std::vector<std::uint64_t> offsets_;
    std::list<Cached> use_order_; // most recent first
    std::uint64_t front_first_ = 0; // the index of the most recent block's first value
    std::unordered_map<std::uint32_t, typename std::list<Cached>::iterator> cached_;
    std::uint64_t fixed_memory_ = 0;
    std::uint64_t limit_ = 0;
    std::uint64_t used_memory_ = 0;
    Memory_manager* manager_ = nullptr;
    std::uint32_t index_ = 0;
};

extern template class Compressed_storage<std::uint32_t>;
extern template class Compressed_storage<std::uint64_t>;
extern template class Compressed_storage<std::u16string>;

} // namespace Vexa_runtimecore::Geocoding
