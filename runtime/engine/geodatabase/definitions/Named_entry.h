#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// One entry of a table that maps names to descriptors (the CIM symbol JSON
// reader's type tables): a table is a run of consecutive entries given by
// its first entry and its length; members is the nested table of a type
// entry's member descriptors.
struct Named_entry
{
    std::int32_t code = 0;
    std::string name;
    const Named_entry* members = nullptr;
    std::uint32_t member_count = 0;
};

// The first of the count entries from table whose name is name (same length,
// same bytes: letter case matters, nothing is trimmed), or null. Only the
// names are read; with count 0 not even those.
const Named_entry* find_named_entry(const std::string& name, const Named_entry* table, std::uint32_t count);

} // namespace Vexa_runtimecore::Geodatabase
