// The packed envelope tree finds exactly what a scan of every envelope
// finds: points, wide and zero-width envelopes, windows touching borders.

#include "map_renderer/graphics_layers/Envelope_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Envelope_tree_test {

namespace Geometry = Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Map_renderer::Envelope_tree;

// The reference answer: tests each envelope against the window and returns the matching indices,
// ascending because the loop runs that way.
std::vector<std::int32_t> scanned(const std::vector<Geometry::Envelope_2D>& envelopes, const Geometry::Envelope_2D& w)
{
    std::vector<std::int32_t> found;
    for (std::size_t i = 0; i < envelopes.size(); ++i) {
        const auto& e = envelopes[i];
        // Borders count as overlap. An envelope ending at x = 1 meets a window starting at x = 1,
        // since 1 <= 1.
        if (e.xmin <= w.xmax && w.xmin <= e.xmax && e.ymin <= w.ymax && w.ymin <= e.ymax)
            found.push_back(static_cast<std::int32_t>(i));
    }
    return found;
}

// Runs the tree's query and brings its answer into the form scanned gives. The query yields slots
// of the packed order, and packed_order turns each into an index of the vector passed to build.
std::vector<std::int32_t> queried(const Envelope_tree& tree, const Geometry::Envelope_2D& window)
{
    std::vector<std::int32_t> slots;
    tree.query(window, slots);
    std::vector<std::int32_t> found;
    for (const std::int32_t slot : slots)
        found.push_back(tree.packed_order()[static_cast<std::size_t>(slot)]);
    // The tree reports in its own order, so the indices are sorted before the two lists can be
    // compared.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(Envelope_tree, finds_what_a_scan_finds)
{
    // The fixed seed repeats the same envelopes and windows on each run, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::uniform_real_distribution<double> extent(0, 50);
    // Sizes about one node, a few levels, and every kind of envelope.
    for (const int count : { 1, 16, 17, 300, 5000 }) {
        // Adds the envelope count to failure messages, as the checks are shared by all sizes.
        SCOPED_TRACE(count);
        std::vector<Geometry::Envelope_2D> envelopes;
        for (int i = 0; i < count; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            // The kinds take turns, so a tree of 16 holds four of each, while the tree of 1 holds
            // a single point.
            switch (i % 4) {
            case 0: // a point
                envelopes.emplace_back(x, y, x, y);
                break;
            case 1: // a vertical segment
                envelopes.emplace_back(x, y, x, y + extent(random));
                break;
            case 2: // a long line
                envelopes.emplace_back(x, y, x + 20 * extent(random), y + extent(random));
                break;
            default:
                envelopes.emplace_back(x, y, x + extent(random), y + extent(random));
            }
        }
        Envelope_tree tree;
        tree.build(envelopes);
        for (int q = 0; q < 200; ++q) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            // Windows reach up to 200 units each way in a field 2000 wide.
            const Geometry::Envelope_2D window(x, y, x + extent(random) * 4, y + extent(random) * 4);
            ASSERT_EQ(queried(tree, window), scanned(envelopes, window));
        }
        // A window that only touches an envelope's corner finds it.
        const auto& first = envelopes.front();
        // The window's lower left corner is the first envelope's upper right corner, so they share
        // one point.
        const Geometry::Envelope_2D touching(first.xmax, first.ymax, first.xmax + 1, first.ymax + 1);
        EXPECT_EQ(queried(tree, touching), scanned(envelopes, touching));
        // Equal lists could both be empty; this makes sure that the touching envelope was found.
        EXPECT_FALSE(queried(tree, touching).empty());
    }
}

TEST(Envelope_tree, empty_trees_and_windows_find_nothing)
{
    Envelope_tree tree;
    // A tree that was never built can be queried and finds nothing.
    EXPECT_TRUE(queried(tree, { 0, 0, 10, 10 }).empty());
    tree.build({ { 0, 0, 1, 1 } });
    Geometry::Envelope_2D empty;
    // The tree holds an envelope now, so an empty result comes from the window being empty.
    empty.set_empty();
    EXPECT_TRUE(queried(tree, empty).empty());
    EXPECT_EQ(queried(tree, { 1, 1, 2, 2 }), std::vector<std::int32_t> { 0 });
    // Built again, it holds the new envelopes only.
    tree.build({});
    // The envelope at (0, 0, 1, 1) lies inside this window and would be found if building again
    // had kept it.
    EXPECT_TRUE(queried(tree, { 0, 0, 10, 10 }).empty());
}

} // namespace Envelope_tree_test
