#pragma once

#include "geocoding/common/Memory_consumer_proxy.h"
#include "geocoding/search/Tree_cursor.h"
#include "geocoding/storage/Const_array.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// The keys of a dictionary as a compressed trie in one flat array of 32-bit
// values. Value 0 is the root's offset; a node at n holds lo and hi (the key
// ids below it), k, then k arc characters and k child offsets (a branching
// node, lo < hi) or a tail of k characters and k unused values (a single-key
// node, lo = hi). Character 0 is the end-of-key arc. The array is read
// through its storage or copied into memory.
//
// Arrays from files are not trusted: every node read is checked against the
// array's size and a broken one throws Unsupported_file_format_exception,
// so walking a broken tree never reads outside it.
class Dictionary_tree : public Memory_consumer_proxy
{
public:
    // Arrays of this many values or more are refused before any allocation.
    static constexpr std::uint32_t max_value_count = 1u << 30;
    static constexpr std::uint32_t max_cached_blocks = 1000;

    Dictionary_tree();
    ~Dictionary_tree() override;

    // Opens the node array at the bit stream's byte position (after a
    // dictionary part's header).
    void load(std::shared_ptr<Bit_stream> bits, bool in_memory);
    // With in_memory the values are copied and the storage dropped.
    // `storage_consumer` is the storage's memory consumer, if it has one.
    void open_storage(std::shared_ptr<Const_array<std::uint32_t>> storage, bool in_memory,
        Memory_consumer* storage_consumer = nullptr);
    void clear();

    std::uint32_t key_count() const { return key_count_; }
    std::uint32_t root() const { return root_; }
    Tree_cursor root_cursor() const { return { root_, 0, -1 }; }
    std::uint32_t own_bytes() const { return own_bytes_; }
    std::uint32_t value_count() const { return size_; }

    std::uint32_t lo(std::uint32_t node) const { return at(node); }
    std::uint32_t hi(std::uint32_t node) const { return at(node + std::uint64_t(1)); }
    bool key_in_range(std::uint32_t node, std::uint32_t id) const { return lo(node) <= id && id <= hi(node); }
    bool is_single_key(const Tree_cursor& cursor) const { return lo(cursor.node) == hi(cursor.node); }
    char16_t cursor_char(const Tree_cursor& cursor) const;
    std::uint32_t arc_count(const Tree_cursor& cursor) const;
    char16_t arc_label(const Tree_cursor& cursor, std::uint32_t i) const;
    Tree_cursor follow_arc(const Tree_cursor& cursor, std::uint32_t i) const;
    bool find_arc(const Tree_cursor& cursor, char16_t c, Tree_cursor& next) const;

    // Calls visit(label, next cursor) for every arc of the cursor in order,
    // reading the node's header once: arc_count, arc_label and follow_arc
    // in one pass.
    template <typename Visit>
    void for_each_arc(const Tree_cursor& cursor, Visit&& visit) const
    {
        const std::uint32_t n = cursor.node;
        const std::uint32_t k = arcs(n);
        if (cursor.tail_position >= 0 || at(n) == at(n + std::uint64_t(1))) {
            const std::int64_t next = std::int64_t(cursor.tail_position) + 1;
            if (cursor.tail_position >= 0 && next > k)
                return visit(char16_t(0), follow_arc(cursor, 0));
            const char16_t label = next < k ? static_cast<char16_t>(at(n + 3 + std::uint64_t(next))) : 0;
            return visit(label, Tree_cursor { n, cursor.character, static_cast<std::int32_t>(next) });
        }
        for (std::uint32_t i = 0; i < k; ++i) {
            const auto label = static_cast<char16_t>(at(n + std::uint64_t(3) + i));
            visit(label, Tree_cursor { at(n + std::uint64_t(3) + k + i), label, -1 });
        }
    }

    // A key ends at the cursor: the first arc is the end-of-key arc.
    bool ends_key(const Tree_cursor& cursor) const { return arc_label(cursor, 0) == 0; }
    // The id of the key ending at the cursor (only when ends_key).
    std::uint32_t ending_key(const Tree_cursor& cursor) const { return lo(follow_arc(cursor, 0).node); }
    // One step of the descent from key id to text at a branching node: the
    // child whose range holds id, or false when none does.
    bool child_holding(const Tree_cursor& cursor, std::uint32_t id, Tree_cursor& child) const;

    Memory_consumer* get_inner_consumer() override { return storage_consumer_; }
    std::uint64_t get_own_size() override { return own_bytes_; }

    // Value `index` of the node array.
    std::uint32_t at(std::uint64_t index) const
    {
        if (index < values_.size())
            return values_[index];
        return stored_at(index);
    }

private:
    std::uint32_t stored_at(std::uint64_t index) const;
    // k of the node, after checking that the whole node lies in the array.
    std::uint32_t arcs(std::uint32_t node) const
    {
        const std::uint32_t k = at(node + std::uint64_t(2));
        if (node + 3 + 2 * std::uint64_t(k) > size_)
            fail();
        return k;
    }
    [[noreturn]] static void fail();

    std::uint32_t own_bytes_ = 32;
    std::vector<std::uint32_t> values_;
    std::shared_ptr<Const_array<std::uint32_t>> storage_;
    Memory_consumer* storage_consumer_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t key_count_ = 0;
    std::uint32_t root_ = 0;
};

// A tree over keys sorted ascending by code units, without repeats (at
// least one key); key ids follow that order.
std::shared_ptr<Dictionary_tree> build_tree(const std::vector<std::u16string>& sorted_keys);

} // namespace Vexa_runtimecore::Geocoding
