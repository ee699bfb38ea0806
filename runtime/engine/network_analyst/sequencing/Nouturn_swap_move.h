#pragma once

#include "network_analyst/sequencing/Tsp_move.h"

namespace Vexa_runtimecore::Network_analyst {

// A swap that also turns both stops round (and a preserved end stop next to them).
class Nouturn_swap_move final : public Tsp_move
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
