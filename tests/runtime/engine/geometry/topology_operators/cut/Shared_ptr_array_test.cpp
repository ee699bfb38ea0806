/*
 * Checks the storage rules of an array of shared pointers that keeps up to ten elements inside the
 * object and moves to the heap beyond that. Reference counts serve as the probe: a leaked, doubled
 * or lost element shows up as a wrong use_count().
 */
#include "geometry/topology_operators/cut/Shared_ptr_array.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace Shared_ptr_array_test {

using Vexa_runtimecore::Geometry::Shared_ptr_array;

TEST(Shared_ptr_array, the_eleventh_element_moves_all_to_a_heap_block_of_seventeen)
{
    std::vector<std::shared_ptr<int>> values;
    for (int i = 0; i < 18; ++i)
        values.push_back(std::make_shared<int>(i));

    Shared_ptr_array<int> array;
    EXPECT_EQ(array.capacity(), 10);
    for (int i = 0; i < 10; ++i)
        array.push_back(values[std::size_t(i)]);
    EXPECT_TRUE(array.in_object_storage());
    EXPECT_EQ(array.capacity(), 10);

    // Ten elements fill the inline storage exactly, so this push is the first that has to
    // allocate.
    array.push_back(values[10]);
    EXPECT_FALSE(array.in_object_storage());
    // In integers: 33 / 2 = 16, plus 1 is 17.
    EXPECT_EQ(array.capacity(), 17); // ((10 * 3 + 3) / 2) + 1
    for (int i = 11; i < 18; ++i)
        array.push_back(values[std::size_t(i)]);
    // Elements 0 to 16 fill the block, so the last push grows it: 54 / 2 = 27, plus 1 is 28.
    EXPECT_EQ(array.capacity(), 28); // 17 full: ((17 * 3 + 3) / 2) + 1

    ASSERT_EQ(array.size(), 18);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(array[i], values[std::size_t(i)]) << i; // the same objects, moved, not copied
        // One reference is held by the vector and one by the array; growing twice must not leave
        // an extra one behind.
        EXPECT_EQ(values[std::size_t(i)].use_count(), 2) << i;
    }

    array.clear();
    EXPECT_EQ(array.size(), 0);
    for (const auto& value : values)
        EXPECT_EQ(value.use_count(), 1);
}

TEST(Shared_ptr_array, shrinking_back_to_ten_returns_to_the_object_and_destruction_releases_all)
{
    const auto value = std::make_shared<std::string>("part");
    {
        Shared_ptr_array<std::string> array;
        for (int i = 0; i < 12; ++i)
            array.push_back(value);
        array.clear();
        for (int i = 0; i < 3; ++i)
            array.push_back(value);
        // The twelve pushes moved the array to the heap and clear() emptied it. A reserve of ten
        // with three elements left brings them back inside the object, so reserve can also shrink.
        array.reserve(10);
        EXPECT_TRUE(array.in_object_storage());
        EXPECT_EQ(array.capacity(), 10);
        ASSERT_EQ(array.size(), 3);
        EXPECT_EQ(*array[2], "part");
        EXPECT_EQ(value.use_count(), 4);

        for (int i = 0; i < 12; ++i)
            array.push_back(value);
        // Fifteen references in the array, now on the heap again, and one held by the test. The
        // closing brace then has to release a heap block with live elements.
        EXPECT_EQ(value.use_count(), 16);
    }
    EXPECT_EQ(value.use_count(), 1);
}

TEST(Shared_ptr_array, a_block_that_cannot_be_had_throws_bad_allocation_and_changes_nothing)
{
    const auto value = std::make_shared<int>(7);
    Shared_ptr_array<int> array;
    for (int i = 0; i < 4; ++i)
        array.push_back(value);
    try {
        array.reserve(std::numeric_limits<int>::max());
        ADD_FAILURE() << "no exception";
    } catch (const std::bad_alloc& e) {
        // Catching by reference keeps the thrown object's own what(), so the exact text is checked
        // too.
        EXPECT_STREQ(e.what(), "bad allocation");
    }
    EXPECT_TRUE(array.in_object_storage());
    EXPECT_EQ(array.capacity(), 10);
    ASSERT_EQ(array.size(), 4);
    EXPECT_EQ(array[3], value);
    // Four references in the array plus the test's own: the failed reserve neither dropped nor
    // duplicated an element.
    EXPECT_EQ(value.use_count(), 5);
}

} // namespace Shared_ptr_array_test
