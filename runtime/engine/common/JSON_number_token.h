#pragma once

#include <cstdint>
#include <string_view>

// Values of the number tokens the JSON reader has already checked: an
// optional "-", digits, an optional fraction and an optional exponent.
namespace Vexa_runtimecore::Common {

// The value of an integer token that fits its type (the reader classes each
// token by its digits before anyone asks).
std::int64_t json_integer_value(std::string_view token);

// The double nearest the token when that can be had with one exact
// operation: a significand of at most 2^53 and a power of ten up to 10^22
// are both exact doubles, so their product or quotient is the correctly
// rounded value. Answers false for every other token, which the caller then
// converts the general way.
bool json_double_exactly(std::string_view token, double& value);

} // namespace Vexa_runtimecore::Common
