#include "common/json/JSON_number.h"

#include "common/json/JSON_exception.h"
#include "common/text/number_text.h"

#include <charconv>
#include <cmath>

namespace Vexa_runtimecore::Common {

void JSON_number::write(std::string& out) const
{
    if (type_ == value_double) {
        if (std::isfinite(double_))
            append_shortest_double(double_, out);
        else
            out.append("null");
        return;
    }
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, integer_);
    out.append(digits, written.ptr);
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
    return type_ == value_double ? double_ : static_cast<double>(integer_);
}

} // namespace Vexa_runtimecore::Common
