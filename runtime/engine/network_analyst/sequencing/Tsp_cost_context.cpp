/*
 * Builds and throws the exception that names the unconnected stops, testing the matrix between the
 * entries of each ordered pair.
 */
#include "network_analyst/sequencing/Tsp_cost_context.h"

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/sequencing/no_path.h"

#include <limits>

namespace Vexa_runtimecore::Network_analyst {

void Tsp_cost_context::fail_unreachable() const
{
    constexpr std::int32_t no_path_found = 22;
    std::vector<Network_analyst_exception::Problem> problems;
    const std::int32_t n = stop_count();
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j) {
            const Tsp_stop& a = stop(i);
            const Tsp_stop& b = stop(j);
            bool cut = false;
            // The solver gives a stop with one entry the same value twice, so its links are tested
            // again but the pair is reported once.
            for (const std::int32_t from : { a.first_entry, a.second_entry })
                for (const std::int32_t to : { b.first_entry, b.second_entry })
                    cut = cut || matrix->get(from, to) >= no_path;
            if (cut)
                problems.push_back({ no_path_found, { i, j } });
        }
    // The throw does not depend on a pair having been found.
    throw Network_analyst_exception(1, std::move(problems));
}

} // namespace Vexa_runtimecore::Network_analyst
