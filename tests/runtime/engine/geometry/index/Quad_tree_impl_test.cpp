/*
 * Checks where the quad tree puts its entries and what its iterators and counts report, first on
 * small hand-placed sets and then on random boxes against brute force. An insert gives back a
 * handle, or -1 when the box does not fit the extent; iterators yield such handles, and
 * get_element turns them into the values given at insertion. The tests compare those values, with
 * the plain iterator's order checked only where the layout of the nodes fixes it.
 */
#include "geometry/index/Quad_tree_impl.h"

#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/index/Quad_tree_sorted_iterator_impl.h"
#include "geometry/segments/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace Quad_tree_impl_test {

using namespace Vexa_runtimecore::Geometry;

// Entry values in the order an iterator reports them.
std::vector<int> walk(Quad_tree_iterator_impl& iterator)
{
    // The tree is taken from the iterator itself, so the handles are looked up in the tree that
    // made them.
    std::vector<int> values;
    for (int e = iterator.next(); e != -1; e = iterator.next())
        values.push_back(iterator.get_quad_tree().get_element(e));
    return values;
}

// Does no sorting of its own: the order returned is the iterator's, which lets the callers check
// that order.
std::vector<int> walk_sorted(Quad_tree_sorted_iterator_impl& iterator, const Quad_tree_impl& tree)
{
    std::vector<int> values;
    for (int e = iterator.next(); e != -1; e = iterator.next())
        values.push_back(tree.get_element(e));
    return values;
}

// The point x, y is the lower left corner and size the side, so box(7, 7, 2) covers 7 to 9 both
// ways and spans the centre of a 16 by 16 extent.
Envelope_2D box(double x, double y, double size)
{
    return Envelope_2D(x, y, x + size, y + size);
}

TEST(Quad_tree_impl, the_eighth_entry_splits_a_leaf)
{
    // Quadrants of [0, 16]^2: 0 upper right, 1 upper left, 2 lower left,
    // 3 lower right. Entry 4 straddles the centre and stays in the root.
    Quad_tree_impl tree(Envelope_2D(0, 0, 16, 16), 3);
    EXPECT_EQ(tree.get_height(), 8) << "the height asked for is ignored";
    const Envelope_2D boxes[] = {
        box(10, 10, 1), // 0: upper right
        box(2, 10, 1), // 1: upper left
        box(2, 2, 1), // 2: lower left
        box(10, 2, 1), // 3: lower right
        box(7, 7, 2), // 4: across both centre lines
        box(12, 12, 1), // 5: upper right
        Envelope_2D(8, 12, 8, 13), // 6: on the vertical centre line, upper half
        Envelope_2D(3, 8, 4, 8), // 7: on the horizontal centre line, left half
    };
    // Stops one short of the split, so that the first walk sees a root that is still a leaf.
    for (int i = 0; i < 7; ++i)
        tree.insert(i, boxes[i]);
    auto all = tree.get_iterator(Envelope_2D(0, 0, 16, 16), 0.0);
    EXPECT_EQ(walk(*all), std::vector<int>({ 0, 1, 2, 3, 4, 5, 6 })) << "seven stay in the root, in order";

    tree.insert(7, boxes[7]);
    // The iterator was made before the split and must be reset to walk the new nodes.
    all->reset_iterator(Envelope_2D(0, 0, 16, 16), 0.0);
    // The root keeps the straddler; then the children 3, 2, 1, 0. The entry
    // on the vertical line fits quadrants 0 and 1 and goes to 0; the one on
    // the horizontal line fits 1 and 2 and goes to 1.
    EXPECT_EQ(walk(*all), std::vector<int>({ 4, 3, 2, 1, 7, 0, 5, 6 }));
    // Moving entries down into the children must not count them twice.
    EXPECT_EQ(tree.get_element_count(), 8);
    // The union of the boxes themselves, not of the quadrants: 2 is the least x and y, and entry
    // 5, covering 12 to 13 both ways, sets the upper corner.
    EXPECT_TRUE(tree.get_data_extent().equals(Envelope_2D(2, 2, 13, 13)));
}

TEST(Quad_tree_impl, an_entry_outside_the_extent_changes_nothing)
{
    Quad_tree_impl tree(Envelope_2D(0, 0, 10, 10), 8);
    tree.insert(1, box(1, 1, 1));
    // Reaches 10.5 in x where the extent ends at 10: a box that sticks out is refused whole, not
    // clipped.
    EXPECT_EQ(tree.insert(2, Envelope_2D(9, 9, 10.5, 10)), -1);
    EXPECT_EQ(tree.insert(3, Envelope_2D()), -1) << "an empty envelope fits nowhere";
    EXPECT_EQ(tree.get_element_count(), 1);
    EXPECT_EQ(tree.get_intersection_count(Envelope_2D(0, 0, 10, 10), 0.0), 1);
    EXPECT_TRUE(tree.get_data_extent().equals(box(1, 1, 1)));
    // Refusals leave the tree usable, and a box without any size on the closed border is accepted.
    const int first = tree.insert(4, Envelope_2D(10, 10, 10, 10));
    EXPECT_NE(first, -1) << "the extent's corner is inside";
    EXPECT_EQ(tree.get_element(first), 4);
}

TEST(Quad_tree_impl, the_deepest_node_takes_any_number)
{
    // Equal points fall into the same quadrant at each level, so splitting can't part them. The
    // node at the depth limit therefore has to hold far more than the seven entries that fill a
    // leaf higher up.
    Quad_tree_impl tree(Envelope_2D(0, 0, 1, 1), 8);
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(tree.insert(i, Envelope_2D(0.1, 0.1, 0.1, 0.1)), -1);
    EXPECT_EQ(tree.get_intersection_count(Envelope_2D(0.1, 0.1, 0.1, 0.1), 0.0), 100);
    auto hits = tree.get_iterator(Envelope_2D(0, 0, 0.2, 0.2), 0.0);
    EXPECT_EQ(walk(*hits).size(), 100u);
    // Puts a new extent in place and discards the entries, so the count, the data extent and
    // queries start again from nothing.
    tree.reset(Envelope_2D(0, 0, 2, 2), 8);
    EXPECT_EQ(tree.get_element_count(), 0);
    EXPECT_TRUE(tree.get_data_extent().is_empty());
    EXPECT_EQ(tree.get_iterator(Envelope_2D(0, 0, 2, 2), 0.0)->next(), -1);
}

TEST(Quad_tree_impl, a_segment_query_drops_entries_its_line_misses)
{
    Quad_tree_impl tree(Envelope_2D(0, 0, 10, 10), 8);
    // Covers x 0.5 to 1.5 and y 8.5 to 9.5; its corner nearest the line, (1.5, 8.5), still has 7
    // between x and y, so a tolerance of 0.7 does not bring it in.
    tree.insert(1, box(0.5, 8.5, 1)); // in the diagonal's envelope, far from it
    tree.insert(2, box(4.5, 4.5, 1)); // on the diagonal
    // The nearest corner is (6.2, 5.5), 0.7 / sqrt(2) or about 0.49 from the diagonal. Grown by
    // 0.7 that corner becomes (5.5, 6.2), on the other side of the line, so the entry is hit.
    tree.insert(3, box(6.2, 5.0, 0.5)); // half a unit right of it
    const Line diagonal(0, 0, 10, 10);
    auto hits = tree.get_iterator(diagonal, 0.0);
    EXPECT_EQ(walk(*hits), std::vector<int>({ 2 }));
    hits->reset_iterator(diagonal, 0.7);
    std::vector<int> near = walk(*hits);
    std::sort(near.begin(), near.end());
    EXPECT_EQ(near, std::vector<int>({ 2, 3 })) << "the tolerance grows the entries it tests";
    hits->reset_iterator(Envelope_2D(0, 0, 10, 10), 0.0);
    EXPECT_EQ(walk(*hits).size(), 3u) << "an envelope query takes them all";
    EXPECT_EQ(tree.get_iterator()->next(), -1) << "an iterator without a query yields nothing";
}

// Random boxes against brute force: counts, plain and sorted iterators, with
// and without hints.
TEST(Quad_tree_impl, queries_agree_with_brute_force)
{
    std::mt19937_64 random(20151);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    std::uniform_real_distribution<double> size(0, 30);
    std::vector<Envelope_2D> boxes;
    for (int i = 0; i < 5000; ++i) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        // Clamping to 1000 keeps the boxes inside the extent; an unclamped one could be refused
        // and fail the assertions below.
        boxes.emplace_back(x, y, std::min(x + size(random), 1000.0), std::min(y + size(random), 1000.0));
    }
    Quad_tree_impl plain(Envelope_2D(0, 0, 1000, 1000), 8);
    Quad_tree_impl hinted(Envelope_2D(0, 0, 1000, 1000), 8);
    int hint = -1;
    for (int i = 0; i < int(boxes.size()); ++i) {
        ASSERT_NE(plain.insert(i, boxes[std::size_t(i)]), -1);
        // The handle of the last entry is the hint for the next. Neighbours in this random
        // sequence may lie far apart, so a hint that points to the wrong part of the tree must not
        // misplace an entry. The first hint, -1, names no entry.
        hint = hinted.insert(i, boxes[std::size_t(i)], hint);
        ASSERT_NE(hint, -1);
    }
    for (int q = 0; q < 200; ++q) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        // One query in ten is 400 wide and takes in many nodes; the rest are at most 90 wide.
        // Either kind may reach beyond the extent.
        const double w = q % 10 == 0 ? 400 : size(random) * 3;
        const Envelope_2D query(x, y, x + w, y + w);
        const double tolerance = q % 3 == 0 ? 2.0 : 0.0;
        // For an envelope query the tolerance widens the query, so brute force tests the plain
        // boxes against the grown envelope.
        const Envelope_2D grown = query.get_inflated(tolerance, tolerance);
        std::vector<int> expected;
        for (int i = 0; i < int(boxes.size()); ++i)
            if (boxes[std::size_t(i)].intersects(grown))
                expected.push_back(i);
        // Both trees must give the same answers, whatever nodes the hints led to.
        for (const Quad_tree_impl* tree : { &plain, &hinted }) {
            EXPECT_EQ(tree->get_intersection_count(query, tolerance), int(expected.size()));
            std::vector<int> got = walk(*tree->get_iterator(query, tolerance));
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected);
            // Compared without sorting: expected rises with the index, so the sorted iterator has
            // to report rising values.
            EXPECT_EQ(walk_sorted(*tree->get_sorted_iterator(query, tolerance), *tree), expected);
        }
    }
    EXPECT_EQ(plain.get_intersection_count(Envelope_2D(0, 0, 1000, 1000), 0.0), 5000);
    EXPECT_EQ(plain.get_intersection_count(Envelope_2D(), 0.0), 0);
    EXPECT_EQ(plain.get_intersection_count(Envelope_2D(2000, 0, 3000, 10), 0.0), 0);
    EXPECT_EQ(walk_sorted(*plain.get_sorted_iterator(Envelope_2D(2000, 0, 3000, 10), 0.0), plain), std::vector<int>());
    // A loose lower bound: the estimate must exceed the room that the 5000 stored envelopes take
    // alone.
    EXPECT_GT(plain.estimate_memory_size(), int(5000 * sizeof(Envelope_2D)));
}

} // namespace Quad_tree_impl_test
