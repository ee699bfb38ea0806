/*
 * Drops cached restriction states: reset also frees the bytes and takes a new count, forget just
 * zeroes them in place.
 */
#include "network_analyst/view/Restriction_state_cache.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

void Restriction_state_cache::reset(std::int64_t count)
{
    count_ = count;
    states_.clear();
    states_.shrink_to_fit();
}

void Restriction_state_cache::forget()
{
    std::fill(states_.begin(), states_.end(), std::uint8_t { 0 });
}

} // namespace Vexa_runtimecore::Geodatabase
