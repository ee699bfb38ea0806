#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// How rules read an element evaluator's values, by its value type, and how
// the target and bound texts of a call convert, once, when the rule is
// built. Values compare with their type's == and <.

// Value type 2: integers; a text without a leading number is 0.
struct Access_integer
{
    using Value = std::int32_t;
    static Value read(Recognition_data::Evaluator_base& evaluator, std::int32_t element);
    static Value convert(std::string_view text);
};

// Value type 0 (ROADGROUP): road classes by their names; any other text is
// the runtime error "Unknown road class: " and the text.
struct Access_road_class
{
    using Value = std::int32_t;
    static Value read(Recognition_data::Evaluator_base& evaluator, std::int32_t element);
    static Value convert(std::string_view text);
};

// Value type 6: the element's value truncated toward zero to a whole
// number (saturated at the int32 range, NaN as 0); targets and bounds keep
// their fractions.
struct Access_double
{
    using Value = double;
    static Value read(Recognition_data::Evaluator_base& evaluator, std::int32_t element);
    static Value convert(std::string_view text);
};

// Value type 8: texts compared byte by byte; "eNull" stands for the empty
// text.
struct Access_string
{
    using Value = std::string;
    static Value read(Recognition_data::Evaluator_base& evaluator, std::int32_t element);
    static Value convert(std::string_view text);
};

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
