/*
 * Scans the list in order from a given index for the first alternative that passes its enabled,
 * extent and threshold tests; passing the last result plus one resumes the scan.
 */
#include "geocoding/parser/alternative_choice.h"

#include "geocoding/configuration/Symbol.h"

namespace Vexa_runtimecore::Geocoding {

std::size_t choose_alternative(const std::vector<std::unique_ptr<Grammar_alternative>>& alternatives, std::size_t from,
    bool has_extent, double best_score, double minimum_match_score)
{
    for (std::size_t i = from; i < alternatives.size(); ++i) {
        const Grammar_alternative& alternative = *alternatives[i];
        if (!alternative.enabled || (alternative.needs_extent && !has_extent))
            continue;
        if (alternative.has_threshold) {
            // A minimum of 80 gives a threshold of 0.8: a best score of 0.75 lets the alternative
            // in, 0.8 does not.
            const double threshold = alternative.threshold == -1.0 ? minimum_match_score / 100 : alternative.threshold;
            if (!(threshold > best_score))
                continue;
        }
        return i;
    }
    return alternatives.size();
}

} // namespace Vexa_runtimecore::Geocoding
