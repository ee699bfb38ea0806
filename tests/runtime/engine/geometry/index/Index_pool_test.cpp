#include "geometry/index/Index_pool.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace Index_pool_test {

using namespace Vexa_runtimecore;
using Geometry::Block_array;
using Geometry::Index_pool;

TEST(Index_pool, new_records_have_every_field_unset_and_rising_indices)
{
    Index_pool pool(5);
    const int a = pool.new_element();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(pool.get_field(a, k), -1);
    EXPECT_EQ(pool.get_index(a), 0);
    pool.set_field(a, 4, 77);
    const int b = pool.new_element();
    EXPECT_EQ(pool.get_index(b), 1);
    EXPECT_EQ(pool.get_field(a, 4), 77);
    EXPECT_EQ(pool.size(), 2);
}

TEST(Index_pool, making_a_record_unsets_all_its_fields_and_nothing_beside_it)
{
    // Every width the stores of four cover differently, fresh and recycled.
    for (int fields = 1; fields <= 13; ++fields) {
        SCOPED_TRACE(fields);
        Index_pool pool(fields);
        std::vector<int> records;
        for (int i = 0; i < 40; ++i) {
            const int r = pool.new_element();
            for (int k = 0; k < fields; ++k) {
                ASSERT_EQ(pool.get_field(r, k), -1);
                pool.set_field(r, k, 1000 * i + k);
            }
            records.push_back(r);
        }
        for (int i = 1; i < 40; i += 2)
            pool.delete_element(records[std::size_t(i)]);
        for (int i = 1; i < 40; i += 2) {
            const int r = pool.new_element();
            for (int k = 0; k < fields; ++k)
                ASSERT_EQ(pool.get_field(r, k), -1);
        }
        for (int i = 0; i < 40; i += 2) {
            EXPECT_EQ(pool.get_index(records[std::size_t(i)]), i);
            for (int k = 0; k < fields; ++k)
                ASSERT_EQ(pool.get_field(records[std::size_t(i)], k), 1000 * i + k);
        }
    }
}

TEST(Index_pool, newest_record_goes_back_to_the_bump_region_an_older_one_to_the_free_list)
{
    Index_pool pool(3);
    const int a = pool.new_element();
    const int b = pool.new_element();
    const int c = pool.new_element();
    pool.set_field(c, 0, 5);
    pool.delete_element(c);
    const int c_again = pool.new_element();
    EXPECT_EQ(c_again, c);
    EXPECT_EQ(pool.get_index(c_again), 2);
    EXPECT_EQ(pool.get_field(c_again, 0), -1);

    pool.delete_element(a);
    const int a_again = pool.new_element();
    EXPECT_EQ(a_again, a);
    EXPECT_EQ(pool.get_index(a_again), 0);
    // Recycling did not move the high-water mark: the next record is new.
    EXPECT_EQ(pool.get_index(pool.new_element()), 3);
    EXPECT_EQ(pool.get_index(b), 1);
    EXPECT_EQ(pool.size(), 4);
}

TEST(Index_pool, records_never_straddle_a_block_boundary)
{
    Index_pool pool(5); // stride 6: 10922 records per block
    ASSERT_EQ(pool.records_per_block(), 10922);
    std::vector<int> handles;
    for (int i = 0; i <= 10922; ++i)
        handles.push_back(pool.new_element());
    EXPECT_EQ(handles[10921], 10921 * 6);
    EXPECT_EQ(handles[10922], Index_pool::block_ints);
    EXPECT_EQ(pool.get_index(handles[10922]), 10922);

    pool.delete_element(handles[10922]); // back to the bump region
    pool.delete_element(handles[10921]); // last of the first block: free list
    const int first = pool.new_element();
    const int second = pool.new_element();
    EXPECT_EQ(pool.get_index(first), 10921);
    EXPECT_EQ(pool.get_index(second), 10922);
    for (const int h : { first, second }) {
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(pool.get_field(h, k), -1);
            pool.set_field(h, k, k);
        }
    }
    EXPECT_EQ(pool.get_field(first, 4), 4);
    EXPECT_EQ(pool.get_index(first), 10921); // the writes left the hidden field alone
    EXPECT_EQ(pool.size(), 10923);
}

TEST(Index_pool, grows_by_a_third_in_whole_blocks)
{
    struct Case
    {
        int fields;
        int per_block;
        int second_capacity;
    };
    // Second growth: N = (4 * per_block + 4) / 3 records, rounded up to
    // whole blocks.
    for (const Case c : { Case { 1, 32768, 65536 }, Case { 5, 10922, 21844 }, Case { 6, 9362, 18724 } }) {
        SCOPED_TRACE(c.fields);
        Index_pool pool(c.fields);
        EXPECT_EQ(pool.capacity(), 0);
        pool.new_element();
        EXPECT_EQ(pool.capacity(), c.per_block);
        for (int i = 1; i <= c.per_block; ++i)
            pool.new_element();
        EXPECT_EQ(pool.capacity(), c.second_capacity);
    }
}

TEST(Index_pool, reserve_makes_room_in_whole_blocks_and_refuses_an_overflow)
{
    Index_pool pool(6);
    pool.reserve(0);
    EXPECT_EQ(pool.capacity(), 0);
    EXPECT_EQ(pool.size(), 0);
    pool.reserve(1);
    EXPECT_EQ(pool.capacity(), 9362);
    pool.reserve(9363);
    EXPECT_EQ(pool.capacity(), 2 * 9362);
    EXPECT_EQ(pool.size(), 0);

    try {
        pool.reserve(std::numeric_limits<int>::max());
        FAIL() << "no overflow reported";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.code(), 3);
    }
    EXPECT_EQ(pool.capacity(), 2 * 9362);
    EXPECT_EQ(pool.get_index(pool.new_element()), 0);
}

TEST(Index_pool, handles_keep_their_fields_through_random_creation_and_deletion)
{
    Index_pool pool(2);
    std::map<int, std::pair<int, int>> live; // handle -> (field 0, index)
    std::set<int> indices;
    std::mt19937 random(7);
    for (int step = 0; step < 60000; ++step) {
        if (live.empty() || random() % 3 != 0) {
            const int h = pool.new_element();
            ASSERT_EQ(live.count(h), 0u);
            ASSERT_TRUE(indices.insert(pool.get_index(h)).second);
            pool.set_field(h, 0, step);
            pool.set_field(h, 1, step);
            live[h] = { step, pool.get_index(h) };
        } else {
            auto it = live.begin();
            std::advance(it, int(random() % live.size()));
            ASSERT_EQ(pool.get_field(it->first, 0), it->second.first);
            ASSERT_EQ(pool.get_index(it->first), it->second.second);
            indices.erase(it->second.second);
            pool.delete_element(it->first);
            live.erase(it);
        }
    }
    EXPECT_EQ(pool.size(), int(live.size()));
    for (const auto& [h, value] : live) {
        EXPECT_EQ(pool.get_field(h, 1), value.first);
        EXPECT_EQ(pool.get_index(h), value.second);
    }
}

TEST(Index_pool, swapped_in_storage_starts_an_empty_pool)
{
    Index_pool pool(3);
    pool.new_element();
    pool.new_element();
    pool.swap_storage(std::make_unique<Block_array<std::int32_t>>(Index_pool::block_ints, 2 * Index_pool::block_ints));
    EXPECT_EQ(pool.size(), 0);
    EXPECT_EQ(pool.capacity(), 2 * 16384);
    const int h = pool.new_element();
    EXPECT_EQ(pool.get_index(h), 0);
    EXPECT_EQ(pool.get_field(h, 2), -1);
    // Handles name blocks of the pool's own size: a storage of other blocks
    // is refused, and the pool keeps its records.
    pool.set_field(h, 0, 7);
    EXPECT_THROW(
        pool.swap_storage(std::make_unique<Block_array<std::int32_t>>(1024, 4096)), Common::Invalid_argument_exception);
    EXPECT_EQ(pool.size(), 1);
    EXPECT_EQ(pool.get_field(h, 0), 7);

    pool.release_storage();
    EXPECT_EQ(pool.capacity(), 0);
    EXPECT_EQ(pool.get_index(pool.new_element()), 0);
}

// Deletes the k-th live record from two pools that made the same records,
// which must agree on its field 1; the last live record takes its place.
void delete_from_both(Index_pool& a, Index_pool& b, std::vector<int>& live, std::size_t k)
{
    EXPECT_EQ(a.get_field(live[k], 1), b.get_field(live[k], 1));
    a.delete_element(live[k]);
    b.delete_element(live[k]);
    live[k] = live.back();
    live.pop_back();
}

TEST(Index_pool, a_record_made_with_its_values_takes_the_handle_and_index_new_element_gives)
{
    // Two pools through one random sequence, across a block boundary and
    // through the free list: one blanks its records and sets their fields,
    // the other is given the values.
    Index_pool blanked(3);
    Index_pool given(3);
    std::vector<int> live;
    std::mt19937 random(11);
    for (int step = 0; step < 40000; ++step) {
        if (live.empty() || random() % 3 != 0) {
            const int h = blanked.new_element();
            blanked.set_field(h, 1, step);
            int seen = -2;
            const int g = given.new_element_with([&](int index) {
                seen = index;
                return std::array<std::int32_t, 3> { -1, step, index };
            });
            ASSERT_EQ(g, h);
            ASSERT_EQ(seen, blanked.get_index(h));
            ASSERT_EQ(given.get_index(g), seen);
            ASSERT_EQ(given.get_field(g, 0), -1);
            ASSERT_EQ(given.get_field(g, 1), step);
            ASSERT_EQ(given.get_field(g, 2), seen);
            live.push_back(h);
        } else {
            delete_from_both(given, blanked, live, random() % live.size());
        }
    }
    EXPECT_EQ(given.size(), blanked.size());

    // Values that do not fill the record are refused before one is taken.
    const int size = given.size();
    EXPECT_THROW(given.new_element_with([](int) {
        return std::array<std::int32_t, 2> { 1, 2 };
    }),
        Common::Invalid_argument_exception);
    EXPECT_EQ(given.size(), size);
    EXPECT_EQ(given.new_element(), blanked.new_element());
}

TEST(Index_pool, an_appender_hands_out_the_handles_and_indices_new_element_gives)
{
    // Runs of records made through appenders, each run ended by deletions
    // (the newest and older ones), against a pool making them one by one:
    // across block boundaries and through the free list.
    Index_pool single(3);
    Index_pool appended(3);
    std::vector<int> live;
    std::mt19937 random(17);
    for (int run = 0; run < 400; ++run) {
        {
            Index_pool::Appender<3> appender(appended);
            for (int k = 0, n = int(random() % 300); k < n; ++k) {
                const int h = single.new_element();
                single.set_field(h, 1, k);
                std::int32_t* fields;
                int index;
                const int a = appender.new_element(fields, index);
                fields[0] = -1;
                fields[1] = k;
                fields[2] = -1;
                ASSERT_EQ(a, h);
                ASSERT_EQ(index, single.get_index(h));
                ASSERT_EQ(appended.get_index(a), index);
                ASSERT_EQ(appended.get_field(a, 1), k);
                live.push_back(h);
            }
        }
        EXPECT_EQ(appended.size(), single.size());
        for (int k = 0, n = int(random() % 200); k < n && !live.empty(); ++k) {
            // The newest record half of the time: it goes back to the bump
            // region, which the appender must have left up to date.
            delete_from_both(appended, single, live, random() % 2 == 0 ? live.size() - 1 : random() % live.size());
        }
    }
    EXPECT_EQ(appended.size(), single.size());
    EXPECT_EQ(appended.new_element(), single.new_element());
    EXPECT_THROW(Index_pool::Appender<2> { appended }, Common::Invalid_argument_exception);
}

TEST(Index_pool, an_appenders_runs_hand_out_what_new_element_gives)
{
    // Records taken in runs as long as the room allows, a record the
    // appender's own way wherever there is none (a block's end, records on
    // the free list), against a pool making them one by one.
    Index_pool single(3);
    Index_pool appended(3);
    std::vector<int> live;
    std::mt19937 random(23);
    int runs = 0;
    for (int round = 0; round < 300; ++round) {
        {
            Index_pool::Appender<3> appender(appended);
            for (int left = int(random() % 2000); left > 0;) {
                const int count = std::min({ left, appender.room(), int(random() % 400) + 1 });
                if (appender.room() == 0) {
                    std::int32_t* fields;
                    int index;
                    const int a = appender.new_element(fields, index);
                    fields[0] = fields[1] = fields[2] = -1;
                    const int h = single.new_element();
                    ASSERT_EQ(a, h);
                    ASSERT_EQ(index, single.get_index(h));
                    live.push_back(h);
                    --left;
                    continue;
                }
                const Index_pool::Appender<3>::Run run = appender.take_run(count);
                for (int k = 0; k < count; ++k) {
                    std::int32_t* fields;
                    int index;
                    const int a = run.record(k, fields, index);
                    fields[0] = -1;
                    fields[1] = k;
                    fields[2] = -1;
                    const int h = single.new_element();
                    single.set_field(h, 1, k);
                    ASSERT_EQ(a, h);
                    ASSERT_EQ(index, single.get_index(h));
                    live.push_back(h);
                }
                ++runs;
                left -= count;
            }
        }
        EXPECT_EQ(appended.size(), single.size());
        for (const int h : live)
            ASSERT_EQ(appended.get_index(h), single.get_index(h));
        for (int k = 0, n = int(random() % 1500); k < n && !live.empty(); ++k)
            delete_from_both(appended, single, live, random() % 2 == 0 ? live.size() - 1 : random() % live.size());
    }
    EXPECT_GT(runs, 100);
    EXPECT_EQ(appended.new_element(), single.new_element());
}

} // namespace Index_pool_test
