#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

struct Grammar_alternative;

// The first alternative from `from` on that the walk may enter: enabled,
// needing an extent only when the request has one, and, when it has a
// threshold, one above the best score found so far (a threshold of -1
// stands for the minimum match score, a percentage). Its index, or the
// list's size when none qualifies.
std::size_t choose_alternative(const std::vector<std::unique_ptr<Grammar_alternative>>& alternatives, std::size_t from,
    bool has_extent, double best_score, double minimum_match_score);

} // namespace Vexa_runtimecore::Geocoding
