/*
 * Builds treaps through the different ways of inserting, replacing and deleting, and checks order,
 * links, notices and shape. Elements are plain ints keyed by a tenth of their value, nodes are int
 * handles, and -1 stands for no node or, as a tree argument, for the default tree. Priorities come
 * from a fixed seed, so two treaps given the same calls must match handle for handle; several
 * tests rest on this and compare snapshots of the nodes. A shared consistency check holds the
 * child links against the linked list.
 */
#include "geometry/index/Treap.h"

#include "geometry/index/Index_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Treap_test {

using Vexa_runtimecore::Geometry::Index_pool;
using Vexa_runtimecore::Geometry::Treap;

// Orders elements by element / 10, so that 11, 12 and 13 are equal keys.
class Key_comparator : public Treap::Comparator
{
public:
    // The flag goes to the base class and decides whether the on_ functions below are called;
    // comparing works either way.
    explicit Key_comparator(bool notify = false)
        : Treap::Comparator(notify)
    { }

    // The first operand is an element that may not be in the tree, the second a node handle, so
    // only the latter is looked up. A negative result places the element before the node. Integer
    // division makes 25 and 20 equal, both being key 2.
    int compare(const Treap& treap, int element, int node) override
    {
        const int a = element / 10;
        const int b = treap.get_element(node) / 10;
        return a < b ? -1 : (a > b ? 1 : 0);
    }

    // The notices share one list, so a test can check their order across kinds as well as their
    // number.
    void on_delete(int element) override { calls.push_back("delete " + std::to_string(element)); }
    void on_set(int element) override { calls.push_back("set " + std::to_string(element)); }
    void on_end_search(int element) override { calls.push_back("not found " + std::to_string(element)); }
    void on_add_uniq(int element) override { calls.push_back("duplicate " + std::to_string(element)); }

    std::vector<std::string> calls;
};

// Lets a search run on a bare key, without an element to stand for it.
class Key_moniker : public Treap::Moniker_comparator
{
public:
    explicit Key_moniker(int key)
        : key_(key)
    { }
    int compare(const Treap& treap, int node) override
    {
        // The key is already divided by ten, so only the node's element is; the sign has the same
        // sense as in Key_comparator.
        const int b = treap.get_element(node) / 10;
        return key_ < b ? -1 : (key_ > b ? 1 : 0);
    }

private:
    int key_;
};

// For the inline forms: key_order(treap)(key) is a compare(node) ordering
// the key as Key_comparator orders element / 10.
auto key_order(const Treap& treap)
{
    // The treap is held by reference and must outlive the returned functions, while the key is
    // copied into the inner one. Binding in two steps lets a test name the treap once and then
    // write by_key(2).
    return [&treap](int key) {
        return [&treap, key](int node) {
            const int b = treap.get_element(node) / 10;
            return key < b ? -1 : (key > b ? 1 : 0);
        };
    };
}

std::vector<int> in_order(const Treap& treap, int tree)
{
    // Follows the first and next links only, so it shows the list's order and says nothing about
    // the child links.
    std::vector<int> elements;
    for (int n = treap.get_first(tree); n != -1; n = treap.get_next(n))
        elements.push_back(treap.get_element(n));
    return elements;
}

void collect_tree_order(const Treap& treap, int node, std::vector<int>& out)
{
    if (node == -1)
        return;
    // Left subtree, node, right subtree: the handles come out in key order from the child links
    // alone, as a second opinion on the linked list. Recursion goes as deep as the tree is high.
    collect_tree_order(treap, treap.get_left(node), out);
    out.push_back(node);
    collect_tree_order(treap, treap.get_right(node), out);
}

// Links, list and heap order agree; gives the node count.
void expect_consistent(const Treap& treap, int tree, bool balanced)
{
    std::vector<int> nodes;
    collect_tree_order(treap, treap.get_root(tree), nodes);
    // A failed assertion leaves this function only, and the calling test carries on after it.
    ASSERT_EQ(int(nodes.size()), treap.size(tree));
    std::vector<int> listed;
    for (int n = treap.get_first(tree); n != -1; n = treap.get_next(n))
        listed.push_back(n);
    // Handles are compared and not elements, so two nodes with equal elements in swapped places
    // would show.
    ASSERT_EQ(listed, nodes);
    if (!nodes.empty()) {
        EXPECT_EQ(treap.get_last(tree), nodes.back());
        EXPECT_EQ(treap.get_parent(treap.get_root(tree)), -1);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int n = nodes[i];
        // The backward links are checked against the child order too; the first node must have -1.
        EXPECT_EQ(treap.get_prev(n), i == 0 ? -1 : nodes[i - 1]);
        for (const int child : { treap.get_left(n), treap.get_right(n) }) {
            if (child == -1)
                continue;
            ASSERT_EQ(treap.get_parent(child), n);
            // The smaller priority sits nearer the root. The rule is tested for balanced trees
            // only, as an unbalanced one need not keep it.
            if (balanced) {
                ASSERT_LE(treap.get_priority(n), treap.get_priority(child));
            }
        }
        if (i > 0) {
            // Equal neighbours are allowed, since duplicates may be inserted on request.
            ASSERT_LE(treap.get_element(nodes[i - 1]) / 10, treap.get_element(n) / 10);
        }
    }
}

TEST(Treap, keeps_order_through_insertion_and_deletion_of_the_root)
{
    Treap treap;
    treap.set_comparator(std::make_shared<Key_comparator>());
    const int tree = treap.create_tree(42);
    EXPECT_EQ(treap.get_tree_data(tree), 42);
    for (const int e : { 20, 10, 30 })
        treap.add_element(e, false, tree);
    EXPECT_EQ(in_order(treap, tree), (std::vector<int> { 10, 20, 30 }));
    EXPECT_EQ(treap.size(tree), 3);

    // The first three priorities are 208990440, 715223809 and 193885606. Element 30 holds the
    // smallest and is the root, so deleting it also takes away the last node of the list, and
    // get_last has to move to 20.
    treap.delete_node(treap.get_root(tree), tree);
    expect_consistent(treap, tree, true);
    EXPECT_EQ(treap.size(tree), 2);

    Treap only;
    only.set_comparator(std::make_shared<Key_comparator>());
    // No tree was created here: inserting into tree -1 makes the default tree on demand.
    const int node = only.add_element(50, false, -1);
    only.delete_node(node);
    // The default tree outlives its last node and reads as empty, with -1 for root, first and
    // last.
    const int default_tree = only.get_default_tree();
    EXPECT_EQ(only.get_root(default_tree), -1);
    EXPECT_EQ(only.get_first(default_tree), -1);
    EXPECT_EQ(only.get_last(default_tree), -1);
    EXPECT_EQ(only.size(default_tree), 0);
}

TEST(Treap, equal_elements_follow_insertion_order_unless_refused_as_duplicates)
{
    Treap treap;
    auto comparator = std::make_shared<Key_comparator>(true);
    treap.set_comparator(comparator);
    const int tree = treap.create_tree(0);
    // The keys are 1, 2, 1, 0, 1: a later equal element goes behind the earlier ones, which gives
    // 11, 12, 13.
    for (const int e : { 11, 20, 12, 0, 13 })
        treap.add_element(e, false, tree);
    EXPECT_EQ(in_order(treap, tree), (std::vector<int> { 0, 11, 12, 13, 20 }));

    const int twenty = treap.get_last(tree);
    // With duplicates refused, 25 meets 20 under key 2. The answer is -1, the size stays 5, and
    // get_duplicate names the node that stood in the way.
    EXPECT_EQ(treap.add_element(25, true, tree), -1);
    EXPECT_EQ(treap.size(tree), 5);
    EXPECT_EQ(treap.get_duplicate(tree), twenty);
    EXPECT_EQ(comparator->calls, (std::vector<std::string> { "duplicate 25" }));
}

TEST(Treap, notifications_go_out_only_when_enabled)
{
    for (const bool enabled : { false, true }) {
        SCOPED_TRACE(enabled);
        Treap treap;
        auto comparator = std::make_shared<Key_comparator>(enabled);
        treap.set_comparator(comparator);
        // Appending sends no notice, so the expected list starts with the refused 15.
        const int a = treap.add_biggest_element(10);
        treap.add_biggest_element(20);
        treap.add_element(15, true, -1);
        EXPECT_EQ(treap.search(30), -1);
        // The notice carries the element being replaced, 10, while the later deletion reports 11,
        // the element held by then.
        treap.set_element(a, 11);
        treap.delete_node(a);
        const std::vector<std::string> expected { "duplicate 15", "not found 30", "set 10", "delete 11" };
        EXPECT_EQ(comparator->calls, enabled ? expected : std::vector<std::string> {});
    }
}

TEST(Treap, search_finds_equal_lower_and_upper_neighbours)
{
    Treap treap;
    treap.set_comparator(std::make_shared<Key_comparator>());
    Key_moniker below(0);
    // Searching before the default tree exists gives -1.
    EXPECT_EQ(treap.search_lower(below), -1); // no tree yet
    for (const int e : { 10, 30, 50, 70 })
        treap.add_biggest_element(e);
    const int tree = treap.get_default_tree();
    // Maps a missing node to -1 instead of looking up its element.
    const auto element_of = [&](int node) { return node == -1 ? -1 : treap.get_element(node); };

    struct Case
    {
        int key, lower, upper;
    };
    // The stored keys are 1, 3, 5 and 7. The lower search gives the last node whose key is not
    // above the one sought, the upper search the first not below it: key 4 falls between 30 and
    // 50, key 1 finds 10 both ways, and keys 0 and 8 have a neighbour on one side only.
    for (const Case c : { Case { 0, -1, 10 }, Case { 1, 10, 10 }, Case { 4, 30, 50 }, Case { 8, 70, -1 } }) {
        SCOPED_TRACE(c.key);
        Key_moniker moniker(c.key);
        EXPECT_EQ(element_of(treap.search_lower(moniker)), c.lower);
        EXPECT_EQ(element_of(treap.search_upper(moniker)), c.upper);
    }
    EXPECT_EQ(element_of(treap.search(50)), 50);
    EXPECT_EQ(treap.search(40), -1);
    expect_consistent(treap, tree, true);
}

TEST(Treap, inserts_beside_a_known_neighbour)
{
    Treap treap;
    treap.set_comparator(std::make_shared<Key_comparator>());
    // Two hints of -1 suit an empty tree. In the calls below, -1 as the next node places the
    // element at the end and -1 as the previous one at the front.
    const int ten = treap.add_element_at_position(-1, -1, 10, false);
    const int fifty = treap.add_element_at_position(ten, -1, 50, false);
    const int thirty = treap.add_element_at_position(ten, fifty, 30, false);
    treap.add_element_at_position(-1, ten, 0, false);
    for (int i = 0; i < 40; ++i) // both hints: the side comes from the seed
        treap.add_element_at_position(thirty, treap.get_next(thirty), 31 + i % 8, false);
    const int tree = treap.get_default_tree();
    expect_consistent(treap, tree, true);
    // Four placed by hand and 40 in the loop.
    EXPECT_EQ(treap.size(tree), 44);

    // 39 has the key of the previous hint and 55 below has that of the next one, so a duplicate is
    // found on either side, and the refusals leave the size at 44.
    EXPECT_EQ(treap.add_element_at_position(thirty, fifty, 39, true), -1);
    EXPECT_EQ(treap.get_duplicate(tree), thirty);
    EXPECT_EQ(treap.add_element_at_position(ten, fifty, 55, true), -1);
    EXPECT_EQ(treap.get_duplicate(tree), fifty);
    EXPECT_EQ(treap.size(tree), 44);
}

TEST(Treap, priorities_follow_the_fixed_seed)
{
    // No comparator or tree is needed: new_node draws a priority for a node that is not linked in
    // anywhere. Changing the generator or its seed changes the shapes of trees, which other tests
    // pin down.
    Treap treap;
    // The generator's first values from the seed 124234251, low 30 bits.
    EXPECT_EQ(treap.get_priority(treap.new_node(1)), 208990440);
    EXPECT_EQ(treap.get_priority(treap.new_node(2)), 715223809);
    EXPECT_EQ(treap.get_priority(treap.new_node(3)), 193885606);
    EXPECT_EQ(treap.get_priority(treap.new_node(4)), 937745383);
}

TEST(Treap, change_marker_turns_negative_once_until_cleared)
{
    Treap treap;
    treap.set_comparator(std::make_shared<Key_comparator>());
    EXPECT_EQ(treap.get_change_marker(), 0);
    const int node = treap.add_biggest_element(10);
    EXPECT_EQ(treap.get_change_marker(), -2147483647);
    // Further changes leave the marker at the value the first one gave it.
    treap.add_biggest_element(20);
    treap.set_element(node, 11);
    EXPECT_EQ(treap.get_change_marker(), -2147483647);
    treap.clear_change_marker();
    // After clearing, a deletion sets the marker just as an insertion did.
    treap.delete_node(node);
    EXPECT_EQ(treap.get_change_marker(), -2147483647);
}

struct Node_record
{
    // In the order left, right, parent, element, priority, prev, next. The replacement test reads
    // positions 3, 5 and 6, so reordering them breaks it.
    std::array<int, 7> fields;
    bool operator==(const Node_record& other) const { return fields == other.fields; }
};

// Every node of the default tree with its links, in order.
std::vector<Node_record> records_of(const Treap& treap)
{
    std::vector<Node_record> records;
    const int tree = treap.get_default_tree();
    // The links are recorded as handles, so two equal snapshots mean the same records in the same
    // places, not just trees of the same form.
    for (int n = treap.get_first(tree); n != -1; n = treap.get_next(n))
        records.push_back({ { treap.get_left(n), treap.get_right(n), treap.get_parent(n), treap.get_element(n),
            treap.get_priority(n), treap.get_prev(n), treap.get_next(n) } });
    return records;
}

// Random insertions of every kind and deletions on one tree, checked as they
// go; gives every node's record in order. With inline_compare the insertions
// by comparison go through add_element_with.
std::vector<Node_record> run_random_history(bool balanced, unsigned seed, bool inline_compare = false)
{
    Treap treap;
    // Set before the first insertion, so the whole tree is built under one rule.
    treap.set_balanced(balanced);
    treap.set_comparator(std::make_shared<Key_comparator>());
    std::mt19937 random(seed);
    std::vector<int> live;
    for (int step = 0; step < 3000; ++step) {
        // Of the eight values, 0 to 2 insert by comparison (2 refusing duplicates), 3 appends, 4
        // inserts beside a neighbour and 5 to 7 delete. With five insertions to three deletions
        // the tree tends to grow.
        const unsigned op = random() % 8;
        // Values below 1000 give just 100 keys, so equal keys turn up often.
        const int element = int(random() % 1000);
        if (op < 3 || live.empty()) {
            // Has to order exactly as Key_comparator does, or the inline and the virtual runs
            // would build different trees.
            const auto by_key = [&](int node) {
                const int a = element / 10;
                const int b = treap.get_element(node) / 10;
                return a < b ? -1 : (a > b ? 1 : 0);
            };
            const int n = inline_compare ? treap.add_element_with(element, op == 2, -1, by_key)
                                         : treap.add_element(element, op == 2, -1);
            // A refused duplicate gives -1 and must not enter the list from which nodes are later
            // deleted.
            if (n != -1)
                live.push_back(n);
        } else if (op == 3) {
            const int tree = treap.get_default_tree();
            const int last = treap.get_last(tree);
            // One more than the last element is either the same key or the next, so appending
            // keeps the order.
            live.push_back(treap.add_biggest_element(last == -1 ? 0 : treap.get_element(last) + 1));
        } else if (op == 4) {
            const int prev = live[random() % live.size()];
            const int next = treap.get_next(prev);
            // Repeating the previous node's element is sure to fit between it and its next node.
            live.push_back(treap.add_element_at_position(prev, next, treap.get_element(prev), false));
        } else {
            const std::size_t i = random() % live.size();
            treap.delete_node(live[i]);
            live.erase(live.begin() + long(i));
        }
    }
    const int tree = treap.get_default_tree();
    expect_consistent(treap, tree, balanced);
    EXPECT_EQ(treap.size(tree), int(live.size()));
    return records_of(treap);
}

TEST(Treap, random_histories_stay_consistent_and_repeat_node_for_node)
{
    for (const bool balanced : { true, false }) {
        SCOPED_TRACE(balanced);
        // Each run has its own treap and generator, so equality shows that nothing carries over
        // from one run to the next.
        const std::vector<Node_record> first = run_random_history(balanced, 3);
        const std::vector<Node_record> second = run_random_history(balanced, 3);
        // Two empty snapshots would compare equal and prove nothing.
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == second);
    }
}

TEST(Treap, inline_comparison_builds_the_tree_of_the_comparator)
{
    for (const bool balanced : { true, false }) {
        SCOPED_TRACE(balanced);
        // The seed is shared and only the insertion call differs, so a difference can only come
        // from the inline path.
        EXPECT_TRUE(run_random_history(balanced, 5) == run_random_history(balanced, 5, true));
    }
}

TEST(Treap, inline_insertion_refuses_duplicates_and_inline_search_finds_equal_keys)
{
    Treap treap;
    const auto comparator = std::make_shared<Key_comparator>(true);
    treap.set_comparator(comparator);
    const auto by_key = key_order(treap);
    for (const int element : { 30, 10, 50, 20 })
        ASSERT_NE(treap.add_element_with(element, true, -1, by_key(element / 10)), -1);
    const int tree = treap.get_default_tree();
    // The inline function does the ordering, yet the refusal is still told to the treap's
    // comparator.
    EXPECT_EQ(treap.add_element_with(25, true, -1, by_key(2)), -1);
    EXPECT_EQ(treap.get_element(treap.get_duplicate(tree)), 20);
    EXPECT_EQ(comparator->calls, std::vector<std::string> { "duplicate 25" });
    EXPECT_EQ(in_order(treap, tree), (std::vector<int> { 10, 20, 30, 50 }));
    EXPECT_EQ(treap.get_element(treap.find_with(by_key(5))), 50);
    EXPECT_EQ(treap.get_element(treap.find_with(by_key(1))), 10);
    // Key 4 lies between stored keys and key 0 below them all; find_with wants an equal key and
    // does not settle for a neighbour.
    EXPECT_EQ(treap.find_with(by_key(4)), -1);
    EXPECT_EQ(treap.find_with(by_key(0)), -1);
}

// A sweep that gives a replaced element's deletion notice itself: the
// notice reaches the caller's function, once and first, and the comparator
// hears of nothing but a refused duplicate, as from replace_node.
TEST(Treap, a_replacement_noticed_by_the_caller_gives_the_deletion_to_the_caller_alone)
{
    Treap treap;
    const auto comparator = std::make_shared<Key_comparator>(true);
    treap.set_comparator(comparator);
    const auto by_key = key_order(treap);
    for (const int element : { 10, 20, 30 })
        ASSERT_NE(treap.add_element(element, true, -1), -1);
    const int tree = treap.get_default_tree();
    // The second of three nodes, element 20, with keys 1 and 3 on its sides.
    const int middle = treap.get_next(treap.get_first(tree));
    std::vector<int> noticed;
    const auto notice = [&](int element) { noticed.push_back(element); };
    // Key 2 still fits between the neighbours, so the node keeps its handle and only its element
    // changes.
    EXPECT_EQ(treap.replace_node_noticed_with(
                  middle, treap.get_prev(middle), treap.get_next(middle), 25, true, by_key(2), notice),
        middle);
    EXPECT_EQ(noticed, std::vector<int> { 20 });
    EXPECT_TRUE(comparator->calls.empty());
    EXPECT_EQ(in_order(treap, tree), (std::vector<int> { 10, 25, 30 }));
    // A key equal to the next one's: refused, the node removed.
    EXPECT_EQ(treap.replace_node_noticed_with(
                  middle, treap.get_prev(middle), treap.get_next(middle), 31, true, by_key(3), notice),
        -1);
    // The notice for 25 goes out although 31 is then refused: the old element is gone in either
    // case.
    EXPECT_EQ(noticed, (std::vector<int> { 20, 25 }));
    EXPECT_EQ(comparator->calls, std::vector<std::string> { "duplicate 31" });
    EXPECT_EQ(treap.get_element(treap.get_duplicate(tree)), 30);
    EXPECT_EQ(in_order(treap, tree), (std::vector<int> { 10, 30 }));
}

// The same history on two trees, a node replaced in one step on the first
// and deleted and then inserted between its neighbours on the second: the
// trees, handles, answers and notices agree at every step, refusals of
// duplicates and recycled records included.
TEST(Treap, replacing_a_node_keeps_its_place_and_priority)
{
    for (const bool balanced : { true, false }) {
        SCOPED_TRACE(balanced);
        Treap treap;
        auto calls = std::make_shared<Key_comparator>(true);
        treap.set_comparator(calls);
        treap.set_balanced(balanced);
        std::mt19937 random(17);
        std::vector<int> live;
        int replacements = 0;
        int refusals = 0;
        for (int step = 0; step < 4000; ++step) {
            const unsigned op = random() % 8;
            const int element = int(random() % 1000);
            // Below two nodes the step inserts whatever op says, so a node to be replaced has at
            // least one neighbour.
            if (op < 3 || live.size() < 2) {
                const int a = treap.add_element(element, op == 2, -1);
                if (a != -1)
                    live.push_back(a);
            } else if (op < 6) {
                const std::size_t i = random() % live.size();
                const int node = live[i];
                const int prev = treap.get_prev(node);
                const int next = treap.get_next(node);
                // Mostly a key between the neighbours', sometimes one of
                // theirs, refused as a duplicate.
                const int key = op == 5 && prev != -1 ? treap.get_element(prev) : treap.get_element(node);
                // The snapshot taken before the call is the measure: a successful replacement may
                // change one element in it and nothing else.
                std::vector<Node_record> expected = records_of(treap);
                const int size = treap.size(treap.get_default_tree());
                // The number of notices so far is the position of the first one this call will
                // add.
                const std::size_t heard = calls->calls.size();
                const int old_element = treap.get_element(node);
                const int a = treap.replace_node(node, prev, next, key, true);
                // The old element's deletion is told first, as delete_node
                // tells it.
                ASSERT_GT(calls->calls.size(), heard);
                EXPECT_EQ(calls->calls[heard], "delete " + std::to_string(old_element)) << step;
                if (a == -1) {
                    // A refused replacement has already removed the old node, so the tree is one
                    // smaller and the handle must leave live as well.
                    ASSERT_EQ(treap.size(treap.get_default_tree()), size - 1) << step;
                    live.erase(live.begin() + long(i));
                    ++refusals;
                } else {
                    ASSERT_EQ(a, node) << step;
                    // Finds the replaced node by its two neighbours, a pair no other node has, and
                    // puts the new element in. Handles, links and priorities must then match as
                    // they were.
                    for (Node_record& record : expected)
                        if (record.fields[5] == prev && record.fields[6] == next)
                            record.fields[3] = key;
                    ASSERT_TRUE(records_of(treap) == expected) << step;
                    ++replacements;
                }
            } else {
                const std::size_t i = random() % live.size();
                treap.delete_node(live[i]);
                live.erase(live.begin() + long(i));
            }
            expect_consistent(treap, treap.get_default_tree(), balanced);
        }
        // Makes sure both outcomes really came up during the random steps.
        EXPECT_GT(replacements, 1000);
        EXPECT_GT(refusals, 10);
    }
}

TEST(Treap, appending_in_one_go_builds_the_tree_of_one_append_at_a_time)
{
    // From empty, and after a history of insertions and deletions that
    // leaves a right spine and recycled records behind.
    for (const int history : { 0, 40 }) {
        SCOPED_TRACE(history);
        Treap one_by_one;
        Treap at_once;
        std::vector<int> live;
        for (Treap* treap : { &one_by_one, &at_once }) {
            treap->set_comparator(std::make_shared<Key_comparator>());
            live.clear();
            // Seeded anew for each treap, so both go through the same history and start the
            // comparison with equal trees, free records and priorities to come.
            std::mt19937 random(11);
            for (int step = 0; step < history; ++step) {
                if (random() % 3 == 0 && !live.empty()) {
                    const std::size_t i = random() % live.size();
                    treap->delete_node(live[i]);
                    live.erase(live.begin() + long(i));
                } else {
                    live.push_back(treap->add_element(int(random() % 500), false, -1));
                }
            }
        }
        std::vector<int> elements;
        // Runs from 1000 to 3990 in steps of 10. History elements stay below 500, so each one is
        // greater than what the tree holds, as appending requires.
        for (int e = 0; e < 300; ++e)
            elements.push_back(1000 + 10 * e);
        std::vector<int> expected;
        for (const int e : elements)
            expected.push_back(one_by_one.add_biggest_element(e));
        // The caller provides the room for the handles, one for each element and in the same
        // order.
        std::vector<int> nodes(elements.size());
        at_once.add_biggest_elements(elements.data(), int(elements.size()), nodes.data());
        EXPECT_EQ(nodes, expected);
        // The snapshot starts from the first node, so the root is compared separately.
        EXPECT_EQ(at_once.get_root(at_once.get_default_tree()), one_by_one.get_root(one_by_one.get_default_tree()));
        EXPECT_TRUE(records_of(at_once) == records_of(one_by_one));
        expect_consistent(at_once, at_once.get_default_tree(), true);
    }
}

TEST(Treap, hands_out_the_handles_of_an_index_pool_of_seven_fields)
{
    // Callers keep node handles in their own records; the treap's store
    // numbers and recycles them as a seven-field Index_pool would.
    Treap treap;
    treap.set_comparator(std::make_shared<Key_comparator>());
    Index_pool pool(7);
    std::mt19937 random(5);
    std::vector<int> live;
    bool header = false;
    for (int step = 0; step < 20000; ++step) {
        if (random() % 5 < 2 && !live.empty()) {
            const std::size_t i = random() % live.size();
            treap.delete_node(live[i]);
            // Both sides give back the same handle at the same moment, which keeps their recycling
            // in step.
            pool.delete_element(live[i]);
            live.erase(live.begin() + long(i));
            continue;
        }
        if (!header) {
            // The default tree takes a record of its own ahead of its first node; without this
            // extra one the pool would lag a handle behind.
            pool.new_element(); // the default tree's header
            header = true;
        }
        // Duplicates are accepted here, so each call makes a node and the two stores advance
        // together.
        const int node = treap.add_element(int(random() % 100000), false, -1);
        ASSERT_EQ(node, pool.new_element());
        live.push_back(node);
    }
}

TEST(Treap, node_data_stays_with_its_node_as_the_store_grows_past_its_reserve)
{
    // The store is copied, not refilled, when it grows: data set on a node
    // must survive that, and a node made later (new or recycled) holds none.
    Treap treap;
    treap.set_comparator(std::make_shared<Key_comparator>());
    // Room for three against 70 nodes forces the store to grow while data is already set.
    treap.reserve(3);
    std::vector<int> nodes;
    for (int i = 0; i < 40; ++i) {
        const int node = treap.add_element(10 * i, false, -1);
        // Read before anything is set, so a leftover from a copied or recycled record would show.
        EXPECT_EQ(treap.get_node_data(node), -1);
        treap.set_node_data(node, 1000 + i);
        nodes.push_back(node);
    }
    std::vector<int> appended(30);
    std::vector<int> elements(30);
    for (int i = 0; i < 30; ++i)
        elements[std::size_t(i)] = 1000 + 10 * i;
    // The bulk append makes its records by another route and must leave their data unset too.
    treap.add_biggest_elements(elements.data(), 30, appended.data());
    for (const int node : appended)
        EXPECT_EQ(treap.get_node_data(node), -1);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(treap.get_node_data(nodes[i]), 1000 + int(i));
    // This node held 1005; the one inserted next must read -1 even if it takes over the same
    // record.
    treap.delete_node(nodes[5]);
    EXPECT_EQ(treap.get_node_data(treap.add_element(55, false, -1)), -1);
    expect_consistent(treap, treap.get_default_tree(), true);
}

TEST(Treap, builds_the_recorded_shape)
{
    Treap treap;
    treap.set_comparator(std::make_shared<Key_comparator>());
    const int tree = treap.create_tree(-1);
    std::vector<int> nodes;
    for (const int e : { 30, 10, 50, 20, 40, 0 })
        nodes.push_back(treap.add_element(e, false, tree));
    // The parent's element of each node in insertion order (-1: the root),
    // as the seed's priorities 208990440, 715223809, 193885606, 937745383,
    // 52179860, 590429757 arrange them.
    std::vector<int> parents;
    // The parent is written down as its element, which keeps the expected values free of handles.
    for (const int n : nodes)
        parents.push_back(treap.get_parent(n) == -1 ? -1 : treap.get_element(treap.get_parent(n)));
    // Element 40 has the smallest priority, 52179860, and is the root, with 50 alone on its right.
    // On its left 30 comes next with 208990440, below it 0 with 590429757, then 10 and last 20,
    // each the child of the one before.
    EXPECT_EQ(parents, (std::vector<int> { 40, 0, 40, 10, -1, 30 }));
}

} // namespace Treap_test
