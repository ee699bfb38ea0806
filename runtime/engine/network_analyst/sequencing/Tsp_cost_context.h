#pragma once

#include "network_analyst/sequencing/Matrix.h"
#include "network_analyst/sequencing/Tsp_stop.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// What tour moves price with: the cost matrix and the stops' current
// entries, both the solver's.
struct Tsp_cost_context
{
    const Matrix<double>* matrix = nullptr;
    std::vector<Tsp_stop>* stops = nullptr;

    const Tsp_stop& stop(std::int32_t s) const { return (*stops)[static_cast<std::size_t>(s)]; }
    std::int32_t entry(std::int32_t s, bool flipped) const { return flipped ? stop(s).flipped_entry() : stop(s).entry; }
    // From stop a to stop b, each in its current entry or flipped.
    double cost(std::int32_t a, std::int32_t b, bool flip_a = false, bool flip_b = false) const
    {
        return matrix->get(entry(a, flip_a), entry(b, flip_b));
    }
    std::int32_t stop_count() const noexcept { return static_cast<std::int32_t>(stops->size()); }

    // No solution (type 1): one problem "No path found between stops." for
    // every ordered pair of stops (a stop with itself too) that some pair
    // of their entries does not connect.
    [[noreturn]] void fail_unreachable() const;
};

} // namespace Vexa_runtimecore::Network_analyst
