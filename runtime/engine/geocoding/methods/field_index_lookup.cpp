/*
 * Resolves a field name to its index, reporting every failed lookup with one exception type
 * instead of a sentinel index.
 */
#include "geocoding/methods/field_index_lookup.h"

#include "geocoding/common/Geocode_exceptions.h"

namespace Vexa_runtimecore::Geocoding {

std::int32_t field_index_of(const Field_index_map* field_index, const std::string& name)
{
    // The null test must precede the lookup, which dereferences the map.
    if (name.empty() || !field_index)
        throw Invalid_locator_properties_exception();
    const auto found = field_index->find(name);
    if (found == field_index->end())
        throw Invalid_locator_properties_exception();
    return found->second;
}

} // namespace Vexa_runtimecore::Geocoding
