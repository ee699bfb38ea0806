/*
 * Checks doubly linked lists that share one set, first on small edge cases and then against a
 * model of standard lists under random edits. Each list is read forward and backward, so a link
 * broken in only one direction shows up. Both tests run twice, with and without elements that know
 * their list.
 */
#include "geometry/index/Index_list_set.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <random>
#include <vector>

namespace Index_list_set_test {

using Vexa_runtimecore::Geometry::Index_list_set;

std::vector<int> values_forward(const Index_list_set& set, int list)
{
    std::vector<int> values;
    for (int e = set.get_first_element(list); e != -1; e = set.get_next_element(e))
        values.push_back(set.get_element_value(e));
    return values;
}

// Values are put in at the front, so an intact list reads the same here as in the forward walk.
std::vector<int> values_backward(const Index_list_set& set, int list)
{
    std::vector<int> values;
    for (int e = set.get_last_element(list); e != -1; e = set.get_prev_element(e))
        values.insert(values.begin(), set.get_element_value(e));
    return values;
}

// The parameter goes to the set's constructor and decides whether an element can be asked for its
// list.
class Index_list_set_kinds : public testing::TestWithParam<bool>
{
};

TEST_P(Index_list_set_kinds, edge_cases_of_lists)
{
    Index_list_set set(GetParam());
    const int a = set.create_list(10);
    const int b = set.create_list(20);
    // New lists go to the front of the chain, so b comes before a.
    EXPECT_EQ(set.get_first_list(), b);
    EXPECT_EQ(set.get_next_list(b), a);
    EXPECT_EQ(set.get_prev_list(a), b);
    EXPECT_EQ(set.get_list_data(a), 10);

    // Clearing a list that is already empty must leave it in the chain and usable, as the add
    // below shows.
    set.clear_list(a);
    EXPECT_EQ(set.get_first_element(a), -1);
    EXPECT_EQ(set.get_list_size(a), 0);

    const int only = set.add_element(a, 5);
    if (GetParam()) {
        EXPECT_EQ(set.get_list_of_element(only), a);
    }
    // Deleting returns the element that followed, or -1 when there was none.
    EXPECT_EQ(set.delete_element(a, only), -1);
    EXPECT_EQ(set.get_first_element(a), -1);
    EXPECT_EQ(set.get_last_element(a), -1);
    EXPECT_EQ(set.get_list_size(a), 0);

    for (int v = 0; v < 4; ++v)
        set.add_element(b, v);
    const int second = set.get_next_element(set.get_first_element(b));
    // From 0, 1, 2, 3 the element holding 1 is removed, so the returned handle holds 2.
    const int third = set.delete_element(b, second);
    EXPECT_EQ(set.get_element_value(third), 2);
    EXPECT_EQ(values_forward(set, b), (std::vector<int> { 0, 2, 3 }));
    EXPECT_EQ(values_backward(set, b), (std::vector<int> { 0, 2, 3 }));

    // Deleting a list returns the next one in the chain, here a, which becomes first and has no
    // predecessor.
    EXPECT_EQ(set.delete_list(b), a);
    EXPECT_EQ(set.get_first_list(), a);
    EXPECT_EQ(set.get_prev_list(a), -1);
    set.clear();
    EXPECT_EQ(set.get_first_list(), -1);
}

TEST_P(Index_list_set_kinds, follows_a_model_through_random_edits)
{
    Index_list_set set(GetParam());
    // Keyed by list handle. A handle may come back once its list is deleted, which is why the
    // model drops the entry at the same step.
    std::map<int, std::list<int>> model;
    std::mt19937 random(11);
    for (int step = 0; step < 20000; ++step) {
        // Of ten values, 0 creates a list, 1 to 6 append, 7 and 8 delete an element, and 9 deletes
        // a list. Adding outweighs deleting so that lists grow. A delete drawn for an empty list
        // does nothing.
        const unsigned op = random() % 10;
        if (model.empty() || op == 0) {
            // Indexing the map is enough to insert an empty list under the new handle.
            model[set.create_list(step)];
        } else {
            auto it = model.begin();
            std::advance(it, int(random() % model.size()));
            const int list = it->first;
            std::list<int>& values = it->second;
            if (op < 7) {
                set.add_element(list, step);
                values.push_back(step);
            } else if (op < 9 && !values.empty()) {
                // The same position is counted off in both structures, so the set and the model
                // lose the same value.
                const int skip = int(random() % values.size());
                int e = set.get_first_element(list);
                for (int i = 0; i < skip; ++i)
                    e = set.get_next_element(e);
                set.delete_element(list, e);
                values.erase(std::next(values.begin(), skip));
            } else if (op == 9) {
                set.delete_list(list);
                model.erase(it);
            }
        }
    }
    int lists = 0;
    for (int list = set.get_first_list(); list != -1; list = set.get_next_list(list)) {
        // Stops at a handle the model does not have, before the indexing below would insert it.
        ASSERT_EQ(model.count(list), 1u);
        const std::vector<int> expected(model[list].begin(), model[list].end());
        EXPECT_EQ(values_forward(set, list), expected);
        EXPECT_EQ(values_backward(set, list), expected);
        EXPECT_EQ(set.get_list_size(list), int(expected.size()));
        if (GetParam()) {
            for (int e = set.get_first_element(list); e != -1; e = set.get_next_element(e))
                ASSERT_EQ(set.get_list_of_element(e), list);
        }
        ++lists;
    }
    // The walk checks only lists it reaches; equal counts show that none dropped out of the chain.
    EXPECT_EQ(lists, int(model.size()));
}

INSTANTIATE_TEST_SUITE_P(Index_list_set, Index_list_set_kinds, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "elements_know_list" : "plain"; });

} // namespace Index_list_set_test
