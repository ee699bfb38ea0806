/*
 * Builds the message of a JSON failure that has a position: context "x" at offset 17 gives "x :
 * 17".
 */
#include "common/json/JSON_exception.h"

#include <charconv>

namespace Vexa_runtimecore::Common {

namespace {

std::string context_at(std::string_view context, std::size_t position)
{
    std::string message;
    message.reserve(context.size() + 24);
    message.append(context);
    message.append(" : ");
    // A 64-bit position has at most 20 digits, so they fit; to_chars adds no terminator, hence the
    // explicit end.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, position);
    message.append(digits, written.ptr);
    return message;
}

} // namespace

JSON_exception::JSON_exception(int code, std::string_view context, std::size_t position, int facility)
    : Exception(code, context_at(context, position), facility)
{ }

} // namespace Vexa_runtimecore::Common
