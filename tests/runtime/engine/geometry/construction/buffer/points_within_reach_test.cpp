// Points grouped by the chains of pairs within reach of each other.
#include "geometry/construction/buffer/points_within_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace points_within_reach_test {

using namespace Vexa_runtimecore::Geometry;
using Groups = std::vector<std::vector<int>>;

TEST(points_within_reach, groups_follow_chains_of_pairs_within_reach)
{
    struct Case
    {
        std::vector<Point_2D> points;
        double reach;
        Groups groups;
    };
    const std::vector<Case> cases {
        { {}, 1.0, {} },
        { { { 0, 0 } }, 1.0, { { 0 } } },
        // Exactly at the reach, and just beyond it.
        { { { 0, 0 }, { 1, 0 } }, 1.0, { { 0, 1 } } },
        { { { 0, 0 }, { 1 + 1e-12, 0 } }, 1.0, { { 0 }, { 1 } } },
        // A chain whose ends lie farther apart than the reach, listed out
        // of order, and a point alone above it.
        { { { 0, 0 }, { 2.7, 0.4 }, { 0.9, 0.3 }, { 1.8, 0.1 }, { 1.4, 1.6 } }, 1.0, { { 0, 1, 2, 3 }, { 4 } } },
        // Equal points, and a neighbour two columns and one row of cells
        // (cells of the reach's diagonal) away.
        { { { 0, 0 }, { 0, 0 }, { 0.7, 0.7 }, { 1.42, 0.75 }, { 3, 3 } }, 1.0, { { 0, 1, 2, 3 }, { 4 } } },
        // A reach far below the spread cannot be indexed: one group.
        { { { 0, 0 }, { 1e30, 0 } }, 1e-9, { { 0, 1 } } },
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(group_points_within_reach(cases[c].points, cases[c].reach), cases[c].groups);
    }
}

// Against every pair compared, on random points in a few densities.
TEST(points_within_reach, agrees_with_all_pairs)
{
    std::mt19937 random(3);
    for (const double side : { 5.0, 30.0, 300.0 }) {
        SCOPED_TRACE(side);
        std::uniform_real_distribution<double> coordinate(-side, side);
        std::vector<Point_2D> points;
        for (int i = 0; i < 400; ++i)
            points.push_back({ coordinate(random), coordinate(random) });
        const double reach = 4.0;
        std::vector<int> label(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            label[i] = int(i);
        // Labels spread to a fixed point: each point takes the least label
        // of the points within reach.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t i = 0; i < points.size(); ++i)
                for (std::size_t j = 0; j < points.size(); ++j)
                    if (std::hypot(points[i].x - points[j].x, points[i].y - points[j].y) <= reach
                        && label[j] < label[i]) {
                        label[i] = label[j];
                        changed = true;
                    }
        }
        Groups expected;
        std::vector<int> slot(points.size(), -1);
        for (std::size_t i = 0; i < points.size(); ++i) {
            int& s = slot[std::size_t(label[i])];
            if (s == -1) {
                s = int(expected.size());
                expected.emplace_back();
            }
            expected[std::size_t(s)].push_back(int(i));
        }
        EXPECT_EQ(group_points_within_reach(points, reach), expected);
    }
}

} // namespace points_within_reach_test
