/*
 * Reads the part map without changing it, and treats an absent part and an empty one alike.
 */
#include "network_analyst/directions/network_values/Street_name.h"

namespace Vexa_runtimecore::Network_analyst {

bool is_empty_name(const Street_name& name)
{
    for (const auto& part : name)
        if (!part.second.empty())
            return false;
    return true;
}

const std::string& full_name(const Street_name& name)
{
    // Static, so that the returned reference outlives the call when part 7 is absent.
    static const std::string none;
    const auto found = name.find(full_name_part);
    return found == name.end() ? none : found->second;
}

} // namespace Vexa_runtimecore::Network_analyst
