// The label store of a search direction: a 4-ary heap with strict
// comparisons and known positions, search nodes, and its pool.

#include "network_analyst/search/Label_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace Label_store_test {

using namespace Vexa_runtimecore::Network_analyst;

Search_label on_edge(std::int64_t edge, std::int64_t turn_context = -1, Search_label* predecessor = nullptr)
{
    return { 0, 7, edge, turn_context, 1, predecessor, 0, 0 };
}

// Every label knows its place and no child's key is below its parent's.
void expect_heap(const Label_store& store)
{
    const auto& heap = store.heap();
    for (std::size_t i = 0; i < heap.size(); ++i) {
        ASSERT_EQ(heap[i]->heap_position, static_cast<std::int32_t>(i));
        if (i > 0) {
            ASSERT_LE(heap[(i - 1) / 4]->key, heap[i]->key) << i;
        }
    }
}

TEST(Label_store, pops_in_key_order_through_offers_and_lowered_keys)
{
    std::mt19937 random(118);
    std::uniform_real_distribution<double> key(0, 100);
    Label_store store;
    std::vector<double> best(600, 1e300);
    for (int round = 0; round < 3000; ++round) {
        const std::int64_t edge = static_cast<std::int64_t>(random() % best.size());
        const double k = key(random);
        Search_label* label = store.offer(k, on_edge(edge));
        if (k < best[static_cast<std::size_t>(edge)]) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->key, k);
            EXPECT_EQ(label->edge, edge);
            best[static_cast<std::size_t>(edge)] = k;
        } else {
            ASSERT_EQ(label, nullptr) << "a key not below the known one changes nothing";
        }
    }
    expect_heap(store);
    std::vector<double> expected;
    for (const double k : best)
        if (k < 1e300)
            expected.push_back(k);
    std::sort(expected.begin(), expected.end());
    std::vector<double> popped;
    while (!store.empty()) {
        Search_label* label = store.pop();
        EXPECT_EQ(label->heap_position, -1);
        popped.push_back(label->key);
        expect_heap(store);
    }
    EXPECT_EQ(popped, expected);
    EXPECT_EQ(store.pop(), nullptr);
}

// Equal keys never swap: the root stays the last label moved there, and
// among equal children the first one is taken.
TEST(Label_store, equal_keys_keep_their_places)
{
    Label_store store;
    std::vector<Search_label*> labels;
    for (std::int64_t edge = 1; edge <= 6; ++edge)
        labels.push_back(store.offer(1.0, on_edge(edge)));
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(store.heap()[i], labels[i]);
    // Popping the root moves the last (edge 6) to the root, where it stays.
    std::vector<std::int64_t> order;
    while (!store.empty())
        order.push_back(store.pop()->edge);
    EXPECT_EQ(order, (std::vector<std::int64_t> { 1, 6, 5, 4, 3, 2 }));

    // A lower key moves a label above its parent; on a pop the first child
    // of least key moves up, and a label equal to all its children stays.
    Label_store mixed;
    Search_label* root = mixed.offer(1, on_edge(1));
    std::vector<Search_label*> children;
    for (std::int64_t edge = 2; edge <= 5; ++edge)
        children.push_back(mixed.offer(3, on_edge(edge)));
    Search_label* grandchild = mixed.offer(4, on_edge(6)); // child of edge 2's label
    EXPECT_EQ(grandchild->heap_position, 5);
    EXPECT_EQ(mixed.offer(2, on_edge(6)), grandchild);
    EXPECT_EQ(grandchild->heap_position, 1);
    EXPECT_EQ(children[0]->heap_position, 5);
    // The last label (edge 2's, now at 5) replaces the root and sinks below
    // the grandchild.
    EXPECT_EQ(mixed.pop(), root);
    EXPECT_EQ(mixed.heap()[0], grandchild);
    EXPECT_EQ(mixed.heap()[1], children[0]);
    // Then the last label each time replaces the root and stays there: its
    // key equals its children's.
    EXPECT_EQ(mixed.pop(), grandchild);
    std::vector<Search_label*> order_of_ties;
    while (!mixed.empty())
        order_of_ties.push_back(mixed.pop());
    EXPECT_EQ(order_of_ties, (std::vector<Search_label*> { children[3], children[2], children[1], children[0] }));
}

TEST(Label_store, a_popped_label_never_enters_the_heap_again)
{
    Label_store store;
    Search_label* label = store.offer(5, on_edge(3));
    EXPECT_EQ(store.pop(), label);
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.offer(2, on_edge(3)), label);
    EXPECT_EQ(label->key, 2);
    EXPECT_EQ(label->heap_position, -1);
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.find(on_edge(3)), label);
}

TEST(Label_store, search_nodes_are_edge_turn_context_and_predecessor)
{
    Label_store store;
    Search_label* start = store.offer(1, on_edge(9));
    Search_label* reached = store.offer(1, on_edge(9, -1, start));
    Search_label* in_turn = store.offer(1, on_edge(9, 5, start));
    EXPECT_NE(start, reached);
    EXPECT_NE(reached, in_turn);
    // The junction and the predecessor's identity are not part of a node.
    Search_label elsewhere = on_edge(9, -1, in_turn);
    elsewhere.junction = 12;
    EXPECT_EQ(store.find(elsewhere), reached);
    EXPECT_EQ(store.find(on_edge(9)), start);
    EXPECT_EQ(store.find(on_edge(10)), nullptr);
    EXPECT_EQ(store.offer(1, elsewhere), nullptr);
    EXPECT_EQ(reached->junction, 7);

    EXPECT_TRUE(is_clear_of_turn(on_edge(9)));
    EXPECT_TRUE(is_clear_of_turn(on_edge(9, 9)));
    EXPECT_FALSE(is_clear_of_turn(on_edge(9, 5)));
}

TEST(Label_store, carves_labels_from_blocks_and_clears_them_at_once)
{
    Label_store store;
    std::vector<Search_label*> labels;
    for (std::int64_t edge = 1; edge <= 2 * static_cast<std::int64_t>(Label_store::labels_per_block) + 1; ++edge)
        labels.push_back(store.offer(static_cast<double>(edge), on_edge(edge)));
    for (std::size_t i = 1; i < Label_store::labels_per_block; ++i)
        EXPECT_EQ(labels[i], labels[i - 1] + 1) << i;
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.find(on_edge(1)), nullptr);
    Search_label* again = store.offer(4, on_edge(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->key, 4);
    EXPECT_EQ(store.pop(), again);
}

} // namespace Label_store_test
