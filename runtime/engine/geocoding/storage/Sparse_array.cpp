/*
 * Walks a trie whose nodes are runs of cells in one compressed storage, addressed by cell
 * position. lookup follows a single path for an exact tuple, while enumerate branches through
 * visit wherever a key is a wildcard. Both read cells through value, which checks positions, and
 * decode nodes through node_at. Reads move the cache and bit stream beneath, so even lookups
 * change state, and load must come first.
 */
#include "geocoding/storage/Sparse_array.h"

#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/format_check.h"

#include <algorithm>
#include <iterator>

namespace Vexa_runtimecore::Geocoding {

namespace {

constexpr std::uint32_t max_cached_blocks = 1000;
constexpr std::uint64_t sparse_array_own_memory = 80;
constexpr std::uint32_t memo_primes[]
    = { 12503, 25013, 48017, 96001, 325001, 625007, 1000003, 1200007, 1500007, 1700021, 2500009 };
constexpr std::uint32_t largest_memo_prime = 3000017;

} // namespace

// A node as read from the storage: its keys lie at [keys, keys + count).
struct Sparse_array::Node
{
    // Read only for a last-level node; it stays 0 for an inner one.
    std::uint32_t base;
    std::uint32_t count;
    std::uint64_t keys;
    bool last;
};

std::uint32_t Sparse_array::memo_slot_count(std::uint32_t first_keys)
{
    // 12504 first-level keys give 25013 slots; more than 2500009 give the largest prime.
    const auto* found = std::lower_bound(std::begin(memo_primes), std::end(memo_primes), first_keys);
    return found == std::end(memo_primes) ? largest_memo_prime : *found;
}

void Sparse_array::load(std::shared_ptr<Bit_stream> bits, bool with_memo)
{
    auto storage = std::make_shared<Compressed_storage_uint32>();
    storage->load(bits, bits->byte_position(), max_cached_blocks);
    // Cell 0 holds the number of keys per tuple, cell 1 the number of first-level keys, and the
    // root nodes' positions start at cell 2. This check also keeps the subtraction of 2 below from
    // wrapping.
    check_format(storage->size() >= 2);
    std::uint32_t key_count = 0;
    std::uint32_t first_keys = 0;
    storage->get(0, key_count);
    storage->get(1, first_keys);
    check_format(key_count <= max_key_count && first_keys <= storage->size() - 2);
    storage_ = std::move(storage);
    key_count_ = key_count;
    first_keys_ = first_keys;
    with_memo_ = with_memo;
    slots_ = with_memo ? memo_slot_count(first_keys) : 0;
    slot_used_.assign(slots_, false);
    slot_found_values_.assign(slots_, false);
    memo_keys_.assign(std::size_t(slots_) * key_count_, 0);
}

std::uint64_t Sparse_array::get_own_size()
{
    // The two flag vectors take a bit per slot each, together slots_ / 4 bytes, and each stored
    // key takes 4. With 3 keys and 12503 slots that is 80 + 3125 + 150036 = 153241.
    return sparse_array_own_memory + (with_memo_ ? slots_ / 4 + std::uint64_t(key_count_) * slots_ * 4 : 0);
}

std::uint32_t Sparse_array::value(std::uint64_t position)
{
    // Positions are 64-bit so that sums of cell values cannot wrap before this check.
    check_format(position < storage_->size());
    std::uint32_t value = 0;
    storage_->get(static_cast<std::uint32_t>(position), value);
    return value;
}

Sparse_array::Node Sparse_array::node_at(std::uint64_t position, bool last)
{
    Node node {};
    node.last = last;
    // A last-level node at cell 40 with 3 keys has its base in 40, its count in 41 and its keys in
    // 42 to 44.
    if (last)
        node.base = value(position++);
    node.count = value(position);
    node.keys = position + 1;
    // The keys, and an inner node's child positions after them, lie in the storage.
    check_format(node.keys + (last ? 1 : 2) * std::uint64_t(node.count) <= storage_->size());
    return node;
}

// Binary search, which relies on ascending keys. On a miss, index is left untouched.
bool Sparse_array::find(const Node& node, std::uint32_t key, std::uint32_t& index)
{
    std::uint64_t low = 0;
    std::uint64_t high = node.count;
    while (low < high) {
        const std::uint64_t middle = (low + high) / 2;
        const std::uint32_t found = value(node.keys + middle);
        if (found == key) {
            index = static_cast<std::uint32_t>(middle);
            return true;
        }
        if (found < key)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

bool Sparse_array::lookup(const std::vector<std::uint32_t>& keys, std::uint32_t& value_index)
{
    // A key count of 0, as before load, also ends here, before storage_ is used.
    if (key_count_ <= 1 || keys.size() < key_count_ || keys[0] >= first_keys_)
        return false;
    std::uint64_t position = value(2 + std::uint64_t(keys[0]));
    for (std::uint32_t level = 1; level < key_count_; ++level) {
        const Node node = node_at(position, level + 1 == key_count_);
        std::uint32_t index = 0;
        if (!find(node, keys[level], index))
            return false;
        if (node.last) {
            // With base 100, a match on the third key gives value index 102.
            value_index = node.base + index;
            return true;
        }
        // Child positions follow the keys: for an inner node at cell 10 with 3 keys, index 1 has
        // its key in cell 12 and its child in cell 15.
        position = value(node.keys + node.count + index);
    }
    return false;
}

bool Sparse_array::enumerate(const std::vector<std::uint32_t>& keys, std::vector<std::uint32_t>& list)
{
    if (key_count_ <= 1 || keys.size() < key_count_)
        return !list.empty();
    const std::uint32_t slot = with_memo_ ? memo_slot(keys) : 0;
    if (with_memo_ && memo_holds(slot, keys))
        return false;
    // The list may already hold results of earlier calls, so only its growth tells whether this
    // walk found something.
    const std::size_t before = list.size();
    if (keys[0] != wildcard && keys[0] >= first_keys_)
        return false;
    // A tree visits each of its cells once at most.
    std::uint64_t budget = storage_->size();
    const std::uint32_t first = keys[0] == wildcard ? 0 : keys[0];
    const std::uint32_t end = keys[0] == wildcard ? first_keys_ : keys[0] + 1;
    for (std::uint32_t key = first; key < end; ++key)
        visit(1, value(2 + std::uint64_t(key)), keys, list, budget);
    if (with_memo_) {
        const bool found_values = list.size() > before;
        // A slot describes only the latest walk that hashed to it. Keys are stored just for an
        // empty result, since memo_holds rejects the other slots before comparing keys.
        slot_used_[slot] = true;
        slot_found_values_[slot] = found_values;
        if (!found_values) {
            for (std::uint32_t level = 0; level < key_count_; ++level)
                memo_keys_[std::size_t(level) * slots_ + slot] = keys[level];
        }
    }
    return !list.empty();
}

void Sparse_array::visit(std::uint32_t level, std::uint64_t position, const std::vector<std::uint32_t>& keys,
    std::vector<std::uint32_t>& list, std::uint64_t& budget)
{
    // Each node costs one unit and each delivered value another, so looping child positions run
    // out of budget instead of recursing on.
    check_format(budget > 0);
    --budget;
    const Node node = node_at(position, level + 1 == key_count_);
    const std::uint32_t key = keys[level];
    std::uint32_t first = 0;
    std::uint32_t end = node.count;
    if (key != wildcard) {
        if (!find(node, key, first))
            return;
        end = first + 1;
    }
    if (node.last) {
        check_format(end - first <= budget);
        budget -= end - first;
        for (std::uint32_t index = first; index < end; ++index)
            list.push_back(node.base + index);
        return;
    }
    for (std::uint32_t index = first; index < end; ++index)
        visit(level + 1, value(node.keys + node.count + index), keys, list, budget);
}

std::uint32_t Sparse_array::memo_slot(const std::vector<std::uint32_t>& keys) const
{
    std::uint64_t hash = 1;
    for (std::uint32_t level = 0; level < key_count_; ++level)
        hash = hash * (keys[level] != 0 ? keys[level] : 1) % slots_;
    return static_cast<std::uint32_t>(hash);
}

// Different tuples can share a slot, such as those differing only in key order, so the full tuple
// is compared.
bool Sparse_array::memo_holds(std::uint32_t slot, const std::vector<std::uint32_t>& keys) const
{
    if (!slot_used_[slot] || slot_found_values_[slot])
        return false;
    for (std::uint32_t level = 0; level < key_count_; ++level)
        if (memo_keys_[std::size_t(level) * slots_ + slot] != keys[level])
            return false;
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
