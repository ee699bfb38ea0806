#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// The address of one catalog item: its item type code and its name as the
// user knows it, without the "main." the catalog stores for some types.
struct Item_key
{
    std::int32_t type = 0;
    std::string name;
};

} // namespace Vexa_runtimecore::Geodatabase
