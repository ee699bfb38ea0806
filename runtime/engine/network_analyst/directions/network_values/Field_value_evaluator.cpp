/*
 * Reads a style attribute from the source feature behind an element, an edge met after it or its
 * junction, and delivers it as text or as an integer. The three private value methods check the
 * indexes, ask the policy for the field name and fall back to its default when there is none;
 * otherwise read fetches the value from the traversal. The public methods merely convert the
 * result, so the choice between field and default is made in one place per kind of value.
 */
#include "network_analyst/directions/network_values/Field_value_evaluator.h"

#include "common/text/number_text.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

std::string value_text(const Gdb::Row_value& value)
{
    // Null is tested ahead of the switch, as the typed getters treat a null value as an error.
    if (value.is_null())
        return {};
    std::string text;
    switch (value.type()) {
    case Gdb::Value_type::int16:
        return std::to_string(value.get_int16());
    case Gdb::Value_type::int32:
        return std::to_string(value.get_int32());
    case Gdb::Value_type::int64:
    case Gdb::Value_type::object_id:
        return std::to_string(value.get_int64());
    case Gdb::Value_type::float32:
        Common::append_shortest_double(static_cast<double>(value.get_float()), text);
        return text;
    case Gdb::Value_type::float64:
        Common::append_shortest_double(value.get_double(), text);
        return text;
    case Gdb::Value_type::string:
        return value.get_string();
    default:
        return {};
    }
}

// The base class is initialised first, so the default's type is read before the policy is moved
// into the member.
template <class Policy>
Field_value_evaluator<Policy>::Field_value_evaluator(std::string name, Policy policy)
    : Traversal_result_access_evaluator(std::move(name), static_cast<std::int32_t>(policy.default_value.type()))
    , policy_(std::move(policy))
{ }

template <class Policy>
Gdb::Row_value Field_value_evaluator<Policy>::read(
    const Gdb::Source_object& object, const std::string& field, bool checked)
{
    Gdb::Row_value value = traversal().get_source_object_value(object, field);
    // The default is returned as it is, so a null default still comes out as null even from a
    // checked read.
    if (checked && (value.is_null() || value.type() != policy_.default_value.type()))
        return policy_.default_value;
    return value;
}

template <class Policy>
Gdb::Row_value Field_value_evaluator<Policy>::element_value(std::int32_t i)
{
    check_element(i);
    const Gdb::Source_object_range& range = traversal().elements[static_cast<std::size_t>(i)].edge_source;
    const std::string& field = policy_.element_field(range);
    // Looking the field up before testing the index is harmless, since the policies answer a
    // negative source with an empty name.
    if (range.source_index < 0 || field.empty())
        return policy_.default_value;
    return read({ range.source_index, range.object_id }, field, true);
}

template <class Policy>
Gdb::Row_value Field_value_evaluator<Policy>::adjacency_value(std::int32_t i, std::int32_t j)
{
    check_element(i);
    check_index(j, static_cast<std::size_t>(traversal().get_adjacency_count(i)));
    Gdb::Transportation_network_view& view = traversal().view();
    const Gdb::Edge_range edge = traversal().get_adjacency(i, j);
    const Gdb::Source_object_range range = view.get_source_object_range_for_edge(edge);
    const std::string& field = policy_.adjacency_field(range);
    // An edge with a negative source index ends here too, as its field name is empty.
    if (field.empty())
        return policy_.default_value;
    // With Simple_field the value is passed on unchecked, so a null field becomes empty text
    // instead of the default; Directed_field replaces it by the default.
    return read(view.get_source_object_for_edge(edge.eid), field, Policy::checks_every_value);
}

template <class Policy>
Gdb::Row_value Field_value_evaluator<Policy>::junction_value(std::int32_t i)
{
    check_element(i);
    const Gdb::Source_object& junction = traversal().elements[static_cast<std::size_t>(i)].junction_source;
    const std::string& field = policy_.junction_field(junction.source_index);
    if (junction.source_index < 0 || field.empty())
        return policy_.default_value;
    return read(junction, field, Policy::checks_every_value);
}

template <class Policy>
void Field_value_evaluator<Policy>::string_value(std::int32_t i, std::string& out)
{
    out = value_text(element_value(i));
}

template <class Policy>
void Field_value_evaluator<Policy>::integer_value(std::int32_t i, std::int32_t& out)
{
    out = element_value(i).get_int32();
}

template <class Policy>
void Field_value_evaluator<Policy>::adjacent_string_value(std::int32_t i, std::int32_t j, std::string& out)
{
    out = value_text(adjacency_value(i, j));
}

template <class Policy>
void Field_value_evaluator<Policy>::adjacent_integer_value(std::int32_t i, std::int32_t j, std::int32_t& out)
{
    out = adjacency_value(i, j).get_int32();
}

template <class Policy>
void Field_value_evaluator<Policy>::string_after(std::int32_t i, std::string& out)
{
    out = value_text(junction_value(i));
}

// The member definitions live in this source file, so a further policy needs its own instantiation
// here, or its users will not link.
template class Field_value_evaluator<Simple_field>;
template class Field_value_evaluator<Directed_field>;

} // namespace Vexa_runtimecore::Network_analyst
