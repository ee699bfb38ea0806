#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// The value in which attribute values, parameter values and evaluator
// results travel: a bool, an int32, a float or a double after the type.
struct Attribute_value
{
    enum Type : std::int32_t {
        none = 0,
        boolean = 1,
        integer = 2,
        single = 3,
        real = 4,
    };

    std::int32_t type = none;
    union {
        bool as_bool;
        std::int32_t as_int;
        float as_float;
        double as_double;
    } value {};

    static Attribute_value of_bool(bool v)
    {
        Attribute_value a;
        a.type = boolean;
        a.value.as_bool = v;
        return a;
    }
    static Attribute_value of_int(std::int32_t v)
    {
        Attribute_value a;
        a.type = integer;
        a.value.as_int = v;
        return a;
    }
    static Attribute_value of_float(float v)
    {
        Attribute_value a;
        a.type = single;
        a.value.as_float = v;
        return a;
    }
    static Attribute_value of_double(double v)
    {
        Attribute_value a;
        a.type = real;
        a.value.as_double = v;
        return a;
    }
};

} // namespace Vexa_runtimecore::Geodatabase
