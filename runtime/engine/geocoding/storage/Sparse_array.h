#pragma once

#include "geocoding/common/Memory_consumer_proxy.h"
#include "geocoding/storage/Compressed_storage_uint32.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// Maps tuples of n 32-bit keys to value indices: a trie of sorted key lists
// in one compressed storage. First-level keys are the dense range 0..T-1;
// an inner node is m, its m keys and their m child positions; a last-level
// node is a base, m and its m keys, key j giving value index base + j. An
// optional memo answers repeated enumerations that found nothing.
class Sparse_array : public Memory_consumer_proxy
{
public:
    static constexpr std::uint32_t wildcard = 0xFFFFFFFF;
    // Deeper tries are refused: no index of the locator data comes near.
    static constexpr std::uint32_t max_key_count = 16;

    // Loads the storage at the bit stream's present byte. A trie with fewer
    // than two values, more first-level keys than values or more than
    // max_key_count keys throws Unsupported_file_format_exception.
    void load(std::shared_ptr<Bit_stream> bits, bool with_memo);

    // Exact match of a complete tuple (`keys` holds at least n keys).
    bool lookup(const std::vector<std::uint32_t>& keys, std::uint32_t& value_index);
    // Appends the value indices of every tuple matching `keys`, where
    // `wildcard` matches any key, in trie order; true when `list` is not
    // empty afterwards. Node positions and sizes outside the storage, and
    // walks longer than the storage holds (shared or looping nodes), throw
    // Unsupported_file_format_exception.
    bool enumerate(const std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& list);

    Memory_consumer* get_inner_consumer() override { return storage_.get(); }
    std::uint64_t get_own_size() override;

    // The memo's slot count for T first-level keys: the first of a fixed
    // list of primes that is at least T.
    static std::uint32_t memo_slot_count(std::uint32_t first_keys);

private:
    struct Node;
    std::uint32_t value(std::uint64_t position);
    Node node_at(std::uint64_t position, bool last);
    bool find(const Node& node, std::uint32_t key, std::uint32_t& index);
    void visit(std::uint32_t level, std::uint64_t position, const std::vector<std::uint32_t>& keys,
        std::vector<std::uint32_t>& list, std::uint64_t& budget);
    std::uint32_t memo_slot(const std::vector<std::uint32_t>& keys) const;
    bool memo_holds(std::uint32_t slot, const std::vector<std::uint32_t>& keys) const;

    std::shared_ptr<Compressed_storage_uint32> storage_;
    std::uint32_t key_count_ = 0;
    std::uint32_t first_keys_ = 0;
    bool with_memo_ = false;
    std::uint32_t slots_ = 0;
    std::vector<bool> slot_used_;
    std::vector<bool> slot_found_values_;
    std::vector<std::uint32_t> memo_keys_; // key_count_ rows of slots_ keys
};

} // namespace Vexa_runtimecore::Geocoding
