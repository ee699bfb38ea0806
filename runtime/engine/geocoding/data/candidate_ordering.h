#pragma once

#include <memory>

namespace Vexa_runtimecore::Geocoding {

class Candidate;

// The order of a search's candidate list: by location (points by x, then y;
// other shapes unless the geometry engine finds them equal, by a key of
// their vertices; points before other shapes), then the match address (a
// text before none, then by code units), the higher score, and the second
// rank value, ascending by the flag. A strict weak order over candidates
// whose equal shapes share their vertices' envelope, fit for sorting and
// binary search. A point candidate beside an empty point throws the
// geometry engine's empty-geometry error.
bool compare_candidates(
    const std::shared_ptr<Candidate>& a, const std::shared_ptr<Candidate>& b, bool ascending_second_rank);

// Whether b duplicates a: the same location (equal points, or shapes the
// geometry engine finds equal) and, with compare_text, equal match
// addresses (two empty ones are equal).
bool same_candidates(const std::shared_ptr<Candidate>& a, const std::shared_ptr<Candidate>& b, bool compare_text);

} // namespace Vexa_runtimecore::Geocoding
