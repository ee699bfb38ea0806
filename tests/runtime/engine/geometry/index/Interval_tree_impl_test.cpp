/*
 * Compares what the interval tree reports for a query with a plain scan over the active intervals,
 * then pins down touching ends, single values and refused calls. A tree goes through reset(true),
 * add_interval and build before insert and remove may switch single intervals on and off by the
 * index of their adding. The iterators stay tied to the tree, so one got early sees later changes
 * at its next reset. A reset(false) switches the intervals off but keeps the built set.
 */
#include "geometry/index/Interval_tree_impl.h"

#include "geometry/index/Interval_tree_iterator_impl.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace Interval_tree_impl_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Invalid_call_exception;

std::vector<int> query(Interval_tree_iterator_impl& iterator, double low, double high)
{
    // The iterator is rewound here, so one object serves many queries; next then gives -1 once the
    // hits are used up.
    iterator.reset_iterator(low, high);
    std::vector<int> found;
    for (int i = iterator.next(); i != -1; i = iterator.next())
        found.push_back(i);
    // Sorting makes the answer independent of the order of reporting, and since duplicates are
    // kept, an interval reported twice still fails the comparison.
    std::sort(found.begin(), found.end());
    return found;
}

struct Interval
{
    // Both ends belong to the interval, so low equal to high is a single value.
    double low, high;
};

// Random passes of inserts and removes with queries between, against a
// brute-force scan of the active intervals; the second pass reuses the
// sorted end points.
TEST(Interval_tree_impl, every_overlapping_interval_is_reported_once)
{
    std::mt19937_64 random(20152);
    std::uniform_int_distribution<int> coordinate(0, 200); // many equal values
    std::uniform_int_distribution<int> length(0, 30);
    std::vector<Interval> intervals;
    Interval_tree_impl tree;
    tree.reset(true);
    for (int i = 0; i < 400; ++i) {
        const double low = coordinate(random);
        // Indices 0, 7, 14 and so on get length 0, which mixes single values in with the longer
        // intervals.
        intervals.push_back({ low, low + (i % 7 == 0 ? 0 : length(random)) });
        tree.add_interval(intervals.back().low, intervals.back().high);
    }
    tree.build();
    auto iterator = tree.get_iterator();
    for (int pass = 0; pass < 2; ++pass) {
        // Drops what the previous pass left active, in step with the fresh vector of false below;
        // without it the second pass would insert intervals that are still in the tree.
        tree.reset(false);
        std::vector<bool> active(intervals.size(), false);
        for (int step = 0; step < 2000; ++step) {
            const int i = std::uniform_int_distribution<int>(0, int(intervals.size()) - 1)(random);
            if (active[std::size_t(i)])
                tree.remove(i);
            else
                tree.insert(i);
            active[std::size_t(i)] = !active[std::size_t(i)];
            if (step % 10 != 0)
                continue;
            // Starts range from -5 to 195, so some queries begin below the smallest possible end
            // point.
            const double low = coordinate(random) - 5.0;
            // Steps divisible by 20 stretch the query to as much as 120, the others stay within
            // 30.
            const double high = low + length(random) * (step % 20 == 0 ? 4 : 1);
            std::vector<int> expected;
            for (int k = 0; k < int(intervals.size()); ++k)
                if (active[std::size_t(k)] && intervals[std::size_t(k)].low <= high
                    && intervals[std::size_t(k)].high >= low)
                    expected.push_back(k);
            ASSERT_EQ(query(*iterator, low, high), expected) << pass << " " << step;
            ASSERT_EQ(tree.size(), int(std::count(active.begin(), active.end(), true)));
        }
    }
}

TEST(Interval_tree_impl, closed_overlaps_and_single_values)
{
    Interval_tree_impl tree;
    tree.reset(true);
    tree.add_interval(0, 10); // 0
    tree.add_interval(5, 5); // 1: a single value
    tree.add_interval(10, 20); // 2
    tree.add_interval(-3, -1); // 3
    tree.build();
    auto iterator = tree.get_iterator();
    EXPECT_EQ(iterator->next(), -1) << "nothing until reset";
    EXPECT_EQ(query(*iterator, 0, 100), std::vector<int>()) << "an empty tree";
    for (int i = 0; i < 4; ++i)
        tree.insert(i);
    // Interval 0 ends at 10 and interval 2 starts there, so both hold the value.
    EXPECT_EQ(query(*iterator, 10, 10), std::vector<int>({ 0, 2 })) << "touching at one value counts";
    EXPECT_EQ(query(*iterator, 5, 5), std::vector<int>({ 0, 1 }));
    // The query meets interval 3 at its upper end -1 and interval 0 at its lower end 0.
    EXPECT_EQ(query(*iterator, -1, 0), std::vector<int>({ 0, 3 }));
    EXPECT_EQ(query(*iterator, 21, 30), std::vector<int>());
    tree.remove(0);
    EXPECT_EQ(query(*iterator, 4, 6), std::vector<int>({ 1 }));
    tree.remove(1);
    EXPECT_EQ(query(*iterator, 4, 6), std::vector<int>()) << "emptied nodes report nothing";
}

TEST(Interval_tree_impl, misuse_is_refused)
{
    Interval_tree_impl tree;
    EXPECT_THROW(tree.add_interval(0, 1), Invalid_call_exception) << "not accepting before a reset";
    tree.reset(true);
    tree.add_interval(0, 1);
    EXPECT_THROW(tree.insert(0), Invalid_call_exception) << "not built";
    EXPECT_THROW(tree.remove(0), Invalid_call_exception);
    EXPECT_THROW(tree.get_iterator()->next(), Invalid_call_exception);
    tree.build();
    EXPECT_THROW(tree.add_interval(2, 3), Invalid_call_exception);
    EXPECT_THROW(tree.build(), Invalid_call_exception);
    tree.insert(0);
    tree.remove(0);
    try {
        // The tree is built, so this is a bad argument and not a bad call: the exception type
        // differs from the one for a remove before build.
        tree.remove(0);
        FAIL() << "a second remove";
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "the interval does not exist in the interval tree");
    }
    EXPECT_EQ(tree.size(), 0);
    tree.reset(false);
    EXPECT_THROW(tree.add_interval(2, 3), Invalid_call_exception) << "the same set stays closed";
    // No second build is needed, as the sorted end points outlive reset(false).
    tree.insert(0);
    EXPECT_EQ(tree.size(), 1);
}

} // namespace Interval_tree_impl_test
