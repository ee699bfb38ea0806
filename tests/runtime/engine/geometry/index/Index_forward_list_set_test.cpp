/*
 * Checks singly linked lists kept in one set and addressed by integer handles, with -1 for no
 * element or no list. Values are read back by walking from the first element, while appends
 * afterwards show whether the last element is still right. Deleting needs the predecessor from the
 * caller, since elements link only forward.
 */
#include "geometry/index/Index_forward_list_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace Index_forward_list_set_test {

using Vexa_runtimecore::Geometry::Index_forward_list_set;

std::vector<int> values_of(const Index_forward_list_set& set, int list)
{
    std::vector<int> values;
    for (int e = set.get_first_element(list); e != -1; e = set.get_next_element(e))
        values.push_back(set.get_element_value(e));
    return values;
}

TEST(Index_forward_list_set, deleting_keeps_first_and_last_right)
{
    Index_forward_list_set set(false);
    const int list = set.create_list();
    const int only = set.add_element(list, 1);
    // The predecessor is -1 for a first element. Removing the only element must reset both ends.
    set.delete_element(list, -1, only);
    EXPECT_EQ(set.get_first_element(list), -1);
    EXPECT_EQ(set.get_last_element(list), -1);

    const int a = set.add_element(list, 1);
    const int b = set.add_element(list, 2);
    const int c = set.add_element(list, 3);
    set.delete_element(list, b, c); // the last: its predecessor becomes last
    EXPECT_EQ(set.get_last_element(list), b);
    set.delete_element(list, -1, a); // the first
    EXPECT_EQ(set.get_first_element(list), b);
    // The append must link behind b, the only element left: a stale last handle would lose the 4.
    set.add_element(list, 4);
    EXPECT_EQ(values_of(set, list), (std::vector<int> { 2, 4 }));
}

TEST(Index_forward_list_set, concatenation_moves_the_elements_and_deletes_the_second_list)
{
    Index_forward_list_set set(true);
    const int a = set.create_list();
    const int empty = set.create_list();
    set.add_element(a, 1);
    // The result is the first list's handle. The second list goes away even when it was empty, so
    // a has no next list.
    EXPECT_EQ(set.concatenate(a, empty), a);
    EXPECT_EQ(values_of(set, a), (std::vector<int> { 1 }));
    EXPECT_EQ(set.get_first_list(), a);
    EXPECT_EQ(set.get_next_list(a), -1);

    const int b = set.create_list();
    set.add_element(b, 2);
    set.add_element(b, 3);
    const int target = set.create_list(); // empty target takes b whole
    // An empty target has no last element to link from, so it must take over b's first as well as
    // its last.
    set.concatenate(target, b);
    set.concatenate(a, target);
    EXPECT_EQ(values_of(set, a), (std::vector<int> { 1, 2, 3 }));
    // The last handle must come from the joined list, or the next append would cut off 2 and 3.
    EXPECT_EQ(set.get_element_value(set.get_last_element(a)), 3);
    set.add_element(a, 4);
    EXPECT_EQ(values_of(set, a), (std::vector<int> { 1, 2, 3, 4 }));
}

TEST(Index_forward_list_set, deleting_the_first_list_of_a_chain_makes_the_next_one_first)
{
    Index_forward_list_set set(true);
    const int older = set.create_list();
    const int newer = set.create_list();
    set.add_element(newer, 9);
    // A new list goes to the front of the chain.
    ASSERT_EQ(set.get_first_list(), newer);
    set.delete_list(newer);
    EXPECT_EQ(set.get_first_list(), older);
    // The new list must link to the surviving one, not to the deleted head.
    const int again = set.create_list();
    EXPECT_EQ(set.get_next_list(again), older);
    set.add_element(again, 5);
    EXPECT_EQ(values_of(set, again), (std::vector<int> { 5 }));

    set.clear();
    EXPECT_EQ(set.get_first_list(), -1);
    // The set must be usable again after clearing, with no old elements in the new list.
    const int fresh = set.create_list();
    set.add_element(fresh, 6);
    EXPECT_EQ(values_of(set, fresh), (std::vector<int> { 6 }));
}

} // namespace Index_forward_list_set_test
