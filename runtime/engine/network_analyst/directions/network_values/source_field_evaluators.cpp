/*
 * Turns the style's attributes and the network's per-source field settings into evaluators that
 * read source fields. Both builders fill a policy with one entry per source, pushing an empty name
 * where a source has no field, so that positions in the policy match positions in the source list.
 * Defaults come from the style: typed by attribute name for source attributes, plain text for the
 * administrative border.
 */
#include "network_analyst/directions/network_values/source_field_evaluators.h"

#include "common/text/number_text.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// Names are compared exactly, case included, so "Level" would get a text default.
constexpr std::array<std::string_view, 3> integer_attributes { "LEVEL", "FROMVALENCY", "TOVALENCY" };
constexpr std::array<std::string_view, 6> double_attributes { "TURNANGLE", "FROMAZIMUTH", "TOAZIMUTH", "CURVE_ANGLE",
    "LENGTH", "TIME" };

template <class Names>
bool listed(const Names& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The number readers are given an int length; capping the size first keeps a huge text from
// turning into a negative length.
int text_length(const std::string& text)
{
    return static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
}

} // namespace

Geodatabase::Row_value typed_default(const Network_attribute_config& attribute)
{
    const std::string& name = attribute.name;
    const std::string& text = attribute.default_value;
    if (listed(integer_attributes, name)) {
        std::int32_t value = 0;
        // A return of 0 counts as nothing read, and the value is set back to 0 whatever the call
        // left in it.
        if (Common::string_to_int32(text.c_str(), text_length(text), value) == 0)
            value = 0;
        return Geodatabase::Row_value(value);
    }
    if (listed(double_attributes, name)) {
        double value = 0.0;
        if (Common::string_to_double(text.c_str(), text_length(text), value) == 0)
            value = 0.0;
        return Geodatabase::Row_value(value);
    }
    return Geodatabase::Row_value(text);
}

Geodatabase::Row_value text_default(const Network_attribute_config& attribute)
{
    return Geodatabase::Row_value(attribute.default_value);
}

const std::string& admin_area_field(const Geodatabase::Source_directions& source)
{
    return source.admin_area_field_name;
}

std::unique_ptr<Field_value_evaluator<Simple_field>> make_cross_admin_border_evaluator(
    const Directions_style_config& style, const Geodatabase::Network_directions& directions)
{
    const auto& attributes = style.network.attributes;
    const auto entry = std::find_if(attributes.begin(), attributes.end(),
        [](const Network_attribute_config& attribute) { return attribute.name == "CROSSADMINBORDER"; });
    if (entry == attributes.end())
        return nullptr;
    Simple_field policy;
    // Records whether some source names a field. The empty names are pushed all the same: for the
    // sources "" and "AREA" the policy holds both entries, and this turns true at the second.
    bool any = false;
    for (const auto& source : directions.source_directions) {
        policy.field_names.push_back(admin_area_field(source));
        any = any || !policy.field_names.back().empty();
    }
    // Also covers an empty source list, for which the loop never runs.
    if (!any)
        return nullptr;
    policy.default_value = text_default(*entry);
    return std::make_unique<Field_value_evaluator<Simple_field>>("CROSSADMINBORDER", std::move(policy));
}

std::vector<std::unique_ptr<Field_value_evaluator<Directed_field>>> build_source_attribute_evaluators(
    const std::vector<Network_attribute_config>& attributes, const std::vector<Geodatabase::Source_directions>& sources)
{
    std::vector<std::unique_ptr<Field_value_evaluator<Directed_field>>> evaluators;
    for (const auto& attribute : attributes) {
        // Attributes of another origin are passed over, so the result can be shorter than the
        // style's list and must not be indexed by attribute position.
        if (attribute.origin_kind != Attribute_origin::source)
            continue;
        Directed_field policy;
        for (const auto& source : sources) {
            const auto& mappings = source.field_mappings;
            const auto mapping = std::find_if(mappings.begin(), mappings.end(),
                [&](const Geodatabase::Directions_field_mapping& m) { return m.key_name == attribute.origin_field; });
            // Found or not, each source pushes once to all three lists, which keeps them equally
            // long. With two sources and a mapping only in the second, along_names is an empty
            // name followed by that mapping's along field.
            const bool found = mapping != mappings.end();
            policy.junction_names.push_back(found ? mapping->undirected_field_name : std::string());
            policy.along_names.push_back(found ? mapping->along_field_name : std::string());
            policy.against_names.push_back(found ? mapping->against_field_name : std::string());
        }
        policy.default_value = typed_default(attribute);
        // The evaluator goes by the attribute's own name; origin_field served only to pick the
        // mapping.
        evaluators.push_back(
            std::make_unique<Field_value_evaluator<Directed_field>>(attribute.name, std::move(policy)));
    }
    return evaluators;
}

} // namespace Vexa_runtimecore::Network_analyst
