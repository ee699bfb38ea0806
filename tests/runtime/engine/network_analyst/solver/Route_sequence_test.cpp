// Routes whose stops are reordered: with find_best_sequence the solve visits
// the stops in the order of least total cost (against every order of the
// two-stop routes between them), keeping a preserved first stop, and writes
// each stop's place in that order.

#include "network_analyst/solver/routed_grid.h"

#include "network_analyst/solver/Route_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace Route_sequence_test {

using located_grid::make_grid;
using routed_grid::near_junction;

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

TEST(Route_sequence, the_best_sequence_costs_least)
{
    // The network is generated under a fixed name, size and seed-like argument, and one task over
    // it serves both the single legs and the reordered route, so the two sides of the comparison
    // share the same costs.
    located_grid::Located_grid grid = make_grid("route_sequence", 6, 9);
    Na::Route_task task(grid.streets.network);
    const std::vector<Geo::Point_2D> points { near_junction(grid, 1), near_junction(grid, 30), near_junction(grid, 8),
        near_junction(grid, 21), near_junction(grid, 12) };
    const auto n = static_cast<std::int32_t>(points.size());
    // Rows are origins and columns destinations. Both directions of a pair are solved on their
    // own, so no leg is assumed to cost the same both ways; the diagonal stays 0 and is never
    // read.
    std::vector<std::vector<double>> leg(points.size(), std::vector<double>(points.size(), 0));
    for (std::int32_t a = 0; a < n; ++a)
        for (std::int32_t b = 0; b < n; ++b) {
            if (a == b)
                continue;
            Na::Route_settings settings = routed_grid::settings(task, { points[a], points[b] });
            leg[a][b] = task.solve(settings).total("Minutes");
        }
    std::vector<std::int32_t> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    double best = 0;
    double given = 0;
    bool first = true;
    // The order must start ascending for next_permutation to reach every arrangement. Leaving out
    // the first element pins stop 0, so 4! = 24 orders are tried, and the first pass is the order
    // as given.
    do {
        double total = 0;
        for (std::size_t k = 1; k < order.size(); ++k)
            total += leg[order[k - 1]][order[k]];
        if (first)
            given = total;
        best = first ? total : std::min(best, total);
        first = false;
    } while (std::next_permutation(order.begin() + 1, order.end()));

    Na::Route_settings settings = routed_grid::settings(task, points);
    settings.find_best_sequence = true;
    settings.preserve_first_stop = true;
    const Na::Route_result result = task.solve(settings);
    EXPECT_NEAR(result.total("Minutes"), best, 1e-9 * best);
    // Without this the points could already lie in their best order, and a solve that reorders
    // nothing would pass.
    EXPECT_LT(best, given);
    EXPECT_EQ(settings.stops[0].sequence, 1);
    std::vector<std::int32_t> places;
    for (const Na::Route_stop& stop : settings.stops)
        places.push_back(stop.sequence);
    // Sorting drops which stop has which place: only gaps and duplicates fail here, since several
    // orders may tie for the least cost.
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (std::vector<std::int32_t> { 1, 2, 3, 4, 5 }));
}

} // namespace Route_sequence_test
