// The label store of a search direction: a 4-ary heap with strict
// comparisons and known positions, search nodes on pages and off them, and
// its pools.

#include "network_analyst/search/Label_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace Label_store_test {

using namespace Vexa_runtimecore::Network_analyst;

// A node of a label reached from predecessor (none: a start label).
Search_node on_edge(std::int64_t edge, std::int64_t turn_context = -1, Label_id predecessor = 0)
{
    return { 7, edge, turn_context, 1, predecessor };
}

// Every label knows its place, every place the label's key, and no child's
// key is below its parent's.
void expect_heap(const Label_store& store)
{
    const auto& heap = store.heap();
    for (std::size_t i = 0; i < heap.size(); ++i) {
        const Search_label label = store.label(heap[i].label);
        ASSERT_EQ(label.heap_position(), static_cast<std::int32_t>(i));
        ASSERT_EQ(label.key(), heap[i].key);
        if (i > 0) {
            ASSERT_LE(heap[(i - 1) / 4].key, heap[i].key) << i;
        }
    }
}

// Offers random keys on edges spread over several pages, from start labels
// (off the pages) or from a predecessor (on them), and pops them all.
void pops_in_key_order(bool reached)
{
    std::mt19937 random(118);
    std::uniform_real_distribution<double> key(0, 100);
    Label_store store;
    const Search_label root = store.offer(-1, { 7, -1, -1, INT_MAX, 0 });
    ASSERT_EQ(store.pop(), root);
    const Label_id from = reached ? root.id() : 0;
    // Edges 1 to 1800 of seven pages; a page from the middle first.
    std::vector<double> best(1800, 1e300);
    for (int round = 0; round < 9000; ++round) {
        const std::int64_t edge = static_cast<std::int64_t>(round == 0 ? 1000 : 1 + random() % best.size());
        const double k = key(random);
        const Search_label label = store.offer(k, on_edge(edge, -1, from));
        double& known = best[static_cast<std::size_t>(edge - 1)];
        if (k < known) {
            ASSERT_TRUE(label);
            EXPECT_EQ(label.key(), k);
            EXPECT_EQ(label.edge(), edge);
            EXPECT_EQ(label.turn_context(), -1);
            EXPECT_EQ(label.junction(), 7);
            EXPECT_EQ(label.level(), 1);
            EXPECT_EQ(label.predecessor(), reached ? root : Search_label());
            known = k;
        } else {
            ASSERT_FALSE(label) << "a key not below the known one changes nothing";
        }
    }
    expect_heap(store);
    std::vector<double> expected;
    for (const double k : best)
        if (k < 1e300)
            expected.push_back(k);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store.size(), expected.size() + 1);
    std::vector<double> popped;
    while (!store.empty()) {
        EXPECT_EQ(store.least_key(), store.heap().front().key);
        const Search_label label = store.pop();
        EXPECT_EQ(label.heap_position(), -1);
        EXPECT_EQ(store.find(label.node()), label);
        popped.push_back(label.key());
        expect_heap(store);
    }
    EXPECT_EQ(popped, expected);
    EXPECT_FALSE(store.pop());
}

TEST(Label_store, pops_in_key_order_through_offers_and_lowered_keys)
{
    pops_in_key_order(true);
    pops_in_key_order(false);
}

// Equal keys never swap: the root stays the last label moved there, and
// among equal children the first one is taken.
TEST(Label_store, equal_keys_keep_their_places)
{
    Label_store store;
    std::vector<Search_label> labels;
    for (std::int64_t edge = 1; edge <= 6; ++edge)
        labels.push_back(store.offer(1.0, on_edge(edge)));
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(store.heap()[i].label, labels[i].id());
    // Popping the root moves the last (edge 6) to the root, where it stays.
    std::vector<std::int64_t> order;
    while (!store.empty())
        order.push_back(store.pop().edge());
    EXPECT_EQ(order, (std::vector<std::int64_t> { 1, 6, 5, 4, 3, 2 }));

    // A lower key moves a label above its parent; on a pop the first child
    // of least key moves up, and a label equal to all its children stays.
    Label_store mixed;
    const Search_label root = mixed.offer(1, on_edge(1));
    std::vector<Search_label> children;
    for (std::int64_t edge = 2; edge <= 5; ++edge)
        children.push_back(mixed.offer(3, on_edge(edge, -1, root.id())));
    const Search_label grandchild = mixed.offer(4, on_edge(6, -1, root.id())); // child of edge 2's label
    EXPECT_EQ(grandchild.heap_position(), 5);
    EXPECT_EQ(mixed.offer(2, on_edge(6, -1, root.id())), grandchild);
    EXPECT_EQ(grandchild.heap_position(), 1);
    EXPECT_EQ(children[0].heap_position(), 5);
    expect_heap(mixed);
    // The last label (edge 2's, now at 5) replaces the root and sinks below
    // the grandchild.
    EXPECT_EQ(mixed.pop(), root);
    EXPECT_EQ(mixed.heap()[0].label, grandchild.id());
    EXPECT_EQ(mixed.heap()[1].label, children[0].id());
    // Then the last label each time replaces the root and stays there: its
    // key equals its children's.
    EXPECT_EQ(mixed.pop(), grandchild);
    std::vector<Search_label> order_of_ties;
    while (!mixed.empty())
        order_of_ties.push_back(mixed.pop());
    EXPECT_EQ(order_of_ties, (std::vector<Search_label> { children[3], children[2], children[1], children[0] }));
}

TEST(Label_store, a_popped_label_never_enters_the_heap_again)
{
    // A start label off the pages, then a reached one on them.
    for (const bool reached : { false, true }) {
        Label_store store;
        const Search_label start = store.offer(0, on_edge(2));
        EXPECT_EQ(store.pop(), start);
        const Label_id from = reached ? start.id() : 0;
        const Search_label label = store.offer(5, on_edge(3, -1, from));
        EXPECT_EQ(store.pop(), label);
        EXPECT_TRUE(store.empty());
        EXPECT_EQ(store.offer(2, on_edge(3, -1, from)), label);
        EXPECT_EQ(label.key(), 2);
        EXPECT_EQ(label.heap_position(), -1);
        EXPECT_TRUE(store.empty());
        EXPECT_EQ(store.find(on_edge(3, -1, from)), label);
    }
}

TEST(Label_store, search_nodes_are_edge_turn_context_and_predecessor)
{
    Label_store store;
    const Search_label start = store.offer(1, on_edge(9));
    const Search_label reached = store.offer(1, on_edge(9, -1, start.id()));
    const Search_label in_turn = store.offer(1, on_edge(9, 5, start.id()));
    const Search_label own_turn = store.offer(1, on_edge(9, 9, start.id()));
    const std::vector<Search_label> all { start, reached, in_turn, own_turn };
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(all[i], all[j]) << i << " " << j;
    EXPECT_EQ(reached.turn_context(), -1);
    EXPECT_EQ(in_turn.turn_context(), 5);
    EXPECT_EQ(own_turn.turn_context(), 9);
    EXPECT_FALSE(start.has_predecessor());
    EXPECT_EQ(own_turn.predecessor(), start);
    // The junction and the predecessor's identity are not part of a node.
    Search_node elsewhere = on_edge(9, -1, in_turn.id());
    elsewhere.junction = 12;
    EXPECT_EQ(store.find(elsewhere), reached);
    EXPECT_EQ(store.find(on_edge(9, 9, reached.id())), own_turn);
    EXPECT_EQ(store.find(on_edge(9)), start);
    EXPECT_FALSE(store.find(on_edge(10)));
    EXPECT_FALSE(store.find(on_edge(10, -1, start.id())));
    EXPECT_FALSE(store.offer(1, elsewhere));
    EXPECT_EQ(reached.junction(), 7);
    // An edge's place taken first by its own turn context holds that node:
    // the other one lives off the page.
    const Search_label own_first = store.offer(1, on_edge(11, 11, start.id()));
    const Search_label plain_second = store.offer(1, on_edge(11, -1, start.id()));
    EXPECT_NE(own_first, plain_second);
    EXPECT_EQ(store.find(on_edge(11, -1, start.id())), plain_second);
    EXPECT_EQ(store.find(on_edge(11, 11, start.id())), own_first);
    EXPECT_EQ(plain_second.turn_context(), -1);
    // Junction labels stand on no edge; a level beyond a page's is kept.
    const Search_label on_junction = store.offer(1, { 4, -1, -1, INT_MAX, 0 });
    EXPECT_EQ(on_junction.edge(), -1);
    EXPECT_EQ(on_junction.level(), INT_MAX);
    const Search_label high = store.offer(1, { 4, 12, -1, 1 << 20, start.id() });
    EXPECT_EQ(high.level(), 1 << 20);
    EXPECT_EQ(store.find({ -1, 12, -1, 0, start.id() }), high);
    EXPECT_EQ(store.size(), 8u);

    EXPECT_TRUE(is_clear_of_turn(reached));
    EXPECT_TRUE(is_clear_of_turn(own_turn));
    EXPECT_FALSE(is_clear_of_turn(in_turn));
}

TEST(Label_store, carves_start_labels_from_blocks_and_clears_pages_and_blocks_at_once)
{
    Label_store store;
    std::vector<Search_label> labels;
    const auto count = static_cast<std::int64_t>(2 * Label_store::labels_per_block + 1);
    for (std::int64_t edge = 1; edge <= count; ++edge)
        labels.push_back(store.offer(static_cast<double>(edge), on_edge(edge)));
    // Reached labels on pages far apart: the first edge of a page, its last
    // and one far beyond.
    const Search_label root = labels.front();
    const auto page = static_cast<std::int64_t>(Label_store::labels_per_page);
    for (const std::int64_t edge : { page, page - 1, 1000 * page + 3 })
        labels.push_back(store.offer(static_cast<double>(edge), on_edge(edge, -1, root.id())));
    for (const Search_label& label : labels)
        EXPECT_EQ(store.find(label.node()), label);
    EXPECT_EQ(store.size(), labels.size());
    const std::size_t bytes = store.bytes();
    store.clear();
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_LT(store.bytes(), bytes);
    EXPECT_FALSE(store.find(on_edge(1)));
    EXPECT_FALSE(store.find(on_edge(page, -1, root.id())));
    const Search_label again = store.offer(4, on_edge(1));
    ASSERT_TRUE(again);
    EXPECT_EQ(again.key(), 4);
    const Search_label reached = store.offer(3, on_edge(page, -1, again.id()));
    EXPECT_EQ(reached.cost(), 0);
    EXPECT_EQ(store.pop(), reached);
    EXPECT_EQ(store.pop(), again);
}

} // namespace Label_store_test
