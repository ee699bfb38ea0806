#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

class Recognized_item;

// What a rule is asked about: the passage from element from to element to
// and, for the rules that select instructions, the maneuver item.
struct Rule_context
{
    std::int32_t from = 0;
    std::int32_t to = 0;
    const Recognized_item* item = nullptr;
};

} // namespace Vexa_runtimecore::Network_analyst
