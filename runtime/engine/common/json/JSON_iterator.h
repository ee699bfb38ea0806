#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Common {

enum class JSON_token : std::int32_t {
    none = 0, // no token yet, or the document has ended
    start_object = 1,
    start_array = 2,
    end_object = 3,
    end_array = 4,
    field_name = 5,
    value_string = 6,
    value_double = 7, // fraction or exponent, an integer beyond 64 bits, or NaN
    value_int32 = 8,
    value_int64 = 9,
    value_null = 10,
    value_true = 11,
    value_false = 12,
};

// A pull reader of JSON tokens: the caller asks for one token at a time and
// reads the current one through the typed accessors.
class JSON_iterator
{
public:
    virtual ~JSON_iterator() = default;
    virtual JSON_token next_token() = 0;
    virtual JSON_token current_token() const = 0;
    virtual JSON_token skip_children() = 0;
    virtual std::string current_string() const = 0;
    virtual double current_double() const = 0;
    virtual std::int32_t current_int32() const = 0;
    virtual std::int64_t current_int64() const = 0;
    virtual bool current_bool() const = 0;
};

} // namespace Vexa_runtimecore::Common
