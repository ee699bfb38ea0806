#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// An item found across a relationship: its item type code and unqualified
// name, and the relationship's code (0 for types and relationships without
// a code of their own).
struct Related_item
{
    std::int32_t type = 0;
    std::string name;
    std::int32_t relationship = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
