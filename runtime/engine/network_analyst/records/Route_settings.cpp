/*
 * Implements the changes to a route request that need more than an assignment. Replacing either
 * spatial reference also flags the stops for relocation. Attribute parameters live in one list
 * searched by both names, and text values become doubles before they take the same path as typed
 * ones.
 */
#include "network_analyst/records/Route_settings.h"

#include "common/text/number_text.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

std::optional<double> restriction_usage_factor(const std::string& name)
{
    // The avoiding names give factors above 1 and the preferring names factors below 1; Prohibited
    // stands apart as -1.
    static const std::pair<const char*, double> usages[]
        = { { "Prohibited", -1.0 }, { "Avoid_High", 5.0 }, { "Avoid_Medium", 2.0 }, { "Avoid_Low", 1.3 },
              { "Prefer_Low", 0.8 }, { "Prefer_Medium", 0.5 }, { "Prefer_High", 0.2 } };
    for (const auto& [usage, factor] : usages)
        if (name == usage)
            return factor;
    return std::nullopt;
}

void Route_settings::set_input_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> reference)
{
    input_spatial_reference = std::move(reference);
    relocate_stops = true;
}

void Route_settings::set_output_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> reference)
{
    output_spatial_reference = std::move(reference);
    relocate_stops = true;
}

void Route_settings::set_attribute_parameter_value(
    const std::string& attribute, const std::string& parameter, const Geodatabase::Attribute_value& value)
{
    // Replacing in place keeps each pair unique and its position stable;
    // check_attribute_parameters reports entries by these positions.
    for (Route_attribute_parameter& entry : attribute_parameter_values)
        if (entry.attribute_name == attribute && entry.parameter_name == parameter) {
            entry.value = value;
            return;
        }
    attribute_parameter_values.push_back({ value, parameter, attribute });
}

void Route_settings::set_attribute_parameter_text(
    const std::string& attribute, const std::string& parameter, const std::string& text)
{
    // "Avoid_Low" stores 1.3 from the table, while "avoid_low" misses it and goes to the number
    // parser, whose outcome is not tested; hence the starting 0.
    double value = 0;
    if (const std::optional<double> factor = restriction_usage_factor(text))
        value = *factor;
    else
        Common::string_to_double(text.data(), static_cast<int>(text.size()), value);
    set_attribute_parameter_value(attribute, parameter, Geodatabase::Attribute_value::of_double(value));
}

} // namespace Vexa_runtimecore::Network_analyst
