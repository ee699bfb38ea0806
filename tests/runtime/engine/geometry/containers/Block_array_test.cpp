/*
 * Checks an array that keeps its elements in a list of blocks whose size is a power of two. Small
 * helpers fill an array with its own indices and read back its values or block capacities, so a
 * test can compare the whole content, or the room behind it, with a plain vector. The tests cover
 * sizing and growth, then moves, reversals and copies of ranges that cross block boundaries, and
 * finally clones. Calls that must be refused are checked by exception type, and several are
 * followed by a check that the array kept its content.
 */
#include "common/errors/Common_exceptions.h"
#include "geometry/containers/Block_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace Block_array_test {

using namespace Vexa_runtimecore;
using Geometry::Block_array;

// Shows the room held by each block in order, which size() cannot tell; the growth rules are
// checked through this.
std::vector<int> block_capacities(const Block_array<int>& a)
{
    std::vector<int> capacities;
    for (int b = 0; b < a.blocks().size(); ++b)
        capacities.push_back(a.blocks()[b].capacity());
    return capacities;
}

std::vector<int> values(const Block_array<int>& a)
{
    std::vector<int> v;
    for (int i = 0; i < a.size(); ++i)
        v.push_back(a[i]);
    return v;
}

// B = 16 holding 0, 1, 2, ... count - 1.
Block_array<int> counting(int count, int block_size = 16)
{
    // The count sizes the array at once, so the loop can assign by index without growing it.
    Block_array<int> a(block_size, count);
    for (int i = 0; i < count; ++i)
        a[i] = i;
    return a;
}

// The range is half-open, and from equal to to gives an empty vector, which the empty clones are
// compared with.
std::vector<int> iota(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i < to; ++i)
        v.push_back(i);
    return v;
}

// A requested block size is rounded up to a power of two, with the exponent held between 4 and 30.
// So 17 gives shift 5, a block of 32 with mask 31; -5 is raised to 16; and anything above 2^30
// stays at 2^30, since the next power does not fit in an int.
TEST(Block_array, block_size_rule)
{
    struct Case
    {
        int request;
        int shift;
    };
    const Case cases[]
        = { { 10, 4 }, { 16, 4 }, { 17, 5 }, { 65536, 16 }, { (1 << 30) + 1, 30 }, { 0x7FFFFFFF, 30 }, { -5, 4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const Block_array<int> a(c.request);
        EXPECT_EQ(a.shift(), c.shift);
        EXPECT_EQ(a.mask(), (1 << c.shift) - 1);
        EXPECT_EQ(a.size(), 0);
        EXPECT_EQ(a.blocks().size(), 0);
        // Room for the first block in the array's own object, none on the heap.
        EXPECT_EQ(a.blocks().capacity(), 1);
        EXPECT_TRUE(a.blocks().in_object_storage());
    }
}

TEST(Block_array, construction_with_a_count)
{
    // 65536 elements fill one block exactly, and no empty second block may be opened behind it.
    const Block_array<std::int32_t> one(65536, 65536);
    EXPECT_EQ(one.blocks().size(), 1);
    EXPECT_EQ(one.blocks().capacity(), 2);
    EXPECT_EQ(one.blocks()[0].capacity(), 65536);

    // 65539 is one full block and 3 more elements, few enough for the second block to keep them
    // inside its own object. Index 65538 is the last of them.
    const Block_array<std::int32_t> two(65536, 65539, 7);
    ASSERT_EQ(two.blocks().size(), 2);
    EXPECT_EQ(two.blocks()[1].size(), 3);
    EXPECT_TRUE(two.blocks()[1].in_object_storage());
    EXPECT_EQ(two[65538], 7);
    EXPECT_EQ(two[0], 7);

    EXPECT_THROW(Block_array<int>(16, -1), Common::Invalid_argument_exception);
    EXPECT_EQ(Block_array<int>(16, 0).blocks().size(), 0);
}

// Five elements on an empty array get room for floor(3 * 5 / 2) + 1 = 8. Going from 10 to 40 fills
// the first block up to 16, adds a full one and ends with a block for the remaining 8. Shrinking
// drops whole blocks but does not trim the last one left: at 20 elements the second block holds 4
// and still has room for 16.
TEST(Block_array, set_size_grows_and_shrinks_by_the_block_rules)
{
    struct Case
    {
        const char* name;
        int initial; // -1: empty array from a block size
        int n;
        std::vector<int> capacities;
    };
    const Case cases[] = {
        { "five on an empty array", -1, 5, { 8 } },
        { "forty on ten", 10, 40, { 16, 16, 8 } },
        { "zero frees every block", 40, 0, {} },
        { "smaller inside the last block keeps it", 40, 35, { 16, 16, 8 } },
        { "fewer blocks", 40, 20, { 16, 16 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Block_array<int> a = c.initial < 0 ? Block_array<int>(16) : counting(c.initial);
        a.set_size(c.n, 5);
        EXPECT_EQ(a.size(), c.n);
        EXPECT_EQ(block_capacities(a), c.capacities);
        // Growth must keep the old elements and give the new ones the fill value. The other cases
        // have no new elements or no old ones to look at.
        if (c.initial > 0 && c.n > c.initial) {
            EXPECT_EQ(a[c.initial - 1], c.initial - 1);
            EXPECT_EQ(a[c.n - 1], 5);
        }
    }
    Block_array<int> a(16);
    EXPECT_THROW(a.set_size(-1), Common::Invalid_argument_exception);
}

TEST(Block_array, a_block_whose_bytes_leave_32_bits_is_refused_and_the_array_kept)
{
    // B = 2^30 doubles: completing the first block would need 8 GiB.
    Block_array<double> a(1 << 30, 10, 2.5);
    try {
        // One element more than a block holds needs a second block, so the first, now with room
        // for 10, would have to be completed to 2^30 doubles first.
        a.set_size((1 << 30) + 1);
        ADD_FAILURE() << "no throw";
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
    // The refusal must come before anything is changed: size, room and values are as they were.
    EXPECT_EQ(a.size(), 10);
    EXPECT_EQ(a.blocks()[0].capacity(), 10);
    EXPECT_EQ(a[9], 2.5);
    EXPECT_THROW(Block_array<double>(1 << 30, 1 << 30), std::bad_alloc);
}

// Blocks opened up to index 80 get room for a quarter of the elements already stored, but at least
// 4: at index 32 that is 8, at index 80 it is 20. From index 96 on a new block gets 16, the block
// size.
TEST(Block_array, push_back_opens_blocks_at_a_quarter_of_the_array)
{
    Block_array<int> a(16);
    std::vector<std::pair<int, int>> opened; // (index of the new element, capacity of its block)
    for (int i = 0; i < 120; ++i) {
        // The count is taken before the append, so a difference afterwards means that this very
        // element opened a block.
        const int blocks = a.blocks().size();
        a.push_back(i);
        if (a.blocks().size() != blocks)
            opened.emplace_back(i, a.blocks()[a.blocks().size() - 1].capacity());
        // The fifth element no longer fits the first room of 4, which grows to floor(3 * 5 / 2) +
        // 1 = 8.
        if (i == 4) {
            EXPECT_EQ(a.blocks()[0].capacity(), 8);
        }
    }
    const std::vector<std::pair<int, int>> expected
        = { { 0, 4 }, { 16, 4 }, { 32, 8 }, { 48, 12 }, { 64, 16 }, { 80, 20 }, { 96, 16 }, { 112, 16 } };
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(values(a), iota(0, 120));
}

// Erasing 25 of 40 elements leaves 15, all in the first block. The next append must go to index
// 15, the last slot of that block, and the one after it to index 16 in the second block, whatever
// the array held there before.
TEST(Block_array, push_back_after_erase_stores_at_size)
{
    Block_array<int> a = counting(40);
    a.erase(10, 25, 0);
    EXPECT_EQ(a.size(), 15);
    a.push_back(-1);
    EXPECT_EQ(a.size(), 16);
    EXPECT_EQ(a[15], -1);
    a.push_back(-2);
    EXPECT_EQ(a[16], -2);
    std::vector<int> expected = iota(0, 10);
    expected.insert(expected.end(), { 35, 36, 37, 38, 39, -1, -2 });
    EXPECT_EQ(values(a), expected);
}

TEST(Block_array, make_room_and_erase_across_block_boundaries)
{
    Block_array<int> a = counting(10);
    // A position equal to the size is allowed and simply extends the array at its end.
    a.make_room(10, 2, 0);
    EXPECT_EQ(a.size(), 12);
    EXPECT_EQ(a[9], 9);

    Block_array<int> b = counting(10);
    // The last argument tells how many slots at the end are spare. With 4 of the 10 spare, only 0
    // to 5 are real elements; 3, 4 and 5 move up to indices 6, 7 and 8, and the size stays 10
    // because the spare slots take up the gap.
    b.make_room(3, 3, 4);
    EXPECT_EQ(b.size(), 10);
    EXPECT_EQ(b[6], 3);
    EXPECT_EQ(b[8], 5);

    Block_array<int> c = counting(40);
    c.make_room(5, 20, 0); // moves 35 elements up across three boundaries
    EXPECT_EQ(c.size(), 60);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(c[i], i);
    for (int i = 5; i < 40; ++i)
        EXPECT_EQ(c[i + 20], i) << i;
    EXPECT_THROW(c.make_room(61, 1, 0), Common::Out_of_range_exception);

    // Erasing the gap that make_room opened must bring back the original sequence.
    c.erase(5, 20, 0);
    EXPECT_EQ(values(c), iota(0, 40));
    c.erase(4, 36, 0);
    EXPECT_EQ(c.size(), 4);
    // Unlike make_room, erase refuses a position equal to the size, as there is no element to
    // remove.
    EXPECT_THROW(c.erase(4, 1, 0), Common::Out_of_range_exception);

    Block_array<int> d = counting(7);
    d.erase(2, 3, 0);
    EXPECT_EQ(values(d), (std::vector<int> { 0, 1, 5, 6 }));
}

// The order of the groups is reversed while the elements inside a group keep theirs. From start 1
// with count 6 and stride 3, the values 1 2 3 4 5 6 become 4 5 6 1 2 3. Several cases have groups
// that lie across a block boundary, such as stride 3 in blocks of 16.
TEST(Block_array, reverse_range_by_groups_across_blocks)
{
    struct Case
    {
        int start;
        int count;
        int stride;
    };
    const Case cases[] = { { 0, 32, 2 }, { 1, 6, 3 }, { 0, 48, 3 }, { 3, 40, 4 }, { 0, 50, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.count << " " << c.stride);
        Block_array<int> a = counting(50);
        a.reverse_range(c.start, c.count, c.stride);
        std::vector<int> expected = iota(0, 50);
        const int groups = c.count / c.stride;
        // Group j receives the values of group groups - 1 - j. For start 1, count 6, stride 3
        // there are 2 groups, so index 1 expects 1 + 1 * 3 = 4.
        for (int j = 0; j < groups; ++j)
            for (int i = 0; i < c.stride; ++i)
                expected[std::size_t(c.start + j * c.stride + i)] = c.start + (groups - 1 - j) * c.stride + i;
        EXPECT_EQ(values(a), expected);
    }
    Block_array<int> a = counting(10);
    EXPECT_THROW(a.reverse_range(10, 2, 1), Common::Out_of_range_exception);
    EXPECT_THROW(a.reverse_range(0, -1, 1), Common::Out_of_range_exception);
    EXPECT_THROW(a.reverse_range(0, 5, 2), Common::Invalid_argument_exception);
    // Only 3 elements follow from index 7 in an array of 10. The count is shortened before it is
    // tested against the stride, so an even 4 is still refused.
    EXPECT_THROW(a.reverse_range(7, 4, 2), Common::Invalid_argument_exception); // shortened to 3
    EXPECT_EQ(values(a), iota(0, 10));
}

// The starts 13 and 14 make the source and the target cross a block boundary at different offsets,
// so the copy cannot go block by block. With the flag false the groups arrive in reverse order,
// and with true the elements keep their order.
TEST(Block_array, copy_range_forward_and_reversed_across_boundaries)
{
    for (int src_start : { 0, 13 }) {
        for (int start : { 0, 14 }) {
            SCOPED_TRACE(testing::Message() << src_start << " -> " << start);
            const Block_array<int> src = counting(40);
            Block_array<int> dst(16, 40, -1);
            dst.copy_range(start, src, src_start, 6, false, 2);
            const int s = src_start;
            const std::vector<int> expected = { s + 4, s + 5, s + 2, s + 3, s, s + 1 };
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(dst[start + i], expected[std::size_t(i)]);
            dst.copy_range(start, src, src_start, 20, true, 1);
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(dst[start + i], src_start + i);
        }
    }
    Block_array<int> a = counting(40);
    // Source 2 to 5 and target 0 to 3 overlap in one array, which the reversed copy refuses.
    EXPECT_THROW(a.copy_range(0, a, 2, 4, false, 2), Common::Out_of_range_exception);
    // The forward copy accepts overlap and must act as if the source had been read first: indices
    // 10 to 19 are both read and overwritten.
    a.copy_range(10, a, 0, 20, true, 1); // overlapping forward copy
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a[10 + i], i);
}

TEST(Block_array, insert_range_from_the_same_array)
{
    Block_array<int> a = counting(20);
    // Opening 3 slots at index 2 pushes the source from index 15 to 18. The insert has to follow
    // that shift, or it would copy 12, 13 and 14 instead.
    a.insert_range(2, a, 15, 3, true, 1, 0);
    std::vector<int> expected = { 0, 1, 15, 16, 17 };
    for (int i = 2; i < 20; ++i)
        expected.push_back(i);
    EXPECT_EQ(values(a), expected);

    Block_array<int> b = counting(20);
    // The source 3 to 6 lies on both sides of the insertion point 5, so the gap would split it.
    // The call is refused and the array stays as it was.
    EXPECT_THROW(b.insert_range(5, b, 3, 4, true, 1, 0), Common::Not_implemented_exception);
    EXPECT_EQ(values(b), iota(0, 20));
    EXPECT_THROW(b.insert_range(21, b, 0, 1, true, 1, 0), Common::Out_of_range_exception);
    // A source start equal to the source size is refused even when the count is 0.
    EXPECT_THROW(b.insert_range(0, b, 20, 0, true, 1, 0), Common::Out_of_range_exception);

    const Block_array<int> src = counting(40);
    Block_array<int> c = counting(4);
    // Only 10 elements follow index 30, so the count of 100 is cut to 10. The pairs then arrive
    // last first: 38 39, 36 37, down to 30 31.
    c.insert_range(4, src, 30, 100, false, 2, 0); // clipped to 10
    EXPECT_EQ(c.size(), 14);
    EXPECT_EQ(c[4], 38);
    EXPECT_EQ(c[5], 39);
    EXPECT_EQ(c[13], 31);
}

TEST(Block_array, fill_read_and_write_ranges)
{
    Block_array<int> a = counting(40);
    a.fill_range(10, 25, 0);
    for (int i = 10; i < 35; ++i)
        EXPECT_EQ(a[i], 0);
    EXPECT_EQ(a[35], 35);
    std::vector<int> buffer(20);
    for (int i = 0; i < 20; ++i)
        buffer[std::size_t(i)] = 100 + i;
    // Indices 12 to 31 lie in two blocks, so both the write and the read have to split the buffer
    // at index 16.
    a.write_range(12, buffer.data(), 20);
    std::vector<int> back(20);
    a.read_range(12, back.data(), 20);
    EXPECT_EQ(back, buffer);
}

// An owner that keeps its own spare room (a geometry's vertex room) sizes
// the array exactly: the last block holds what was asked and no more, while
// set_size grows it by half again.
TEST(Block_array, exact_sizes_keep_no_spare_capacity)
{
    Block_array<int> exact(16);
    exact.set_size_exact(10);
    EXPECT_EQ(block_capacities(exact), (std::vector<int> { 10 }));
    for (int i = 0; i < 10; ++i)
        exact[i] = i;
    exact.set_size_exact(12);
    EXPECT_EQ(block_capacities(exact), (std::vector<int> { 12 }));
    exact.set_size_exact(21); // a full first block, an exact second
    EXPECT_EQ(exact.size(), 21);
    EXPECT_EQ(block_capacities(exact), (std::vector<int> { 16, 5 }));
    // Only the first 10 values are compared, because the test assigns nothing to the elements
    // added later.
    const std::vector<int> kept = values(exact);
    EXPECT_EQ(std::vector<int>(kept.begin(), kept.begin() + 10), iota(0, 10));
    exact.set_size_exact(3);
    EXPECT_EQ(exact.size(), 3);
    EXPECT_EQ(exact.blocks().size(), 1);
    EXPECT_THROW(exact.set_size_exact(-1), Common::Invalid_argument_exception);

    Block_array<int> grown(16);
    // For contrast, set_size turns 10 elements into room for floor(3 * 10 / 2) + 1 = 16.
    grown.set_size(10);
    EXPECT_EQ(block_capacities(grown), (std::vector<int> { 16 }));
}

// A clone sizes its blocks by the growth rule without capping them at the block size: 16 elements
// get room for 25, the last 5 get room for 8.
TEST(Block_array, clones_copy_whole_blocks_and_grow_their_last_by_the_append_rule)
{
    const Block_array<int> a = counting(21); // last block: 5 elements
    const auto clone = a.clone();
    EXPECT_EQ(clone.size(), 21);
    EXPECT_EQ(clone.shift(), 4);
    EXPECT_EQ(block_capacities(clone), (std::vector<int> { 25, 8 }));
    EXPECT_EQ(values(clone), iota(0, 21));

    struct Case
    {
        int n;
        int size;
        std::vector<int> capacities;
    };
    // A count below 0 is taken as 0 and one above the size as the size. Exactly 16 gives one block
    // with no empty one behind it, and 3 elements stay in the basic room of 4.
    const Case cases[] = { { 0, 0, {} }, { -3, 0, {} }, { 16, 16, { 25 } }, { 21, 21, { 25, 8 } },
        { 100, 21, { 25, 8 } }, { 3, 3, { 4 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const auto first = a.clone_first(c.n);
        EXPECT_EQ(first.size(), c.size);
        EXPECT_EQ(first.shift(), 4);
        EXPECT_EQ(block_capacities(first), c.capacities);
        EXPECT_EQ(values(first), iota(0, c.size));
    }
}

} // namespace Block_array_test
