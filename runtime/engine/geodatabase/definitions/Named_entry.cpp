/*
 * Scans the table from the front and returns a pointer into the caller's table, not a copy.
 */
#include "geodatabase/definitions/Named_entry.h"

namespace Vexa_runtimecore::Geodatabase {

const Named_entry* find_named_entry(const std::string& name, const Named_entry* table, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        if (table[i].name == name)
            return &table[i];
    return nullptr;
}

} // namespace Vexa_runtimecore::Geodatabase
