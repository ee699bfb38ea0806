/*
 * Numbers each strategy from one atomic counter, starting at 1, and tests a character by binary
 * search, so `characters` must be sorted.
 */
#include "geocoding/search/Search_strategy.h"

#include <algorithm>
#include <atomic>

namespace Vexa_runtimecore::Geocoding {

namespace {
std::atomic<std::uint64_t> strategies_made { 0 };
}

Search_strategy::Search_strategy()
    : identity_(++strategies_made)
{ }

bool Transition_set::allows(char16_t c) const
{
    return std::binary_search(characters.begin(), characters.end(), c);
}

} // namespace Vexa_runtimecore::Geocoding
