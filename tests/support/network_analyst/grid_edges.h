#pragma once

#include "network_analyst/Network_index_writer.h"

#include <random>
#include <utility>
#include <vector>

namespace Tallyform_test {

// The edges of an n x n grid of junctions numbered row by row from 1: each
// junction to its right and lower neighbours, digitized the other way with
// a chance of one half, and with the chance given one direction of travel
// restricted (restriction bit 1 along or against).
inline std::vector<Network_description::Edge> grid_edges(std::int32_t n, std::mt19937& random, double restricted_share)
{
    std::bernoulli_distribution coin(0.5);
    std::bernoulli_distribution restricted(restricted_share);
    const auto junction = [n](std::int32_t row, std::int32_t column) { return row * n + column + 1; };
    std::vector<Network_description::Edge> edges;
    for (std::int32_t row = 0; row < n; ++row)
        for (std::int32_t column = 0; column < n; ++column)
            for (const auto& [to_row, to_column] : { std::pair { row, column + 1 }, { row + 1, column } }) {
                if (to_row >= n || to_column >= n)
                    continue;
                Network_description::Edge edge { junction(row, column), junction(to_row, to_column) };
                if (coin(random))
                    std::swap(edge.from, edge.to);
                if (restricted(random))
                    (coin(random) ? edge.along_restrictions : edge.against_restrictions) = 1;
                edges.push_back(edge);
            }
    return edges;
}

} // namespace Tallyform_test
