/*
 * Serves single values out of a sequence stored as coded blocks. load checks the header and the
 * offset table, get finds the block of an index, and fetch decodes it on a miss. use_order_ owns
 * the decoded blocks, most recent first, while cached_ maps block numbers to positions in that
 * list, so both must change together. used_memory_ follows each insertion and eviction and is
 * compared with limit_, which also covers the fixed memory.
 */
#include "geocoding/storage/Compressed_storage.h"

#include "geocoding/common/Memory_manager.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/coded_arrays.h"
#include "geocoding/storage/format_check.h"

#include <algorithm>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

// The storage's own bookkeeping, counted in its fixed memory.
constexpr std::uint64_t storage_own_memory = 112;

// The overloads of decode, decoded_size and element let the template code treat number vectors and
// text blocks alike.
std::uint32_t decode(Bit_stream& bits, std::vector<std::uint32_t>& block, std::uint32_t max_count)
{
    return read_coded_uint32_array(bits, block, max_count);
}

std::uint32_t decode(Bit_stream& bits, std::vector<std::uint64_t>& block, std::uint32_t max_count)
{
    return read_coded_uint64_array(bits, block, max_count);
}

std::uint32_t decode(Bit_stream& bits, Text_block& block, std::uint32_t max_count)
{
    return read_coded_text_array(bits, block, max_count);
}

template <typename V>
std::uint64_t decoded_size(const std::vector<V>& block)
{
    return sizeof(V) * block.size();
}

std::uint64_t decoded_size(const Text_block& block)
{
    return block.byte_size();
}

// There is no range check here: get has already held the index against count_, and fetch has
// checked the block's length.
template <typename V>
void element(const std::vector<V>& block, std::uint32_t position, V& value)
{
    value = block[position];
}

void element(const Text_block& block, std::uint32_t position, std::u16string& value)
{
    value = block.text(position);
}

} // namespace

// Everything is read into locals and checked before a member changes, so a throw keeps the
// previous contents usable.
template <typename T>
void Compressed_storage<T>::load(std::shared_ptr<Bit_stream> bits, std::uint64_t base, std::uint32_t max_cached_blocks)
{
    Bit_stream& in = *bits;
    const std::uint64_t stream_size = in.source_size();
    check_format(base < stream_size);
    in.seek_byte(base);
    std::uint64_t table_offset = in.read_uint32();
    const bool wide = table_offset == wide_header_marker;
    if (wide) {
        table_offset = in.read_uint32();
        // The low word comes first: words 5 and 1 give 4294967301.
        table_offset |= std::uint64_t(in.read_uint32()) << 32;
    }
    const std::uint32_t count = in.read_uint32();
    if (wide)
        in.read_uint32(); // spare, not interpreted
    const std::uint32_t block_size = in.read_uint32();
    check_format(in.byte_position() <= stream_size);
    std::vector<std::uint64_t> offsets;
    std::uint64_t block_count = 0;
    if (count > 0) {
        check_format(block_size > 0 && block_size <= max_block_size);
        // Rounds up without overflow: 1000 values in blocks of 256 give 999 / 256 + 1 = 4 blocks.
        // A count of 0 would wrap, hence the test above.
        block_count = (std::uint64_t(count) - 1) / block_size + 1;
        // Every block takes a byte at least.
        check_format(table_offset < stream_size - base && block_count <= stream_size - base);
        in.seek_byte(base + table_offset);
        const auto max_blocks = static_cast<std::uint32_t>(block_count);
        if (wide) {
            check_format(read_coded_uint64_array(in, offsets, max_blocks) == block_count);
        } else {
            std::vector<std::uint32_t> narrow;
            check_format(read_coded_uint32_array(in, narrow, max_blocks) == block_count);
            offsets.assign(narrow.begin(), narrow.end());
        }
        // Offsets count from base, and fetch seeks to them without a further check.
        for (std::uint64_t offset : offsets)
            check_format(offset < stream_size - base);
    }
    clear_cache();
    bits_ = std::move(bits);
    base_ = base;
    count_ = count;
    block_size_ = block_size;
    block_count_ = block_count;
    offsets_ = std::move(offsets);
    const std::uint32_t max_cached = Compressed_block<T>::fixed_max_cached_blocks != 0
        ? Compressed_block<T>::fixed_max_cached_blocks
        : max_cached_blocks;
    fixed_memory_ = storage_own_memory + (wide ? 8 : 4) * block_count_;
    // For example, 10 narrow blocks of 256 32-bit values with 4 cached: 152 fixed bytes plus 4 *
    // (32 + 4 * 256) make 4376.
    limit_ = fixed_memory_ + std::min<std::uint64_t>(block_count_, max_cached) * block_estimate();
    used_memory_ = fixed_memory_;
}

template <typename T>
void Compressed_storage<T>::get(std::uint32_t index, T& value)
{
    if (index >= count_)
        throw std::out_of_range("Index is out of range");
    // The most recent block answers without a lookup or a division: scans
    // stay in it.
    bool hit = !use_order_.empty() && index >= front_first_ && index - front_first_ < block_size_;
    if (!hit) {
        // With blocks of 256, index 700 lies in block 2, which starts at 512, so its position
        // there is 188.
        const auto block = static_cast<std::uint32_t>(index / block_size_);
        const auto found = cached_.find(block);
        hit = found != cached_.end();
        // splice relinks the list node without copying the block, and the iterators held in
        // cached_ stay valid.
        if (hit)
            use_order_.splice(use_order_.begin(), use_order_, found->second);
        else
            fetch(block);
        // Set only once the block is at the front: if fetch throws, the old value still matches
        // any block left there.
        front_first_ = std::uint64_t(block) * block_size_;
    }
    if (manager_)
        manager_->record_access(index_, hit);
    element(use_order_.front().block, static_cast<std::uint32_t>(index - front_first_), value);
}

// Decodes a block into the cache, evicting at most one block first, so
// usage may pass the limit by a block until the next miss.
template <typename T>
void Compressed_storage<T>::fetch(std::uint32_t block)
{
    if (!use_order_.empty() && used_memory_ > limit_)
        evict_one();
    const std::uint64_t first = std::uint64_t(block) * block_size_;
    // The last block may be short: of 1000 values in blocks of 256, block 3 starts at 768 and
    // holds 232.
    const auto holds = static_cast<std::uint32_t>(std::min<std::uint64_t>(block_size_, count_ - first));
    bits_->seek_byte(base_ + offsets_[block]);
    Block values;
    check_format(decode(*bits_, values, holds) == holds);
    // The cost is taken before the values are moved away, and kept so that eviction subtracts
    // exactly what was added.
    const std::uint64_t cost = block_overhead + decoded_size(values);
    use_order_.push_front(Cached { block, cost, std::move(values) });
    cached_[block] = use_order_.begin();
    used_memory_ += cost;
}

template <typename T>
std::uint64_t Compressed_storage<T>::set_cache_size(std::uint64_t bytes)
{
    // An unchanged limit evicts nothing, even if the last fetch went past it.
    if (bytes == limit_)
        return limit_;
    limit_ = bytes;
    // A limit below the fixed memory empties the cache and stops there.
    while (!use_order_.empty() && used_memory_ > limit_)
        evict_one();
    return limit_;
}

// The manager is not owned; while it is null, get reports no accesses.
template <typename T>
void Compressed_storage<T>::attach(std::uint32_t index, Memory_manager* manager)
{
    index_ = index;
    manager_ = manager;
}

template <typename T>
void Compressed_storage<T>::evict_one()
{
    // This refers into the list node, so pop_back has to come last. Callers make sure the list is
    // not empty.
    const Cached& oldest = use_order_.back();
    used_memory_ -= oldest.cost;
    cached_.erase(oldest.number);
    use_order_.pop_back();
}

template <typename T>
void Compressed_storage<T>::clear_cache()
{
    for (const Cached& cached : use_order_)
        used_memory_ -= cached.cost;
    use_order_.clear();
    cached_.clear();
}

// The member definitions are visible only here, so a further value type needs its own line as well
// as a Compressed_block specialization.
template class Compressed_storage<std::uint32_t>;
template class Compressed_storage<std::uint64_t>;
template class Compressed_storage<std::u16string>;

} // namespace Vexa_runtimecore::Geocoding
