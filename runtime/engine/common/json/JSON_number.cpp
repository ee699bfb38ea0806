/*
 * Writes numbers as JSON text and hands them out as C++ types. The type tag set at construction
 * tells which union member is live, and each JSON_number method here tests it before reading one.
 */
#include "common/json/JSON_number.h"

#include "common/json/JSON_exception.h"
#include "common/text/number_text.h"

#include <charconv>
#include <cmath>

namespace Vexa_runtimecore::Common {

void append_json_integer(std::int64_t value, std::string& out)
{
    // The longest int64 text, -9223372036854775808, takes 20 characters, so to_chars can't run out
    // of room and its error code needs no check.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

void append_json_double(double value, std::string& out)
{
    if (std::isfinite(value))
        append_shortest_double(value, out);
    else
        out.append("null");
}

void JSON_number::write(std::string& out) const
{
    if (type_ == value_double)
        append_json_double(double_, out);
    else
        append_json_integer(integer_, out);
}

std::int32_t JSON_number::get_int32() const
{
    if (type_ != value_int32)
        throw JSON_object_expecting_value_int32_exception();
    return static_cast<std::int32_t>(integer_);
}

std::int64_t JSON_number::get_int64() const
{
    if (type_ == value_double)
        throw JSON_object_expecting_integer_type_exception();
    return integer_;
}

double JSON_number::get_double() const
{
    // Integers beyond 2^53 may round here: 9007199254740993 comes out as 9007199254740992.
    return type_ == value_double ? double_ : static_cast<double>(integer_);
}

} // namespace Vexa_runtimecore::Common
