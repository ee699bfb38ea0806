#pragma once

#include "network_analyst/sequencing/Dense_matrix.h"
#include "network_analyst/sequencing/Tsp_cost_context.h"
#include "network_analyst/sequencing/Tsp_stop.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

// Random stops (some of them no-U-turn stops of two entries) and random
// asymmetric cost matrices over their entries, for the tour searches.
namespace tsp_fixture {

namespace Na = Vexa_runtimecore::Network_analyst;

inline constexpr double no_path = std::numeric_limits<double>::max();

// Entries numbered in stop order, two for approach 3.
inline std::vector<Na::Tsp_stop> stops_of(const std::vector<std::int32_t>& approaches)
{
    std::vector<Na::Tsp_stop> stops;
    std::int32_t entry = 0;
    for (const std::int32_t approach : approaches) {
        const std::int32_t second = approach == 3 ? entry + 1 : entry;
        stops.push_back({ true, approach, entry, second, entry });
        entry = second + 1;
    }
    return stops;
}

inline std::int32_t entry_count(const std::vector<Na::Tsp_stop>& stops)
{
    return stops.empty() ? 0 : stops.back().second_entry + 1;
}

// two_entry_share of the stops with approach 3.
inline std::vector<std::int32_t> random_approaches(std::int32_t n, std::mt19937& random, double two_entry_share)
{
    std::bernoulli_distribution two(two_entry_share);
    std::vector<std::int32_t> approaches;
    for (std::int32_t i = 0; i < n; ++i)
        approaches.push_back(two(random) ? 3 : 0);
    return approaches;
}

// Costs in [1, 100), no_path_share of the cells without a path.
inline std::unique_ptr<Na::Dense_matrix<double>> random_matrix(
    std::int32_t entries, std::mt19937& random, double no_path_share)
{
    auto matrix = std::make_unique<Na::Dense_matrix<double>>(entries, entries, 0.0);
    std::uniform_real_distribution<double> cost(1, 100);
    std::bernoulli_distribution cut(no_path_share);
    for (std::int32_t r = 0; r < entries; ++r)
        for (std::int32_t c = 0; c < entries; ++c)
            matrix->set(r, c, cut(random) ? no_path : cost(random));
    return matrix;
}

// The plain cost of a tour in the stops' current entries, summed from
// scratch.
inline double tour_cost(const Na::Tsp_cost_context& context, const std::vector<std::int32_t>& tour)
{
    double cost = 0;
    for (std::size_t k = 1; k < tour.size(); ++k)
        cost += context.cost(tour[k - 1], tour[k]);
    return cost;
}

} // namespace tsp_fixture
