/*
 * Scores each lookup by how many components appear among its inputs, returning at once on an exact
 * fit and otherwise keeping the best so far. With no components nothing is covered, so the result
 * is empty.
 */
#include "geocoding/search/join_selection.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

std::optional<std::size_t> choose_join(
    const Join_candidates& candidates, const std::vector<std::uint32_t>& component_dictionaries)
{
    std::optional<std::size_t> choice;
    std::size_t best_coverage = 0;
    std::size_t best_inputs = 0;
    const std::size_t count = candidates.count();
    for (std::size_t lookup = 0; lookup < count; ++lookup) {
        const std::size_t inputs = candidates.input_count(lookup);
        std::size_t coverage = 0;
        for (const std::uint32_t dictionary : component_dictionaries) {
            for (std::size_t input = 0; input < inputs; ++input) {
                if (candidates.input_dictionary(lookup, input) == dictionary) {
                    ++coverage;
                    // Stops at the first hit, so an input listed twice does not count a component
                    // twice.
                    break;
                }
            }
        }
        if (coverage == 0)
            continue;
        // For components 3 and 7, inputs 3, 7 return here; inputs 3, 7, 9 cover both but only
        // compete as best so far.
        if (coverage == component_dictionaries.size() && inputs == coverage)
            return lookup;
        if (!choice || coverage > best_coverage || (coverage == best_coverage && inputs < best_inputs)) {
            choice = lookup;
            best_coverage = coverage;
            best_inputs = inputs;
        }
    }
    return choice;
}

} // namespace Vexa_runtimecore::Geocoding
