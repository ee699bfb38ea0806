/*
 * Picks the field name to read for a source, by travel direction in the directed case, and answers
 * with an empty name where the source has none. Field_value_evaluator calls these methods and
 * takes that empty name as the sign to use the default value.
 */
#include "network_analyst/directions/network_values/Field_policies.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The name of the source, empty for a negative id or one the list lacks.
const std::string& name_at(const std::vector<std::string>& names, std::int32_t source)
{
    // Static, because the result is returned by reference and must outlive the call.
    static const std::string none;
    if (source < 0 || static_cast<std::size_t>(source) >= names.size())
        return none;
    return names[static_cast<std::size_t>(source)];
}

} // namespace

const std::string& Simple_field::element_field(const Geodatabase::Source_object_range& range) const
{
    return name_at(field_names, range.source_index);
}

const std::string& Simple_field::adjacency_field(const Geodatabase::Source_object_range& range) const
{
    return name_at(field_names, range.source_index);
}

const std::string& Simple_field::junction_field(std::int32_t source) const
{
    return name_at(field_names, source);
}

const std::string& Directed_field::element_field(const Geodatabase::Source_object_range& range) const
{
    // Positions 0.2 to 0.8 read the along field; 0.8 to 0.2 reads the against field.
    return name_at(range.to_position > range.from_position ? along_names : against_names, range.source_index);
}

const std::string& Directed_field::adjacency_field(const Geodatabase::Source_object_range& range) const
{
    return element_field(range);
}

const std::string& Directed_field::junction_field(std::int32_t source) const
{
    return name_at(junction_names, source);
}

} // namespace Vexa_runtimecore::Network_analyst
