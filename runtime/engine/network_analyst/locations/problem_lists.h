#pragma once

#include "network_analyst/records/route_settings_checks.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// One problem of the kind for the indices gathered, none when there are none.
inline void append_problem(Problems& problems, std::int32_t kind, std::vector<std::int32_t> indices)
{
    if (!indices.empty())
        problems.push_back({ kind, std::move(indices) });
}

} // namespace Vexa_runtimecore::Network_analyst
