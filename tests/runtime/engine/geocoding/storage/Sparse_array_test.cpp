#include "geocoding/storage/Sparse_array.h"

#include "bit_stream_fixture.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Memory_manager.h"
#include "support/sparse_trie_writer.h"
#include "support/storage_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace Sparse_array_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using Geocoding::Sparse_array;
using Keys = std::vector<std::uint32_t>;

constexpr std::uint32_t any = Sparse_array::wildcard;

// Counts the storage reads a sparse array makes.
struct Counting_manager : Geocoding::Memory_manager
{
    int accesses = 0;
    void record_access(std::uint32_t, bool) override { ++accesses; }
    void add_consumer(std::string, std::shared_ptr<Geocoding::Memory_consumer>) override { }
    void remove_consumer(const std::shared_ptr<Geocoding::Memory_consumer>&) override { }
    void set_limit(std::uint64_t) override { }
    void get_statistics(std::uint64_t&, std::uint64_t&, std::uint64_t&, std::uint64_t&) override { }
};

// The array starts after a few bytes of something else, at the bit
// stream's present byte.
Sparse_array load_array(const std::vector<std::uint32_t>& cells, bool memo, std::uint32_t block_size = 16)
{
    auto bits = bit_stream_over("head" + write_compressed_storage_uint32(cells, block_size));
    bits->read_uint32();
    Sparse_array array;
    array.load(bits, memo);
    return array;
}

bool matches(const Keys& tuple, const Keys& query)
{
    for (std::size_t i = 0; i < tuple.size(); ++i)
        if (query[i] != any && query[i] != tuple[i])
            return false;
    return true;
}

// Random tries of two to four keys: every stored tuple is found, absent ones
// are not, and enumerations with wildcards at any level list exactly the
// matching tuples in trie order, with or without the memo.
TEST(Sparse_array, random_tries_answer_lookups_and_enumerations)
{
    std::mt19937 random(20401);
    for (int round = 0; round < 60; ++round) {
        const auto key_count = static_cast<std::uint32_t>(2 + round % 3);
        const auto first_keys = static_cast<std::uint32_t>(random() % 6);
        std::set<Keys> tuples;
        for (int i = 0; first_keys > 0 && i < 80; ++i) {
            Keys tuple { static_cast<std::uint32_t>(random() % first_keys) };
            while (tuple.size() < key_count)
                tuple.push_back(random() % 3 == 0 ? random() : random() % 5);
            tuples.insert(tuple);
        }
        const Sparse_trie trie = build_sparse_trie({ tuples.begin(), tuples.end() }, key_count, first_keys);
        Sparse_array array = load_array(trie.cells, round % 2, 1 + random() % 20);
        for (const auto& [tuple, index] : trie.value_of) {
            std::uint32_t found = ~0u;
            ASSERT_TRUE(array.lookup(tuple, found));
            EXPECT_EQ(found, index);
        }
        for (int q = 0; q < 60; ++q) {
            Keys query(key_count);
            for (std::uint32_t& key : query)
                key = random() % 3 == 0 ? any : random() % 5;
            if (q % 4 == 0 && !tuples.empty()) // an existing tuple with wildcards
                for (std::size_t i = 0; i < key_count; ++i)
                    query[i] = random() % 2 ? any : (*tuples.begin())[i];
            Keys expected;
            for (const auto& [tuple, index] : trie.value_of)
                if (matches(tuple, query))
                    expected.push_back(index);
            for (int twice = 0; twice < 2; ++twice) {
                Keys list;
                EXPECT_EQ(array.enumerate(query, list), !expected.empty());
                EXPECT_EQ(list, expected) << "round " << round;
            }
            std::uint32_t found = 0;
            const bool complete = std::find(query.begin(), query.end(), any) == query.end();
            if (complete) {
                EXPECT_EQ(array.lookup(query, found), tuples.count(query) == 1);
            }
        }
    }
}

const Keys cells_of_small_trie()
{
    // T = 3: (0, 5), (0, 7), (2, 1), (2, 4), (2, 9); first key 1 has no node keys.
    return build_sparse_trie({ { 0, 5 }, { 0, 7 }, { 2, 1 }, { 2, 4 }, { 2, 9 } }, 2, 3).cells;
}

TEST(Sparse_array, first_keys_outside_the_range_touch_no_node)
{
    Sparse_array array = load_array(cells_of_small_trie(), false);
    Counting_manager manager;
    array.attach(0, &manager);
    std::uint32_t found = 0;
    EXPECT_FALSE(array.lookup({ 3, 5 }, found));
    Keys list;
    EXPECT_FALSE(array.enumerate({ 3, any }, list));
    EXPECT_EQ(manager.accesses, 0);
    EXPECT_FALSE(array.lookup({ 1, 5 }, found));
    EXPECT_TRUE(array.lookup({ 2, 9 }, found));
    EXPECT_EQ(found, 4u);
}

TEST(Sparse_array, a_last_level_wildcard_appends_every_value_and_the_list_is_not_cleared)
{
    Sparse_array array = load_array(cells_of_small_trie(), false);
    Keys list { 99 };
    EXPECT_TRUE(array.enumerate({ 2, any }, list));
    EXPECT_EQ(list, (Keys { 99, 2, 3, 4 }));
    EXPECT_TRUE(array.enumerate({ 1, any }, list)); // nothing matched, the list still holds values
    EXPECT_EQ(list.size(), 4u);
    list.clear();
    EXPECT_TRUE(array.enumerate({ any, any }, list));
    EXPECT_EQ(list, (Keys { 0, 1, 2, 3, 4 }));

    Sparse_array empty = load_array(build_sparse_trie({}, 3, 0).cells, true);
    list.clear();
    EXPECT_FALSE(empty.enumerate({ any, any, any }, list));
    EXPECT_TRUE(list.empty());
}

// The second identical empty query comes from the memo without a storage
// read; a query that found values never leaves its tuple there. Keys 0 and
// 1 share a slot.
TEST(Sparse_array, the_memo_answers_repeated_empty_enumerations)
{
    Sparse_array array = load_array(cells_of_small_trie(), true);
    Counting_manager manager;
    array.attach(0, &manager);
    Keys list;
    EXPECT_FALSE(array.enumerate({ 0, 6 }, list));
    const int first = manager.accesses;
    EXPECT_GT(first, 0);
    EXPECT_FALSE(array.enumerate({ 0, 6 }, list));
    EXPECT_EQ(manager.accesses, first);
    // (1, 6) hashes like (0, 6) and takes the slot over.
    EXPECT_FALSE(array.enumerate({ 1, 6 }, list));
    EXPECT_GT(manager.accesses, first);
    const int before = manager.accesses;
    EXPECT_FALSE(array.enumerate({ 0, 6 }, list));
    EXPECT_GT(manager.accesses, before);
    // (1, 5) and (0, 5) share a slot: the empty one is memorised, the one
    // that finds a value takes the slot without memorising its tuple, so
    // both walk again.
    EXPECT_FALSE(array.enumerate({ 1, 5 }, list));
    for (int i = 0; i < 2; ++i) {
        int walked = manager.accesses;
        list.clear();
        EXPECT_TRUE(array.enumerate({ 0, 5 }, list));
        EXPECT_EQ(list, (Keys { 0 }));
        EXPECT_GT(manager.accesses, walked);
        walked = manager.accesses;
        list.clear();
        EXPECT_FALSE(array.enumerate({ 1, 5 }, list));
        EXPECT_GT(manager.accesses, walked);
    }
}

TEST(Sparse_array, memo_size_follows_the_first_level_keys)
{
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases
        = { { 0, 12503 }, { 12503, 12503 }, { 12504, 25013 }, { 96002, 325001 }, { 1700021, 1700021 },
              { 2500009, 2500009 }, { 2500010, 3000017 }, { 0xFFFFFFFF, 3000017 } };
    for (const auto& [first_keys, slots] : cases)
        EXPECT_EQ(Sparse_array::memo_slot_count(first_keys), slots) << first_keys;
    Sparse_array with_memo = load_array(cells_of_small_trie(), true);
    Sparse_array without = load_array(cells_of_small_trie(), false);
    const std::uint64_t storage_fixed = without.get_fixed_size() - 80;
    EXPECT_EQ(with_memo.get_own_size(), 80u + 12503 / 4 + 2 * 12503 * 4);
    EXPECT_EQ(with_memo.get_fixed_size(), with_memo.get_own_size() + storage_fixed);
    EXPECT_EQ(without.get_max_cache_size(), without.get_inner_consumer()->get_max_cache_size());
}

// Positions, counts and children come from the file: each is checked
// against the storage, and shared or looping nodes stop at the storage's
// size; an over-deep trie is refused at load.
TEST(Sparse_array, broken_tries_are_unsupported_formats)
{
    const Keys good = cells_of_small_trie(); // 2, 3, p0, p1, p2, then nodes
    auto spoilt = [&](std::size_t at, std::uint32_t value) {
        Keys cells = good;
        cells[at] = value;
        return cells;
    };
    const std::uint32_t node2 = good[4];
    const std::vector<std::pair<const char*, Keys>> cases = {
        { "node position past the storage", spoilt(4, 1000) },
        { "key count past the storage", spoilt(node2 + 1, 1000) },
    };
    for (const auto& [name, cells] : cases) {
        Sparse_array array = load_array(cells, false);
        std::uint32_t found = 0;
        Keys list;
        EXPECT_THROW(array.lookup({ 2, 4 }, found), Geocoding::Unsupported_file_format_exception) << name;
        EXPECT_THROW(array.enumerate({ 2, any }, list), Geocoding::Unsupported_file_format_exception) << name;
    }
    // A child past the storage, and an inner node that is its own child.
    Keys deep = build_sparse_trie({ { 0, 1, 2 } }, 3, 1).cells; // 3, 1, 3; node: 1, 1, child; leaf
    Keys child_outside = deep;
    child_outside[5] = 5000;
    Sparse_array outside = load_array(child_outside, false);
    std::uint32_t found = 0;
    EXPECT_THROW(outside.lookup({ 0, 1, 2 }, found), Geocoding::Unsupported_file_format_exception);
    // Every first-level key shares one node whose children all point at one
    // leaf of many keys: a wildcard walk would list more than the storage holds.
    Keys shared { 3, 4, 6, 6, 6, 6, 4, 0, 1, 2, 3, 15, 15, 15, 15, 0, 4, 0, 1, 2, 3 };
    Sparse_array looping = load_array(shared, false);
    Keys list;
    EXPECT_THROW(looping.enumerate({ any, any, any }, list), Geocoding::Unsupported_file_format_exception);
    list.clear();
    EXPECT_TRUE(looping.enumerate({ 0, 1, any }, list));
    EXPECT_EQ(list, (Keys { 0, 1, 2, 3 }));

    for (const Keys& cells : { Keys { 17, 0 }, Keys { 2 }, Keys { 2, 100, 0 } }) {
        Sparse_array array;
        auto bits = bit_stream_over(write_compressed_storage_uint32(cells, 4));
        EXPECT_THROW(array.load(bits, true), Geocoding::Unsupported_file_format_exception);
    }
}

} // namespace Sparse_array_test
