/*
 * Finds attributes and sources by name with one shared linear search, whose result is the position
 * in the vector.
 */
#include "network_analyst/network/Transportation_network_definition.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Works for any record type with a name member; the comparison is case-sensitive, and among
// duplicates the lowest position wins.
template <typename Record>
std::int32_t index_of_name(const std::vector<Record>& records, const std::string& name)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].name == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace

std::int32_t Transportation_network_definition::attribute_index(const std::string& name) const
{
    return index_of_name(attributes, name);
}

std::int32_t Transportation_network_definition::source_index(const std::string& name) const
{
    return index_of_name(sources, name);
}

} // namespace Vexa_runtimecore::Geodatabase
