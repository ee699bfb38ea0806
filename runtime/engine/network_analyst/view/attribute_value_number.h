#pragma once

#include "network_analyst/network/Attribute_value.h"

#include <optional>

namespace Vexa_runtimecore::Geodatabase {

// An attribute value as a number, whichever number type holds it (booleans
// as 1 and 0); nothing for a value without a type.
inline std::optional<double> number_of_attribute_value(const Attribute_value& value)
{
    switch (value.type) {
    case Attribute_value::boolean:
        return value.value.as_bool ? 1.0 : 0.0;
    case Attribute_value::integer:
        return value.value.as_int;
    case Attribute_value::single:
        return value.value.as_float;
    case Attribute_value::real:
        return value.value.as_double;
    default:
        return std::nullopt;
    }
}

} // namespace Vexa_runtimecore::Geodatabase
