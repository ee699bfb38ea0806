#pragma once

#include "network_analyst/sequencing/Tsp_move.h"

namespace Vexa_runtimecore::Network_analyst {

// Reverses t[i..j]; costs need not be symmetric, so every inner link is priced in its new direction.
class Invert_move final : public Tsp_move
{
public:
    using Tsp_move::Tsp_move;

    double evaluate(const std::vector<std::int32_t>& tour, double cost, std::int32_t i, std::int32_t j) const override;
    void apply(
        std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops, std::int32_t i, std::int32_t j) const override;
    Mapping map(std::int32_t a, std::int32_t i, std::int32_t j) const override;
    std::int32_t first(std::int32_t i, std::int32_t j) const override;
};

} // namespace Vexa_runtimecore::Network_analyst
