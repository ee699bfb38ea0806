#pragma once

#include "network_analyst/directions/config/Directions_enumerations.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Conversions between the literal names of the directions enumerations and
// their values. Names compare exactly: whole text, same bytes, same case.
namespace Vexa_runtimecore::Network_analyst {

// One (name, value) row of an enumeration's table; rows are constants, and
// a name's length is known without counting.
template <class E>
struct Enum_name_row
{
    std::string_view name;
    E value;
};

// The rows of one enumeration, in table order.
template <class E>
struct Enum_name_table
{
    const Enum_name_row<E>* rows;
    std::size_t size;

    const Enum_name_row<E>* begin() const noexcept { return rows; }
    const Enum_name_row<E>* end() const noexcept { return rows + size; }
};

template <class E>
Enum_name_table<E> enum_name_table() noexcept;
template <>
Enum_name_table<Road_class> enum_name_table<Road_class>() noexcept;
template <>
Enum_name_table<Maneuver_type> enum_name_table<Maneuver_type>() noexcept;
template <>
Enum_name_table<Recognizer_type> enum_name_table<Recognizer_type>() noexcept;
template <>
Enum_name_table<Recognizer_param_name> enum_name_table<Recognizer_param_name>() noexcept;
template <>
Enum_name_table<Conflict_action_type> enum_name_table<Conflict_action_type>() noexcept;
template <>
Enum_name_table<Evaluator_type> enum_name_table<Evaluator_type>() noexcept;
template <>
Enum_name_table<Instruction_type> enum_name_table<Instruction_type>() noexcept;
template <>
Enum_name_table<Token_type> enum_name_table<Token_type>() noexcept;
template <>
Enum_name_table<Token_feed_type> enum_name_table<Token_feed_type>() noexcept;
template <>
Enum_name_table<Sector_span_type> enum_name_table<Sector_span_type>() noexcept;
template <>
Enum_name_table<Fork_side_case> enum_name_table<Fork_side_case>() noexcept;
template <>
Enum_name_table<Landmark_side_case> enum_name_table<Landmark_side_case>() noexcept;
template <>
Enum_name_table<Elevation_course> enum_name_table<Elevation_course>() noexcept;
template <>
Enum_name_table<Door_transition_type> enum_name_table<Door_transition_type>() noexcept;
template <>
Enum_name_table<Token_param_name> enum_name_table<Token_param_name>() noexcept;
template <>
Enum_name_table<Token_resource_key> enum_name_table<Token_resource_key>() noexcept;
template <>
Enum_name_table<Origin_type> enum_name_table<Origin_type>() noexcept;
template <>
Enum_name_table<Position_type> enum_name_table<Position_type>() noexcept;
template <>
Enum_name_table<System_key_type> enum_name_table<System_key_type>() noexcept;
template <>
Enum_name_table<Landmark_recognizer_type> enum_name_table<Landmark_recognizer_type>() noexcept;
template <>
Enum_name_table<Source_type> enum_name_table<Source_type>() noexcept;
template <>
Enum_name_table<Attribute_origin> enum_name_table<Attribute_origin>() noexcept;
template <>
Enum_name_table<Directions_unit> enum_name_table<Directions_unit>() noexcept;
template <>
Enum_name_table<Unit_form> enum_name_table<Unit_form>() noexcept;
template <>
Enum_name_table<Format_group> enum_name_table<Format_group>() noexcept;
template <>
Enum_name_table<Format_item> enum_name_table<Format_item>() noexcept;
template <>
Enum_name_table<Stop_info> enum_name_table<Stop_info>() noexcept;
template <>
Enum_name_table<Department_info> enum_name_table<Department_info>() noexcept;

// Whether the text is a name of the enumeration; when it is, its value is
// stored, otherwise the output is left untouched.
bool enum_from_name(std::string_view name, Road_class& value);
bool enum_from_name(std::string_view name, Maneuver_type& value);
bool enum_from_name(std::string_view name, Recognizer_type& value);
bool enum_from_name(std::string_view name, Recognizer_param_name& value);
bool enum_from_name(std::string_view name, Conflict_action_type& value);
bool enum_from_name(std::string_view name, Evaluator_type& value);
bool enum_from_name(std::string_view name, Instruction_type& value);
bool enum_from_name(std::string_view name, Token_type& value);
bool enum_from_name(std::string_view name, Token_feed_type& value);
bool enum_from_name(std::string_view name, Sector_span_type& value);
bool enum_from_name(std::string_view name, Fork_side_case& value);
bool enum_from_name(std::string_view name, Landmark_side_case& value);
bool enum_from_name(std::string_view name, Elevation_course& value);
bool enum_from_name(std::string_view name, Door_transition_type& value);
bool enum_from_name(std::string_view name, Token_param_name& value);
bool enum_from_name(std::string_view name, Token_resource_key& value);
bool enum_from_name(std::string_view name, Origin_type& value);
bool enum_from_name(std::string_view name, Position_type& value);
bool enum_from_name(std::string_view name, System_key_type& value);
bool enum_from_name(std::string_view name, Landmark_recognizer_type& value);
bool enum_from_name(std::string_view name, Source_type& value);
bool enum_from_name(std::string_view name, Attribute_origin& value);
bool enum_from_name(std::string_view name, Directions_unit& value);
bool enum_from_name(std::string_view name, Unit_form& value);
bool enum_from_name(std::string_view name, Format_group& value);
bool enum_from_name(std::string_view name, Format_item& value);
bool enum_from_name(std::string_view name, Stop_info& value);
bool enum_from_name(std::string_view name, Department_info& value);

// The same lookup; a text that is no name fails with std::runtime_error
// "Failed enum-conversion: " followed by the text.
void enum_from_name_or_throw(std::string_view name, Road_class& value);
void enum_from_name_or_throw(std::string_view name, Maneuver_type& value);
void enum_from_name_or_throw(std::string_view name, Recognizer_type& value);
void enum_from_name_or_throw(std::string_view name, Recognizer_param_name& value);
void enum_from_name_or_throw(std::string_view name, Conflict_action_type& value);
void enum_from_name_or_throw(std::string_view name, Evaluator_type& value);
void enum_from_name_or_throw(std::string_view name, Instruction_type& value);
void enum_from_name_or_throw(std::string_view name, Token_type& value);
void enum_from_name_or_throw(std::string_view name, Token_feed_type& value);
void enum_from_name_or_throw(std::string_view name, Sector_span_type& value);
void enum_from_name_or_throw(std::string_view name, Fork_side_case& value);
void enum_from_name_or_throw(std::string_view name, Landmark_side_case& value);
void enum_from_name_or_throw(std::string_view name, Elevation_course& value);
void enum_from_name_or_throw(std::string_view name, Door_transition_type& value);
void enum_from_name_or_throw(std::string_view name, Token_param_name& value);
void enum_from_name_or_throw(std::string_view name, Token_resource_key& value);
void enum_from_name_or_throw(std::string_view name, Origin_type& value);
void enum_from_name_or_throw(std::string_view name, Position_type& value);
void enum_from_name_or_throw(std::string_view name, System_key_type& value);
void enum_from_name_or_throw(std::string_view name, Landmark_recognizer_type& value);
void enum_from_name_or_throw(std::string_view name, Source_type& value);
void enum_from_name_or_throw(std::string_view name, Attribute_origin& value);
void enum_from_name_or_throw(std::string_view name, Directions_unit& value);
void enum_from_name_or_throw(std::string_view name, Unit_form& value);
void enum_from_name_or_throw(std::string_view name, Format_group& value);
void enum_from_name_or_throw(std::string_view name, Format_item& value);
void enum_from_name_or_throw(std::string_view name, Stop_info& value);
void enum_from_name_or_throw(std::string_view name, Department_info& value);

// The name of a Token_feed_type value; false for a value outside 0 to 6.
bool feed_type_name(std::int32_t value, std::string& name);

} // namespace Vexa_runtimecore::Network_analyst
