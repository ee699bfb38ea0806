/*
 * Turns the street name fields of the network sources into a row of names for each route element.
 * build_name_generator checks the style's attributes and makes the part evaluators, which the
 * generator holds in step with its name fields. prime has to run for a leg before names are asked
 * for: it builds, orders, repairs and smooths the element names and drops what was cached for the
 * former leg. adjacency_name and junction_name read on demand through the same part evaluators and
 * keep their results for one element at a time.
 */
#include "network_analyst/directions/network_values/Directions_name_generator.h"

#include "common/text/number_text.h"
#include "network_analyst/directions/evaluation/Evaluation_context.h"
#include "network_analyst/directions/network_values/Fix_unnamed_plugin.h"
#include "network_analyst/directions/network_values/street_name_rules.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The field of each part key in a street name fields record.
const std::string& part_field(const Geodatabase::Street_name_fields& fields, std::int32_t key)
{
    // Keys 0 to 7 are the ones build_name_generator asks for; 7, the full name, is served by the
    // default branch.
    switch (key) {
    case 0:
        return fields.prefix_direction_field_name;
    case 1:
        return fields.prefix_type_field_name;
    case 2:
        return fields.street_name_field_name;
    case 3:
        return fields.suffix_direction_field_name;
    case 4:
        return fields.suffix_type_field_name;
    case 5:
        return fields.highway_direction_field_name;
    case 6:
        return fields.language_field_name;
    default:
        return fields.full_name_field_name;
    }
}

// The number after "ALT_NAME": 1 for none, 0 for a suffix that does not
// start with one.
std::int32_t alternate_index(const std::string& name)
{
    // The caller has already matched the eight characters of ALT_NAME, so substr cannot throw
    // here; ALT_NAME3 leaves "3".
    const std::string suffix = name.substr(8);
    if (suffix.empty())
        return 1;
    std::int32_t index = 0;
    if (Common::string_to_int32(suffix.c_str(),
            static_cast<int>(std::min<std::size_t>(suffix.size(), std::numeric_limits<int>::max())), index)
        == 0)
        return 0;
    return index;
}

const Street_name& default_name()
{
    static const Street_name none;
    return none;
}

} // namespace

// Name n is composed by the evaluators at position n, so both vectors need the same length.
// fix_unnamed is not owned, may be null and has to outlive the calls to prime.
Directions_name_generator::Directions_name_generator(std::vector<std::string> name_fields,
    std::vector<std::map<std::int32_t, std::unique_ptr<Field_value_evaluator<Simple_field>>>> part_evaluators,
    Fix_unnamed_plugin* fix_unnamed)
    : name_fields_(std::move(name_fields))
    , part_evaluators_(std::move(part_evaluators))
    , fix_unnamed_(fix_unnamed)
{ }

// The reader decides which value is meant: the element's own, that of an edge met after it, or the
// junction's. A part without an evaluator stays out of the map instead of being passed on as empty
// text.
template <class Read>
Street_name Directions_name_generator::build_name(std::size_t field, Read read)
{
    Name_parts parts;
    for (auto& [key, evaluator] : part_evaluators_[field]) {
        std::string text;
        read(*evaluator, text);
        parts[key] = std::move(text);
    }
    return build_street_name(parts);
}

void Directions_name_generator::prime(const Evaluation_context& context)
{
    // -1 equals no element index, so the first request after this reads afresh even when it names
    // the same element number as the last request of the former leg.
    adjacency_element_ = -1;
    junction_element_ = -1;
    adjacencies_.clear();
    junction_.clear();
    for (auto& parts : part_evaluators_)
        for (auto& part : parts)
            part.second->prime(context);
    const std::size_t count = context.traversal ? context.traversal->elements.size() : 0;
    const std::size_t fields = name_fields_.size();
    // Elements without an edge source are skipped below and keep this row of empty names, so
    // element_names still finds a name for each field.
    elements_.assign(count, Element_names(fields));
    for (std::size_t i = 0; i < count; ++i) {
        if (context.traversal->elements[i].edge_source.source_index < 0)
            continue;
        Element_names built(fields);
        for (std::size_t n = 0; n < fields; ++n)
            built[n] = build_name(n, [&](Field_value_evaluator<Simple_field>& part, std::string& out) {
                part.string_value(static_cast<std::int32_t>(i), out);
            });
        elements_[i] = distinct_names(built);
        sort_by_language(elements_[i], preferred_language_);
    }
    // Repair compares neighbouring elements, so it waits until the whole leg is built. It runs
    // before smoothing so that smoothing works on the filled gaps.
    if (fix_unnamed_)
        fix_unnamed_->repair(elements_);
    smooth_names(elements_);
}

const Street_name& Directions_name_generator::element_names(std::int32_t i, std::int32_t n) const
{
    return elements_.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(n));
}

// The returned reference holds while requests stay with element i, because inserting into a map
// does not move its entries. A request for another element, or a new prime, destroys it.
const Street_name& Directions_name_generator::adjacency_name(
    std::int32_t n, std::int32_t i, std::int32_t j, Recognition_data::Evaluator_base& eid)
{
    if (adjacency_element_ != i) {
        adjacencies_.clear();
        adjacency_element_ = i;
    }
    auto found = adjacencies_.find(j);
    if (found == adjacencies_.end()) {
        std::int64_t next = -1;
        if (static_cast<std::size_t>(i) + 1 < elements_.size())
            eid.int64_value(i + 1, next);
        // The two starting values differ, so for the last element, where next stays -1, an edge id
        // left unset is not mistaken for the edge travelled next.
        std::int64_t edge = -2;
        eid.adjacent_int64_value(i, j, edge);
        Element_names names;
        // The edge the route takes next gets the repaired and smoothed names of element i + 1.
        // Reading its fields again could give a different name for the same edge.
        if (edge == next) {
            names = elements_.at(static_cast<std::size_t>(i) + 1);
        } else {
            for (std::size_t m = 0; m < name_fields_.size(); ++m)
                names.push_back(build_name(m, [&](Field_value_evaluator<Simple_field>& part, std::string& out) {
                    part.adjacent_string_value(i, j, out);
                }));
        }
        // Names read just above have not been through distinct_names, repair or smoothing;
        // language order is the one step they share with the element names.
        sort_by_language(names, preferred_language_);
        found = adjacencies_.emplace(j, std::move(names)).first;
    }
    return found->second.at(static_cast<std::size_t>(n));
}

const Street_name& Directions_name_generator::junction_name(
    std::int32_t n, std::int32_t i, Recognition_data::Evaluator_base& sid)
{
    if (junction_element_ != i) {
        // An empty optional means not read yet, which differs from a name that was read and found
        // empty, so the latter is not read twice.
        junction_.assign(name_fields_.size(), std::nullopt);
        junction_element_ = i;
    }
    std::optional<Street_name>& name = junction_.at(static_cast<std::size_t>(n));
    if (!name) {
        std::int32_t source = -1;
        sid.integer_after(i, source);
        name = source >= 0 ? build_name(static_cast<std::size_t>(n),
                   [&](Field_value_evaluator<Simple_field>& part, std::string& out) { part.string_after(i, out); })
                           : default_name();
    }
    return *name;
}

std::unique_ptr<Directions_name_generator> build_name_generator(const std::vector<Network_attribute_config>& attributes,
    const std::vector<Geodatabase::Source_directions>& sources, Fix_unnamed_plugin* fix_unnamed)
{
    const auto primary = std::find_if(
        attributes.begin(), attributes.end(), [](const Network_attribute_config& a) { return a.name == "NAME"; });
    if (primary == attributes.end())
        throw std::runtime_error("Primary name is not defined at configuration file.");
    std::vector<std::string> alternates;
    std::vector<std::int32_t> indexes;
    for (const auto& attribute : attributes) {
        if (attribute.name.compare(0, 8, "ALT_NAME") == 0) {
            alternates.push_back(attribute.name);
            indexes.push_back(alternate_index(attribute.name));
        }
    }
    // Sorted neighbours must differ by exactly one: 1, 2, 3 passes, while 1, 3 and a repeated 1, 1
    // throw. ALT_NAME and ALT_NAME1 both count as 1 and so collide. The comparison is made in 64
    // bits because adding one to the largest 32-bit index would overflow.
    std::sort(indexes.begin(), indexes.end());
    for (std::size_t k = 1; k < indexes.size(); ++k)
        if (static_cast<std::int64_t>(indexes[k]) != static_cast<std::int64_t>(indexes[k - 1]) + 1)
            throw std::runtime_error("Invalid index range of attribute names to access road names.");
    // Text order: ALT_NAME10 before ALT_NAME2.
    std::sort(alternates.begin(), alternates.end());
    std::vector<std::string> fields { "NAME" };
    fields.insert(fields.end(), alternates.begin(), alternates.end());

    std::vector<std::map<std::int32_t, std::unique_ptr<Field_value_evaluator<Simple_field>>>> parts(fields.size());
    for (std::size_t n = 0; n < fields.size(); ++n) {
        // The search cannot fail, since the entries of fields were all taken from attributes; that
        // is why the iterator is used below without a test.
        const auto attribute = std::find_if(attributes.begin(), attributes.end(),
            [&](const Network_attribute_config& a) { return a.name == fields[n]; });
        for (std::int32_t key = 0; key < 8; ++key) {
            Simple_field policy;
            bool any = false;
            for (const auto& source : sources) {
                const std::string field
                    = n < source.street_name_fields.size() ? part_field(source.street_name_fields[n], key) : "";
                // Simple_field looks names up by source index, so a source lacking this part must
                // still fill its place with an empty name, or the later sources would shift.
                policy.field_names.push_back(field);
                any = any || !field.empty();
            }
            // With no evaluator the part is absent from the name. Making one anyway would put the
            // attribute's default value into the names of all sources.
            if (!any)
                continue;
            // The default also sets the expected type: an element value that is null or of another
            // type is replaced by it.
            policy.default_value = Geodatabase::Row_value(attribute->default_value);
            parts[n][key] = std::make_unique<Field_value_evaluator<Simple_field>>(fields[n], std::move(policy));
        }
    }
    return std::make_unique<Directions_name_generator>(std::move(fields), std::move(parts), fix_unnamed);
}

} // namespace Vexa_runtimecore::Network_analyst
