#pragma once

#include "network_analyst/sequencing/Tsp_stop.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Proposes changes of a tour one at a time, each priced before the search
// decides to apply it.
class Tsp_move_list
{
public:
    Tsp_move_list() = default;
    Tsp_move_list(const Tsp_move_list&) = delete;
    Tsp_move_list& operator=(const Tsp_move_list&) = delete;
    virtual ~Tsp_move_list() = default;

    // The cost of the tour after the next proposed move.
    virtual double evaluate_next(const std::vector<std::int32_t>& tour, double cost) = 0;
    // Applies the move evaluate_next priced last.
    virtual void apply_last(std::vector<std::int32_t>& tour, std::vector<Tsp_stop>& stops) = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
