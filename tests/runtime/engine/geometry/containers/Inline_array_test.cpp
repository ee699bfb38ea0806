/*
 * Checks an array that keeps its first few elements inside its own object and takes a heap block
 * once they no longer fit. The tests pin down the exact capacity after each kind of growth, what a
 * refused call leaves behind, and which storage is in use after a move or a reserve. The group
 * operations run on arrays of characters, which two helpers fill from a string and turn back into
 * one, so that the expected order can be read directly.
 */
#include "common/errors/Common_exceptions.h"
#include "geometry/containers/Inline_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace Inline_array_test {

using namespace Vexa_runtimecore;
using Geometry::Inline_array;

template <typename A>
std::string text(const A& a)
{
    std::string s;
    for (int i = 0; i < a.size(); ++i)
        s += char(a[i]);
    return s;
}

// The array is resized to the string's length first, so the assignments by index stay in range and
// older content does not survive.
template <typename A>
void set_text(A& a, const std::string& s)
{
    a.resize(int(s.size()));
    for (std::size_t i = 0; i < s.size(); ++i)
        a[int(i)] = s[i];
}

// Growth gives floor(3 * n / 2) + 1 for the n elements needed: the fifth element in a room of 4
// gives 8, the eleventh in a room of 10 gives 17.
TEST(Inline_array, push_back_grows_by_half_plus_one)
{
    Inline_array<int, 4> four;
    for (int i = 0; i < 4; ++i)
        four.push_back(i);
    EXPECT_TRUE(four.in_object_storage());
    EXPECT_EQ(four.capacity(), 4);
    four.push_back(4);
    EXPECT_FALSE(four.in_object_storage());
    EXPECT_EQ(four.capacity(), 8);
    EXPECT_EQ(four.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(four[i], i);

    Inline_array<double, 10> ten;
    for (int i = 0; i < 11; ++i)
        ten.push_back(i);
    EXPECT_EQ(ten.capacity(), 17);

    // The value may be an element of the array itself.
    Inline_array<int, 4> self;
    for (int i = 0; i < 4; ++i)
        self.push_back(i + 7);
    // The array is full here, so this append changes the storage while its argument still refers
    // to the old one. The value must be taken before the old elements are given up.
    self.push_back(self[0]);
    EXPECT_EQ(self[4], 7);
}

TEST(Inline_array, reserve_and_resize_follow_the_growth_rules)
{
    struct Case
    {
        const char* name;
        int n;
        int limit; // 0: plain resize
        int capacity;
    };
    // A limit caps the usual growth: 50000 would get 75001 and is held at 65536, while 5 gets its
    // normal 8. A limit below the requested count is not applied, so 20 with limit 10 still gets
    // 31.
    const Case cases[] = {
        { "within in-object room", 3, 0, 4 },
        { "resize beyond room", 10, 0, 16 },
        { "capped small", 5, 65536, 8 },
        { "capped at limit", 50000, 65536, 65536 },
        { "limit below n", 20, 10, 31 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inline_array<std::int32_t, 4> a;
        if (c.limit)
            a.resize_capped(c.n, 9, c.limit);
        else
            a.resize(c.n, 9);
        EXPECT_EQ(a.size(), c.n);
        EXPECT_EQ(a.capacity(), c.capacity);
        EXPECT_EQ(a[c.n - 1], 9);
    }
    Inline_array<int, 4> a;
    a.reserve(2);
    EXPECT_TRUE(a.in_object_storage());
    EXPECT_THROW(a.resize(-1), Common::Invalid_argument_exception);
    EXPECT_THROW(a.resize_capped(-1, 4), Common::Invalid_argument_exception);

    // Back to in-object storage keeps the elements.
    a.resize(6, 3);
    a.resize(2);
    // reserve can also give room back: a count that fits inside the object moves the elements home
    // from the heap. Pointers from data() do not outlast such a call.
    a.reserve(4);
    EXPECT_TRUE(a.in_object_storage());
    EXPECT_EQ(a[1], 3);
}

TEST(Inline_array, byte_counts_beyond_32_bits_are_refused_before_allocating)
{
    Inline_array<double, 4> a;
    a.resize(6, 1.5);
    const double* before = a.data();
    // 0x20000000 doubles take exactly 2^32 bytes, the first count whose byte size no longer fits
    // in 32 bits.
    for (int n : { 0x20000000, 0x7FFFFFFF }) {
        try {
            a.reserve(n);
            ADD_FAILURE() << "no throw";
        } catch (const std::bad_alloc& e) {
            EXPECT_STREQ(e.what(), "bad allocation");
        }
        EXPECT_EQ(a.data(), before);
        EXPECT_EQ(a.size(), 6);
        EXPECT_EQ(a.capacity(), 10);
        EXPECT_EQ(a[5], 1.5);
    }
    // Growth whose arithmetic leaves 32 bits is refused the same way.
    Inline_array<std::int8_t, 4> bytes;
    // The requested count itself fits in an int, but one and a half times that count does not.
    EXPECT_THROW(bytes.resize(0x7FFFFFF0), std::bad_alloc);
    EXPECT_EQ(bytes.size(), 0);
}

TEST(Inline_array, append_and_copy)
{
    Inline_array<int, 4> a;
    Inline_array<int, 4> k;
    for (int i = 0; i < 6; ++i)
        k.push_back(i);
    a.append(k);
    EXPECT_EQ(a.size(), 6);
    EXPECT_EQ(a.capacity(), 10); // floor(3 * 6 / 2) + 1
    // An array cannot be appended to itself, whereas appending an empty one is allowed and changes
    // nothing.
    EXPECT_THROW(a.append(a), Common::Invalid_argument_exception);
    a.append(Inline_array<int, 4>());
    EXPECT_EQ(a.size(), 6);
    const Inline_array<int, 4> copy(a);
    EXPECT_EQ(copy.size(), 6);
    EXPECT_EQ(copy[5], 5);
}

// Elements inside the object have to be copied, as their storage belongs to the source. A heap
// block changes owner without being copied, so data() stays the same. In both cases the source is
// left empty, and after losing its heap block it is back on its in-object room of 4.
TEST(Inline_array, moving_copies_in_object_elements_and_hands_over_a_heap_block)
{
    Inline_array<int, 4> small;
    for (int i = 0; i < 3; ++i)
        small.push_back(i);
    Inline_array<int, 4> moved_small(std::move(small));
    EXPECT_TRUE(moved_small.in_object_storage());
    EXPECT_EQ(moved_small.size(), 3);
    EXPECT_EQ(moved_small[2], 2);
    EXPECT_EQ(small.size(), 0);

    Inline_array<int, 4> big;
    for (int i = 0; i < 100; ++i)
        big.push_back(i);
    const int* block = big.data();
    Inline_array<int, 4> moved_big(std::move(big));
    EXPECT_EQ(moved_big.data(), block);
    EXPECT_EQ(moved_big.size(), 100);
    EXPECT_TRUE(big.in_object_storage());
    EXPECT_EQ(big.capacity(), 4);
    EXPECT_EQ(big.size(), 0);
}

TEST(Inline_array, block_list_moves_blocks_so_their_pointers_follow)
{
    Inline_array<Inline_array<int, 4>, 0> list;
    list.resize(3);
    list[0].push_back(1); // in-object
    for (int i = 0; i < 10; ++i)
        list[1].push_back(i); // on the heap
    const int* heap_block = list[1].data();
    // Growing the outer list moves the inner arrays to new addresses. An array with its elements
    // in the object must then point into its new place, while one on the heap must keep its block.
    list.reserve(50);
    EXPECT_EQ(list.capacity(), 50);
    EXPECT_TRUE(list[0].in_object_storage());
    EXPECT_EQ(list[0][0], 1);
    EXPECT_EQ(list[1].data(), heap_block);
    EXPECT_EQ(list[1][9], 9);
    EXPECT_EQ(list[2].size(), 0);
    list.resize(1);
    EXPECT_EQ(list.size(), 1);
}

TEST(Inline_array, group_operations)
{
    struct Case
    {
        const char* input;
        int stride;
        const char* expected;
    };
    const Case reversals[] = { { "abcdef", 2, "efcdab" }, { "abcdef", 3, "defabc" }, { "abcde", 1, "edcba" } };
    for (const auto& c : reversals) {
        Inline_array<char, 4> a;
        set_text(a, c.input);
        a.reverse_groups(0, a.size(), c.stride);
        EXPECT_EQ(text(a), c.expected);
    }
    Inline_array<char, 4> a;
    set_text(a, "abcdef");
    EXPECT_THROW(a.reverse_groups(0, 5, 2), Common::Invalid_argument_exception);
    EXPECT_THROW(a.reverse_groups(0, 4, 0), Common::Invalid_argument_exception);

    Inline_array<char, 4> mine;
    Inline_array<char, 4> other;
    set_text(mine, "abcd");
    set_text(other, "wxyz");
    // Each side receives the other's groups in reverse order: wx yz arrives as yz wx, and ab cd as
    // cd ab.
    mine.swap_reversed(0, 4, other, 0, 2);
    EXPECT_EQ(text(mine), "yzwx");
    EXPECT_EQ(text(other), "cdab");
    EXPECT_THROW(mine.swap_reversed(0, 4, mine, 2, 2), Common::Out_of_range_exception);
    EXPECT_THROW(mine.swap_reversed(0, 3, other, 0, 2), Common::Invalid_argument_exception);
}

TEST(Inline_array, copy_range_forward_is_a_memory_move_and_reversed_refuses_overlap)
{
    Inline_array<char, 4> a;
    set_text(a, "abcdefgh");
    // Source and target overlap. Copying one element at a time from the front would read slots
    // already overwritten and give abababgh. Note the argument order: the count comes before the
    // source here, but after it in Block_array.
    a.copy_range(2, 4, a, 0, true, 1);
    EXPECT_EQ(text(a), "ababcdgh");

    Inline_array<char, 4> src;
    set_text(src, "xXyYzZ");
    Inline_array<char, 4> dst;
    set_text(dst, "......");
    dst.copy_range(0, 6, src, 0, false, 2);
    EXPECT_EQ(text(dst), "zZyYxX");
    EXPECT_THROW(dst.copy_range(0, 4, dst, 2, false, 2), Common::Out_of_range_exception);
    dst.fill(1, 2, '-');
    EXPECT_EQ(text(dst), "z--YxX");
}

} // namespace Inline_array_test
