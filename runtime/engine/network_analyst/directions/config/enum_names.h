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

// Every directions enumeration; each has the three functions below.
#define VEXA_DIRECTIONS_ENUMERATIONS(X)                                                                                \
    X(Road_class)                                                                                                      \
    X(Maneuver_type)                                                                                                   \
    X(Recognizer_type)                                                                                                 \
    X(Recognizer_param_name)                                                                                           \
    X(Conflict_action_type)                                                                                            \
    X(Evaluator_type)                                                                                                  \
    X(Instruction_type)                                                                                                \
    X(Token_type)                                                                                                      \
    X(Token_feed_type)                                                                                                 \
    X(Sector_span_type)                                                                                                \
    X(Fork_side_case)                                                                                                  \
    X(Landmark_side_case)                                                                                              \
    X(Elevation_course)                                                                                                \
    X(Door_transition_type)                                                                                            \
    X(Token_param_name)                                                                                                \
    X(Token_resource_key)                                                                                              \
    X(Origin_type)                                                                                                     \
    X(Position_type)                                                                                                   \
    X(System_key_type)                                                                                                 \
    X(Landmark_recognizer_type)                                                                                        \
    X(Source_type)                                                                                                     \
    X(Attribute_origin)                                                                                                \
    X(Directions_unit)                                                                                                 \
    X(Unit_form)                                                                                                       \
    X(Format_group)                                                                                                    \
    X(Format_item)                                                                                                     \
    X(Stop_info)                                                                                                       \
    X(Department_info)

// enum_name_table<E>: the rows of E's table.
// enum_from_name: whether the text is a name of the enumeration; when it is,
// its value is stored, otherwise the output is left untouched.
// enum_from_name_or_throw: the same lookup; a text that is no name fails with
// std::runtime_error "Failed enum-conversion: " followed by the text.
#define VEXA_DECLARE_DIRECTIONS_ENUM_NAMES(E)                                                                          \
    template <>                                                                                                        \
    Enum_name_table<E> enum_name_table<E>() noexcept;                                                                  \
    bool enum_from_name(std::string_view name, E& value);                                                              \
    void enum_from_name_or_throw(std::string_view name, E& value);
VEXA_DIRECTIONS_ENUMERATIONS(VEXA_DECLARE_DIRECTIONS_ENUM_NAMES)
#undef VEXA_DECLARE_DIRECTIONS_ENUM_NAMES

// The name of a Token_feed_type value; false for a value outside 0 to 6.
bool feed_type_name(std::int32_t value, std::string& name);

} // namespace Vexa_runtimecore::Network_analyst
